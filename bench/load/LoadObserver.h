// The user of a load session as the headless backend sees him: windows act as the session's
// operations say (ScriptedObserver), every message box is recorded and answered as a user who
// goes on would (questions with Yes, everything else with OK).
#pragma once

#include "bench/load/Records.h"
#include "platform/ui/headless/Headless.h"

#include <vector>

namespace load {

class LoadObserver : public headless::ScriptedObserver {
  public:
    std::optional<int> messageBox(const forms::MessageBoxInfo&) override;
    // The messages shown since the last call.
    std::vector<Message> takeMessages();

  private:
    std::vector<Message> messages_;
};

} // namespace load
