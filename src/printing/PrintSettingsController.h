// The print settings window 打印预览设置 and what its controls do: it is not modal and lives on its
// own until it is cancelled or the report it asked for is previewed.
#pragma once

#include "forms/Forms.h"
#include "printing/FormulaWindows.h"
#include "printing/ReportParameters.h"

#include <memory>

namespace printing {

class PrintSettingsController {
  public:
    // Creates the window for the list view in 待打印列表框, runs its creation steps and shows it.
    PrintSettingsController();
    forms::Window& window() { return *window_; }

    // What the report builder does with the window.
    void hide() { window_->setVisible(false); }
    void showAgain(); // visible again on page 0 ("基本设置")
    void close() { window_->destroy(); }

    void 刷新统计列表();

  private:
    void bindEvents();
    void created();
    void applyStoredSettings();
    void 打印预览();
    void storeIfWanted();
    ReportParameters collect(std::vector<int> printColumns) const;
    void fail(const std::string& text, const char* title, forms::Icon, int page, forms::Control* focus);
    void showPage(int page);

    void 默认色_被单击();
    void 自配色_被单击();
    void 自定义行_被单击();
    void 自定义列_被单击();
    void 打印列全选_被单击();
    void 统计列全选_被单击();
    void enableStatistics(bool);
    void setPickers(bool rows, bool columns);
    void untickSchemesBut(const forms::CheckBox& kept);

    std::unique_ptr<forms::Window> window_;
    forms::Font titleFont_; // 选择字体对话框's current font
    bool switchingPage_ = false;

    forms::TabControl& 选择夹1;
    forms::CheckBox& 保存配置;
    forms::Edit &标题, &页眉, &页脚, &备注, &字体大小, &行数, &新增列保留位数, &统计行保留位数;
    forms::ComboBox &页号位置, &纸张;
    forms::CheckBox &居中打印, &序号, &打印列全选, &文字换行, &列千分符选择框, &统计列全选, &统计千分符选择框;
    forms::CheckBox &默认色, &自配色, &自定义行, &自定义列;
    forms::RadioButton &纸张方向0, &纸张方向1, &线型1, &类别2, &线型3, &线型4, &不打合计, &打合计, &打统计;
    forms::CheckListBox &显示列表框, &统计列表框;
    forms::ListView& 自定义列表框;
    forms::ColorPicker &标题颜色, &奇行色, &偶行色, &标题颜色1, &奇列色, &偶列色;
    FormulaTargets formulas_;
};

} // namespace printing
