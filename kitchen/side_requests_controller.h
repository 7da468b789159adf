#pragma once
// A side-product station. A ready-product station keeps one product waiting in its holder; a
// drinks station puts a fresh raw cup into each of its machines that is empty. Neither needs a
// press: they refill themselves, at most one product a second.
#include <string>
#include <vector>

#include "platform/engine.h"

namespace gv {

class SideRequestsController final : public Script<SideRequestsController> {
public:
    // Whether a side product waits or flies is the level's: LevelState::canDeliverSideRequest,
    // cleared after each hand-over.

    bool needsProcess = false;  // feeds drinks machines rather than making ready products
    std::string processorTag;   // copied into each raw cup
    std::vector<std::string> beforeAfterMat;   // a drinks station shows entry [0]
    std::vector<ObjectRef> sideRequestsArray;  // templates; kind k copies entry k - 1
    ObjectRef MyCan;  // holder: its one child is its own fixture, products are added after it
    int sideReqID = 0;
    std::string itemPick;                // played on each creation
    std::vector<ObjectRef> CoffeeMaker;  // the machines a drinks station feeds

    // Where a new product appears, from the station's position.
    static constexpr Vec3 kSpawnOffset{0, 0, -1};
    static constexpr Vec3 kReadyScale{1.7f, 2.03f, 0.2f};

    void onCreate() override;
    void onFrame() override;
    void createSideRequest();
    void createRawSideRequest();
    void playSfx(const std::string& clip);

private:
    SceneObject* copyTemplate();
    bool cupWaitsForMachine() const;
    float delayTime = 1;
    bool canCreate = true;
};

}  // namespace gv
