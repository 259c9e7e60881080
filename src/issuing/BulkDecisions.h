// Decisions on all ticked recipients of the completion list at once: one question, each row decided
// on its own (one transaction each), one message with what was done and what was refused and why.
#pragma once

#include "forms/Forms.h"
#include "operations/Decisions.h"

#include <vector>

namespace issuing {

std::vector<int> tickedRows(const forms::ListView& progress);

// Nothing happens without a confirmed question; false then. The rows stay as they are: after a
// decision the caller reloads the completion list.
bool 批量决定(const forms::ListView& progress, const std::vector<int>& rows, operations::决定 kind);

} // namespace issuing
