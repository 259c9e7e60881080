// The life of a modal window: bound before it is prepared, shown unless preparing closed it, and
// unbound before it goes on every way out.
#include "base/ModalWindow.h"
#include "support/HeadlessWindows.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct CountingController {
    forms::Window* bound = nullptr;
    int binds = 0, unbinds = 0;
    void bind(forms::Window& w) { bound = &w, ++binds; }
    void unbind() { bound = nullptr, ++unbinds; }
};

class ModalWindow : public testing_support::HeadlessWindows {
  protected:
    const forms::FormSpec form{"窗口", "窗口", {0, 0, 200, 100}, {}};
    CountingController controller;
};

TEST_F(ModalWindow, IsBoundWhilePreparedAndShownAndUnboundAfter) {
    observer.onWindow("窗口", [&](forms::Window& w) {
        EXPECT_EQ(controller.bound, &w);
        headless::closeBox(w);
    });
    module::runModalWindow(
        form, [&](forms::Window& w) { EXPECT_EQ(controller.bound, &w); }, module::boundTo(controller));
    EXPECT_EQ(controller.binds, 1);
    EXPECT_EQ(controller.unbinds, 1);
}

TEST_F(ModalWindow, ClosedWhilePreparedItIsNotShownAndIsUnbound) {
    module::runModalWindow(
        form, [](forms::Window& w) { w.destroy(); }, module::boundTo(controller));
    EXPECT_TRUE(observer.windowsShown().empty());
    EXPECT_EQ(controller.unbinds, 1);
}

TEST_F(ModalWindow, APreparationThatThrowsStillUnbinds) {
    EXPECT_THROW(
        module::runModalWindow(
            form, [](forms::Window&) { throw std::runtime_error("no"); }, module::boundTo(controller)),
        std::runtime_error);
    EXPECT_EQ(controller.unbinds, 1);
    EXPECT_EQ(controller.bound, nullptr);
}

} // namespace
