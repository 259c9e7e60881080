#pragma once

#include "Bitmaps.h"
#include "ControlBase.h"

#include <string>

namespace win32forms {

// The radio buttons of one parent form one group, whatever lies between them: the first one a parent
// gets starts the group (WS_GROUP) and no other control there starts one.
class RadioButton final : public ControlBase<forms::RadioButton> {
  public:
    explicit RadioButton(const Context&);
    bool checked() const override;
    void setChecked(bool) override;                   // checking one clears the others of its group
    void setPicture(const std::string& png) override; // in place of an empty caption
    void command(WORD code) override;

  private:
    Bitmap picture_;
    bool pictureOnly_;    // no caption of its own: the picture stands for it
    std::wstring spoken_; // what a screen reader reads for a picture radio
};

} // namespace win32forms
