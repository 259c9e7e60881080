// Points of a window's client area where its form table puts a control, for real clicks.
#pragma once

#include "forms/Forms.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

namespace desktop {

struct Point {
    int x = 0, y = 0;
};

// The centre of a control of a form table in its window's client area: containers add their origin,
// a tab control the origin of its pages, which each backend draws below its own tabs.
inline Point centreOf(const forms::FormSpec& form, std::string_view name, Point tabPageOrigin) {
    Point p;
    bool first = true;
    for (std::string at(name); !at.empty();) {
        const auto c = std::find_if(form.controls.begin(), form.controls.end(),
                                    [&](const forms::ControlSpec& s) { return s.name == at; });
        if (c == form.controls.end()) throw std::invalid_argument(form.name + " has no control " + at);
        p.x += c->rect.left + (first ? c->rect.width / 2 : 0);
        p.y += c->rect.top + (first ? c->rect.height / 2 : 0);
        if (c->kind == forms::Kind::TabControl && !first) p = {p.x + tabPageOrigin.x, p.y + tabPageOrigin.y};
        first = false;
        at = c->parent;
    }
    return p;
}

} // namespace desktop
