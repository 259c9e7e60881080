#include "PreviewWindow.h"

#include <memory>
#include <vector>

namespace report {

namespace {
// Previews live on their own until the user closes them; they are dropped at the next preview.
std::vector<std::unique_ptr<PreviewWindow>>& openPreviews() {
    static auto* previews = new std::vector<std::unique_ptr<PreviewWindow>>; // never destroyed at exit
    return *previews;
}
} // namespace

void Table::preview(Relayout relayout) const {
    auto& previews = openPreviews();
    std::erase_if(previews, [](const auto& p) { return p->closed(); });
    previews.push_back(std::make_unique<PreviewWindow>(*source_, std::move(relayout)));
}

void closePreviews() {
    auto& previews = openPreviews();
    for (auto& p : previews)
        p->close();
    previews.clear();
}

} // namespace report
