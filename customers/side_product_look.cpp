/*
 * Swaps a side product's picture and, for the order icon's look, scales the image and its fill
 * together.
 */
#include "customers/side_product_look.h"

#include "platform/widgets.h"

namespace gv {

void SideProductLook::setMaterial(const std::string& picture) {
    Image* img = object().get<Image>();
    if (!img) return;
    img->picture = picture;
    const bool iconLook = beforeAfterMat.size() > 1 && picture == beforeAfterMat[1];
    if (!iconLook || iconSize.x <= 0 || iconSize.y <= 0 || img->size.x <= 0 || img->size.y <= 0)
        return;
    // An image 50 wide with iconSize 100 doubles a fill of 40 to 80; a repeated call finds a ratio
    // of 1 and changes nothing.
    const Vec2 grow{iconSize.x / img->size.x, iconSize.y / img->size.y};
    img->size = iconSize;
    if (SceneObject* fill = object().child(0).get())
        if (Image* f = fill->get<Image>()) f->size = {f->size.x * grow.x, f->size.y * grow.y};
}

void SideProductLook::showAsOrderIcon() {
    if (beforeAfterMat.size() > 1) setMaterial(beforeAfterMat[1]);
    setEnabled(false);
}

}  // namespace gv
