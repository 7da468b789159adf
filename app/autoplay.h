#pragma once
// A player that plays the kitchen the way a person would. It looks at what the scene shows
// (orders in the bubbles, what lies on plates and grills, drinks in machines) and acts only by
// pressing and dragging at the screen positions of objects, with a person's pace: one action at
// a time, a press lasting a frame, a short pause between actions. It never calls game code.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/player_profile.h"
#include "platform/engine.h"
#include "platform/random.h"

namespace gv {

class GamePlayLoading;
class MapLoadingPanel;

class CustomerController;

namespace autoplay {
class Kitchen;  // what one look at the kitchen shows
}

// How a career is played: from the map, level after level, until the last is won.
struct CareerPlan {
    bool spending = true;  // buys upgrades between levels and takes boosts as its profile says
    static constexpr int kTries = 3;  // a level lost this often ends the career
};

class AutoPlayer {
public:
    // Without a career the player plays the level in front of it and is finished at its result.
    // `seed` draws the profile's reaction times and slips, apart from the game's own numbers,
    // so a seed gives one run whatever the profile.
    AutoPlayer(Engine& engine, PlayerProfile profile, std::uint64_t seed,
               std::optional<CareerPlan> career = std::nullopt);

    // Appends this frame's input, decided from the scene as the last frame left it.
    void emit(std::vector<InputEvent>& out);
    // A result panel has been up for a moment: the level is over.
    bool finished() const { return finished_; }
    // What it did, for logs and tests.
    const std::vector<std::string>& actions() const { return actions_; }
    // One line per level played: a JSON object with the level, the try, the
    // result, the stars, the goal, the earnings, the coins banked and spent and the boosts.
    const std::vector<std::string>& results() const { return results_; }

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
    bool careerMap();
    bool buyUpgrade();
    bool pickBoosts();
    bool handlePanels();
    void recordResult(bool won);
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

    // The profile's slips and delays, drawn from the player's own numbers.
    double draw(SecondsRange r);
    bool chance(double p);
    bool noticed(const CustomerController& c, double now);
    bool forgotten(const SceneObject& cooked, bool hurried);

    Engine& engine_;
    PlayerProfile profile_;
    Random random_;
    std::optional<CareerPlan> career_;
    std::optional<Gesture> gesture_;
    double nextActionAt_ = 0;
    double panelSince_ = -1;
    bool finished_ = false;
    std::vector<std::string> actions_;
    std::vector<std::string> results_;
    // Customers, and when their orders are noticed.
    std::vector<std::pair<ObjectRef, double>> noticeAt_;
    // Cooked items, and whether they are left to burn.
    std::vector<std::pair<ObjectRef, bool>> cooked_;
    // The career: the map visit under way, the tries of the level being played, and what the
    // wallet held when the player last left the map.
    struct Visit {
        bool arrived = false;
        int coinsOnArrival = 0;
        bool shopped = false;
    } visit_;
    std::string scene_;
    int triesLevel_ = 0, tries_ = 0;
    int spentBeforeLevel_ = 0;
    std::string boostsTaken_;
    std::string upgrading_;  // the upgrade whose confirm pop-up is up
    bool resultRecorded_ = false;
    std::vector<std::pair<std::uint64_t, double>> uselessSince_;  // plate id, since when
    Panel win_{"Win"}, lost_{"Lost"}, failed_{"Failed"};
    // The close button of a full-screen advertisement, which stands in front of everything.
    Panel adClose_{"AdClose"};
    Panel offers_{"SpecialOffer"}, starterPack_{"StarterPack"};
    bool closeAd();
    // A special offer or the starter pack in the way: closed, as a player not buying would.
    bool closeStoreOffers();
    std::vector<GamePlayLoading*> gamePlayLoadings_;
    std::vector<MapLoadingPanel*> mapLoadings_;
};

}  // namespace gv
