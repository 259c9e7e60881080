#include "printing/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace printing {

namespace {

std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == s.npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// "1,234,567" without its commas, or nothing when the commas are not thousands groups.
bool ungroup(std::string_view digits, std::string& out) {
    if (digits.find(',') == digits.npos) {
        out += digits;
        return true;
    }
    std::size_t group = 0;
    bool first = true;
    for (char c : digits) {
        if (c == ',') {
            if (group == 0 || group > 3 || (!first && group != 3)) return false;
            first = false;
            group = 0;
        } else {
            out += c;
            ++group;
        }
    }
    return group == 3;
}

} // namespace

std::optional<double> parseNumber(std::string_view text) {
    std::string_view s = trimmed(text);
    std::string plain;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        if (s.front() == '-') plain += '-';
        s.remove_prefix(1);
    }
    const auto point = s.find('.');
    const std::string_view whole = s.substr(0, point),
                           fraction = point == s.npos ? std::string_view() : s.substr(point + 1);
    if (whole.empty() && fraction.empty()) return std::nullopt;
    if (!std::all_of(whole.begin(), whole.end(), [](char c) { return isDigit(c) || c == ','; }))
        return std::nullopt;
    if (!std::all_of(fraction.begin(), fraction.end(), isDigit)) return std::nullopt;
    if (!ungroup(whole, plain)) return std::nullopt;
    if (!fraction.empty()) {
        if (whole.empty()) plain += '0';
        plain += '.';
        plain += fraction;
    }
    double value = 0;
    auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double toNumber(std::string_view text) {
    return parseNumber(text).value_or(0);
}

std::string formatNumber(double value, int decimals, bool thousands) {
    decimals = std::clamp(decimals, -3, 3);
    if (!std::isfinite(value)) value = 0;
    // Halves round away from zero, as in accounts (printf alone would round them to even).
    const double unit = std::pow(10.0, -decimals);
    value = std::round(value / unit) * unit;
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*f", std::max(decimals, 0), value);
    std::string_view digits = buffer;
    bool negative = digits.front() == '-';
    if (negative) digits.remove_prefix(1);
    if (digits.find_first_not_of("0.") == digits.npos) negative = false; // no "-0.00"
    const std::size_t whole = std::min(digits.find('.'), digits.size());
    std::string text = negative ? "-" : "";
    for (std::size_t i = 0; i < whole; ++i) {
        if (thousands && i > 0 && (whole - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    text += digits.substr(whole);
    return text;
}

} // namespace printing
