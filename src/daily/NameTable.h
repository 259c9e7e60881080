// The stored names of an enumeration's values, looked up both ways.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

namespace daily {

template <class E, std::size_t N> using NameTable = std::array<std::pair<E, const char*>, N>;

template <class E, std::size_t N> const char* nameIn(const NameTable<E, N>& table, E value) {
    for (const auto& [v, name] : table)
        if (v == value) return name;
    return "";
}

template <class E, std::size_t N>
std::optional<E> valueIn(const NameTable<E, N>& table, std::string_view name) {
    for (const auto& [v, n] : table)
        if (name == n) return v;
    return std::nullopt;
}

} // namespace daily
