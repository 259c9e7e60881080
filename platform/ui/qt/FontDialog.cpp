#include "FontDialog.h"

#include "Convert.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace qtforms {

FontDialog::FontDialog(const forms::Font& initial, QWidget* parent)
    : QDialog(parent), family_(new QFontComboBox(this)), size_(new QDoubleSpinBox(this)),
      bold_(new QCheckBox(QStringLiteral("粗体"), this)),
      italic_(new QCheckBox(QStringLiteral("斜体"), this)),
      underline_(new QCheckBox(QStringLiteral("下划线"), this)),
      strikeOut_(new QCheckBox(QStringLiteral("删除线"), this)), colourButton_(new QToolButton(this)),
      sample_(new QLabel(QStringLiteral("中文样例 AaBbYyZz 123"), this)) {
    setWindowTitle(QStringLiteral("字体"));
    QWidget::setFont(formFont({}));
    family_->setCurrentFont(QFont(qs(initial.family)));
    familyName_ = initial.family;
    size_->setRange(1, 500);
    size_->setDecimals(1);
    size_->setSingleStep(0.5);
    size_->setValue(initial.pointSize > 0 ? initial.pointSize : 9);
    bold_->setChecked(initial.bold);
    italic_->setChecked(initial.italic);
    underline_->setChecked(initial.underline);
    strikeOut_->setChecked(initial.strikeOut);
    colourButton_->setIconSize(QSize(48, 14));
    sample_->setMinimumSize(260, 60);
    sample_->setAlignment(Qt::AlignCenter);
    sample_->setFrameShape(QFrame::StyledPanel);

    auto* styles = new QHBoxLayout;
    for (QCheckBox* box : {bold_, italic_, underline_, strikeOut_})
        styles->addWidget(box);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("字体:"), family_);
    form->addRow(QStringLiteral("大小:"), size_);
    form->addRow(QStringLiteral("字形:"), styles);
    form->addRow(QStringLiteral("颜色:"), colourButton_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(sample_);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(colourButton_, &QToolButton::clicked, this, [this] {
        const QColor picked = QColorDialog::getColor(toQColor(colour_), this, QStringLiteral("颜色"));
        if (picked.isValid()) setColor(toColor(picked));
    });
    // A family missing on this machine shows as the nearest one, but stays chosen until changed.
    connect(family_, &QFontComboBox::currentFontChanged, this, [this] {
        familyName_ = utf8(family_->currentFont().family());
        showSample();
    });
    connect(size_, &QDoubleSpinBox::valueChanged, this, [this] { showSample(); });
    for (QCheckBox* box : {bold_, italic_, underline_, strikeOut_})
        connect(box, &QCheckBox::toggled, this, [this] { showSample(); });
    setColor(initial.color);
}

void FontDialog::setColor(forms::Color c) {
    colour_ = c;
    QPixmap swatch(colourButton_->iconSize());
    swatch.fill(toQColor(c));
    QPainter(&swatch).drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    colourButton_->setIcon(QIcon(swatch));
    showSample();
}

void FontDialog::showSample() {
    sample_->setFont(toQFont(chosen()));
    QPalette palette = sample_->palette();
    palette.setColor(QPalette::WindowText, toQColor(colour_));
    sample_->setPalette(palette);
}

forms::Font FontDialog::chosen() const {
    forms::Font f;
    f.family = familyName_;
    f.pointSize = size_->value();
    f.bold = bold_->isChecked();
    f.italic = italic_->isChecked();
    f.underline = underline_->isChecked();
    f.strikeOut = strikeOut_->isChecked();
    f.color = colour_;
    return f;
}

} // namespace qtforms
