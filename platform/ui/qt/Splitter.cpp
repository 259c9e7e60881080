#include "Splitter.h"

#include <QMouseEvent>
#include <QRubberBand>

namespace qtforms {

SplitterHandle::SplitterHandle(bool acrossX, QWidget* parent) : QWidget(parent), acrossX_(acrossX) {
    setCursor(acrossX ? Qt::SplitHCursor : Qt::SplitVCursor);
}

void SplitterHandle::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    grabOffset_ = along(e->position().toPoint());
    band_ = new QRubberBand(QRubberBand::Line, parentWidget());
    moveBand(e);
    band_->show();
}

void SplitterHandle::mouseMoveEvent(QMouseEvent* e) {
    if (band_) moveBand(e);
}

void SplitterHandle::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !band_) return;
    delete band_;
    band_ = nullptr;
    if (dropped) dropped(edgeAt(e));
}

int SplitterHandle::edgeAt(QMouseEvent* e) const {
    return along(mapToParent(e->position().toPoint())) - grabOffset_;
}

void SplitterHandle::moveBand(QMouseEvent* e) {
    const int edge = edgeAt(e);
    band_->setGeometry(acrossX_ ? QRect(edge, y(), width(), height()) : QRect(x(), edge, width(), height()));
}

Splitter::Splitter(const Context& c)
    : ControlBase(c, new SplitterHandle(c.spec.options & forms::Vertical, c.parent)) {
    live()->dropped = [this](int edge) { raise(onMoved, edge); };
}

} // namespace qtforms
