#include "DatePicker.h"

namespace qtforms {

namespace {
const QString format = "yyyy-MM-dd";
}

DatePicker::DatePicker(const Context& c) : ControlBase(c, new QDateEdit(QDate::currentDate(), c.parent)) {
    live()->setCalendarPopup(true);
    live()->setDisplayFormat(format);
    live()->setDateRange(QDate(1601, 1, 1), QDate(9999, 12, 31));
    QObject::connect(live(), &QDateEdit::dateChanged, context(), [this] { raise(onChanged); });
}

std::string DatePicker::text() const {
    return live() ? utf8(live()->text()) : std::string();
}

void DatePicker::setText(std::string_view t) {
    const QStringList parts = qs(t).split('-');
    if (parts.size() != 3) return;
    bool ok[3];
    const forms::Date d{parts[0].toInt(&ok[0]), parts[1].toInt(&ok[1]), parts[2].toInt(&ok[2])};
    if (ok[0] && ok[1] && ok[2]) setDate(d);
}

forms::Date DatePicker::date() const {
    if (!live()) return {};
    const QDate d = live()->date();
    return {d.year(), d.month(), d.day()};
}

void DatePicker::setDate(const forms::Date& d) {
    const QDate date(d.year, d.month, d.day);
    if (!live() || !date.isValid() || date < live()->minimumDate() || date > live()->maximumDate()) return;
    Quiet quiet(*this);
    live()->setDate(date);
}

} // namespace qtforms
