// The texts derived from a letter's type and the blank test of the send button.
#include "reading/LetterRules.h"

#include <gtest/gtest.h>

namespace {

TEST(LetterRules, BlankTextIsMadeOfSpacesTabsAndLineBreaksOnly) {
    const struct {
        const char* text;
        bool blank;
    } cases[] = {
        {"", true},   {"   ", true},    {"\u3000\u3000", true}, {" \t\r\n\u3000", true},
        {"a", false}, {"  a  ", false}, {"\u3000进度", false},  {"\t.\n", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reading::isBlankText(c.text), c.blank) << '"' << c.text << '"';
}

TEST(LetterRules, ReplySwapsRequestsAndRepliesAndKeepsACompletionRequest) {
    const struct {
        const char* received;
        const char* reply;
    } cases[] = {
        {"拒绝申请", "拒绝回复"}, {"拒绝回复", "拒绝申请"}, {"任务汇报", "汇报回复"},
        {"汇报回复", "任务汇报"}, {"完成申请", "完成申请"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reading::replyType(c.received), c.reply) << c.received;
}

TEST(LetterRules, ANewReportHasTwoHyphensEverythingElseThree) {
    EXPECT_EQ(reading::newLetterCaption("任务汇报"), "任务汇报--草稿文件");
    EXPECT_EQ(reading::newLetterCaption("拒绝申请"), "拒绝申请---草稿文件");
    EXPECT_EQ(reading::newLetterCaption("完成申请"), "完成申请---草稿文件");
    EXPECT_EQ(reading::composingCaption("任务汇报"), "任务汇报---草稿文件");
}

} // namespace
