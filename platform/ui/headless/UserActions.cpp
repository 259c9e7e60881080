// The headless actions behind the portable interface the scenario runner uses.
#include "headless/Headless.h"

namespace headless {

namespace {

class HeadlessUserActions : public ui::UserActions {
  public:
    void setToday(const forms::Date& d) override { installedBackend().setToday(d); }
    int waitCursorShows() const override { return installedBackend().waitCursorShows(); }
    int waitCursorDepth() const override { return installedBackend().waitCursorDepth(); }

  protected:
    Refusal doClick(forms::Window& w, std::string_view control) override {
        return ui::refusalOf([&] { headless::click(w, control); });
    }
    Refusal doType(forms::Window& w, std::string_view edit, std::string_view text) override {
        return ui::refusalOf([&] { headless::type(w, edit, text); });
    }
    Refusal doChooseComboItem(forms::Window& w, std::string_view combo, std::string_view itemText) override {
        return ui::refusalOf([&] { headless::chooseComboItem(w, combo, itemText); });
    }
    Refusal doPickDate(forms::Window& w, std::string_view picker, const forms::Date& date) override {
        return ui::refusalOf([&] { headless::pickDate(w, picker, date); });
    }
    Refusal doSelectTreeNodeAt(forms::Window& w, std::string_view tree, int index) override {
        return ui::refusalOf([&] { headless::selectTreeNodeAt(w, tree, index); });
    }
    Refusal doCheckTreeNode(forms::Window& w, std::string_view tree, std::string_view path,
                            bool checked) override {
        return ui::refusalOf([&] { headless::checkTreeNode(w, tree, path, checked); });
    }
    Refusal doSelectRow(forms::Window& w, std::string_view list, int row) override {
        return ui::refusalOf([&] { headless::selectRow(w, list, row); });
    }
    Refusal doDoubleClickRow(forms::Window& w, std::string_view list, int row) override {
        return ui::refusalOf([&] { headless::doubleClickRow(w, list, row); });
    }
    Refusal doCheckRow(forms::Window& w, std::string_view list, int row, bool checked) override {
        return ui::refusalOf([&] { headless::checkRow(w, list, row, checked); });
    }
    Refusal doCheckItem(forms::Window& w, std::string_view checkList, int index, bool checked) override {
        return ui::refusalOf([&] { headless::checkItem(w, checkList, index, checked); });
    }
    Refusal doRightClick(forms::Window& w, std::string_view control, int row) override {
        return ui::refusalOf([&] { headless::rightClick(w, control, row); });
    }
    Refusal doClickToolButton(forms::Window& w, std::string_view toolbar, std::string_view text) override {
        return ui::refusalOf([&] { headless::clickToolButton(w, toolbar, text); });
    }
    Refusal doDragSplitter(forms::Window& w, std::string_view splitter, int left) override {
        return ui::refusalOf([&] { headless::dragSplitter(w, splitter, left); });
    }
    Refusal doChoosePage(forms::Window& w, std::string_view tab, int page) override {
        return ui::refusalOf([&] { headless::choosePage(w, tab, page); });
    }
    Refusal doCloseBox(forms::Window& w) override {
        return ui::refusalOf([&] { headless::closeBox(w); });
    }
};

} // namespace

ui::UserActions& userActions() {
    static HeadlessUserActions actions;
    return actions;
}

} // namespace headless
