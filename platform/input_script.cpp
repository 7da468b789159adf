/*
 * Reads a timed script of taps, finger moves and keys, and plays it back as input events.
 * loadInputScript checks and reads a file, parseInputScript turns the text into actions or an
 * error, and ScriptedInputPlayer emits the actions that are due. The parser refuses times that run
 * backwards, and the player relies on that order. Call emitDue once per frame, because the release
 * of a tap or key goes out on the call after its press.
 */
#include "platform/input_script.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/float_chars.h"

namespace gv {

namespace {

// Newline is left out because the parser splits lines on it; '\r' is in, so CRLF line ends are
// trimmed away.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Takes the next whitespace-separated word off the front of `rest`.
std::string_view nextWord(std::string_view& rest) {
    // An empty result means nothing was left, which the parser uses to detect missing words.
    rest = trim(rest);
    std::size_t end = 0;
    while (end < rest.size() && !isSpace(rest[end]))
        ++end;
    const std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    return word;
}

template <class T>
std::optional<T> parseFinite(std::string_view text) {
    T value = 0;
    const char* last = text.data() + text.size();
    const auto [end, ec] = floatFromChars(text.data(), last, value);
    // The whole word must be one finite number: "1.5s" stops at the 's' and is refused, as are an
    // empty word, "inf" and "nan".
    if (ec != std::errc{} || end != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

// A message quotes a short, printable prefix: a line may be megabytes of anything.
std::string quoted(std::string_view text) {
    constexpr std::size_t kMostShown = 40;
    std::string out = "'";
    for (std::size_t i = 0; i < text.size() && i < kMostShown; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        }
    }
    out += '\'';
    if (text.size() > kMostShown) out += "...";
    return out;
}

}  // namespace

InputScript parseInputScript(std::string_view text, std::string_view sourceName) {
    InputScript script;
    int lineNumber = 0;
    bool fingerDown = false;
    Vec2 finger;
    int fingerLine = 0;  // where the finger went down, for messages
    std::string_view previousTime;
    // 0 stands for no action yet, since line numbers start at 1.
    int previousLine = 0;
    double previousAt = 0;

    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        // With no newline left, start becomes text.size() + 1 below, which ends the loop after
        // this line.
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = trim(text.substr(start, end - start));
        start = end + 1;
        ++lineNumber;
        // Skipped only after being counted, so messages give the line's real place in the file.
        if (line.empty() || line.front() == '#') continue;

        auto fail = [&](std::string_view what) {
            // Drops the actions parsed so far, so a result never holds both actions and an error.
            script.actions.clear();
            script.error = std::string(sourceName) + ':' + std::to_string(lineNumber) + ": ";
            script.error += what;
            return script;
        };

        std::string_view rest = line;
        const std::string_view at = nextWord(rest);
        const std::string_view time = nextWord(rest);
        const std::string_view verb = nextWord(rest);
        // Testing the verb covers a missing time too: in "at tap" the word "tap" is taken as the
        // time and the verb is empty.
        if (at != "at" || verb.empty()) {
            return fail("expected 'at SECONDS ACTION', got " + quoted(line));
        }
        const std::optional<double> seconds = parseFinite<double>(time);
        if (!seconds || *seconds < 0) {
            return fail("bad time " + quoted(time) + ", expected seconds from 0 up");
        }
        // Equal times are allowed and keep their file order. An earlier time is refused because
        // emitDue stops at the first action that is not due.
        if (previousLine != 0 && *seconds < previousAt) {
            return fail("time " + quoted(time) + " is earlier than " + quoted(previousTime) +
                        " on line " + std::to_string(previousLine));
        }
        // Taken before the branches cut words off rest, so messages can quote everything after the
        // verb. A tap uses it whole, so an object name may contain spaces.
        const std::string_view arguments = trim(rest);

        ScriptedAction action;
        action.at = *seconds;
        action.line = lineNumber;
        if (verb == "tap") {
            // A tap goes through the same finger, so it cannot happen while that finger is held.
            if (fingerDown) {
                return fail("'tap' while the finger is down (since line " +
                            std::to_string(fingerLine) + ")");
            }
            if (arguments.empty()) return fail("'tap' needs an object name");
            action.kind = ScriptedAction::Kind::Tap;
            action.name = std::string(arguments);
        } else if (verb == "down" || verb == "move") {
            const std::optional<float> x = parseFinite<float>(nextWord(rest));
            const std::optional<float> y = parseFinite<float>(nextWord(rest));
            if (!x || !y || !trim(rest).empty()) {
                return fail(quoted(verb) + " needs X Y, got " + quoted(arguments));
            }
            if (verb == "down" && fingerDown) {
                return fail("'down' while the finger is already down (since line " +
                            std::to_string(fingerLine) + ")");
            }
            if (verb == "move" && !fingerDown) return fail("'move' with no finger down");
            action.kind = verb == "down" ? ScriptedAction::Kind::Down : ScriptedAction::Kind::Move;
            action.x = *x;
            action.y = *y;
            // Moves leave this alone, so messages point at the line of the down.
            if (verb == "down") fingerLine = lineNumber;
            fingerDown = true;
            finger = {*x, *y};
        } else if (verb == "up") {
            if (!arguments.empty()) {
                return fail("'up' takes nothing after it, got " + quoted(arguments));
            }
            if (!fingerDown) return fail("'up' with no finger down");
            action.kind = ScriptedAction::Kind::Up;
            // The script gives no position for an up, so it takes the last one: after "move 30 40"
            // the release is at (30, 40).
            action.x = finger.x;
            action.y = finger.y;
            fingerDown = false;
        } else if (verb == "key") {
            const std::string_view name = nextWord(rest);
            if (name.empty() || !trim(rest).empty()) {
                return fail("'key' needs one key name, got " + quoted(arguments));
            }
            action.kind = ScriptedAction::Kind::Key;
            // Letter case does not matter: "escape" and "BACK" both give Key::Back.
            action.key = keyFromName(std::string(name));
            if (action.key == Key::None) return fail("unknown key " + quoted(name));
        } else {
            return fail("unknown action " + quoted(verb) +
                        " (expected tap, down, move, up or key)");
        }
        script.actions.push_back(std::move(action));
        previousTime = time;
        previousLine = lineNumber;
        previousAt = *seconds;
    }
    return script;
}

InputScript loadInputScript(const std::string& path) {
    InputScript script;
    auto fail = [&](std::string_view why) {
        script.error = "cannot read input script '" + path + "': " + std::string(why);
        return script;
    };
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // Tested before ec so that a missing file gets its own message.
    if (status.type() == std::filesystem::file_type::not_found) return fail("no such file");
    if (ec) return fail(ec.message());
    // A device or a pipe may never end.
    if (std::filesystem::is_directory(status)) return fail("it is a directory");
    if (!std::filesystem::is_regular_file(status)) return fail("it is not a regular file");
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("it cannot be opened");
    // Read with a bound, in case the file grows while it is read.
    std::string text(kMostInputScriptBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the eof and fail bits, which is the normal case, so only
    // bad() counts as an error.
    if (in.bad()) return fail("reading failed");
    text.resize(static_cast<std::size_t>(in.gcount()));
    // The buffer holds one byte more than the limit: a file of exactly the limit passes, and a
    // single extra byte is enough to refuse it.
    if (text.size() > kMostInputScriptBytes)
        return fail("larger than " + std::to_string(kMostInputScriptBytes / (1024 * 1024)) + " MB");
    return parseInputScript(text, path);
}

ScriptedInputPlayer::ScriptedInputPlayer(std::vector<ScriptedAction> actions)
    : actions_(std::move(actions)) {}

void ScriptedInputPlayer::emitDue(double now, std::vector<InputEvent>& out, const Locator& locate,
                                  std::vector<ScriptedAction>* missed) {
    // Goes out ahead of anything new, so the finger or key is up before the next action uses it.
    if (pendingRelease_) {
        out.push_back(*pendingRelease_);
        pendingRelease_.reset();
    }
    // Actions with equal times can still spread over calls: of two taps at 1.0, the second goes
    // out one call later, right after the first one's release.
    while (next_ < actions_.size() && actions_[next_].at <= now) {
        const ScriptedAction& action = actions_[next_++];
        InputEvent event;
        event.finger = 0;
        switch (action.kind) {
            case ScriptedAction::Kind::Tap: {
                // The name is looked up when the tap is due, not when the script is parsed. An
                // empty locate counts as not found.
                const std::optional<Vec2> where = locate ? locate(action.name) : std::nullopt;
                if (!where) {
                    if (missed != nullptr) missed->push_back(action);
                    // A missed tap sent nothing, so the loop goes on to the next due action in the
                    // same call.
                    continue;
                }
                event.kind = InputEvent::Kind::TouchDown;
                event.x = where->x;
                event.y = where->y;
                out.push_back(event);
                event.kind = InputEvent::Kind::TouchUp;
                // Keeps the position of the press, so the release lands there even if the object
                // has moved since.
                pendingRelease_ = event;
                return;
            }
            case ScriptedAction::Kind::Key:
                event.kind = InputEvent::Kind::KeyDown;
                event.key = action.key;
                out.push_back(event);
                event.kind = InputEvent::Kind::KeyUp;
                pendingRelease_ = event;
                return;
            case ScriptedAction::Kind::Down:
            case ScriptedAction::Kind::Move:
            case ScriptedAction::Kind::Up:
                // These do not end the call, so a late frame can emit a whole drag at once.
                // Input::beginFrame then leaves an up queued if its down landed in the same frame.
                event.kind = action.kind == ScriptedAction::Kind::Down ? InputEvent::Kind::TouchDown
                             : action.kind == ScriptedAction::Kind::Move
                                 ? InputEvent::Kind::TouchMove
                                 : InputEvent::Kind::TouchUp;
                event.x = action.x;
                event.y = action.y;
                out.push_back(event);
                break;
        }
    }
}

// After a final tap or key, one more emitDue call is needed to send the release before this turns
// true.
bool ScriptedInputPlayer::finished() const {
    return next_ == actions_.size() && !pendingRelease_;
}

}  // namespace gv
