// The close guard: a guarded window swallows its close requests until released, and only one
// window is guarded at a time.
#include "base/CloseGuard.h"
#include "support/HeadlessWindows.h"

#include <gtest/gtest.h>

namespace {

class CloseGuard : public testing_support::HeadlessWindows {
  protected:
    void SetUp() override {
        HeadlessWindows::SetUp();
        a = forms::backend().createWindow({"A", "A", {0, 0, 200, 100}, {}});
        b = forms::backend().createWindow({"B", "B", {0, 0, 200, 100}, {}});
    }
    void TearDown() override {
        a.reset();
        b.reset();
        HeadlessWindows::TearDown();
    }
    std::unique_ptr<forms::Window> a, b;
};

TEST_F(CloseGuard, SwallowsCloseWhileOnAndClosesAfterRelease) {
    module::启用关闭保护(a->handle());
    a->requestClose();
    EXPECT_FALSE(a->destroyed());
    module::解除关闭保护(a->handle());
    a->requestClose();
    EXPECT_TRUE(a->destroyed());
}

TEST_F(CloseGuard, GuardingASecondWindowGivesTheFirstItsProcedureBack) {
    module::启用关闭保护(a->handle());
    module::启用关闭保护(b->handle());
    a->requestClose();
    EXPECT_TRUE(a->destroyed());
    b->requestClose();
    EXPECT_FALSE(b->destroyed());
}

TEST_F(CloseGuard, GuardingTheSameWindowTwiceStillReleases) {
    module::启用关闭保护(a->handle());
    module::启用关闭保护(a->handle());
    module::解除关闭保护(a->handle());
    a->requestClose();
    EXPECT_TRUE(a->destroyed());
}

TEST_F(CloseGuard, ZeroHandleWarnsAndChangesNothing) {
    module::启用关闭保护(a->handle());
    observer.answerNext(forms::IDOK, "请提供窗口句柄。");
    module::解除关闭保护(0);
    ASSERT_EQ(observer.messageBoxes().size(), 1u);
    EXPECT_EQ(observer.messageBoxes()[0].title, "警告");
    EXPECT_EQ(observer.messageBoxes()[0].icon, forms::Icon::Warning);
    a->requestClose();
    EXPECT_FALSE(a->destroyed());
    module::解除关闭保护(a->handle());
}

TEST_F(CloseGuard, ScopeReleasesOnEveryExit) {
    {
        module::CloseGuardScope guard(a->handle());
        a->requestClose();
        EXPECT_FALSE(a->destroyed());
    }
    a->requestClose();
    EXPECT_TRUE(a->destroyed());
}

} // namespace
