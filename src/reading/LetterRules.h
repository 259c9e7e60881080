// The texts the letter window derives from a letter's type and the blank test of its send button.
#pragma once

#include <string>
#include <string_view>

namespace reading {

// True when the text holds nothing but blanks: ASCII and full-width spaces, tabs and line breaks.
bool isBlankText(std::string_view text);

// The type of the reply to a received letter: requests and replies swap, a completion request stays.
std::string replyType(std::string_view type);

// The caption of a new letter written from the task review window; a report has two hyphens there.
std::string newLetterCaption(std::string_view type);
// The caption of a letter composed from a shown one ("新  建", "回  复").
std::string composingCaption(std::string_view type);

} // namespace reading
