// The preview window "打印预览": a forms window, so that it exists on every backend and is found among
// the top-level windows by its caption. Its tool row pages, zooms, fits, chooses the page layout,
// paper and orientation, prints and saves; on a desktop its pages are the backend's scrolling view
// with thumbnails beside it, elsewhere a picture of the current page.
#pragma once

#include "PageView.h"
#include "forms/Forms.h"
#include "printing/components/Report.h"

#include <memory>
#include <optional>

namespace report {

class PreviewWindow {
  public:
    PreviewWindow(const DataSource& source, Table::Relayout relayout);
    ~PreviewWindow();
    bool closed() const { return !window_ || window_->destroyed(); }
    void close();

    // PgUp/PgDn, Home/End, Ctrl+P, Esc. True when used.
    bool key(PreviewKey);

  private:
    enum class Fit { Page, Width, None };
    struct Point {
        int x, y;
    };

    void bindEvents();
    void bindView();
    int layoutToolbar();
    void layout();
    void refresh();
    double pixelsPerUnit() const;
    void goTo(int page);
    void zoomBy(double factor, std::optional<Point> anchor = std::nullopt);
    void fit(Fit);
    void chooseLayout(PageLayoutMode);
    void changePaper(int paper, int orientation);
    void showThumbnails(bool);
    int pagesPerStep() const { return mode_ == PageLayoutMode::Facing ? 2 : 1; }

    DataSource source_;
    Table table_{source_};
    PageList pages_;
    Table::Relayout relayout_;
    std::unique_ptr<forms::Window> window_;
    int page_ = 1;
    Fit fit_ = Fit::Page;
    double zoom_ = 1; // screen size when fit_ is None: 1 is the paper's real size at 96 dots per inch
    PageLayoutMode mode_ = PageLayoutMode::Single;
    bool thumbnails_ = false;
    std::unique_ptr<PageView> view_; // on a desktop; null elsewhere
};

} // namespace report
