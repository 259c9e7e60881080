// A write the user repeats, typically after he was told that whether it was saved is unknown: a
// publication or a sent letter identical to one he stored a few minutes ago is asked about before
// it is stored again, so that a second copy is his choice.
#pragma once

#include <string>

namespace module {

// How far back an identical write counts as a repeat.
inline constexpr int repeatMinutes = 10;

struct PublicationKey {
    std::string 接收部门列表, 接收职工列表, 生效日期, 终止日期, 任务标题, 任务内容;
};
struct LetterKey {
    std::string 接收人编号, 分配编号, 信件类型, 信件标题, 信件内容; // the title as typed, without its type
};

// True unless the logged-in employee stored the same within repeatMinutes and the user, asked
// "已于 HH:MM 发布过相同的任务，仍要发布吗？" (or the same for a letter), does not confirm.
bool confirmUnlessRepeated(const PublicationKey&);
bool confirmUnlessRepeated(const LetterKey&);

} // namespace module
