#include "Edit.h"

#include <QTextCursor>

namespace qtforms {

namespace {
// Cuts a user's edit to the limit: what it added beyond the limit goes, just before the cursor, as
// a native box refuses the keys and the part of a paste past it. Text the program set beyond the
// limit stays. Returns where the cursor goes.
int cutToLimit(QString& now, int cursor, qsizetype lengthBefore, int limit) {
    const qsizetype over = std::min(now.size() - lengthBefore, now.size() - limit);
    if (limit <= 0 || over <= 0) return cursor;
    const int at = std::max(0, cursor - int(over));
    now.remove(at, over);
    return at;
}
// Qt counts UTF-16 units; the forms layer counts characters.
int charactersBefore(const QString& s, int units) {
    return int(QStringView(s).left(units).toUcs4().size());
}
int unitsBefore(const QString& s, int characters) {
    int at = 0;
    for (int n = 0; n < characters && at < s.size(); ++n)
        at += s[at].isHighSurrogate() && at + 1 < s.size() ? 2 : 1;
    return at;
}
} // namespace

LineEdit::LineEdit(const Context& c) : ControlBase(c, new QLineEdit(c.parent)), maxLength_(c.spec.maxLength) {
    live()->setText(qs(c.spec.text));
    live()->setReadOnly(c.spec.options & forms::ReadOnly);
    reported_ = live()->text();
    QObject::connect(live(), &QLineEdit::textEdited, context(), [this](const QString& typed) {
        QString now = typed;
        const int cursor = cutToLimit(now, live()->cursorPosition(), reported_.size(), maxLength_);
        if (now != typed) {
            live()->setText(now);
            live()->setModified(true); // still the user's typing
            live()->setCursorPosition(cursor);
        }
        // A key refused at the limit changes nothing.
        if (now == reported_) return;
        reported_ = now;
        raise(onChanged);
    });
}

std::string LineEdit::text() const {
    return live() ? utf8(live()->text()) : std::string();
}

bool LineEdit::modified() const {
    return live() && live()->isModified();
}

void LineEdit::setText(std::string_view t) {
    if (!live()) return;
    live()->setText(qs(t));       // clears the modified flag
    live()->setCursorPosition(0); // where Windows leaves it
    reported_ = live()->text();
}

int LineEdit::caret() const {
    return live() ? charactersBefore(live()->text(), live()->cursorPosition()) : -1;
}

void LineEdit::setCaret(int at) {
    if (live()) live()->setCursorPosition(unitsBefore(live()->text(), std::max(at, 0)));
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
    edit->setTabChangesFocus(true); // Tab leaves the box, as it leaves every other control
    reported_ = edit->toPlainText();
    QObject::connect(edit, &QPlainTextEdit::textChanged, context(), [this] {
        if (byUser()) userEdited();
    });
}

void TextEdit::userEdited() {
    auto* edit = live();
    QString now = edit->toPlainText();
    const int cursor = cutToLimit(now, edit->textCursor().position(), reported_.size(), maxLength_);
    if (now != edit->toPlainText()) {
        Quiet quiet(*this);
        edit->setPlainText(now);
        QTextCursor at = edit->textCursor();
        at.setPosition(cursor);
        edit->setTextCursor(at);
    }
    if (now == reported_) return;
    reported_ = now;
    raise(onChanged);
}

std::string TextEdit::text() const {
    return live() ? utf8(live()->toPlainText()) : std::string();
}

bool TextEdit::modified() const {
    return live() && live()->document()->isModified();
}

void TextEdit::setText(std::string_view t) {
    if (!live()) return;
    Quiet quiet(*this);
    live()->setPlainText(qs(t));
    live()->document()->setModified(false);
    reported_ = live()->toPlainText();
}

int TextEdit::caret() const {
    return live() ? charactersBefore(live()->toPlainText(), live()->textCursor().position()) : -1;
}

void TextEdit::setCaret(int at) {
    if (!live()) return;
    QTextCursor cursor = live()->textCursor();
    cursor.setPosition(unitsBefore(live()->toPlainText(), std::max(at, 0)));
    live()->setTextCursor(cursor);
}

void TextEdit::setReadOnly(bool r) {
    if (live()) live()->setReadOnly(r);
}

bool TextEdit::readOnly() const {
    return live() && live()->isReadOnly();
}

} // namespace qtforms
