// The local calendar time of a moment, on both platforms (localtime_r is POSIX, localtime_s the
// Windows runtime's, with its arguments the other way round).
#pragma once

#include <ctime>

namespace text {

inline std::tm localTime(std::time_t t) {
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
    return local;
}

} // namespace text
