#pragma once

#include "ControlBase.h"

#include <functional>

class QRubberBand;

namespace qtforms {

class SplitterHandle final : public QWidget {
  public:
    SplitterHandle(bool acrossX, QWidget* parent);
    std::function<void(int)> dropped; // the new left (or top) edge in the parent

  protected:
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

  private:
    int along(const QPoint& p) const { return acrossX_ ? p.x() : p.y(); }
    int edgeAt(QMouseEvent*) const;
    void moveBand(QMouseEvent*);
    bool acrossX_;
    int grabOffset_ = 0;
    QRubberBand* band_ = nullptr; // shows where the bar would go while it is dragged
};

// A bar the user drags; it reports where it was dropped and leaves placing it to the window.
class Splitter final : public ControlBase<forms::Splitter, SplitterHandle> {
  public:
    explicit Splitter(const Context&);
};

} // namespace qtforms
