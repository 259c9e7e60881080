// What every stand-in library does at its exported functions: texts arrive and leave as GBK, the
// connection arrives as an integer, and nothing is thrown across the C boundary.
#pragma once

#include "store/Db.h"
#include "suite/HostTypes.h"

#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

namespace standin {

// A GBK argument in UTF-8; nothing for a null pointer or bytes that are not GBK.
std::optional<std::string> fromHost(const char* gbk);

// The UTF-8 answer as GBK, kept in the caller's slot until its next answer; the empty text when
// GBK cannot hold it.
const char* toHost(std::string& slot, std::string_view utf8);

// The text answered when a function fails.
inline const char* const noText = "";

inline store::Connection connection(HostInt conn) {
    return reinterpret_cast<store::Connection>(conn);
}

// Runs the body of an exported function; a fault inside answers the failure value.
template <class R, class Body> R guarded(const char* name, R failure, Body&& body) noexcept {
    try {
        return body();
    } catch (const std::exception& e) {
        std::cerr << name << ": " << e.what() << "\n";
    } catch (...) {
        std::cerr << name << ": unexpected fault\n";
    }
    return failure;
}

template <class Body> void guarded(const char* name, Body&& body) noexcept {
    guarded(name, 0, [&] {
        body();
        return 0;
    });
}

} // namespace standin
