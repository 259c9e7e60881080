// A print test: a fresh headless user interface, a registry file of its own, and a list view to print,
// in a window that stays hidden so that only the print module's windows are on screen.
#pragma once

#include "headless/TestUi.h"
#include "printing/PrintList.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace printing_test {

class PrintTest : public ::testing::Test {
  protected:
    PrintTest();
    ~PrintTest() override;

    struct Column {
        std::string title;
        int width;
    };
    // Gives the list these columns and rows; checkBoxes makes it a list with check boxes.
    void fillList(const std::vector<Column>& columns, const std::vector<std::vector<std::string>>& rows,
                  bool checkBoxes = false);
    forms::ListView& list() { return listWindow_->get<forms::ListView>("列表"); }
    // The list's window goes, as when its window is closed while the settings are open.
    void dropList() { listWindow_.reset(); }

    // 打印列表 on the list: the settings window, shown.
    forms::Window& openSettings();
    forms::Window& settings();
    // The texts of the message boxes shown so far.
    std::vector<std::string> messages() const;

    headless::TestUi ui;
    std::filesystem::path dir;
    std::filesystem::path registryFile;

  private:
    std::unique_ptr<forms::Window> listWindow_;
};

} // namespace printing_test
