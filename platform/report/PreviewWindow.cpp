#include "PreviewWindow.h"

#include "PrintOutput.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace report {

namespace {

using forms::Kind;

constexpr double screenPixelsPerUnit = 96.0 / 254; // the paper's real size on a 96 dpi screen
constexpr int toolbarHeight = 38, toolbarRowHeight = 30, edge = 8, gap = 4;
const char* const layoutNames[] = {"单页", "连续", "双页"};
const char* const paperNames[] = {"默认纸", "A3", "A4", "A5", "B4", "B5", "四开", "十六开", "三十二开"};

const forms::FormSpec& previewForm() {
    static const forms::FormSpec spec = [] {
        forms::FormSpec s{"打印预览", "打印预览", {40, 30, 1100, 800}, {}};
        int left = edge;
        auto add = [&](const char* name, Kind kind, int width, const char* text, unsigned options = 0) {
            s.controls.push_back(
                {name, kind, "", {left, kind == Kind::Label ? 11 : 7, width, 24}, text, options});
            left += width + gap;
        };
        for (const char* name : {"首页", "上页", "下页", "尾页"})
            add(name, Kind::Button, 48, name);
        add("页码框", Kind::Edit, 44, "1");
        add("页码", Kind::Label, 110, "");
        add("缩小", Kind::Button, 44, "缩小");
        add("放大", Kind::Button, 44, "放大");
        add("适合宽度", Kind::Button, 64, "适合宽度");
        add("整页", Kind::Button, 48, "整页");
        add("显示方式", Kind::ComboBox, 70, "", forms::DropDownList);
        add("缩略图", Kind::CheckBox, 64, "缩略图");
        add("纸张", Kind::ComboBox, 130, "", forms::DropDownList);
        add("方向", Kind::ComboBox, 56, "", forms::DropDownList);
        add("打印", Kind::Button, 48, "打印");
        add("导出", Kind::Button, 48, "导出");
        add("关闭", Kind::Button, 48, "关闭");
        s.controls.push_back({"页面", Kind::PictureBox, "", {edge, toolbarHeight, 1060, 720}, ""});
        // The boxes of the tool row stand beside no label of their own.
        for (auto& c : s.controls)
            if (c.kind == Kind::Edit || c.kind == Kind::ComboBox)
                c.accessibleName = c.name == "页码框" ? "页码" : c.name;
        s.cancelButton = "关闭";
        return s;
    }();
    return spec;
}

} // namespace

PreviewWindow::PreviewWindow(const DataSource& source, Table::Relayout relayout)
    : source_(source), pages_(table_.pages()), relayout_(std::move(relayout)) {
    window_ = forms::backend().createWindow(previewForm());
    auto& modes = window_->get<forms::ComboBox>("显示方式");
    for (const char* name : layoutNames)
        modes.addItem(name);
    modes.setCurrentIndex(0);
    auto& papers = window_->get<forms::ComboBox>("纸张");
    for (const char* name : paperNames)
        papers.addItem(name);
    auto& orientations = window_->get<forms::ComboBox>("方向");
    orientations.addItem("纵向");
    orientations.addItem("横向");
    view_ = makePageView(*window_, table_);
    if (view_) {
        bindView();
        window_->control("页面").setVisible(false);
    }
    bindEvents();
    layout();
    if (view_) view_->lay(pages_, mode_, pixelsPerUnit(), page_);
    refresh();
    window_->show();
    if (view_) view_->focus();
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::bindEvents() {
    forms::Window& w = *window_;
    auto on = [&w](const char* name, std::function<void()> action) {
        w.get<forms::Button>(name).onClick = std::move(action);
    };
    on("首页", [this] { goTo(1); });
    on("上页", [this] { goTo(page_ - pagesPerStep()); });
    on("下页", [this] { goTo(page_ + pagesPerStep()); });
    on("尾页", [this] { goTo(int(pages_.size())); });
    on("缩小", [this] { zoomBy(1 / 1.25); });
    on("放大", [this] { zoomBy(1.25); });
    on("适合宽度", [this] { fit(Fit::Width); });
    on("整页", [this] { fit(Fit::Page); });
    on("打印", [this] { printTable(table_, page_); });
    on("导出", [this] { exportTable(table_); });
    on("关闭", [&w] { w.requestClose(); });
    auto& pageBox = w.get<forms::Edit>("页码框");
    pageBox.onChanged = [this, &pageBox] {
        const std::string typed = pageBox.text();
        int page = 0;
        for (char c : typed) {
            if (c < '0' || c > '9' || page > int(pages_.size())) return; // not yet a page number
            page = page * 10 + (c - '0');
        }
        if (page >= 1 && page <= int(pages_.size())) goTo(page);
    };
    auto& modes = w.get<forms::ComboBox>("显示方式");
    modes.onUserSelected = [this, &modes] {
        chooseLayout(PageLayoutMode(std::max(modes.currentIndex(), 0)));
    };
    auto& thumbnails = w.get<forms::CheckBox>("缩略图");
    thumbnails.onClick = [this, &thumbnails] { showThumbnails(thumbnails.checked()); };
    auto& papers = w.get<forms::ComboBox>("纸张");
    auto& orientations = w.get<forms::ComboBox>("方向");
    papers.onUserSelected = [this, &papers] {
        changePaper(papers.currentIndex(), source_.pageSetup().orientation);
    };
    orientations.onUserSelected = [this, &orientations] {
        changePaper(source_.pageSetup().paper, orientations.currentIndex());
    };
    w.onResized = [this] {
        layout();
        refresh();
    };
}

void PreviewWindow::bindView() {
    view_->onPageInView = [this](int page) {
        page_ = page;
        refresh();
    };
    view_->onThumbnailChosen = [this](int page) { goTo(page); };
    view_->onCtrlWheel = [this](int steps, int x, int y) { zoomBy(std::pow(1.25, steps), Point{x, y}); };
    view_->onKey = [this](PreviewKey k) { return key(k); };
    view_->onResized = [this] {
        if (fit_ != Fit::None) view_->lay(pages_, mode_, pixelsPerUnit(), page_);
        refresh();
    };
}

void PreviewWindow::close() {
    if (!closed()) window_->destroy();
}

// The toolbar flows on into further rows in a window narrower than it (a small screen), so that
// every control stays in reach; gives the height it takes.
int PreviewWindow::layoutToolbar() {
    const int right = window_->clientWidth() - edge;
    int left = edge, row = 0;
    for (const forms::ControlSpec& c : previewForm().controls) {
        if (c.name == "页面") continue;
        if (left > edge && left + c.rect.width > right) {
            left = edge;
            ++row;
        }
        window_->control(c.name).setRect(
            {left, c.rect.top + row * toolbarRowHeight, c.rect.width, c.rect.height});
        left += c.rect.width + gap;
    }
    return toolbarHeight + row * toolbarRowHeight;
}

void PreviewWindow::layout() {
    const int top = layoutToolbar();
    const int width = std::max(window_->clientWidth() - 2 * edge, 1);
    const int height = std::max(window_->clientHeight() - top - edge, 1);
    window_->control("页面").setRect({edge, top, width, height});
    if (view_) view_->setArea({edge, top, width, height}, thumbnails_);
}

double PreviewWindow::pixelsPerUnit() const {
    const forms::Rect r = window_->control("页面").rect();
    const ViewSize room =
        view_ ? view_->room() : ViewSize{std::max(r.width - 2 * edge, 1), std::max(r.height - 2 * edge, 1)};
    const int across = mode_ == PageLayoutMode::Facing ? 2 : 1;
    const double width = double(room.width - (across - 1) * pageGap) / (across * table_.pageWidth());
    const double height = double(room.height) / table_.pageHeight();
    switch (fit_) {
    case Fit::Page:
        return std::max(std::min(width, height), 0.01);
    case Fit::Width:
        return std::max(width, 0.01);
    case Fit::None:
        break;
    }
    return zoom_ * screenPixelsPerUnit;
}

void PreviewWindow::refresh() {
    if (closed()) return;
    const double k = pixelsPerUnit();
    window_->control("页码框").setText(std::to_string(page_));
    window_->control("页码").setText("/ 共 " + std::to_string(pages_.size()) + " 页  " +
                                     std::to_string(int(k / screenPixelsPerUnit * 100 + 0.5)) + "%");
    const PageSetup setup = source_.pageSetup();
    window_->get<forms::ComboBox>("纸张").setCurrentIndex(std::clamp(setup.paper, 0, 8));
    window_->get<forms::ComboBox>("方向").setCurrentIndex(setup.orientation == 1 ? 1 : 0);
    if (!view_) {
        auto& picture = window_->get<forms::PictureBox>("页面");
        picture.setPicture(pagePicture(table_, pages_, page_, mode_, k, picture.rect()));
    }
    if (view_ && thumbnails_) view_->markThumbnail(page_);
}

void PreviewWindow::goTo(int page) {
    page = std::clamp(page, 1, int(pages_.size()));
    // Facing pages go in pairs, 1 and 2, 3 and 4 …
    if (mode_ == PageLayoutMode::Facing) page -= (page - 1) % 2;
    page_ = page;
    if (view_) view_->scrollToPage(page_);
    refresh();
}

void PreviewWindow::zoomBy(double factor, std::optional<Point> anchor) {
    zoom_ = std::clamp(pixelsPerUnit() / screenPixelsPerUnit * factor, 0.1, 8.0);
    fit_ = Fit::None;
    if (view_) {
        if (anchor)
            view_->zoomAround(pixelsPerUnit(), anchor->x, anchor->y);
        else
            view_->lay(pages_, mode_, pixelsPerUnit(), page_);
    }
    refresh();
}

void PreviewWindow::fit(Fit f) {
    fit_ = f;
    if (view_) view_->lay(pages_, mode_, pixelsPerUnit(), page_);
    refresh();
}

void PreviewWindow::chooseLayout(PageLayoutMode mode) {
    mode_ = mode;
    if (mode_ == PageLayoutMode::Facing) page_ -= (page_ - 1) % 2;
    if (view_) view_->lay(pages_, mode_, pixelsPerUnit(), page_);
    refresh();
}

void PreviewWindow::showThumbnails(bool on) {
    thumbnails_ = on;
    if (view_ && on) view_->fillThumbnails(pages_);
    layout();
    refresh();
}

// The report is laid out again by its builder; the pages and the view follow it.
void PreviewWindow::changePaper(int paper, int orientation) {
    const PageSetup now = source_.pageSetup();
    if (!relayout_ || (std::clamp(now.paper, 0, 8) == paper && now.orientation == orientation))
        return refresh();
    auto rebuilt = relayout_(paper, orientation);
    if (closed()) return;
    if (rebuilt) {
        source_ = std::move(*rebuilt);
        pages_ = table_.pages();
        page_ = std::clamp(page_, 1, int(pages_.size()));
        if (view_) view_->lay(pages_, mode_, pixelsPerUnit(), page_);
        if (view_ && thumbnails_) view_->fillThumbnails(pages_);
    }
    refresh();
}

bool PreviewWindow::key(PreviewKey k) {
    if (closed()) return false;
    switch (k) {
    case PreviewKey::PageUp:
        goTo(page_ - pagesPerStep());
        break;
    case PreviewKey::PageDown:
        goTo(page_ + pagesPerStep());
        break;
    case PreviewKey::Home:
        goTo(1);
        break;
    case PreviewKey::End:
        goTo(int(pages_.size()));
        break;
    case PreviewKey::Escape:
        window_->requestClose();
        break;
    case PreviewKey::Print:
        printTable(table_, page_);
        break;
    }
    return true;
}

} // namespace report
