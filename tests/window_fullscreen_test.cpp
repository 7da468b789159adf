// The window going to the whole screen and back with F11, on SDL's dummy video driver (its one
// display is 1024x768): the frame follows the screen each way, letterboxed or filled.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sdl/sdl_backend.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

class WindowFullscreenTest : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("grillvane-window-" + std::to_string(::getpid()));
    WindowFullscreenTest() { fs::create_directories(dir); }
    ~WindowFullscreenTest() override { fs::remove_all(dir); }

    // Level 1 in a 1280x720 window with the scripted presses of F11; the last frame.
    PngImage play(const std::string& input, bool letterbox) {
        std::ofstream(dir / "in.txt") << input;
        const fs::path shot = dir / "shot.png";
        fs::remove(shot);
        const std::string cmd =
            "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
            std::string(GRILLVANE_BINARY) + "' --level 1 --seed 2 --size 1280x720 --save-dir '" +
            (dir / "save").string() + "' --set Letterbox=" + (letterbox ? "1" : "0") +
            " --seconds 1.2 --input '" + (dir / "in.txt").string() + "' --screenshot '" +
            shot.string() + "' >'" + (dir / "out.txt").string() + "' 2>&1";
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
        PngImage image;
        std::string error;
        EXPECT_TRUE(readPng(shot.string(), image, error)) << error;
        return image;
    }
    static std::uint32_t rgb(const PngImage& image, int x, int y) { return image.at(x, y) >> 8; }
};

TEST_F(WindowFullscreenTest, TheWholeScreenIsLetterboxedAndTheWindowComesBackWhole) {
    const PngImage full = play("at 0.4 key F11\n", true);
    ASSERT_EQ(full.width, 1024);
    ASSERT_EQ(full.height, 768);
    // 1024x576 in the middle, 96 pixel bars above and below; the pause button in its corner.
    EXPECT_EQ(rgb(full, 500, 40), 0u);
    EXPECT_EQ(rgb(full, 500, 730), 0u);
    EXPECT_NE(rgb(full, 500, 400), 0u);
    const int pauseX = 512 + static_cast<int>(8.3f * 57.6f),
              pauseY = 384 - static_cast<int>(3.9f * 57.6f);
    EXPECT_NE(rgb(full, pauseX, pauseY), 0u);

    const PngImage back = play("at 0.4 key F11\nat 0.8 key F11\n", true);
    ASSERT_EQ(back.width, 1280);
    ASSERT_EQ(back.height, 720);
    EXPECT_NE(rgb(back, 640, 10), 0u);  // no bars left behind
    EXPECT_NE(rgb(back, 640, 710), 0u);
}

TEST_F(WindowFullscreenTest, FilledTheWholeScreenShowsTheKitchenToItsEdges) {
    const PngImage full = play("at 0.4 key F11\n", false);
    ASSERT_EQ(full.width, 1024);
    for (int x = 0; x < full.width; x += 64) {
        EXPECT_NE(rgb(full, x, 20), 0u) << x;
        EXPECT_NE(rgb(full, x, 750), 0u) << x;
    }
}

}  // namespace
}  // namespace gv
