#include "PreviewWindow.h"

#include "PagePainter.h"
#include "PrintOutput.h"
#include "QtRuntime.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace report {

namespace {

using forms::Kind;

constexpr double screenUnitsPerPixel = 254.0 / 96;
constexpr int toolbarHeight = 38, edge = 8;

const forms::FormSpec& previewForm() {
    static const forms::FormSpec spec = [] {
        forms::FormSpec s{"打印预览", "打印预览", {40, 30, 940, 800}, {}};
        int left = edge;
        auto button = [&](const char* name, int width) {
            s.controls.push_back({name, Kind::Button, "", {left, 7, width, 24}, name});
            left += width + 4;
        };
        button("首页", 48);
        button("上页", 48);
        button("下页", 48);
        button("尾页", 48);
        s.controls.push_back({"页码", Kind::Label, "", {left + 4, 11, 170, 20}, ""});
        left += 180;
        for (const char* name : {"缩小", "放大", "上移", "下移", "左移", "右移"})
            button(name, 44);
        left += 8;
        button("打印", 48);
        button("另存PDF", 68);
        button("关闭", 48);
        s.controls.push_back({"页面", Kind::PictureBox, "", {edge, toolbarHeight, 900, 720}, ""});
        return s;
    }();
    return spec;
}

// The view: the page on a grey ground, whole at zoom 1, else around the chosen centre point.
std::string viewPng(const DataSource& source, const Table& table, const std::vector<std::vector<int>>& pages,
                    int page, const forms::Rect& view, double zoom, double centreX, double centreY,
                    double& pixelsPerUnit) {
    const int w = std::max(view.width, 1), h = std::max(view.height, 1);
    const double fit =
        std::min(double(w - 2 * edge) / table.pageWidth(), double(h - 2 * edge) / table.pageHeight());
    const double k = std::max(fit, 0.01) * zoom;
    pixelsPerUnit = k;
    const double pw = table.pageWidth() * k, ph = table.pageHeight() * k;
    auto origin = [](double size, double room, double centre) {
        return size <= room ? (room - size) / 2 : std::clamp(room / 2 - centre * size, room - size, 0.0);
    };
    const double ox = origin(pw, w, centreX), oy = origin(ph, h, centreY);
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(128, 128, 128));
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.fillRect(QRectF(ox, oy, pw, ph), Qt::white);
        painter.translate(ox, oy);
        painter.scale(k, k);
        painter.setClipRect(QRectF(0, 0, table.pageWidth(), table.pageHeight()));
        drawPage(painter, source, table, pages, page);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Shown at once and never stored: speed matters more than size.
    constexpr int uncompressed = 100;
    image.save(&buffer, "PNG", uncompressed);
    return bytes.toStdString();
}

} // namespace

PreviewWindow::PreviewWindow(const DataSource& source) : source_(source), pages_(table_.pages()) {
    window_ = forms::backend().createWindow(previewForm());
    forms::Window& w = *window_;
    auto on = [&w](const char* name, std::function<void()> action) {
        w.get<forms::Button>(name).onClick = std::move(action);
    };
    on("首页", [this] { goTo(1); });
    on("上页", [this] { goTo(page_ - 1); });
    on("下页", [this] { goTo(page_ + 1); });
    on("尾页", [this] { goTo(int(pages_.size())); });
    on("缩小", [this] { zoomBy(1 / 1.25); });
    on("放大", [this] { zoomBy(1.25); });
    on("上移", [this] { pan(0, -0.1); });
    on("下移", [this] { pan(0, 0.1); });
    on("左移", [this] { pan(-0.1, 0); });
    on("右移", [this] { pan(0.1, 0); });
    on("打印", [this] { print(); });
    on("另存PDF", [this] { saveAsPdf(); });
    on("关闭", [&w] { w.requestClose(); });
    w.onResized = [this] {
        layout();
        showPage();
    };
    layout();
    showPage();
    w.show();
}

void PreviewWindow::close() {
    if (!closed()) window_->destroy();
}

void PreviewWindow::layout() {
    const int width = std::max(window_->clientWidth() - 2 * edge, 1);
    const int height = std::max(window_->clientHeight() - toolbarHeight - edge, 1);
    window_->control("页面").setRect({edge, toolbarHeight, width, height});
}

void PreviewWindow::showPage() {
    if (closed() || !ensureGuiApplication()) return;
    auto& view = window_->get<forms::PictureBox>("页面");
    double pixelsPerUnit = 0;
    view.setPicture(
        viewPng(source_, table_, pages_, page_, view.rect(), zoom_, centreX_, centreY_, pixelsPerUnit));
    const int percent = int(pixelsPerUnit * screenUnitsPerPixel * 100 + 0.5);
    window_->control("页码").setText("第 " + std::to_string(page_) + " 页 / 共 " +
                                     std::to_string(pages_.size()) + " 页    " + std::to_string(percent) +
                                     "%");
}

void PreviewWindow::goTo(int page) {
    page_ = std::clamp(page, 1, int(pages_.size()));
    centreY_ = 0.5;
    showPage();
}

void PreviewWindow::zoomBy(double factor) {
    zoom_ = std::clamp(zoom_ * factor, 0.25, 8.0);
    showPage();
}

void PreviewWindow::pan(double dx, double dy) {
    centreX_ = std::clamp(centreX_ + dx, 0.0, 1.0);
    centreY_ = std::clamp(centreY_ + dy, 0.0, 1.0);
    showPage();
}

void PreviewWindow::print() {
    printTable(table_);
}
void PreviewWindow::saveAsPdf() {
    saveTableAsPdf(table_);
}

} // namespace report
