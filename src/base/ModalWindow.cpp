/*
 * Creates a window from its form and shows it modally, with a guard object pairing the binding's
 * two functions around preparation and display.
 */
#include "base/ModalWindow.h"

#include <memory>

namespace module {

namespace {
class Unbinding {
  public:
    explicit Unbinding(const std::function<void()>& unbind) : unbind_(unbind) {}
    ~Unbinding() {
        if (unbind_) unbind_();
    }
    Unbinding(const Unbinding&) = delete;
    Unbinding& operator=(const Unbinding&) = delete;

  private:
    const std::function<void()>& unbind_;
};
} // namespace

void runModalWindow(const forms::FormSpec& form, const std::function<void(forms::Window&)>& prepare,
                    const ControllerBinding& binding) {
    const std::unique_ptr<forms::Window> window = forms::backend().createWindow(form);
    if (binding.bind) binding.bind(*window);
    // Declared after the window, so it is destroyed first and unbind runs while the window still
    // exists; if bind throws, unbind is not called.
    const Unbinding unbinding(binding.unbind);
    prepare(*window);
    if (!window->destroyed()) window->showModal();
}

} // namespace module
