// The preview's view on the Qt desktop: the scrolling pages and the thumbnail list in the window's
// widget; elsewhere in a Linux process, pictures of the page drawn with Qt.
#include "PagePainter.h"
#include "PreviewView.h"
#include "QtRuntime.h"
#include "qt/Window.h"

#include <QBuffer>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>

#include <algorithm>

namespace report {

namespace {

std::optional<PreviewKey> previewKey(int key, Qt::KeyboardModifiers modifiers) {
    switch (key) {
    case Qt::Key_PageUp:
        return PreviewKey::PageUp;
    case Qt::Key_PageDown:
        return PreviewKey::PageDown;
    case Qt::Key_Home:
        return PreviewKey::Home;
    case Qt::Key_End:
        return PreviewKey::End;
    case Qt::Key_Escape:
        return PreviewKey::Escape;
    case Qt::Key_P:
        if (modifiers & Qt::ControlModifier) return PreviewKey::Print;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

class QtPageView;

// The keys of the preview, wherever the focus is in its window.
class KeyFilter final : public QObject {
  public:
    KeyFilter(QtPageView& view, QObject* parent) : QObject(parent), view_(view) {}
    bool eventFilter(QObject*, QEvent* e) override;

  private:
    QtPageView& view_;
};

class QtPageView final : public PageView {
  public:
    QtPageView(QWidget* top, const Table& table)
        : table_(table), view_(new PreviewView(top, table)),
          thumbnails_(makeThumbnails(top, [this](int page) {
              if (onThumbnailChosen) onThumbnailChosen(page);
          })) {
        thumbnails_->hide();
        view_->onPageInView = [this](int page) {
            if (onPageInView) onPageInView(page);
        };
        view_->onCtrlWheel = [this](int steps, QPoint at) {
            if (onCtrlWheel) onCtrlWheel(steps, at.x(), at.y());
        };
        view_->onKey = [this](int key, Qt::KeyboardModifiers modifiers) { return pressed(key, modifiers); };
        view_->onResized = [this] {
            if (onResized) onResized();
        };
        top->installEventFilter(new KeyFilter(*this, top));
    }

    bool pressed(int key, Qt::KeyboardModifiers modifiers) {
        const auto k = previewKey(key, modifiers);
        return k && onKey && onKey(*k);
    }

    void setArea(const forms::Rect& r, bool thumbnails) override {
        const int left = thumbnails ? r.left + thumbnailColumnWidth + 4 : r.left;
        thumbnails_->setGeometry(r.left, r.top, thumbnailColumnWidth, r.height);
        thumbnails_->setVisible(thumbnails);
        view_->setGeometry(left, r.top, std::max(r.width - (left - r.left), 1), r.height);
    }
    void lay(const PageList& pages, PageLayoutMode mode, double k, int page) override {
        view_->lay(pages, mode, k, page);
    }
    void zoomAround(double k, int x, int y) override { view_->zoomAround(k, QPoint(x, y)); }
    void scrollToPage(int page) override { view_->scrollToPage(page); }
    ViewSize room() const override { return {view_->room().width(), view_->room().height()}; }
    void fillThumbnails(const PageList& pages) override {
        report::fillThumbnails(thumbnails_, table_, pages);
    }
    void markThumbnail(int page) override {
        const QSignalBlocker quiet(thumbnails_);
        thumbnails_->setCurrentRow(page - 1);
    }
    void focus() override { view_->setFocus(); }

  private:
    const Table& table_;
    PreviewView* view_;       // owned by the window's widget
    QListWidget* thumbnails_; // likewise
};

bool KeyFilter::eventFilter(QObject*, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(e);
    return view_.pressed(key->key(), key->modifiers());
}

} // namespace

std::unique_ptr<PageView> makePageView(forms::Window& window, const Table& table) {
    auto* qt = dynamic_cast<qtforms::Window*>(&window);
    if (!qt) return nullptr;
    return std::make_unique<QtPageView>(qt->widget(), table);
}

std::string pagePicture(const Table& table, const PageList& pages, int page, PageLayoutMode mode, double k,
                        const forms::Rect& view) {
    if (!ensureGuiApplication()) return {};
    const int w = std::max(view.width, 1), h = std::max(view.height, 1);
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(128, 128, 128));
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        for (const PicturedPage& p : picturedPages(table, pages, page, mode, k, w, h)) {
            painter.fillRect(QRectF(p.x, p.y, table.pageWidth() * k, table.pageHeight() * k), Qt::white);
            painter.save();
            painter.translate(p.x, p.y);
            painter.scale(k, k);
            painter.setClipRect(QRectF(0, 0, table.pageWidth(), table.pageHeight()));
            drawPage(painter, table, pages, p.page);
            painter.restore();
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Shown at once and never stored: speed matters more than size.
    constexpr int uncompressed = 100;
    image.save(&buffer, "PNG", uncompressed);
    return bytes.toStdString();
}

} // namespace report
