#include "Controls.h"

#include "Button.h"
#include "CheckBox.h"
#include "ColorPicker.h"
#include "ComboBox.h"
#include "DatePicker.h"
#include "Edit.h"
#include "Frame.h"
#include "GroupBox.h"
#include "Label.h"
#include "RadioButton.h"
#include "StatusBar.h"

#include <stdexcept>

namespace win32forms {

std::unique_ptr<Peer> makeControl(const Context& c) {
    using K = forms::Kind;
    switch (c.spec.kind) {
    case K::Label:
    case K::TransparentLabel:
        return std::make_unique<Label>(c);
    case K::Edit:
        return std::make_unique<Edit>(c);
    case K::Button:
        return std::make_unique<Button>(c);
    case K::CheckBox:
        return std::make_unique<CheckBox>(c);
    case K::RadioButton:
        return std::make_unique<RadioButton>(c);
    case K::GroupBox:
        return std::make_unique<GroupBox>(c);
    case K::ComboBox:
        return std::make_unique<ComboBox>(c);
    case K::DatePicker:
        return std::make_unique<DatePicker>(c);
    case K::ColorPicker:
        return std::make_unique<ColorPicker>(c);
    case K::StatusBar:
        return std::make_unique<StatusBar>(c);
    case K::Frame:
        return std::make_unique<Frame>(c);
    case K::ImageButton:
    case K::GraphicButton:
    case K::ListView:
    case K::TreeView:
    case K::CheckListBox:
    case K::TabControl:
    case K::ToolBar:
    case K::Splitter:
    case K::PictureBox:
        break;
    }
    throw std::logic_error("the Windows backend has no " + c.spec.name + ": its kind is not built yet");
}

} // namespace win32forms
