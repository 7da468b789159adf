#pragma once
// First-level hints, our own layer over the game's rules: a pointing hand and one line of text
// at the next press that helps (the dispenser of the ingredient an order needs next, the cooked
// patty, the plate that matches an order, the drink a customer waits for, the candy jar for an
// impatient customer). Each hint shows until the player has once pressed what it points at; that
// is remembered in the saved game under "hintDone-" keys. Only what the level teaches is shown:
// everything in the first levels, later only what the level brings new. The saved key "Hints" =
// 1 (the settings' switch) hides them at once, and the built-in player plays without them. The
// hints take no press and change no number of the level: no collider, no random draw, nothing
// written but their own keys.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"

namespace gv {

class CustomerController;

class FirstLevelHints final : public Script<FirstLevelHints> {
public:
    ObjectRef hand;  // the pointing hand (its fingertip at the top of its picture)
    ObjectRef band;  // the hint line's backdrop; its child is the text
    // What this level teaches: ingredient, side-product and plate-line names, "Burnt", "Candy".
    std::vector<std::string> teaches;
    bool teachesEverything = false;          // the first levels
    static inline bool switchedOff = false;  // the built-in player plays without them

    void onStart() override;
    void onFrame() override;

    struct Hint {
        ObjectRef target;
        std::string key, text;  // key: what is remembered once it has been done
    };

    // What the hand points at now (null when it shows nothing), and what the line says.
    ObjectRef target() const { return shown_.target; }
    const std::string& line() const { return shown_.text; }
    // The press the hints would point at if none had been learnt yet (a player who follows
    // them to the end of the level, as the tests do).
    Hint nextPress() const { return words(pick(true)); }
    // What a look at the kitchen as it stands finds, learnt hints left out: the hint the next
    // frame shows.
    Hint lookNow() const { return words(pick(false)); }

private:
    // A hint before its words: what it points at and why. `name` is the target's name, or for a
    // plate the name of its line.
    enum class Kind { None, Burnt, Cooked, Serve, Side, Candy, Dispense };
    struct Pick {
        ObjectRef target;
        Kind kind = Kind::None;
        std::string_view name;
        bool onGrill = false;  // a dispenser whose ingredient cooks first
    };
    Pick pick(bool evenLearnt) const;
    static Hint words(const Pick& p);
    bool wants(Kind kind, std::string_view name, bool evenLearnt) const;
    // The kitchen's stations, customers and food, looked up again only when the kitchen changed.
    void refreshFinds() const;
    void show(const Pick& p);

    Hint shown_;
    Kind shownKind_ = Kind::None;
    Vec2 targetAt_, targetHalf_;  // where the target lay on screen last frame, in pixels
    bool off_ = false;

    mutable std::uint64_t findsVersion_ = ~std::uint64_t{0};
    mutable std::vector<ObjectRef> customers_, burnt_, ingredients_, raw_, sides_;
    mutable std::vector<ObjectRef> plates_[3];  // burger, hot dog and chips plates
    mutable std::vector<const CustomerController*> waiting_;
    mutable std::string key_;  // the saved key being read; its room is reused
};

}  // namespace gv
