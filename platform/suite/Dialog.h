// The stand-ins' dialogs: forms windows with 确定 and 取消, run modally.
#pragma once

#include "forms/Forms.h"

#include <functional>
#include <string>

namespace standin {

forms::ControlSpec control(std::string name, forms::Kind kind, forms::Rect rect, std::string text = {},
                           unsigned options = 0);

// Adds the buttons "ok" and "cancel" at the bottom right, lets prepare fill the window, and shows
// it modally. Answers what answer gives when the user confirms; empty when he cancels or closes.
std::string runDialog(forms::FormSpec form, const std::function<void(forms::Window&)>& prepare,
                      const std::function<std::string(forms::Window&)>& answer);

} // namespace standin
