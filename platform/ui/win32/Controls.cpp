#include "Controls.h"

#include "Button.h"
#include "CheckBox.h"
#include "CheckListBox.h"
#include "ColorPicker.h"
#include "ComboBox.h"
#include "DatePicker.h"
#include "Edit.h"
#include "Frame.h"
#include "GroupBox.h"
#include "ImageButton.h"
#include "Label.h"
#include "ListView.h"
#include "PictureBox.h"
#include "RadioButton.h"
#include "Splitter.h"
#include "StatusBar.h"
#include "TabControl.h"
#include "ToolBar.h"
#include "TreeView.h"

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
        return std::make_unique<ImageButton>(c);
    case K::ListView:
        return std::make_unique<ListView>(c);
    case K::TreeView:
        return std::make_unique<TreeView>(c);
    case K::CheckListBox:
        return std::make_unique<CheckListBox>(c);
    case K::TabControl:
        return std::make_unique<TabControl>(c);
    case K::ToolBar:
        return std::make_unique<ToolBar>(c);
    case K::Splitter:
        return std::make_unique<Splitter>(c);
    case K::PictureBox:
        return std::make_unique<PictureBox>(c);
    }
    throw std::invalid_argument("unknown control kind for " + c.spec.name);
}

} // namespace win32forms
