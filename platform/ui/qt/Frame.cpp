#include "Frame.h"

namespace qtforms {

Frame::Frame(const Context& c) : ControlBase(c, new QFrame(c.parent)) {
    live()->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}

} // namespace qtforms
