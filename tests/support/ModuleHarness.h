// A test fixture that runs the module as the host does: a fresh database with the stand-in suite's
// configuration, the headless backend with a scripted observer, and the module loaded.
#pragma once

#include "platform/ui/headless/Headless.h"
#include "support/OutsideTransactions.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

class ModuleHarness : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the module's state for the employee as the entry points do (connection, employee, menu).
    void signIn(const std::string& employee, const std::string& menu = "0701");
    // Opens the task centre through the entry point; the script acts on it.
    HostInt openTaskCentre(const std::string& employee, headless::ScriptedObserver::Script script);

    // Every breadcrumb code reported since the fixture started, in order.
    const std::vector<std::string>& breadcrumbs() const { return *breadcrumbs_; }
    // The message codes shown through the suite's message box service, in order.
    const std::vector<std::string>& messages() const { return *messages_; }

    // The character set of the database's tables; a fixture may choose one before SetUp.
    std::string tables = tableCharset();
    std::unique_ptr<TestDatabase> db;
    headless::ScriptedObserver observer;
    // Installed around the observer: no box, dialog or window while the module's connection has a
    // transaction open. A test that installs an observer of its own wraps it the same way.
    OutsideTransactions outsideTransactions{observer, [] { return moduleConnection(); }};
    static st_mysql* moduleConnection();

  private:
    std::shared_ptr<std::vector<std::string>> breadcrumbs_ = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<std::vector<std::string>> messages_ = std::make_shared<std::vector<std::string>>();
};

} // namespace testing_support
