#include "DatePicker.h"

#include <cstdio>

namespace win32forms {

DatePicker::DatePicker(const Context& c)
    : ControlBase(c, createChild(c, DATETIMEPICK_CLASSW, DTS_SHORTDATEFORMAT | WS_TABSTOP)) {
    SendMessageW(live(), DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(L"yyyy'-'MM'-'dd"));
}

std::string DatePicker::text() const {
    if (!live()) return {};
    const forms::Date d = date();
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buffer;
}

void DatePicker::setText(std::string_view t) {
    forms::Date d;
    char rest = 0;
    if (std::sscanf(std::string(t).c_str(), "%d-%d-%d%c", &d.year, &d.month, &d.day, &rest) == 3) setDate(d);
}

forms::Date DatePicker::date() const {
    SYSTEMTIME t{};
    if (!live() || SendMessageW(live(), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&t)) != GDT_VALID)
        return {};
    return {t.wYear, t.wMonth, t.wDay};
}

// The system refuses dates that are none (30 February) and those outside its calendar.
void DatePicker::setDate(const forms::Date& d) {
    if (!live() || d.year < 1601 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1) return;
    SYSTEMTIME t{};
    t.wYear = WORD(d.year);
    t.wMonth = WORD(d.month);
    t.wDay = WORD(d.day);
    FILETIME check;
    if (!SystemTimeToFileTime(&t, &check)) return;
    Quiet quiet(*this);
    SendMessageW(live(), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&t));
}

LRESULT DatePicker::notified(const NMHDR& n) {
    if (n.code == DTN_DATETIMECHANGE) raise(onChanged);
    return 0;
}

} // namespace win32forms
