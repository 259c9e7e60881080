#include "printing/components/Expression.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* expression;
    const char* result; // "" when it cannot be evaluated
};

TEST(Expression, EvaluatesArithmeticAndRefusesEverythingElse) {
    const Case cases[] = {
        {"2*3", "6"},
        {" 5* 5", "25"},
        {"1+2*3", "7"},
        {"(1+2)*3", "9"},
        {"10/4", "2.5"},
        {"8-2-1", "5"},
        {"16/4/2", "2"},
        {"-3+1", "-2"},
        {"5--3", "8"},
        {"-(2+3)*-2", "10"},
        {"((((1.5))))*2", "3"},
        {".5+5.", "5.5"},
        {" 5*12(52+13)/(14-3)- 5", "349.54545454545456"}, // the example the formula window shows
        {"(1)(2)", "2"},
        {"1e3", ""},
        {"", ""},
        {"   ", ""},
        {"1/0", ""},
        {"1/(2-2)", ""},
        {"[单价]*2", ""},
        {"2 5", ""},
        {"abc", ""},
        {"1+", ""},
        {"(1+2", ""},
        {"1+2)", ""},
        {"+1", ""},
        {"2^3", ""},
        {"1.2.3", ""},
        {"MsgBox(1)", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(expr::evaluate(c.expression), c.result) << c.expression;
}

TEST(Expression, NestingBeyondAnyFormulaIsRefusedNotOverflowed) {
    EXPECT_EQ(expr::evaluate(std::string(150, '(') + "1" + std::string(150, ')')), "1");
    EXPECT_EQ(expr::evaluate(std::string(100000, '(') + "1" + std::string(100000, ')')), "");
    EXPECT_EQ(expr::evaluate(std::string(100000, '-') + "1"), "");
}

TEST(Expression, LargeResultsAreWrittenWithoutExponent) {
    EXPECT_EQ(expr::evaluate("1000000*1000000*1000000"), "1000000000000000000");
    EXPECT_EQ(expr::evaluate("1/1000000"), "0.000001");
}

} // namespace
