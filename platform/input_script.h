#pragma once
// Scripted input: a text file of timed taps, touches and key presses, played back as raw events
// so a run can be repeated without a player.
//
// One action a line; blank lines and lines starting with '#' are skipped:
//   at SECONDS tap NAME     press and release on the first active object called NAME
//   at SECONDS down X Y     finger down at screen pixel (X, Y), origin top left
//   at SECONDS move X Y     the finger moves
//   at SECONDS up           the finger lifts where it last was
//   at SECONDS key KEY      press and release KEY (see keyFromName)
// SECONDS is real time since the run started and never goes backwards from line to line.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_event.h"
#include "platform/math.h"

namespace gv {

struct ScriptedAction {
    enum class Kind { Tap, Down, Move, Up, Key };
    double at = 0;
    Kind kind = Kind::Tap;
    std::string name;    // Tap: the object to press
    float x = 0, y = 0;  // Down, Move; Up carries where the finger was
    Key key = Key::None;
    int line = 0;  // in the script, for messages
    friend bool operator==(const ScriptedAction&, const ScriptedAction&) = default;
};

struct InputScript {
    std::vector<ScriptedAction> actions;  // empty when there is an error
    std::string error;                    // "SOURCE:LINE: what is wrong"
};

// A script of hand-written lines is a few kilobytes; anything near this is not a script.
inline constexpr std::size_t kMostInputScriptBytes = 4 * 1024 * 1024;

InputScript parseInputScript(std::string_view text, std::string_view sourceName);
// Reads a regular file of at most kMostInputScriptBytes; the error names the file otherwise.
InputScript loadInputScript(const std::string& path);

// Plays a parsed script into raw input events as real time passes.
class ScriptedInputPlayer {
public:
    explicit ScriptedInputPlayer(std::vector<ScriptedAction> actions);

    // Returns the screen centre of the first active object with this name, or nullopt.
    using Locator = std::function<std::optional<Vec2>(const std::string& name)>;

    // Appends the events due at real time `now`: every action with at <= now not yet played.
    // A tap or key press is released on the next call, so it lasts one frame; the actions
    // after it wait for that call too, so a press and its release never share a frame.
    // A tap whose object cannot be found is appended to `missed` and skipped.
    void emitDue(double now, std::vector<InputEvent>& out, const Locator& locate,
                 std::vector<ScriptedAction>* missed = nullptr);

    bool finished() const;  // all played and no release pending

private:
    std::vector<ScriptedAction> actions_;
    std::size_t next_ = 0;
    std::optional<InputEvent> pendingRelease_;
};

}  // namespace gv
