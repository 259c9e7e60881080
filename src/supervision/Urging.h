// The issuer's side of urging: the recipients ticked in a list, his message, the operation, and one
// result line saying who was urged and who was not and why.
#pragma once

#include "forms/Forms.h"

#include <optional>
#include <string>
#include <vector>

namespace supervision {

struct Urgee {
    long long assignment = 0;
    std::string name;
};

// The ticked rows of the list whose value names an assignment, or else the selected one; nameColumn
// holds the recipient's name.
std::vector<Urgee> urgeesOf(const forms::ListView&, int nameColumn);

// Asks for the message, urges, tells the outcome and offers once to urge again those urged within
// the hour. True when anybody was urged (the caller reloads its list).
bool 催办(long long taskId, const std::vector<Urgee>&);

// Whether the signed-in employee holds the supervision right "07" for the module's menu.
bool hasSupervisionRight();

} // namespace supervision
