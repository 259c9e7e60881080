#include "Edit.h"

#include <QTextCursor>
#include <QValidator>

namespace qtforms {

namespace {
// Cuts what the user types or pastes at the limit; Qt validates user input only, never setText.
class LengthLimit final : public QValidator {
public:
    LengthLimit(int limit, QObject* parent) : QValidator(parent), limit_(limit) {}
    State validate(QString& input, int& cursor) const override {
        if (input.size() > limit_) {
            input.truncate(limit_);
            cursor = std::min(cursor, limit_);
        }
        return Acceptable;
    }

private:
    int limit_;
};
} // namespace

LineEdit::LineEdit(const Context& c) : ControlBase(c, new QLineEdit(c.parent)), maxLength_(c.spec.maxLength) {
    live()->setText(qs(c.spec.text));
    live()->setReadOnly(c.spec.options & forms::ReadOnly);
    if (maxLength_ > 0) live()->setValidator(new LengthLimit(maxLength_, live()));
    QObject::connect(live(), &QLineEdit::textEdited, context(), [this](const QString& now) {
        // A key pressed at the limit leaves the text as it was: no change to report.
        if (now == reported_) return;
        reported_ = now;
        notify(onChanged);
    });
    reported_ = live()->text();
}

std::string LineEdit::text() const {
    return live() ? utf8(live()->text()) : std::string();
}

void LineEdit::setText(std::string_view t) {
    if (!live()) return;
    live()->setText(qs(t));
    reported_ = live()->text();
}

void LineEdit::setReadOnly(bool r) {
    if (live()) live()->setReadOnly(r);
}

bool LineEdit::readOnly() const {
    return live() && live()->isReadOnly();
}

TextEdit::TextEdit(const Context& c)
    : ControlBase(c, new QPlainTextEdit(c.parent)), maxLength_(c.spec.maxLength) {
    auto* edit = live();
    edit->setVerticalScrollBarPolicy((c.spec.options & forms::VerticalScroll) ? Qt::ScrollBarAlwaysOn
                                                                              : Qt::ScrollBarAlwaysOff);
    edit->setPlainText(qs(c.spec.text));
    edit->setReadOnly(c.spec.options & forms::ReadOnly);
    QObject::connect(edit, &QPlainTextEdit::textChanged, context(), [this] {
        if (!byUser()) return;
        keepWithinLimit();
        notify(onChanged);
    });
}

void TextEdit::keepWithinLimit() {
    auto* edit = live();
    if (maxLength_ <= 0 || !edit) return;
    QString t = edit->toPlainText();
    if (t.size() <= maxLength_) return;
    Quiet quiet(*this);
    edit->setPlainText(t.left(maxLength_));
    edit->moveCursor(QTextCursor::End);
}

std::string TextEdit::text() const {
    return live() ? utf8(live()->toPlainText()) : std::string();
}

void TextEdit::setText(std::string_view t) {
    if (!live()) return;
    Quiet quiet(*this);
    live()->setPlainText(qs(t));
}

void TextEdit::setReadOnly(bool r) {
    if (live()) live()->setReadOnly(r);
}

bool TextEdit::readOnly() const {
    return live() && live()->isReadOnly();
}

} // namespace qtforms
