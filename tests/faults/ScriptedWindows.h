// The fault tests' observer of windows: a window that opens runs its script, found by form name,
// and is closed if it is still open afterwards, so that no run leaves a modal window behind.
#pragma once

#include "forms/Forms.h"

#include <functional>
#include <map>
#include <string>

namespace fault_tests {

using WindowScripts = std::map<std::string, std::function<void(forms::Window&)>>;

class ScriptedWindows : public forms::Observer {
  public:
    void windowShown(forms::Window& w, bool) override {
        const auto script = scripts.find(w.formName());
        if (script != scripts.end()) script->second(w);
        if (!w.destroyed()) w.destroy();
    }

  protected:
    WindowScripts scripts;
};

} // namespace fault_tests
