#pragma once
// A side product (a cola, a coffee, a bag of chips). A ready one waits in its station's holder
// until pressed; a raw drink goes into the first free drinks machine, fills there and waits to be
// pressed. A press hands it to a waiting customer who asked for it, in a short flight.
// Order icons are copies of the same templates with this script switched off.
#include <string>
#include <vector>

#include "customers/side_product_look.h"
#include "platform/engine.h"
#include "platform/widgets.h"

namespace gv {

class SideRequestMover final : public Cloneable<SideRequestMover, SideProductLook> {
public:
    int sideReqID = 0;  // side-product kind, 1-based
    bool needsProcess = false;
    bool processFlag = false, isProcessed = false, isProcessing = false;
    bool isFinished = false;  // a ready product never sets it; a drink once it is in a machine
    std::string processorTag;
    std::vector<ObjectRef> processorMachines;  // every "coffeeMaker", found on creation
    ObjectRef processorMachine, target;
    // The hand-over flight, as on served plates.
    float count = 0;
    Vec3 p0, p1, p2;
    bool GIVE = false;

    // Where a drink stands in its machine, from the machine's position.
    static constexpr Vec3 kMachineOffset{-0.48f, 0.2f, 0};
    static constexpr double kFlightSeconds = 0.5;

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    // Takes the first empty machine as this drink's machine. With none free (two stations
    // feeding one machine) the cup stays raw in its holder and tries again every frame; no
    // station makes another cup meanwhile.
    void SetProcessor();

private:
    void takeFreeMachine();
    void checkCorrectPlacementOnProcessor();
    TimedRoutine processRawSideReq();
    void GiveDrinks();
    TimedRoutine checkCorrectPlacement();
    void manageSecondDrag();
    TimedRoutine followInputTimeIndependent();
    bool pressedWithTag(std::string_view tag) const;
    void fly();
    void startFlight(Vec3 to);
    void putBackInMachine();
};

}  // namespace gv
