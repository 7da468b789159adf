// The scripted-input parser, and the player that turns a parsed script into input events.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    gv::InputScript script = gv::parseInputScript(text, "fuzz");

    // Either actions or an error naming the source, never both.
    if (!script.error.empty()) {
        if (!script.actions.empty()) __builtin_trap();
        if (script.error.rfind("fuzz:", 0) != 0) __builtin_trap();
        return 0;
    }
    double previous = 0;
    for (const gv::ScriptedAction& a : script.actions) {
        if (!(a.at >= previous)) __builtin_trap();  // times never go backwards, and no NaN
        previous = a.at;
    }

    // Play it at a few moments, the last one past every action, with every tap finding its
    // object at one fixed spot.
    const std::size_t count = script.actions.size();
    gv::ScriptedInputPlayer player(std::move(script.actions));
    const gv::ScriptedInputPlayer::Locator locate = [](const std::string& name) {
        return name.size() % 2 == 0 ? std::optional<gv::Vec2>(gv::Vec2{640, 360}) : std::nullopt;
    };
    std::vector<gv::InputEvent> events;
    std::vector<gv::ScriptedAction> missed;
    const double moments[] = {0, 0.5, 1, 2.5, 10, previous};
    for (double now : moments)
        player.emitDue(now, events, locate, &missed);
    // Each call plays at least one due action or a pending release, so 2 * count + 1 calls at a
    // time past the last action finish the script.
    for (std::size_t i = 0; i < 2 * count + 1 && !player.finished(); ++i)
        player.emitDue(previous, events, locate, &missed);
    if (!player.finished()) __builtin_trap();
    if (missed.size() > count) __builtin_trap();
    return 0;
}
