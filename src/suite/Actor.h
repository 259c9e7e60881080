// Who acts in an operation: on which connection, as which employee, from which menu (notifications
// name it). The windows act for the signed-in user; a scheduled job acts for nobody in particular.
#pragma once

#include "suite/HostTypes.h"

#include <string>

namespace suite {

struct Actor {
    HostInt conn = 0;
    std::string employee, menu;
};

} // namespace suite
