// The user interface of one gtest: a fresh headless backend with a scripted observer. verify(), and
// the destructor, fail the running test on every failure the backend or the script recorded and on
// every expectation of the script not met; the destructor also on a wait cursor left on.
#pragma once

#include "headless/Headless.h"

#include <gtest/gtest.h>

namespace headless {

class TestUi {
  public:
    TestUi() {
        forms::installBackend(makeHeadlessBackend());
        forms::backend().setObserver(&script);
    }
    ~TestUi() {
        verify();
        if (int depth = backend().waitCursorDepth())
            ADD_FAILURE() << "wait cursor left on (" << depth << " deep)";
        forms::removeBackend();
    }
    TestUi(const TestUi&) = delete;
    TestUi& operator=(const TestUi&) = delete;

    void verify() {
        script.finish();
        for (const auto& f : script.takeFailures())
            ADD_FAILURE() << f;
        for (const auto& f : backend().takeFailures())
            ADD_FAILURE() << f;
    }
    HeadlessBackend& backend() { return installedBackend(); }

    ScriptedObserver script;
};

} // namespace headless
