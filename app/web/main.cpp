// grillvane in a browser: main() starts the run with the page's arguments and returns; the page
// then calls gv_step once per animation frame (page/grillvane.js).
#include <emscripten.h>

#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/runner.h"
#include "platform/input.h"

namespace {

std::unique_ptr<gv::GameRun> run;
int status = -1;  // set once the run has ended
bool ended = false;
std::string lastTrace = "null";  // the last frame's trace line, kept from before the quit hooks

void end(int code) {
    status = code;
    ended = true;
    EM_ASM({ Module.grillvanePage.ended($0); }, code);
}

}  // namespace

extern "C" {

// One frame; 0 once the run has ended (its status is then in gv_status).
EMSCRIPTEN_KEEPALIVE int gv_step() {
    if (ended || !run) return 0;
    if (run->step()) return 1;
    lastTrace = run->traceLine().dump();
    end(run->finish());
    return 0;
}

EMSCRIPTEN_KEEPALIVE int gv_status() {
    return status;
}

// Real seconds the next frame will run at, for input fed in by the page in test mode.
EMSCRIPTEN_KEEPALIVE double gv_next_frame_seconds() {
    return run ? run->nextFrameSeconds() : 0;
}

// What the last frame cost, the browser's own drawing of the canvas left out (it follows later).
EMSCRIPTEN_KEEPALIVE double gv_frame_micros() {
    return run ? run->lastFrameWorkMicros() : 0;
}

// The screen pixel of the first active object so named; 0 when there is none.
EMSCRIPTEN_KEEPALIVE int gv_locate(const char* name, float* xy) {
    if (!run) return 0;
    std::optional<gv::Vec2> at = run->locate(name);
    if (!at) return 0;
    xy[0] = at->x;
    xy[1] = at->y;
    return 1;
}

// The trace line of the frame that ran last, as JSON; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* gv_trace() {
    if (run && !ended) lastTrace = run->traceLine().dump();
    return lastTrace.c_str();
}

// This frame's input as the engine has it (touches with their phases, the pointer, the back key),
// as JSON; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* gv_input() {
    static std::string text;
    if (!run) return "null";
    static constexpr const char* kPhases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    const gv::Input& in = run->engine().input();
    nlohmann::json touches = nlohmann::json::array();
    for (int i = 0; i < in.touchCount(); ++i) {
        const gv::Touch& t = in.touch(i);
        touches.push_back({{"finger", t.fingerId},
                           {"phase", kPhases[static_cast<int>(t.phase)]},
                           {"x", t.position.x},
                           {"y", t.position.y}});
    }
    text = nlohmann::json{{"touches", std::move(touches)},
                          {"button", in.button()},
                          {"pointer", {in.pointerPosition().x, in.pointerPosition().y}},
                          {"back", in.backPressed()}}
               .dump();
    return text.c_str();
}

// For the page's tests: shows or hides the first object so named and draws the scene again, so
// a pixel can be compared with and without it.
EMSCRIPTEN_KEEPALIVE int gv_show(const char* name, int shown) {
    static std::map<std::string, gv::ObjectRef, std::less<>> hidden;
    if (!run) return 0;
    gv::ObjectRef found;
    if (auto it = hidden.find(std::string_view(name)); shown && it != hidden.end()) {
        found = it->second;
        hidden.erase(it);
    } else {
        found = run->engine().find(name);
    }
    gv::SceneObject* object = found.get();
    if (!object) return 0;
    if (!shown) hidden.insert_or_assign(name, found);
    object->setActive(shown != 0);
    run->present();
    return 1;
}
}

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    gv::ParseResult parsed = gv::parseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "grillvane: " << parsed.error << '\n';
        end(2);
        return 0;
    }
    int code = 0;
    run = gv::GameRun::start(parsed.options, std::cout, std::cerr, code);
    if (!run) end(code);
    return 0;
}
