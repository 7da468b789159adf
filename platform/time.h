#pragma once
// Frame timing. Clocks are kept in whole microseconds so that a headless run, which advances
// exactly one frame per frame, is the same run every time.
#include <cstdint>

namespace gv {

struct Time {
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;  // length of one fixed step, seconds
    int targetFrameRate = 60;

    float deltaTime = 0;          // scaled frame time
    float unscaledDeltaTime = 0;  // real frame time
    std::uint64_t frameCount = 0;

    std::int64_t gameMicros = 0;  // scaled time since start
    std::int64_t realMicros = 0;  // real time since start
    std::int64_t sceneStartGameMicros = 0;

    double time() const { return gameMicros * 1e-6; }
    double timeSinceLevelLoad() const { return (gameMicros - sceneStartGameMicros) * 1e-6; }
    double realtimeSinceStartup() const { return realMicros * 1e-6; }
};

}  // namespace gv
