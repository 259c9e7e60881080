// The font dialog as the Windows one is: family, size (halves of a point too), style, effects and the
// text colour, which Qt's own font dialog does not offer, with a sample.
#pragma once

#include "forms/Forms.h"

#include <QDialog>

#include <optional>
#include <string>

class QCheckBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLabel;
class QToolButton;

namespace qtforms {

class FontDialog final : public QDialog {
  public:
    explicit FontDialog(const forms::Font& initial, QWidget* parent = nullptr);
    // The font and colour the dialog shows now.
    forms::Font chosen() const;
    void setColor(forms::Color);

  private:
    void showSample();

    QFontComboBox* family_;
    QDoubleSpinBox* size_;
    QCheckBox *bold_, *italic_, *underline_, *strikeOut_;
    QToolButton* colourButton_;
    QLabel* sample_;
    forms::Color colour_ = 0;
    std::string familyName_;
};

} // namespace qtforms
