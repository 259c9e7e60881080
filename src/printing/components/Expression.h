// The expression component behind formula columns: arithmetic only, so that a cell text can never
// make it do anything but compute.
#pragma once

#include <string>
#include <string_view>

namespace expr {

// Evaluates decimal numbers with + - * /, unary minus and nested parentheses (a number or a closing
// parenthesis directly before an opening one multiplies). The result as text, or the empty text when
// the text cannot be evaluated: anything else in it, division by zero, an overflow.
std::string evaluate(std::string_view expression);

} // namespace expr
