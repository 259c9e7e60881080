// 预览生成窗口: shown while a report is built; it holds the report objects until the preview it opened
// has been closed, which the 200 ms watcher notices.
#pragma once

#include "forms/Forms.h"
#include "printing/components/Report.h"

#include <memory>

namespace printing {

class PreviewHost {
  public:
    PreviewHost();
    forms::Window& window() { return *window_; }

    report::DataSource 数据源1;
    report::Table 表格1{数据源1};

  private:
    std::unique_ptr<forms::Window> window_;
};

// The host window, loaded and shown unless it exists already.
PreviewHost& loadPreviewHost();
// Closes the host window and releases its report objects.
void closePreviewHost();

// Stores the first top-level window captioned "打印预览" in 预览窗口句柄, 0 when there is none.
void 查找预览窗口();
// Starts the watcher: every 200 ms it looks for the preview again, and once it is gone stops and
// closes the host window.
void startPreviewWatcher();

} // namespace printing
