#pragma once

#include "ControlBase.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace qtforms {

// A single-line edit box. The length limit holds for what the user types or pastes; the program may
// set more, as on Windows. onChanged fires when the user's edit changed the text.
class LineEdit final : public ControlBase<forms::Edit, QLineEdit> {
  public:
    explicit LineEdit(const Context&);
    std::string text() const override;
    void setText(std::string_view) override;
    void setReadOnly(bool) override;
    bool readOnly() const override;
    bool modified() const override;
    int maxLength() const override { return maxLength_; }
    int caret() const override;
    void setCaret(int) override;

  protected:
    QPalette::ColorRole backRole() const override { return QPalette::Base; }

  private:
    int maxLength_;
    QString reported_; // the text as the program last knew it
};

// A multi-line edit box, with the same length limit.
class TextEdit final : public ControlBase<forms::Edit, QPlainTextEdit> {
  public:
    explicit TextEdit(const Context&);
    std::string text() const override;
    void setText(std::string_view) override;
    void setReadOnly(bool) override;
    bool readOnly() const override;
    bool modified() const override;
    int maxLength() const override { return maxLength_; }
    int caret() const override;
    void setCaret(int) override;

  protected:
    QPalette::ColorRole backRole() const override { return QPalette::Base; }

  private:
    void userEdited();
    int maxLength_;
    QString reported_;
};

} // namespace qtforms
