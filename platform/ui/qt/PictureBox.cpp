#include "PictureBox.h"

namespace qtforms {

PictureBox::PictureBox(const Context& c) : ControlBase(c, new QLabel(c.parent)) {
    live()->setScaledContents(true);
}

void PictureBox::setPicture(const std::string& png) {
    if (!live()) return;
    live()->setPixmap(pixmapFrom(png));
    hasPicture_ = !png.empty();
}

} // namespace qtforms
