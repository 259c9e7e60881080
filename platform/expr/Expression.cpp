#include "printing/components/Expression.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace expr {

namespace {

// Deep enough for any formula a person writes, shallow enough never to exhaust the stack.
constexpr int maxDepth = 200;

class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<double> parseAll() {
        auto value = sum();
        skipBlanks();
        if (!value || pos_ != text_.size()) return std::nullopt;
        return value;
    }

  private:
    void skipBlanks() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\r' || text_[pos_] == '\n'))
            ++pos_;
    }
    char peek() {
        skipBlanks();
        return pos_ < text_.size() ? text_[pos_] : '\0';
    }

    std::optional<double> sum() {
        auto value = product();
        while (value) {
            const char op = peek();
            if (op != '+' && op != '-') break;
            ++pos_;
            auto right = product();
            if (!right) return std::nullopt;
            *value = op == '+' ? *value + *right : *value - *right;
        }
        return value;
    }

    std::optional<double> product() {
        auto value = unary();
        while (value) {
            const char op = peek();
            if (op == '*' || op == '/')
                ++pos_;
            else if (op != '(') // "12(52+13)" multiplies, as the formula hint shows it
                break;
            auto right = unary();
            if (!right) return std::nullopt;
            if (op == '/') {
                if (*right == 0) return std::nullopt;
                *value /= *right;
            } else {
                *value *= *right;
            }
        }
        return value;
    }

    std::optional<double> unary() {
        if (++depth_ > maxDepth) return std::nullopt;
        std::optional<double> value;
        if (peek() == '-') {
            ++pos_;
            value = unary();
            if (value) value = -*value;
        } else {
            value = primary();
        }
        --depth_;
        return value;
    }

    std::optional<double> primary() {
        if (peek() == '(') {
            ++pos_;
            auto value = sum();
            if (!value || peek() != ')') return std::nullopt;
            ++pos_;
            return value;
        }
        return number();
    }

    std::optional<double> number() {
        const std::size_t start = pos_;
        bool digits = false;
        while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])))
            ++pos_, digits = true;
        if (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])))
                ++pos_, digits = true;
        }
        if (!digits) return std::nullopt;
        double value = 0;
        const char* first = text_.data() + start;
        // from_chars does not take "5." or ".5" in every form: give it the digits it does.
        std::string lexeme = *first == '.' ? "0" : "";
        lexeme.append(first, pos_ - start);
        if (lexeme.back() == '.') lexeme.pop_back();
        auto [end, error] = std::from_chars(lexeme.data(), lexeme.data() + lexeme.size(), value);
        if (error != std::errc() || end != lexeme.data() + lexeme.size()) return std::nullopt;
        return value;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int depth_ = 0;
};

} // namespace

std::string evaluate(std::string_view expression) {
    const auto value = Parser(expression).parseAll();
    if (!value || !std::isfinite(*value)) return {};
    // Plain decimals, never an exponent: the result is read back as a cell number.
    char buffer[400];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, *value == 0 ? 0.0 : *value, std::chars_format::fixed);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

} // namespace expr
