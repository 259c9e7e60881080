#include "Edit.h"

#include <QTextCursor>

namespace qtforms {

LineEdit::LineEdit(const Context& c) : ControlBase(c, new QLineEdit(c.parent)), maxLength_(c.spec.maxLength) {
    live()->setText(qs(c.spec.text));
    live()->setReadOnly(c.spec.options & forms::ReadOnly);
    QObject::connect(live(), &QLineEdit::textEdited, context(), [this] {
        keepWithinLimit();
        notify(onChanged);
    });
}

void LineEdit::keepWithinLimit() {
    auto* edit = live();
    if (maxLength_ <= 0 || !edit || edit->text().size() <= maxLength_) return;
    const int cursor = std::min<int>(edit->cursorPosition(), maxLength_);
    edit->setText(edit->text().left(maxLength_));
    edit->setCursorPosition(cursor);
}

std::string LineEdit::text() const {
    return live() ? utf8(live()->text()) : std::string();
}

void LineEdit::setText(std::string_view t) {
    if (live()) live()->setText(qs(t));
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
