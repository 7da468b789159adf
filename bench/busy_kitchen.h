#pragma once
// A busy kitchen built in-process from the shipped data, held steady for timing: every seat
// taken, every grill and the fryer cooking, plates half full, both drinks machines filling.
//
// Steady means no object is created or destroyed from one frame to the next: cooking and
// filling are made to last (their times are set far beyond any run), no customer is seated by
// the level (every seat is marked taken), and `refill()` tops up the customers' patience so none
// leaves. Call `refill()` at least every `kRefillFrames` frames.
#include <filesystem>
#include <string>
#include <vector>

#include "base/game_data.h"
#include "platform/engine.h"

namespace gv {
class MainGameController;
class CustomerController;
}  // namespace gv

namespace gv::bench {

// The game's tables, loaded once per process.
const GameData& shippedData();

// Where the runner reads pictures and sounds from: $GRILLVANE_ASSETS, else the source tree's.
std::filesystem::path assetsDir();

class BusyKitchen {
public:
    // Frames between patience refills that keep every customer above half patience.
    static constexpr int kRefillFrames = 250;
    static constexpr std::int64_t kFrameMicros = 20000;  // 50 fps, as the kitchen sets it

    // `busy` = false leaves the kitchen empty: no customers, nothing cooking, bare plates.
    // `levelId` plays the same kitchen under that level's number (0: the last level's own),
    // which decides what the first-level hints teach: every level up to 3 teaches everything.
    explicit BusyKitchen(KeyValueStore& store, bool busy = true, int levelId = 0);
    ~BusyKitchen();

    void frame(int n = 1);
    void refill();
    // Empty when the scene is as it was built; otherwise what changed.
    std::string steadyProblem() const;

    Engine& engine() { return engine_; }
    const Engine& engine() const { return engine_; }
    std::vector<InputEvent>& events() { return events_; }
    int seatedCustomers() const;
    int cookingGrills() const;
    int fillingMachines() const;
    int plateItems() const;
    // The customers seated at build time, in seat order.
    const std::vector<ObjectRef>& customers() const { return customers_; }
    // A finger's press on the object: down for a frame, then up, then one more frame.
    void press(ObjectRef object);

private:
    ObjectRef dispense(const std::string& kind);
    void pushTouch(InputEvent::Kind kind, Vec2 at);
    void seatCustomer(int seat);

    KeyValueStore& store_;
    SilentAudio audio_;
    Engine engine_;
    std::vector<InputEvent> events_;
    MainGameController* controller_ = nullptr;
    std::vector<ObjectRef> customers_;
    std::size_t builtObjects_ = 0;
    int builtCooking_ = 0, builtFilling_ = 0, builtPlateItems_ = 0;
};

}  // namespace gv::bench
