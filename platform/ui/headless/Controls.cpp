#include "Controls.h"
#include "store/LocalTime.h"

#include <atomic>
#include <cstdio>

namespace headless::detail {

forms::Handle newHandle() {
    static std::atomic<forms::Handle> last{0x10000};
    return ++last;
}

ControlState& stateOf(forms::Control& c) {
    auto* holder = dynamic_cast<HasState*>(&c);
    if (!holder) throw std::logic_error("control " + c.name() + " does not belong to the headless backend");
    return holder->state();
}

const ControlState& stateOf(const forms::Control& c) {
    return stateOf(const_cast<forms::Control&>(c));
}

namespace {

using forms::ControlSpec;
using forms::Window;

class Label : public ControlImpl<forms::Label> {
    using ControlImpl::ControlImpl;
};

class Frame : public ControlImpl<forms::Frame> {
    using ControlImpl::ControlImpl;
};

class Splitter : public ControlImpl<forms::Splitter> {
    using ControlImpl::ControlImpl;
};

class GroupBox : public ControlImpl<forms::GroupBox> {
  public:
    using ControlImpl::ControlImpl;
    void setCaptionColor(forms::Color c) override { s_.look.captionColor = c; }
};

class Edit : public ControlImpl<forms::Edit> {
  public:
    Edit(Window& w, const ControlSpec& spec)
        : ControlImpl(w, spec), readOnly_(spec.options & forms::ReadOnly), maxLength_(spec.maxLength) {}
    void setReadOnly(bool r) override { readOnly_ = r; }
    bool readOnly() const override { return readOnly_; }
    int maxLength() const override { return maxLength_; }
    void setText(std::string_view t) override {
        ControlImpl::setText(t);
        caret_ = 0;
        s_.modified = false;
    }
    bool modified() const override { return s_.modified; }
    int caret() const override { return caret_; }
    void setCaret(int at) override { caret_ = std::clamp(at, 0, characterCount(text())); }

  private:
    static int characterCount(std::string_view s) {
        return int(std::count_if(s.begin(), s.end(),
                                 [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    }
    bool readOnly_;
    int maxLength_;
    int caret_ = 0;
};

class Button : public ControlImpl<forms::Button> {
    using ControlImpl::ControlImpl;
};

class ImageButton : public ControlImpl<forms::ImageButton> {
  public:
    using ControlImpl::ControlImpl;
    void setPictures(const std::string& normal, const std::string& hover,
                     const std::string& pressed) override {
        s_.look.statePictures = {normal, hover, pressed};
    }
    void setStateColors(forms::Color normal, forms::Color hover, forms::Color pressed) override {
        s_.look.stateColors = std::array{normal, hover, pressed};
    }
};

template <class Interface> class Checkable : public ControlImpl<Interface> {
  public:
    using ControlImpl<Interface>::ControlImpl;
    bool checked() const override { return checked_; }
    void setChecked(bool c) override { checked_ = c; }

  private:
    bool checked_ = false;
};

class CheckBox : public Checkable<forms::CheckBox> {
    using Checkable::Checkable;
};

class RadioButton : public Checkable<forms::RadioButton> {
  public:
    using Checkable::Checkable;
    void setPicture(const std::string& png) override { s_.look.picture = png; }
};

class ComboBox : public ControlImpl<forms::ComboBox> {
  public:
    ComboBox(Window& w, const ControlSpec& spec) : ControlImpl(w, spec) {
        if (spec.options & forms::DropDownList) s_.text.clear();
    }
    int count() const override { return int(items_.size()); }
    std::string itemText(int i) const override { return valid(i) ? items_[i] : std::string(); }
    int addItem(std::string_view t) override {
        items_.emplace_back(t);
        return count() - 1;
    }
    void clear() override {
        items_.clear();
        current_ = -1;
        if (dropDownList()) s_.text.clear();
    }
    int currentIndex() const override { return current_; }
    void setCurrentIndex(int i) override {
        current_ = valid(i) ? i : -1;
        s_.text = itemText(current_);
    }
    // Without an edit field the text can only be one of the items.
    void setText(std::string_view t) override {
        if (!dropDownList()) {
            s_.text = t;
            return;
        }
        if (int i = findExact(t); i >= 0) setCurrentIndex(i);
    }

  private:
    bool valid(int i) const { return i >= 0 && i < count(); }
    bool dropDownList() const { return s_.options & forms::DropDownList; }
    std::vector<std::string> items_;
    int current_ = -1;
};

bool validDate(const forms::Date& d) {
    if (d.year < 1601 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1) return false;
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
    return d.day <= days[d.month - 1] + (d.month == 2 && leap ? 1 : 0);
}

forms::Date today() {
    return forms::hasBackend() ? forms::backend().today() : forms::localDate();
}

class DatePicker : public ControlImpl<forms::DatePicker> {
  public:
    DatePicker(Window& w, const ControlSpec& spec) : ControlImpl(w, spec), date_(today()) {}
    forms::Date date() const override { return date_; }
    void setDate(const forms::Date& d) override {
        if (validDate(d)) date_ = d;
    }
    std::string text() const override {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date_.year, date_.month, date_.day);
        return buffer;
    }
    void setText(std::string_view t) override {
        forms::Date d;
        char tail;
        if (std::sscanf(std::string(t).c_str(), "%d-%d-%d%c", &d.year, &d.month, &d.day, &tail) == 3)
            setDate(d);
    }

  private:
    forms::Date date_;
};

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        out.push_back(text.substr(start, end - start));
    out.push_back(text.substr(start));
    return out;
}

class TabControl : public ControlImpl<forms::TabControl> {
  public:
    TabControl(Window& w, const ControlSpec& spec)
        : ControlImpl(w, spec), pages_(int(lines(spec.text).size())), current_(pages_ > 0 ? 0 : -1) {}
    int pageCount() const override { return pages_; }
    int currentPage() const override { return current_; }
    void setCurrentPage(int p) override {
        if (p < 0 || p >= pages_ || p == current_) return;
        current_ = p;
        fire(onPageChanged);
    }

  private:
    int pages_, current_;
};

class ColorPicker : public ControlImpl<forms::ColorPicker> {
  public:
    using ControlImpl::ControlImpl;
    forms::Color color() const override { return color_; }
    void setColor(forms::Color c) override { color_ = c; }

  private:
    forms::Color color_ = 0;
};

class StatusBar : public ControlImpl<forms::StatusBar> {
  public:
    StatusBar(Window& w, const ControlSpec& spec) : ControlImpl(w, spec), parts_(lines(spec.text)) {}
    void setPartWidths(const std::vector<int>& widths) override {
        s_.look.partWidths = widths;
        parts_.resize(widths.size());
    }
    int partCount() const override { return int(parts_.size()); }
    std::string partText(int p) const override {
        return p >= 0 && p < partCount() ? parts_[p] : std::string();
    }
    void setPartText(int p, std::string_view t) override {
        if (p >= 0 && p < partCount()) parts_[p] = t;
    }
    std::string text() const override { return partText(0); }
    void setText(std::string_view t) override { setPartText(0, t); }

  private:
    std::vector<std::string> parts_;
};

class ToolBar : public ControlImpl<forms::ToolBar> {
  public:
    using ControlImpl::ControlImpl;
    int buttonCount() const override { return int(buttons_.size()); }
    int addButton(const forms::ToolButton& b) override {
        buttons_.push_back({b, true});
        return buttonCount() - 1;
    }
    void removeButton(int i) override {
        if (valid(i)) buttons_.erase(buttons_.begin() + i);
    }
    forms::ToolButton button(int i) const override {
        return valid(i) ? buttons_[i].button : forms::ToolButton{};
    }
    bool buttonVisible(int i) const override { return valid(i) && buttons_[i].visible; }
    void setButtonVisible(int i, bool v) override {
        if (valid(i)) buttons_[i].visible = v;
    }
    void setListStyle(bool l) override { listStyle_ = l; }
    bool listStyle() const override { return listStyle_; }
    void setPictureGroup(const std::string& group) override { s_.look.pictureGroup = group; }

  private:
    struct Entry {
        forms::ToolButton button;
        bool visible;
    };
    bool valid(int i) const { return i >= 0 && i < buttonCount(); }
    std::vector<Entry> buttons_;
    bool listStyle_ = false;
};

class PictureBox : public ControlImpl<forms::PictureBox> {
  public:
    using ControlImpl::ControlImpl;
    void setPicture(const std::string& png) override { s_.look.picture = png; }
    bool hasPicture() const override { return !s_.look.picture.empty(); }
};

template <class T> std::unique_ptr<forms::Control> make(Window& w, const ControlSpec& spec) {
    return std::make_unique<T>(w, spec);
}

} // namespace

std::unique_ptr<forms::Control> makeControl(Window& w, const ControlSpec& spec) {
    using forms::Kind;
    switch (spec.kind) {
    case Kind::Label:
    case Kind::TransparentLabel:
        return make<Label>(w, spec);
    case Kind::Edit:
        return make<Edit>(w, spec);
    case Kind::Button:
    case Kind::GraphicButton:
        return make<Button>(w, spec);
    case Kind::ImageButton:
        return make<ImageButton>(w, spec);
    case Kind::CheckBox:
        return make<CheckBox>(w, spec);
    case Kind::RadioButton:
        return make<RadioButton>(w, spec);
    case Kind::GroupBox:
        return make<GroupBox>(w, spec);
    case Kind::ComboBox:
        return make<ComboBox>(w, spec);
    case Kind::DatePicker:
        return make<DatePicker>(w, spec);
    case Kind::ListView:
        return makeListView(w, spec);
    case Kind::TreeView:
        return makeTreeView(w, spec);
    case Kind::CheckListBox:
        return makeCheckListBox(w, spec);
    case Kind::TabControl:
        return make<TabControl>(w, spec);
    case Kind::ColorPicker:
        return make<ColorPicker>(w, spec);
    case Kind::StatusBar:
        return make<StatusBar>(w, spec);
    case Kind::ToolBar:
        return make<ToolBar>(w, spec);
    case Kind::Splitter:
        return make<Splitter>(w, spec);
    case Kind::PictureBox:
        return make<PictureBox>(w, spec);
    case Kind::Frame:
        return make<Frame>(w, spec);
    }
    throw std::invalid_argument("control " + spec.name + " has an unknown kind");
}

} // namespace headless::detail
