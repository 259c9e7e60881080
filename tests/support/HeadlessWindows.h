// A test of windows without the database: the headless backend with a scripted observer, whose
// failures (an unexpected window or box, one that never came) fail the test.
#pragma once

#include "platform/ui/headless/Headless.h"

#include <gtest/gtest.h>

namespace testing_support {

class HeadlessWindows : public ::testing::Test {
  protected:
    void SetUp() override {
        forms::installBackend(headless::makeHeadlessBackend());
        forms::backend().setObserver(&observer);
    }
    void TearDown() override {
        observer.finish();
        for (const auto& f : observer.takeFailures())
            ADD_FAILURE() << f;
        forms::backend().setObserver(nullptr);
        forms::removeBackend();
    }
    headless::ScriptedObserver observer;
};

} // namespace testing_support
