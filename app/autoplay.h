#pragma once
// A player that plays the kitchen the way a person would. It looks at what the scene shows
// (orders in the bubbles, what lies on plates and grills, drinks in machines) and acts only by
// pressing and dragging at the screen positions of objects, with a person's pace: one action at
// a time, a press lasting a frame, a short pause between actions. It never calls game code.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace gv {

class GamePlayLoading;
class Loading;

namespace autoplay {
class Kitchen;  // what one look at the kitchen shows
}

class AutoPlayer {
public:
    explicit AutoPlayer(Engine& engine) : engine_(engine) {}

    // Appends this frame's input, decided from the scene as the last frame left it.
    void emit(std::vector<InputEvent>& out);
    // A result panel has been up for a moment: the level is over.
    bool finished() const { return finished_; }
    // What it did, for logs and tests.
    const std::vector<std::string>& actions() const { return actions_; }

    // Real seconds between the end of one action and the start of the next.
    static constexpr double kReaction = 0.2;
    // Real seconds between two looks at the kitchen when there was nothing to do.
    static constexpr double kGlance = 0.1;

private:
    struct Gesture {
        std::vector<Vec2> path;  // down at the first point, moves along, up at the last
        std::size_t step = 0;
        bool down = false;
    };
    void press(Vec2 at, std::string what);
    void drag(Vec2 from, Vec2 to, std::string what);
    void advanceGesture(std::vector<InputEvent>& out);
    void decide();

    bool waitForLoading();
    bool frontEnd();
    bool handlePanels();
    bool discardBurnt();
    bool serveReadyPlates(autoplay::Kitchen& k);
    bool serveSides(autoplay::Kitchen& k);
    bool clearUselessPlates(autoplay::Kitchen& k);
    bool buildOrders(autoplay::Kitchen& k);
    bool giveCandy(autoplay::Kitchen& k);

    // A result panel, found once by name and then watched through its handle: panels sit
    // inactive for most of a level, and looking them up by name at every glance costs a walk
    // over the whole scene.
    struct Panel {
        const char* name;
        ObjectRef object;
        double searchAgainAt = 0;  // real seconds; set while the scene has no such panel
    };
    bool panelUp(Panel& panel);

    std::optional<Vec2> screenOf(const SceneObject& o) const;
    std::optional<Vec2> screenOf(const std::string& name) const;

    Engine& engine_;
    std::optional<Gesture> gesture_;
    double nextActionAt_ = 0;
    double panelSince_ = -1;
    bool finished_ = false;
    std::vector<std::string> actions_;
    std::vector<std::pair<std::uint64_t, double>> uselessSince_;  // plate id, since when
    Panel win_{"Win"}, lost_{"Lost"}, failed_{"Failed"};
    // The close button of a full-screen advertisement, which stands in front of everything.
    Panel adClose_{"AdClose"};
    Panel offers_{"SpecialOffer"}, starterPack_{"StarterPack"};
    bool closeAd();
    // A special offer or the starter pack in the way: closed, as a player not buying would.
    bool closeStoreOffers();
    std::vector<GamePlayLoading*> gamePlayLoadings_;
    std::vector<Loading*> mapLoadings_;
};

}  // namespace gv
