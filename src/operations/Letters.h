// Writing a task letter: a draft, or a sent letter with the state change a request causes.
#pragma once

#include "suite/Actor.h"
#include "suite/Transaction.h"

#include <string>

namespace operations {

// 写入信件's argument: the letter sent, or saved as a draft.
enum class LetterWriting { send = 1, draft = 2 };

struct Letter {
    std::string addressee;  // 接收人编号
    std::string assignment; // the 编号 of the assignment the letter is about (its 任务编号)
    std::string taskId;     // the task, which selects the writer's own assignment for a request
    std::string type;       // 信件类型
    std::string title, content;
    std::string taskTitle; // for the addressee's notification
    LetterWriting writing = LetterWriting::draft;
};

struct Written {
    // conflict: the assignment was deleted meanwhile, nothing stored
    suite::Outcome outcome = suite::Outcome::failed;
    std::string stateKept; // a request sent while the writer's assignment was in this other state
};

// The server's current time as a letter time text; empty when it cannot be read.
std::string letterTimeNow(HostInt conn);

// In one transaction: the letter, and for a sent refusal or completion request the writer's own
// assignment moved on with its journal row, so that both are stored together or not at all. A sent
// letter is logged and, once committed, announced to its addressee.
Written writeLetter(const suite::Actor&, const Letter&);

} // namespace operations
