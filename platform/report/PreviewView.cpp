#include "PreviewView.h"

#include "PagePainter.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace report {

namespace {
constexpr int gap = pageGap;
constexpr int thumbnailWidth = 110; // pixels
const QColor ground(128, 128, 128);

void paintPage(QPainter& painter, const Table& table, const std::vector<std::vector<int>>& pages, int page,
               const QRectF& rect) {
    painter.fillRect(rect, Qt::white);
    painter.save();
    painter.translate(rect.topLeft());
    const double k = rect.width() / table.pageWidth();
    painter.scale(k, k);
    painter.setClipRect(QRectF(0, 0, table.pageWidth(), table.pageHeight()), Qt::IntersectClip);
    drawPage(painter, table, pages, page);
    painter.restore();
}
} // namespace

PreviewView::PreviewView(QWidget* parent, const Table& table) : QAbstractScrollArea(parent), table_(table) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::OpenHandCursor);
}

QSize PreviewView::room() const {
    return (viewport()->size() - QSize(2 * gap, 2 * gap)).expandedTo(QSize(1, 1));
}

void PreviewView::lay(const std::vector<std::vector<int>>& pages, PageLayoutMode mode, double pixelsPerUnit,
                      int page) {
    laid_.set(pages, mode, pixelsPerUnit, page);
    place();
    scrollToPage(page);
}

void PreviewView::zoomAround(double pixelsPerUnit, QPoint anchor) {
    const QPointF at = QPointF(anchor + offset());
    const double ratio = pixelsPerUnit / laid_.pixelsPerUnit;
    laid_.pixelsPerUnit = pixelsPerUnit;
    place();
    horizontalScrollBar()->setValue(int(std::lround(at.x() * ratio - anchor.x())));
    verticalScrollBar()->setValue(int(std::lround(at.y() * ratio - anchor.y())));
    viewport()->update();
}

void PreviewView::place() {
    laid_.place(table_);
    updateScrollBars();
    viewport()->update();
}

void PreviewView::updateScrollBars() {
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, laid_.placement.width - view.width()));
    verticalScrollBar()->setRange(0, std::max(0, laid_.placement.height - view.height()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setPageStep(view.height());
    horizontalScrollBar()->setSingleStep(40);
    verticalScrollBar()->setSingleStep(40);
}

// Content narrower than the view sits in its middle.
QPoint PreviewView::offset() const {
    const QSize view = viewport()->size();
    const int x = laid_.placement.width < view.width() ? -(view.width() - laid_.placement.width) / 2
                                                       : horizontalScrollBar()->value();
    const int y = laid_.placement.height < view.height() ? -(view.height() - laid_.placement.height) / 2
                                                         : verticalScrollBar()->value();
    return {x, y};
}

void PreviewView::scrollToPage(int page) {
    laid_.page = page;
    if (laid_.mode == PageLayoutMode::Single) {
        place();
        verticalScrollBar()->setValue(0);
        return;
    }
    for (const PlacedPage& p : laid_.placement.pages)
        if (p.page == page) verticalScrollBar()->setValue(int(p.top) - gap);
    viewport()->update();
}

int PreviewView::pageAtCentre() const {
    return pageNearest(laid_.placement, offset().y() + viewport()->height() / 2.0, laid_.page);
}

void PreviewView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), ground);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(-offset());
    const QRectF visible(QPointF(offset()), QSizeF(viewport()->size()));
    for (const PlacedPage& p : laid_.placement.pages) {
        const QRectF rect(p.left, p.top, p.width, p.height);
        if (rect.intersects(visible)) paintPage(painter, table_, *laid_.pages, p.page, rect);
    }
}

void PreviewView::wheelEvent(QWheelEvent* e) {
    if (e->modifiers() & Qt::ControlModifier) {
        const int steps = e->angleDelta().y() / 120;
        if (steps != 0 && onCtrlWheel) onCtrlWheel(steps, e->position().toPoint());
        e->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(e);
}

void PreviewView::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(e);
    dragging_ = true;
    dragFrom_ = e->position().toPoint();
    scrollFrom_ = {horizontalScrollBar()->value(), verticalScrollBar()->value()};
    viewport()->setCursor(Qt::ClosedHandCursor);
}

void PreviewView::mouseMoveEvent(QMouseEvent* e) {
    if (!dragging_) return QAbstractScrollArea::mouseMoveEvent(e);
    const QPoint moved = e->position().toPoint() - dragFrom_;
    horizontalScrollBar()->setValue(scrollFrom_.x() - moved.x());
    verticalScrollBar()->setValue(scrollFrom_.y() - moved.y());
}

void PreviewView::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QAbstractScrollArea::mouseReleaseEvent(e);
    dragging_ = false;
    viewport()->setCursor(Qt::OpenHandCursor);
}

void PreviewView::keyPressEvent(QKeyEvent* e) {
    if (onKey && onKey(e->key(), e->modifiers())) {
        e->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(e);
}

void PreviewView::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    if (onResized) onResized();
    updateScrollBars();
}

void PreviewView::scrollContentsBy(int, int) {
    viewport()->update();
    if (laid_.mode == PageLayoutMode::Single) return;
    const int centre = pageAtCentre();
    if (centre != laid_.page) {
        laid_.page = centre;
        if (onPageInView) onPageInView(centre);
    }
}

QListWidget* makeThumbnails(QWidget* parent, std::function<void(int page)> chosen) {
    auto* list = new QListWidget(parent);
    list->setViewMode(QListView::IconMode);
    list->setFlow(QListView::TopToBottom);
    list->setWrapping(false);
    list->setMovement(QListView::Static);
    list->setSpacing(6);
    QObject::connect(list, &QListWidget::currentRowChanged, list, [chosen](int row) {
        if (row >= 0) chosen(row + 1);
    });
    return list;
}

void fillThumbnails(QListWidget* list, const Table& table, const std::vector<std::vector<int>>& pages) {
    const double k = double(thumbnailWidth) / table.pageWidth();
    const QSize size(thumbnailWidth, int(std::lround(table.pageHeight() * k)));
    const QSignalBlocker quiet(list);
    list->clear();
    list->setIconSize(size);
    for (int page = 1; page <= int(pages.size()); ++page) {
        QImage image(size, QImage::Format_RGB32);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::TextAntialiasing);
            paintPage(painter, table, pages, page, QRectF(QPointF(0, 0), QSizeF(size)));
            painter.setPen(Qt::gray);
            painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
        }
        list->addItem(new QListWidgetItem(QIcon(QPixmap::fromImage(image)), QString::number(page)));
    }
}

} // namespace report
