// The preview's pages on the Qt desktop: one page, all pages in a column, or facing pairs, on a grey
// ground with scroll bars; the wheel scrolls, Ctrl+wheel zooms around the mouse, a drag pans.
#pragma once

#include "PageView.h"

#include <QAbstractScrollArea>

#include <functional>
#include <vector>

class QListWidget;

namespace report {

class PreviewView final : public QAbstractScrollArea {
  public:
    PreviewView(QWidget* parent, const Table& table);

    // Lays the pages out anew for the pages of the table, the mode and the scale (screen pixels per
    // report unit), keeping `page` in view.
    void lay(const std::vector<std::vector<int>>& pages, PageLayoutMode, double pixelsPerUnit, int page);
    // The same at another scale, keeping the point under `anchor` (viewport pixels) where it is.
    void zoomAround(double pixelsPerUnit, QPoint anchor);
    void scrollToPage(int page);
    QSize room() const; // the viewport's size less the margins round the pages

    std::function<void(int page)> onPageInView; // scrolling brought another page to the centre
    std::function<void(int steps, QPoint at)> onCtrlWheel;
    std::function<bool(int key, Qt::KeyboardModifiers)> onKey; // true when the key was used
    std::function<void()> onResized;

  protected:
    void paintEvent(QPaintEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    void place();
    void updateScrollBars();
    QPoint offset() const;
    int pageAtCentre() const;

    const Table& table_;
    PageArrangement laid_;
    QPoint dragFrom_, scrollFrom_;
    bool dragging_ = false;
};

// Small pictures of every page in a column; clicking one goes to its page.
QListWidget* makeThumbnails(QWidget* parent, std::function<void(int page)> chosen);
void fillThumbnails(QListWidget*, const Table&, const std::vector<std::vector<int>>& pages);

} // namespace report
