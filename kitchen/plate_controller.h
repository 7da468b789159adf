#pragma once
// A serving plate: collects the ingredients of one product; a press serves it to the least
// patient waiting customer whose order it matches, or empties it into the bin.
#include <string>
#include <vector>

#include "platform/engine.h"

namespace gv {

class PlateController final : public Script<PlateController> {
public:
    // The bin's pause after a plate went into it is the level's: LevelState::canDeliverOrder.

    static constexpr double kBinPauseSeconds = 0.25;

    Vec3 initialPosition;  // home, relative to the parent
    bool deliveryQueueIsFull = false;
    int deliveryQueueItems = 0;
    std::vector<int> deliveryQueueItemsContent;  // factoryID of each item, in placement order
    int maxSlotState = 6;
    std::string trashSfx;
    int finalMoney = 0;  // what the plate earns: the prices of its items

    bool flying() const { return GIVE; }
    Vec3 flightEnd() const { return p2; }

    void onCreate() override;
    void onFrame() override;
    void manageDeliveryDrag();
    void resetPosition();
    void StartPos();
    void playSfx(const std::string& clip);
    bool invokeOperation(std::string_view name) override;
    void writeTrace(nlohmann::json& state) const override;

private:
    TimedRoutine createDeliveryPackage();
    void clearItems();
    ObjectRef trashbin;
    float count = 0;
    Vec3 p0, p1, p2;
    bool GIVE = false;
};

// A point of the quadratic curve from p0 over p1 to p2, t in 0..1 (plates and drinks fly on it).
Vec3 bezierPoint(Vec3 p0, Vec3 p1, Vec3 p2, float t);

}  // namespace gv
