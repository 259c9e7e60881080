// A window that tells a write's outcome in a plain box of its own leaves the two outcomes that say
// why on their own to the module's boxes: a change that may have been stored is never told undone.
#include "base/LostConnection.h"
#include "support/HeadlessWindows.h"

#include <gtest/gtest.h>

namespace {

class ToldOutcome : public testing_support::HeadlessWindows {};

TEST_F(ToldOutcome, UnknownAndLockedAreToldByTheModuleTheRestByTheCaller) {
    struct Case {
        suite::Outcome outcome;
        const char* told; // part of the module's box; nullptr: left to the caller
    };
    for (const Case& c : {Case{suite::Outcome::unknown, "无法确定"},
                          Case{suite::Outcome::locked, "另一位用户"}, Case{suite::Outcome::failed, nullptr},
                          Case{suite::Outcome::conflict, nullptr}, Case{suite::Outcome::stored, nullptr}}) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        const std::size_t before = observer.messageBoxes().size();
        if (c.told) observer.answerNext(forms::IDOK, c.told);
        EXPECT_EQ(module::toldOutcome(c.outcome), c.told != nullptr);
        EXPECT_EQ(observer.messageBoxes().size(), before + (c.told ? 1 : 0));
    }
}

} // namespace
