#pragma once
// An engine with an in-memory store and silent audio, stepped frame by frame at 50 fps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/widgets.h"

namespace gv::testing {

class EngineTest : public ::testing::Test {
protected:
    MemoryStore store;
    SilentAudio audio;
    Engine engine{store, audio};
    std::vector<InputEvent> events;

    EngineTest() { engine.time().targetFrameRate = 50; }

    void frame(int n = 1) {
        for (int i = 0; i < n; ++i)
            engine.runFrame(events, 20000);
    }
    void seconds(double s) { frame(static_cast<int>(s * 50 + 0.5)); }
    void push(InputEvent::Kind kind, float x = 0, float y = 0, int finger = 0) {
        InputEvent e;
        e.kind = kind;
        e.x = x;
        e.y = y;
        e.finger = finger;
        events.push_back(e);
    }
};

}  // namespace gv::testing
