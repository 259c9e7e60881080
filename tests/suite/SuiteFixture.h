// A fresh database with the stand-ins' demo data, and the services as the libraries bind them.
#pragma once

#include "suite/Suite.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

class SuiteTest : public ::testing::Test {
  protected:
    SuiteTest() {
        db.load("db/suite_demo.sql");
        suite::resetServices();
    }
    ~SuiteTest() override { suite::resetServices(); }

    HostInt conn() const { return db.handle(); }
    suite::Services& services() { return suite::services(); }

    testing_support::TestDatabase db;
};
