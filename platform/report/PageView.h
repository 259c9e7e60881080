// The pages of a preview as a desktop shows them: a scrolling view of one page, all pages in a column
// or facing pairs, with a column of page thumbnails that can be shown at its left. Each desktop
// backend has its own; the preview window's logic drives it through this interface.
#pragma once

#include "forms/Forms.h"
#include "printing/components/Report.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace report {

enum class PageLayoutMode { Single, Continuous, Facing };

// The keys of the preview, wherever the focus is in its window.
enum class PreviewKey { PageUp, PageDown, Home, End, Escape, Print };

using PageList = std::vector<std::vector<int>>; // as Table::pages() gives them

constexpr int pageGap = 12;               // pixels round and between pages
constexpr int thumbnailColumnWidth = 150; // pixels, and 4 between it and the pages

struct ViewSize {
    int width = 1, height = 1;
};

// Where the pages of a view sit in its content, in pixels: one page, a column, or pairs side by side.
struct PlacedPage {
    int page;
    double left, top, width, height;
};
struct PagesPlacement {
    std::vector<PlacedPage> pages;
    int width = 0, height = 0; // of the whole content
};
// `below` is room under each page, for a caption.
PagesPlacement placePages(const Table&, int pageCount, PageLayoutMode, double pixelsPerUnit, int page,
                          int below = 0);
// The page nearest to a line across the content, or `current` when none is placed.
int pageNearest(const PagesPlacement&, double y, int current);

// What a desktop view lays its pages out from, and where they then sit.
struct PageArrangement {
    const PageList* pages = nullptr;
    PageLayoutMode mode = PageLayoutMode::Single;
    double pixelsPerUnit = 0.3;
    int page = 1;  // the current one
    int below = 0; // pixels under each page for its caption
    PagesPlacement placement;

    // Takes a new layout; place() then places the pages for it.
    void set(const PageList&, PageLayoutMode, double pixelsPerUnit, int page);
    void place(const Table&);
};

class PageView {
  public:
    virtual ~PageView() = default;
    // The part of the window's client area it covers; thumbnails take the left of it when shown.
    virtual void setArea(const forms::Rect&, bool thumbnails) = 0;
    // Lays the pages out anew for the mode and the scale (screen pixels per report unit), keeping
    // `page` in view.
    virtual void lay(const PageList&, PageLayoutMode, double pixelsPerUnit, int page) = 0;
    // The same at another scale, keeping the point under (x, y) (view pixels) where it is.
    virtual void zoomAround(double pixelsPerUnit, int x, int y) = 0;
    virtual void scrollToPage(int page) = 0;
    virtual ViewSize room() const = 0; // the view's size less the margins round the pages
    virtual void fillThumbnails(const PageList&) = 0;
    virtual void markThumbnail(int page) = 0; // without raising onThumbnailChosen
    virtual void focus() = 0;

    std::function<void(int page)> onPageInView; // scrolling brought another page to the centre
    std::function<void(int page)> onThumbnailChosen;
    std::function<void(int steps, int x, int y)> onCtrlWheel;
    std::function<bool(PreviewKey)> onKey; // true when the key was used
    std::function<void()> onResized;
};

// The backend's view in the window, or null on a backend without one (headless).
std::unique_ptr<PageView> makePageView(forms::Window&, const Table&);

// Where there is no view: the current page, or its pair, at the scale (pixels per report unit) on a
// grey ground, as a PNG picture of the given size, from the top of the page.
struct PicturedPage {
    int page;
    double x, y; // its top left corner in the picture
};
std::vector<PicturedPage> picturedPages(const Table&, const PageList&, int page, PageLayoutMode,
                                        double pixelsPerUnit, int width, int height);
std::string pagePicture(const Table&, const PageList&, int page, PageLayoutMode, double pixelsPerUnit,
                        const forms::Rect& view);

} // namespace report
