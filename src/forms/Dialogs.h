// The font dialog and pop-up menus, asked through the observer first, as message boxes are: a test
// or scenario answers them by name, else the backend asks the user.
#pragma once

#include "forms/Forms.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

// The names under which they ask Observer::dialog. The font dialog's detail and answer are
// fontText(); the menu's detail is its items, one per line, and its answer the text of the chosen
// item. An empty answer cancels either.
inline constexpr std::string_view fontDialogName = "font";
inline constexpr std::string_view popupMenuName = "popup menu";
// The save dialog's detail is its suggested file name; its answer the path to write.
inline constexpr std::string_view saveFileDialogName = "save file";

// "#RRGGBB", as colours are written in settings and scenarios.
std::string colorText(Color);
std::optional<Color> parseColorText(std::string_view);

// "family,pointSize" followed by any of ",bold", ",italic", ",underline", ",strikeout" and
// ",#RRGGBB" for a colour other than black.
std::string fontText(const Font&);
std::optional<Font> parseFontText(std::string_view);

// The chosen font, or nothing when cancelled (or answered with a text that is no font).
std::optional<Font> chooseFont(const Font& initial);
// The index of the chosen item, or -1.
int popupMenu(const std::vector<std::string>& items);
// The path the user chose to save to, or nothing when cancelled. filter: "CSV 文件 (*.csv)".
std::optional<std::string> saveFileName(const std::string& title, const std::string& suggestedName,
                                        const std::string& filter);

} // namespace forms
