#include "base/offer_panel.h"

namespace gv {

namespace {
SpecialOfferPanel* gPanel = nullptr;  // read and written on the main thread only
}  // namespace

SpecialOfferPanel* specialOfferPanel() {
    return gPanel;
}
void setSpecialOfferPanel(SpecialOfferPanel* p) {
    gPanel = p;
}

}  // namespace gv
