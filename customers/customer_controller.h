#pragma once
// One customer: draws an order, walks in to its seat, waits while its patience drains, changes
// its face with its mood, takes the products the stations hand over, and leaves served or out of
// patience. Leaving it may win the level a heart, frees its seat and counts as happy or sad.
//
// The customer root (the parent of the parent a customer is created under) has fixed children:
// child 0 holds leaving customers, child s + 1 the customer of seat s, and the last child gives
// the height customers sit at. Customers walk towards larger x and are gone past x = 10.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"

namespace gv {

class CustomerController final : public Script<CustomerController> {
public:
    enum class State { WalkingIn, Seated, Leaving };

    static constexpr float kOffScreenX = 10;  // walking out ends here

    // ---- scene values ----
    int customerId = 0;           // the template's look; the level avoids duplicate looks
    float customerPatience = 30;  // full patience; one unit drains per second at 50 fps
    ObjectRef Heart;              // heart icon, shown in levels with a hearts goal
    std::vector<ObjectRef> CustomerExpressions;  // faces; exactly one is active
    ObjectRef requestBubble;                     // the order icons are created inside it
    std::vector<ObjectRef> positionDummy;        // icon position of each order slot
    ObjectRef patienceBarFG, patienceBarBG;      // the bar's fill (with an Image) and its back
    std::vector<ObjectRef> availableProducts;    // product P (1-based) is element P - 1
    std::vector<ObjectRef> availableSideReqs;    // side index s (0-based) is element s
    ObjectRef tick;                              // check mark over a served icon (template)
    ObjectRef money3dText;                       // money pop-up (template)
    ObjectRef CoinsPar;                          // coins effect (template)
    std::vector<std::string> orderIsOkSfx;       // one of them plays when fully served
    std::string receivedSomethingGoodSfx;        // plays on each item or candy received
    float speed = 3;                             // walking speed, world units per second

    // ---- set by the level right after the customer is created ----
    int mySeat = 0;
    Vec3 destination;  // the seat; only its x is used
    // Called with mySeat once the customer has walked off, so the seat can take the next one.
    std::function<void(int seat)> onSeatFreed;

    // ---- working state ----
    float currentCustomerPatience = 0;
    bool isHeart = true;       // can still win a heart; cleared for good at half patience
    bool HeartActive = false;  // the level has a hearts goal
    ObjectRef CoinsParent;     // the object tagged "CoinsPar"
    Vec3 startingPosition;
    float timeVariance = 0;  // phase of the walk-in bobbing
    bool isOnSeat = false, isLeaving = false, isSettle = false;
    bool patienceBarSliderFlag = false;  // start the patience routine on the next frame
    bool isCloseEnoughToCandy = false;   // within reach of the candy being dragged
    ObjectRef deliveryCandy;
    std::string customerName;
    int shownExpression = -1;  // the CustomerExpressions index last shown

    // ---- the order ----
    int totalProd = 0;                     // number of order slots
    std::vector<std::vector<int>> IDList;  // ingredient ids of each main product; -5 = served
    std::vector<ObjectRef> productImage;   // icon of each main product
    int TotalMain = 0, currPod = 0;        // main products ordered / received
    int ImageId = 0;                       // last matched main product
    std::vector<int> customerSideReq;      // per slot: side index, or -1 (main slot or served)
    std::vector<ObjectRef> sideReq;        // icon of each side item (the leading slots)
    int CurrSideReq = 0, SideFulfill = 0;  // side items ordered / received
    int SideImageId = 0;                   // last matched side entry
    bool isMainOrder = false, isSideOrder = false;
    bool mainOrderIsFulfilled = false, sideRequestIsFulfilled = false;

    // ---- what the stations call ----
    // A plate with these ingredient ids serves a main product of the same length each of whose
    // ids is on the plate, in any order. Remembers the first such product in ImageId.
    bool isCorrectOrder(const std::vector<int>& _getOrder);
    Vec3 CurrProd() const;  // where the plate flies: the matched product's icon
    void receiveOrder(const std::vector<int>& _getOrder);
    // Side products are numbered from 1 by the stations: `sideReqID` serves side index sideReqID
    // - 1.
    bool isCorrectSideRequest(int sideReqID);
    Vec3 CurrSideProd() const;
    void receiveSideRequest(int sideReqID);
    void receiveCandy();

    // Routines; start them with startRoutine().
    TimedRoutine leave();
    TimedRoutine SetOrderImageFalse(int id);  // check mark over main product icon `id`
    TimedRoutine SetImageFalse(int Id);       // check mark over side icon `Id`

    void fillCustomerPatience();
    void showExpression(int index);
    // The expression object showing, or null.
    const SceneObject* shownFace() const;
    State state() const;
    static std::string_view stateName(State s);

    void onCreate() override;
    void onFrame() override;
    void onLateFrame() override;
    // The level controller writes every customer's trace; a customer adds nothing itself.
    void writeTrace(nlohmann::json& state) const override;

private:
    void drawOrder();
    void addMainProduct(int slot);
    bool addSideItem(int slot, int side);
    Vec3 slotPosition(int slot) const;
    TimedRoutine walkIn();
    void takeSeat();
    TimedRoutine patienceBar();
    void updateMood();
    void settle();
    void walkedOff();
    void playSfx(const std::string& clip);
    void addBarFill(float amount);
    ObjectRef customerRoot() const;
    ObjectRef placeTick(ObjectRef icon);
};

}  // namespace gv
