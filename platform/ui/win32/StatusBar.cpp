#include "StatusBar.h"

namespace win32forms {

StatusBar::StatusBar(const Context& c)
    : ControlBase(c, createChild(c, STATUSCLASSNAMEW, CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER)) {
    SetWindowTextW(live(), L"");
    std::vector<std::string> texts;
    for (std::size_t start = 0; !c.spec.text.empty() && start <= c.spec.text.size();) {
        std::size_t end = c.spec.text.find('\n', start);
        if (end == std::string::npos) end = c.spec.text.size();
        texts.push_back(c.spec.text.substr(start, end - start));
        start = end + 1;
    }
    const int count = int(texts.size());
    setPartWidths(std::vector<int>(std::size_t(count), count ? c.spec.rect.width / count : 0));
    for (int i = 0; i < count; ++i)
        setPartText(i, texts[std::size_t(i)]);
}

// Parts beyond the new count disappear with their texts.
void StatusBar::setPartWidths(const std::vector<int>& widths) {
    if (!live()) return;
    std::vector<std::string> texts;
    for (int i = 0; i < int(widths.size()) && i < parts_; ++i)
        texts.push_back(partText(i));
    std::vector<int> rightEdges;
    int edge = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        edge += dpi::toScreen(std::max(widths[i], 0));
        // Only the last part can take the rest; an earlier one asking for it gets nothing more.
        rightEdges.push_back(widths[i] < 0 && i + 1 == widths.size() ? -1 : edge);
    }
    if (rightEdges.empty()) rightEdges.push_back(-1);
    SendMessageW(live(), SB_SETPARTS, rightEdges.size(), reinterpret_cast<LPARAM>(rightEdges.data()));
    parts_ = int(widths.size());
    for (int i = 0; i < parts_; ++i)
        setPartText(i, i < int(texts.size()) ? texts[std::size_t(i)] : std::string());
}

int StatusBar::partCount() const {
    return live() ? parts_ : 0;
}

std::string StatusBar::partText(int part) const {
    if (!live() || part < 0 || part >= parts_) return {};
    const auto length = LOWORD(SendMessageW(live(), SB_GETTEXTLENGTHW, WPARAM(part), 0));
    std::wstring buffer(std::size_t(length) + 1, L'\0');
    SendMessageW(live(), SB_GETTEXTW, WPARAM(part), reinterpret_cast<LPARAM>(buffer.data()));
    buffer.resize(length);
    return utf8(buffer);
}

void StatusBar::setPartText(int part, std::string_view t) {
    if (!live() || part < 0 || part >= parts_) return;
    const std::wstring text = wide(t);
    SendMessageW(live(), SB_SETTEXTW, WPARAM(part), reinterpret_cast<LPARAM>(text.c_str()));
}

} // namespace win32forms
