// What one frame of a played level costs in the desktop window: input, the engine's frame, the
// draw list and the window's drawing and present, the wait for the next frame left out. The
// browser's figure (bench/web_frame_time.sh) is the same measure taken inside the page.
//
//   window_frame_time [LEVEL] [SECONDS]     (default level 20, 30 s, the built-in player)
//
// Prints one line: window_frame_time: level L, F frames, work per frame mean M µs, median D,
// 95th percentile P, max X.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <numeric>
#include <vector>

#include "app/runner.h"

int main(int argc, char** argv) {
    const int level = argc > 1 ? std::atoi(argv[1]) : 20;
    const double seconds = argc > 2 ? std::atof(argv[2]) : 30;
    const std::filesystem::path save =
        std::filesystem::temp_directory_path() / "grillvane-window-frame-time";
    std::filesystem::remove_all(save);

    gv::RunOptions options;
    options.level = level;
    options.seed = 1;
    options.autoplay = true;
    options.seconds = seconds;
    options.saveDir = save.string();
    int status = 0;
    std::unique_ptr<gv::GameRun> run = gv::GameRun::start(options, std::cout, std::cerr, status);
    if (!run) return status;
    if (run->backend().headless()) {
        std::cerr << "window_frame_time: no window could be opened\n";
        return 1;
    }
    std::vector<double> work;
    // The first frames load pictures at their drawn sizes; a steady frame is what is measured.
    for (int frame = 0; run->step(); ++frame)
        if (frame >= 50) work.push_back(run->lastFrameWorkMicros());
    status = run->finish();
    std::filesystem::remove_all(save);
    if (work.empty()) return 1;

    std::sort(work.begin(), work.end());
    const double mean = std::accumulate(work.begin(), work.end(), 0.0) / work.size();
    const auto at = [&](double share) {
        return work[std::min(work.size() - 1, static_cast<std::size_t>(share * work.size()))];
    };
    std::printf(
        "window_frame_time: level %d, %zu frames, work per frame mean %.0f µs, median "
        "%.0f, 95th percentile %.0f, max %.0f\n",
        level, work.size(), mean, at(0.5), at(0.95), work.back());
    return status;
}
