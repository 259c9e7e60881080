// What a recipient does in the task centre, one operation per call, through the windows as the user
// does: lists, pages and searches, opening, accepting, requests and reports, received letters.
#pragma once

#include "bench/load/UserSession.h"

namespace load {

void recipientStep(Session&, forms::Window& centre);

// Shared with the issuers, who use the task centre too.
void chooseAList(Session&, forms::Window& centre);
void search(Session&, forms::Window& centre);

} // namespace load
