#pragma once
// The store panel that can show a special offer now: the one that started last, until it goes.
// The kitchen's win and the map's loading panel ask it; the store panel installs itself, so
// neither needs to know the store.
namespace gv {

class SpecialOfferPanel {
public:
    virtual ~SpecialOfferPanel() = default;
    // Shows one offer when the offer timer allows it; true when an offer really shows now.
    virtual bool ShowSpecialOffer() = 0;
};

SpecialOfferPanel* specialOfferPanel();           // null when no store panel runs
void setSpecialOfferPanel(SpecialOfferPanel* p);  // not owned; nullptr when it goes

}  // namespace gv
