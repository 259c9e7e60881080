#include "ImageLists.h"

#include "Bitmaps.h"

#include "forms/PictureGroup.h"

#include <vector>

namespace win32forms {

// Pictures come drawn over the dialog colour; the list masks that colour out, so transparent parts
// stay transparent on any background.
// Each picture is stretched once, straight to the list's size.
ImageList imageListFrom(const std::string& group, SIZE fallback, int dotsPerInch) {
    const auto pngs = forms::parsePictureGroup(group);
    if (!pngs) return nullptr;
    std::vector<Bitmap> pictures;
    for (const std::string& png : *pngs)
        pictures.push_back(pictureFrom(png));
    const SIZE size = screenSize(
        !pictures.empty() && pictures.front() ? bitmapSize(pictures.front().get()) : fallback, dotsPerInch);
    ImageList list(ImageList_Create(size.cx, size.cy, ILC_COLOR24 | ILC_MASK, int(pictures.size()), 4));
    if (!list) return nullptr;
    for (const Bitmap& picture : pictures)
        ImageList_AddMasked(list.get(), scaledBitmap(picture.get(), size).get(), GetSysColor(COLOR_BTNFACE));
    return list;
}

} // namespace win32forms
