// The contract tests run once per backend in backendFactories(); each test gets a freshly installed
// backend and a form with one control of every kind.
#pragma once

#include "forms/Forms.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct BackendFactory {
    std::string name;
    std::function<std::unique_ptr<forms::Backend>()> make;
};

std::vector<BackendFactory> backendFactories();
// The platform's native backend: QtFactory.cpp on Linux, FactoryWin32.cpp on Windows.
BackendFactory nativeBackendFactory();

// Every kind, containers before their contents: a group box, a tab control with a control on its
// second page, and a frame.
forms::FormSpec sampleForm();

class BackendTest : public testing::TestWithParam<BackendFactory> {
  protected:
    void SetUp() override { forms::installBackend(GetParam().make()); }
    void TearDown() override { forms::removeBackend(); }

    forms::FormSpec sample() const { return sampleForm(); }
    std::unique_ptr<forms::Window> makeSample() { return forms::backend().createWindow(sample()); }
};

#define INSTANTIATE_FOR_EVERY_BACKEND(suite)                                                                 \
    INSTANTIATE_TEST_SUITE_P(                                                                                \
        , suite, testing::ValuesIn(backendFactories()),                                                      \
        [](const testing::TestParamInfo<BackendFactory>& info) { return info.param.name; })
