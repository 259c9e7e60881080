#pragma once

#include "ControlBase.h"
#include "Subclass.h"

#include <optional>

namespace win32forms {

// A single- or multi-line edit box. The length limit (EM_LIMITTEXT) holds for what the user types or
// pastes; the program may set more, as on Windows. onChanged fires when the user's edit changed the
// text. Multi-line texts use "\n" in the program and "\r\n" in the control.
class Edit final : public ControlBase<forms::Edit> {
  public:
    explicit Edit(const Context&);
    std::string text() const override;
    void setText(std::string_view) override;
    void setReadOnly(bool) override;
    bool readOnly() const override;
    int maxLength() const override { return maxLength_; }
    int caret() const override;
    void setCaret(int) override;
    bool modified() const override;
    void command(WORD code) override;

  private:
    bool multiLine() const;
    LRESULT dialogCode(HWND, UINT, WPARAM, LPARAM);
    std::optional<Subclass> keys_; // multi-line boxes: which keys the dialog manager leaves them
    int maxLength_;
    std::string reported_; // the text as the program last knew it
};

} // namespace win32forms
