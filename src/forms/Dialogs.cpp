#include "forms/Dialogs.h"

#include <algorithm>
#include <cstdio>

namespace forms {

std::string colorText(Color c) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff);
    return hex;
}

std::optional<Color> parseColorText(std::string_view text) {
    const std::string t(text);
    unsigned r, g, b;
    char tail;
    if (t.size() != 7 || std::sscanf(t.c_str(), "#%2x%2x%2x%c", &r, &g, &b, &tail) != 3) return std::nullopt;
    return rgb(int(r), int(g), int(b));
}

std::string fontText(const Font& f) {
    char size[32];
    std::snprintf(size, sizeof size, "%g", f.pointSize);
    std::string out = f.family + "," + size;
    if (f.bold) out += ",bold";
    if (f.italic) out += ",italic";
    if (f.underline) out += ",underline";
    if (f.strikeOut) out += ",strikeout";
    if (f.color != 0) out += "," + colorText(f.color);
    return out;
}

std::optional<Font> parseFontText(std::string_view text) {
    std::vector<std::string> fields;
    for (std::size_t start = 0;;) {
        std::size_t comma = text.find(',', start);
        fields.emplace_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (fields.size() < 2 || fields[0].empty()) return std::nullopt;
    Font f{.family = fields[0]};
    char tail;
    if (std::sscanf(fields[1].c_str(), "%lf%c", &f.pointSize, &tail) != 1 ||
        !(f.pointSize > 0 && f.pointSize < 1e4))
        return std::nullopt;
    for (std::size_t i = 2; i < fields.size(); ++i) {
        const std::string& flag = fields[i];
        if (flag == "bold")
            f.bold = true;
        else if (flag == "italic")
            f.italic = true;
        else if (flag == "underline")
            f.underline = true;
        else if (flag == "strikeout")
            f.strikeOut = true;
        else if (const auto color = parseColorText(flag))
            f.color = *color;
        else
            return std::nullopt;
    }
    return f;
}

std::optional<Font> chooseFont(const Font& initial) {
    Backend& b = backend();
    if (Observer* o = b.observer())
        if (auto answer = o->dialog(fontDialogName, fontText(initial)))
            return answer->empty() ? std::nullopt : parseFontText(*answer);
    return b.chooseFont(initial);
}

int popupMenu(const std::vector<std::string>& items) {
    Backend& b = backend();
    if (Observer* o = b.observer()) {
        std::string detail;
        for (const auto& item : items)
            detail += (detail.empty() ? "" : "\n") + item;
        if (auto answer = o->dialog(popupMenuName, detail)) {
            const auto chosen = std::find(items.begin(), items.end(), *answer);
            return chosen == items.end() ? -1 : int(chosen - items.begin());
        }
    }
    return b.popupMenu(items);
}

std::optional<std::string> saveFileName(const std::string& title, const std::string& suggestedName,
                                        const std::string& filter) {
    Backend& b = backend();
    if (Observer* o = b.observer())
        if (auto answer = o->dialog(saveFileDialogName, suggestedName))
            return answer->empty() ? std::nullopt : answer;
    return b.saveFileName(title, suggestedName, filter);
}

} // namespace forms
