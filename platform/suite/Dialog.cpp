#include "Dialog.h"

namespace standin {

forms::ControlSpec control(std::string name, forms::Kind kind, forms::Rect rect, std::string text,
                           unsigned options) {
    forms::ControlSpec c;
    c.name = std::move(name);
    c.kind = kind;
    c.rect = rect;
    c.text = std::move(text);
    c.options = options;
    return c;
}

std::string runDialog(forms::FormSpec form, const std::function<void(forms::Window&)>& prepare,
                      const std::function<std::string(forms::Window&)>& answer) {
    const int bottom = form.rect.height - 64, right = form.rect.width - 24;
    form.controls.push_back(control("ok", forms::Kind::Button, {right - 160, bottom, 75, 24}, "确定"));
    form.controls.push_back(control("cancel", forms::Kind::Button, {right - 75, bottom, 75, 24}, "取消"));
    form.defaultButtons = {"ok"};
    form.cancelButton = "cancel";
    auto window = forms::backend().createWindow(form);
    std::string chosen;
    window->get<forms::Button>("ok").onClick = [&] {
        chosen = answer(*window);
        window->destroy();
    };
    window->get<forms::Button>("cancel").onClick = [&] { window->destroy(); };
    prepare(*window);
    window->showModal();
    return chosen;
}

} // namespace standin
