// The keyboard as every backend gives it, written once over the form tables: the order Tab visits
// the controls in, where the focus goes when a window opens, what Enter, Esc and the shortcuts do, and
// the names a screen reader gives the controls. The backends realise it with their own means (Qt's
// tab order, the dialog manager's z-order on Windows) and call press() for the keys it decides.
#pragma once

#include "forms/Forms.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace forms::keyboard {

// A key with its modifiers, written as shortcuts are: "Ctrl+", "Shift+", "Alt+" before one of
// "Tab", "Enter", "Esc", "Space", "Del", "Home", "End", "PgUp", "PgDown", "Up", "Down", "Left",
// "Right", "F1" … "F12", a letter (upper case) or a digit.
struct Chord {
    std::string key;
    bool ctrl = false, shift = false, alt = false;
    friend bool operator==(const Chord&, const Chord&) = default;
};
// Nothing for a text that names no key.
std::optional<Chord> parse(std::string_view);
std::string text(const Chord&);

// What a button's tooltip says: its caption (or the tooltip it has) and, in brackets, its key.
std::string tooltip(std::string_view caption, std::string_view shortcut);
// The key a control answers to: its shortcut, else Enter for the first default button and Esc for the
// cancel button; empty for none.
std::string keyOf(const FormSpec&, const ControlSpec&);

// Every control of the window, top to bottom and left to right by where it is now (controls whose
// tops lie within half a line of each other share a row), a container's controls right after it
// (a tab control's page by page); a label comes right before the control it names.
std::vector<Control*> readingOrder(Window&);
// Kinds that take the focus: everything but labels, containers, splitters, pictures and status bars.
bool takesFocus(Kind);
// Whether the user can reach the control now: it and its containers are shown, have a size, sit on
// the current page and are enabled.
bool reachable(Window&, const Control&);
// The controls Tab visits now, in reading order. Of the radio buttons of one container only the
// checked one is visited (the first one when none is), as on Windows.
std::vector<Control*> tabStops(Window&);
// The control after `from` (before it, backwards), wrapping around; from nullptr or a control that is
// no stop gives the first (last) stop. nullptr when there is no stop.
Control* nextTabStop(Window&, const Control* from, bool backwards);
// Where the focus goes when the window opens: the first edit box the user can type in, else the
// default button, else the first stop.
Control* initialFocus(Window&);

// What a key does in the window before the focused control sees it; true when the key was used.
// - A shortcut presses its button or tool button when the user can reach it.
// - Enter opens the focused list's current row as a double-click does (where rows open so), presses
//   a focused button,
//   or else the default button; an edit box of several lines the user can type in keeps it for a
//   new line (Ctrl+Enter presses the default button there).
// - Esc presses the cancel button, or asks for the window's close when it has none; in a window that
//   asks before discarding, it first asks whether to drop what the user typed.
// Handlers run inside an EventScope of the window.
bool press(Window&, const Chord&, Control* focused);

// The question Esc asks before typed text is lost.
inline constexpr const char* discardQuestion = "输入的内容尚未保存，确定放弃并关闭吗？";

// The label that names the control (left of it on its row, else right above it), or nullptr.
const ControlSpec* labelOf(const FormSpec&, const ControlSpec&);
// The name a screen reader gives the control: its own accessibleName, its caption (buttons, check
// boxes, radio buttons, group boxes, labels), else its label's text, else its group box's caption;
// without blanks and the closing colon. Where two controls of the form would share a name, each
// is told by its group box's caption or its label before it.
std::string accessibleName(const FormSpec&, const ControlSpec&);

} // namespace forms::keyboard
