// The preview window "打印预览": a forms window, so that it exists on every backend and is found among
// the top-level windows by its caption. It shows one page at a time over its own copy of the table.
#pragma once

#include "forms/Forms.h"
#include "printing/components/Report.h"

#include <memory>

namespace report {

class PreviewWindow {
  public:
    explicit PreviewWindow(const DataSource& source);
    bool closed() const { return !window_ || window_->destroyed(); }
    void close();

  private:
    void layout();
    void showPage();
    void goTo(int page);
    void zoomBy(double factor);
    void pan(double dx, double dy);
    void print();
    void saveAsPdf();

    DataSource source_;
    Table table_{source_};
    std::vector<std::vector<int>> pages_;
    std::unique_ptr<forms::Window> window_;
    int page_ = 1;
    double zoom_ = 1;                      // 1: the whole page fits the view
    double centreX_ = 0.5, centreY_ = 0.5; // the point of the page at the view's centre, when zoomed in
};

} // namespace report
