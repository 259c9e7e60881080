// The headless actions behind the portable interface the scenario runner uses.
#include "headless/Headless.h"

namespace headless {

namespace {

class HeadlessUserActions : public ui::UserActions {
  public:
    void click(forms::Window& w, std::string_view c) override { headless::click(w, c); }
    void type(forms::Window& w, std::string_view c, std::string_view text) override {
        headless::type(w, c, text);
    }
    void chooseComboItem(forms::Window& w, std::string_view c, std::string_view item) override {
        headless::chooseComboItem(w, c, item);
    }
    void pickDate(forms::Window& w, std::string_view c, const forms::Date& d) override {
        headless::pickDate(w, c, d);
    }
    void selectTreeNodeAt(forms::Window& w, std::string_view c, int index) override {
        headless::selectTreeNodeAt(w, c, index);
    }
    void checkTreeNode(forms::Window& w, std::string_view c, std::string_view path, bool checked) override {
        headless::checkTreeNode(w, c, path, checked);
    }
    void selectRow(forms::Window& w, std::string_view c, int row) override { headless::selectRow(w, c, row); }
    void doubleClickRow(forms::Window& w, std::string_view c, int row) override {
        headless::doubleClickRow(w, c, row);
    }
    void checkRow(forms::Window& w, std::string_view c, int row, bool checked) override {
        headless::checkRow(w, c, row, checked);
    }
    void checkItem(forms::Window& w, std::string_view c, int index, bool checked) override {
        headless::checkItem(w, c, index, checked);
    }
    void rightClick(forms::Window& w, std::string_view c, int row) override {
        headless::rightClick(w, c, row);
    }
    void clickToolButton(forms::Window& w, std::string_view c, std::string_view text) override {
        headless::clickToolButton(w, c, text);
    }
    void dragSplitter(forms::Window& w, std::string_view c, int left) override {
        headless::dragSplitter(w, c, left);
    }
    void choosePage(forms::Window& w, std::string_view c, int page) override {
        headless::choosePage(w, c, page);
    }
    void closeBox(forms::Window& w) override { headless::closeBox(w); }

    void setToday(const forms::Date& d) override { installedBackend().setToday(d); }
    int waitCursorShows() const override { return installedBackend().waitCursorShows(); }
    int waitCursorDepth() const override { return installedBackend().waitCursorDepth(); }
};

} // namespace

ui::UserActions& userActions() {
    static HeadlessUserActions actions;
    return actions;
}

} // namespace headless
