/*
 * Answers keyboard questions by reading two sources together: the form's table of ControlSpec
 * entries and the live controls that the window finds by name. The reading order sorts the
 * controls by their present rectangles and moves labels to the controls they name; the tab stops
 * filter that order, and the next stop and the initial focus are taken from the stops. A key press
 * tries shortcuts first, then Enter, then Esc, and runs a button's handler only after checking
 * that the user can reach it. Spoken names come from the table alone, through the same label
 * search that the reading order uses.
 */
#include "Keyboard.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <set>

namespace forms::keyboard {

namespace {

// The size is written out, so it has to grow with the list. If it were larger than the list, the
// spare entries would be empty views and parse() would accept an empty key.
constexpr std::array<std::string_view, 13> namedKeys{"Tab",  "Enter",  "Esc", "Space", "Del",  "Home", "End",
                                                     "PgUp", "PgDown", "Up",  "Down",  "Left", "Right"};

// Other spellings a backend or a person may use for the same keys.
std::string_view canonical(std::string_view key) {
    // Each alias has to map to an entry of namedKeys, as parse() looks the result up there.
    // "Backtab" becomes plain "Tab" and does not set shift.
    static const std::map<std::string_view, std::string_view> aliases{
        {"Return", "Enter"}, {"Escape", "Esc"},      {"Delete", "Del"},
        {"PageUp", "PgUp"},  {"PageDown", "PgDown"}, {"Backtab", "Tab"}};
    const auto a = aliases.find(key);
    // The result may still point into the caller's text, so it must be copied before that text
    // goes away; parse() copies it into the chord.
    return a == aliases.end() ? key : a->second;
}

bool isFunctionKey(std::string_view key) {
    if (key.size() < 2 || key.size() > 3 || key[0] != 'F') return false;
    // With at most two characters left, all of them digits, std::stoi below can neither throw nor
    // overflow.
    if (!std::all_of(key.begin() + 1, key.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    const int n = std::stoi(std::string(key.substr(1)));
    // "F12" passes and "F13" fails on the range; "F01" fails on its leading zero, so each key has
    // one spelling.
    return n >= 1 && n <= 12 && key[1] != '0';
}

const ControlSpec* specOf(const FormSpec& form, std::string_view name) {
    for (const ControlSpec& c : form.controls)
        if (c.name == name) return &c;
    return nullptr;
}

// Fires a handler through a copy: it may replace itself or close the window.
template <class Handler, class... Args> void fire(const Handler& handler, Args... args) {
    // An unset handler is skipped here, yet the callers still report the key as used.
    if (!handler) return;
    Handler copy = handler;
    copy(args...);
}

// A push button or image button; check boxes and radio buttons change state on a click as well.
bool isPushButton(const Control* c) {
    return dynamic_cast<const Button*>(c) && !dynamic_cast<const CheckBox*>(c);
}

// Read-only boxes don't count, so Enter in one of them goes on to the default button. Whether the
// box has several lines is read from the table, not from the live control.
bool multiLineEditable(const FormSpec& form, Control* focused) {
    auto* edit = dynamic_cast<Edit*>(focused);
    if (!edit || edit->readOnly()) return false;
    const ControlSpec* spec = specOf(form, edit->name());
    return spec && (spec->options & MultiLine);
}

// The common gate for buttons pressed by key: nullptr for a name that finds nothing, a control of
// another type, a check box, or a button that is hidden, disabled or on another page.
Button* reachableButton(Window& w, std::string_view name) {
    auto* b = dynamic_cast<Button*>(w.find(name));
    return b && isPushButton(b) && reachable(w, *b) ? b : nullptr;
}

// The names are tried in order, so a later default button takes over while the earlier ones can't
// be reached.
Button* defaultButton(Window& w) {
    for (const std::string& name : w.form().defaultButtons)
        if (Button* b = reachableButton(w, name)) return b;
    return nullptr;
}

bool userTyped(Window& w) {
    for (const ControlSpec& spec : w.form().controls) {
        auto* edit = dynamic_cast<Edit*>(w.find(spec.name));
        if (edit && !edit->readOnly() && edit->modified()) return true;
    }
    return false;
}

// Searches in table order, and the first reachable match wins. A match that can't be reached
// doesn't end the search, so two buttons may share a shortcut if only one is reachable at a time.
bool pressShortcut(Window& w, const Chord& chord) {
    for (const ControlSpec& spec : w.form().controls) {
        if (spec.kind == Kind::ToolBar) {
            auto* bar = dynamic_cast<ToolBar*>(w.find(spec.name));
            if (!bar || !reachable(w, *bar)) continue;
            for (int i = 0; i < bar->buttonCount(); ++i) {
                const ToolButton b = bar->button(i);
                // parse() gives nullopt for an empty or unreadable shortcut, and nullopt never
                // equals a chord, so tool buttons without a shortcut are passed over.
                if (!b.separator && bar->buttonVisible(i) && parse(b.shortcut) == chord) {
                    fire(bar->onButtonClick, i);
                    // Return at once: the handler may have closed the window, so neither the bar
                    // nor the table is touched again.
                    return true;
                }
            }
        } else if (!spec.shortcut.empty() && parse(spec.shortcut) == chord) {
            if (Button* b = reachableButton(w, spec.name)) {
                fire(b->onClick);
                return true;
            }
        }
    }
    return false;
}

bool pressEnter(Window& w, const Chord& chord, Control* focused) {
    // Ctrl skips every choice that depends on the focus and goes straight to the default button.
    if (!chord.ctrl) {
        // False leaves the key unused, which lets the edit box insert its new line.
        if (multiLineEditable(w.form(), focused)) return false;
        // A list whose rows open on a double click opens the current one; others leave Enter to the
        // default button.
        if (auto* list = dynamic_cast<ListView*>(focused);
            list && list->currentRow() >= 0 && list->onDoubleClick) {
            fire(list->onDoubleClick);
            return true;
        }
        if (isPushButton(focused) && reachable(w, *focused)) {
            fire(static_cast<Button*>(focused)->onClick);
            return true;
        }
    }
    Button* b = defaultButton(w);
    if (!b) return false;
    fire(b->onClick);
    return true;
}

bool pressEscape(Window& w) {
    const FormSpec& form = w.form();
    if (form.askBeforeDiscarding && userTyped(w)) {
        const int answer = showMessageBox(
            {.text = discardQuestion, .title = "询问", .icon = Icon::Question, .buttons = Buttons::YesNo});
        // Any answer but Yes keeps the window open and still uses up the key. The window may also
        // have been destroyed while the box was open, so this is checked before it is used again.
        if (answer != IDYES || w.destroyed()) return true;
    }
    if (form.cancelButton.empty()) {
        w.requestClose();
    } else if (Button* b = reachableButton(w, form.cancelButton)) {
        fire(b->onClick);
    }
    // Esc counts as used even when the cancel button exists but can't be reached; nothing happens
    // then, and the window is not closed instead.
    return true;
}

// Blanks (also the ideographic one) and the closing colon go; what remains names the control.
std::string cleaned(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        // The ideographic space takes three bytes in UTF-8, so it is compared and skipped as a
        // unit; other multi-byte characters are copied byte by byte. Blanks inside the text go
        // too: "User name:" becomes "Username".
        if (text.substr(i, 3) == "\u3000") {
            i += 3;
        } else if (text[i] == ' ' || text[i] == '\t' || text[i] == '\n') {
            ++i;
        } else {
            out += text[i++];
        }
    }
    for (std::string_view colon : {":", "\uFF1A"})
        if (out.size() >= colon.size() && out.ends_with(colon)) out.resize(out.size() - colon.size());
    return out;
}

// Kinds whose own text is not used as their name: ownName() looks for a label and then a group box
// instead. A kind not listed here is named by its text.
bool named(Kind k) {
    switch (k) {
    case Kind::Edit:
    case Kind::ComboBox:
    case Kind::DatePicker:
    case Kind::ListView:
    case Kind::TreeView:
    case Kind::CheckListBox:
    case Kind::ColorPicker:
    case Kind::TabControl:
    case Kind::ToolBar:
        return true;
    default:
        return false;
    }
}

bool isLabel(Kind k) {
    return k == Kind::Label || k == Kind::TransparentLabel;
}

// Looks only at the direct parent; a group box further out gives no caption.
std::string groupCaption(const FormSpec& form, const ControlSpec& c) {
    const ControlSpec* parent = c.parent.empty() ? nullptr : specOf(form, c.parent);
    return parent && parent->kind == Kind::GroupBox ? cleaned(parent->text) : std::string();
}

// The name before any clash with other controls is settled. accessibleName() compares these plain
// names, which keeps it from calling itself.
std::string ownName(const FormSpec& form, const ControlSpec& c) {
    if (!c.accessibleName.empty()) return c.accessibleName;
    if (!named(c.kind)) return cleaned(c.text);
    if (const ControlSpec* label = labelOf(form, c)) return cleaned(label->text);
    return groupCaption(form, c);
}

struct Placed {
    Control* control;
    const ControlSpec* spec;
    Rect rect;
};

// Rows top to bottom, each left to right: a control joins the row whose first control's top lies
// within half a line (of at most 24 pixels) above its own.
void sortInRows(std::vector<Placed>& items) {
    std::stable_sort(items.begin(), items.end(),
                     [](const Placed& a, const Placed& b) { return a.rect.top < b.rect.top; });
    for (std::size_t first = 0; first < items.size();) {
        const Rect& head = items[first].rect;
        // For a first control with top 100 and height 21, the reach is 100 + 21 / 2 = 110. One 200
        // high is cut to 24 and reaches 112, so a tall list doesn't draw the controls beside its
        // lower part into its row.
        const int reach = head.top + std::min(std::max(head.height, 1), 24) / 2;
        std::size_t end = first + 1;
        while (end < items.size() && items[end].rect.top <= reach)
            ++end;
        // Only this row is reordered, so the rows after it stay sorted by top for the next round.
        std::stable_sort(items.begin() + std::ptrdiff_t(first), items.begin() + std::ptrdiff_t(end),
                         [](const Placed& a, const Placed& b) { return a.rect.left < b.rect.left; });
        first = end;
    }
}

// Walks the tree depth first, with "" as the parent of the outermost controls. The map yields
// pages in rising number, and each page is sorted on its own because its controls may cover the
// same area as another page's. A control the window doesn't find is left out together with its
// children.
void appendInOrder(Window& w, const std::string& parent, std::vector<Placed>& out) {
    std::map<int, std::vector<Placed>> byPage;
    for (const ControlSpec& spec : w.form().controls)
        if (spec.parent == parent)
            if (Control* c = w.find(spec.name)) byPage[spec.page].push_back({c, &spec, c->rect()});
    for (auto& [page, items] : byPage) {
        sortInRows(items);
        for (const Placed& p : items) {
            out.push_back(p);
            appendInOrder(w, p.spec->name, out);
        }
    }
}

} // namespace

// Strips modifiers from the front in any order, matching case exactly, then checks the rest as a
// key: "Alt+Ctrl+s" gives ctrl, alt and "S". A plus at the very end is not a separator, so "Ctrl+"
// is tested as a key and rejected.
std::optional<Chord> parse(std::string_view text) {
    Chord chord;
    while (true) {
        const auto plus = text.find('+');
        if (plus == std::string_view::npos || plus + 1 == text.size()) break;
        const std::string_view modifier = text.substr(0, plus);
        if (modifier == "Ctrl")
            chord.ctrl = true;
        else if (modifier == "Shift")
            chord.shift = true;
        else if (modifier == "Alt")
            chord.alt = true;
        else
            return std::nullopt;
        text.remove_prefix(plus + 1);
    }
    const std::string_view key = canonical(text);
    if (std::find(namedKeys.begin(), namedKeys.end(), key) != namedKeys.end() || isFunctionKey(key)) {
        chord.key = key;
    } else if (key.size() == 1 && std::isalnum(static_cast<unsigned char>(key[0]))) {
        chord.key = char(std::toupper(static_cast<unsigned char>(key[0])));
    } else {
        return std::nullopt;
    }
    return chord;
}

// Writes the modifiers in a fixed order, so "Alt+Ctrl+s" parsed and written again reads
// "Ctrl+Alt+S".
std::string text(const Chord& c) {
    return std::string(c.ctrl ? "Ctrl+" : "") + (c.shift ? "Shift+" : "") + (c.alt ? "Alt+" : "") + c.key;
}

std::string tooltip(std::string_view caption, std::string_view shortcut) {
    std::string tip = cleaned(caption);
    if (shortcut.empty()) return tip;
    return tip + " (" + std::string(shortcut) + ")";
}

// Tells the key from the table alone, without asking whether the button can be reached. A shortcut
// is returned as it was written, not in the form text() would give it.
std::string keyOf(const FormSpec& form, const ControlSpec& c) {
    if (!c.shortcut.empty()) return c.shortcut;
    if (!form.defaultButtons.empty() && form.defaultButtons.front() == c.name) return "Enter";
    if (form.cancelButton == c.name) return "Esc";
    return {};
}

std::vector<Control*> readingOrder(Window& w) {
    std::vector<Placed> placed;
    appendInOrder(w, "", placed);
    // Each label goes right before the control it names, the first that claims it.
    const FormSpec& form = w.form();
    std::map<std::string, const ControlSpec*> labelBefore; // control name → its label
    std::set<std::string> claimed;
    // Claims are settled in a pass of their own, since a label may be sorted before or after its
    // control and the next pass must already know which labels to leave out of their own place.
    for (const Placed& p : placed) {
        if (isLabel(p.spec->kind)) continue;
        const ControlSpec* label = labelOf(form, *p.spec);
        if (label && claimed.insert(label->name).second) labelBefore[p.spec->name] = label;
    }
    std::vector<Control*> order;
    for (const Placed& p : placed) {
        if (claimed.contains(p.spec->name)) continue;
        if (auto label = labelBefore.find(p.spec->name); label != labelBefore.end())
            if (Control* l = w.find(label->second->name)) order.push_back(l);
        order.push_back(p.control);
    }
    return order;
}

bool takesFocus(Kind k) {
    switch (k) {
    case Kind::Label:
    case Kind::TransparentLabel:
    case Kind::GroupBox:
    case Kind::Frame:
    case Kind::Splitter:
    case Kind::PictureBox:
    case Kind::StatusBar:
        return false;
    default:
        return true;
    }
}

// Climbs from the control through its parents in the table, and one failing step is enough for
// false. A control without a table entry is judged by itself alone.
bool reachable(Window& w, const Control& c) {
    if (w.destroyed()) return false;
    for (const Control* at = &c; at && at != &w;) {
        if (!at->visible() || !at->enabled()) return false;
        const Rect r = at->rect();
        if (r.width <= 0 || r.height <= 0) return false;
        const ControlSpec* spec = specOf(w.form(), at->name());
        if (!spec || spec->parent.empty()) break;
        const Control* parent = w.find(spec->parent);
        // A negative page number is not compared, so such a child doesn't depend on the tab
        // control's current page.
        if (auto* tabs = dynamic_cast<const TabControl*>(parent);
            tabs && spec->page >= 0 && tabs->currentPage() != spec->page)
            return false;
        at = parent;
    }
    return true;
}

std::vector<Control*> tabStops(Window& w) {
    std::vector<Control*> stops;
    // Holds positions rather than pointers, so a checked radio button can replace the one that
    // stands for its group. With A, B (checked) and C, A is added first, B takes over its slot,
    // and C changes nothing.
    std::map<std::pair<std::string, int>, std::size_t> radioGroups; // container and page → index in stops
    for (Control* c : readingOrder(w)) {
        if (!takesFocus(c->kind()) || !reachable(w, *c)) continue;
        auto* radio = dynamic_cast<RadioButton*>(c);
        if (!radio) {
            stops.push_back(c);
            continue;
        }
        const ControlSpec* spec = specOf(w.form(), c->name());
        const auto group = std::make_pair(spec ? spec->parent : std::string(), spec ? spec->page : -1);
        const auto known = radioGroups.find(group);
        if (known == radioGroups.end()) {
            radioGroups.emplace(group, stops.size());
            stops.push_back(c);
        } else if (radio->checked() && !static_cast<RadioButton*>(stops[known->second])->checked()) {
            stops[known->second] = c;
        }
    }
    return stops;
}

Control* nextTabStop(Window& w, const Control* from, bool backwards) {
    const std::vector<Control*> stops = tabStops(w);
    if (stops.empty()) return nullptr;
    const auto at = std::find(stops.begin(), stops.end(), from);
    if (at == stops.end()) return backwards ? stops.back() : stops.front();
    const auto index = std::size_t(at - stops.begin());
    const std::size_t n = stops.size();
    // Adding n before subtracting keeps the unsigned index from going below zero: from index 0 of
    // 4, backwards gives (0 + 4 - 1) % 4 = 3.
    return stops[backwards ? (index + n - 1) % n : (index + 1) % n];
}

Control* initialFocus(Window& w) {
    const std::vector<Control*> stops = tabStops(w);
    for (Control* c : stops)
        if (auto* edit = dynamic_cast<Edit*>(c); edit && !edit->readOnly()) return c;
    if (Button* b = defaultButton(w)) return b;
    return stops.empty() ? nullptr : stops.front();
}

bool press(Window& w, const Chord& chord, Control* focused) {
    if (w.destroyed()) return false;
    EventScope acting(w);
    // Shortcuts come first, so a button whose shortcut is "Enter" or "Esc" overrides the usual
    // meaning of that key. A false result means no handler has run yet, so the window can still be
    // used below.
    if (pressShortcut(w, chord)) return true;
    if (chord.key == "Enter" && !chord.alt && !chord.shift) return pressEnter(w, chord, focused);
    // Compares the whole chord, so Esc with any modifier is left to the focused control.
    if (chord == Chord{"Esc"}) return pressEscape(w);
    return false;
}

// Works on the rectangles in the table, not the live ones, and considers only labels with the same
// parent and page and some text left after cleaning. A label on the left beats one above, however
// well the latter overlaps.
const ControlSpec* labelOf(const FormSpec& form, const ControlSpec& c) {
    const ControlSpec* left = nullptr;
    const ControlSpec* above = nullptr;
    int aboveOverlap = 0;
    const Rect& r = c.rect;
    const int firstLine = std::min(std::max(r.height, 1), 24);
    for (const ControlSpec& l : form.controls) {
        if (!isLabel(l.kind) || l.parent != c.parent || l.page != c.page || cleaned(l.text).empty()) continue;
        const Rect& a = l.rect;
        const int middle = a.top + a.height / 2;
        // The label's middle must fall within the control's first line. For a control with top 50
        // and height 200 that is 50 to 73, so a label with top 54 and height 16 fits with its
        // middle at 62.
        const bool sameRow = middle >= r.top && middle < r.top + firstLine;
        if (sameRow && a.left + a.width <= r.left + 4) {
            // Of several labels on the left, the one starting furthest right is the nearest.
            if (!left || a.left > left->rect.left) left = &l;
            continue;
        }
        const int overlap = std::min(a.left + a.width, r.left + r.width) - std::max(a.left, r.left);
        const int gap = r.top - (a.top + a.height);
        // The label may end from 12 pixels above the control's top to 4 below it. The widest
        // overlap wins, the earlier label keeps a tie, and one without any overlap is refused
        // because aboveOverlap starts at 0.
        if (gap >= -4 && gap <= 12 && overlap > aboveOverlap) {
            above = &l;
            aboveOverlap = overlap;
        }
    }
    return left ? left : above;
}

// Two "Browse" buttons in group boxes "Source" and "Target" become "Source Browse" and "Target
// Browse".
std::string accessibleName(const FormSpec& form, const ControlSpec& c) {
    const std::string own = ownName(form, c);
    if (!c.accessibleName.empty() || own.empty() || !takesFocus(c.kind)) return own;
    const bool shared = std::any_of(form.controls.begin(), form.controls.end(), [&](const ControlSpec& o) {
        // Controls are told apart by address, so c must be an element of form.controls; a copy
        // would find its original and count as a clash.
        return &o != &c && takesFocus(o.kind) && o.accessibleName.empty() && ownName(form, o) == own;
    });
    if (!shared) return own;
    std::string by = groupCaption(form, c);
    if (by.empty())
        if (const ControlSpec* label = labelOf(form, c)) by = cleaned(label->text);
    // When the name itself came from the group box or label, adding it again would only say it
    // twice.
    return by.empty() || by == own ? own : by + " " + own;
}

} // namespace forms::keyboard
