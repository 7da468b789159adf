// The kitchen as a player hears it: level 1 played in a window on SDL's dummy video driver, its
// mixed sound written by SDL's disk audio driver (44.1 kHz, stereo, 16-bit) and measured over time.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace gv {
namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;
constexpr double kWindow = 0.25;  // seconds per measured window

// Loudness of one window: the whole signal, and its changes from sample to sample, which the
// frying hiss fills and the low kitchen hum barely does.
struct Loudness {
    double level = 0, hiss = 0;
    int clipped = 0;  // samples at full scale: what a crack is made of
};

std::vector<Loudness> measure(const fs::path& raw) {
    std::ifstream in(raw, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    const std::size_t frames = bytes.size() / 4, per = static_cast<std::size_t>(kRate * kWindow);
    auto sample = [&](std::size_t frame, int channel) {
        const std::size_t at = frame * 4 + static_cast<std::size_t>(channel) * 2;
        return static_cast<double>(
            static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                      (static_cast<std::uint8_t>(bytes[at + 1]) << 8)));
    };
    std::vector<Loudness> out;
    for (std::size_t start = 1; start + per <= frames; start += per) {
        double level = 0, hiss = 0;
        int clipped = 0;
        for (std::size_t f = start; f < start + per; ++f)
            for (int c = 0; c < 2; ++c) {
                const double s = sample(f, c), d = s - sample(f - 1, c);
                level += s * s;
                hiss += d * d;
                clipped += std::fabs(s) >= 32767;
            }
        out.push_back({std::sqrt(level / (2.0 * per)), std::sqrt(hiss / (2.0 * per)), clipped});
    }
    return out;
}

class KitchenSoundTest : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("grillvane-sound-" + std::to_string(::getpid()));
    KitchenSoundTest() { fs::create_directories(dir); }
    ~KitchenSoundTest() override { fs::remove_all(dir); }

    // Plays level 1 for `seconds` with the scripted `input`; the loudness of every window.
    std::vector<Loudness> play(const std::string& input, double seconds) {
        std::ofstream(dir / "in.txt") << input;
        const fs::path raw = dir / "sound.raw";
        const std::string cmd =
            "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk "
            "SDL_DISKAUDIOFILE='" +
            raw.string() + "' '" + GRILLVANE_BINARY +
            "' --level 1 --seed 3 --set Removeads=1 --save-dir '" + (dir / "save").string() +
            "' --seconds " + std::to_string(seconds) + " --input '" + (dir / "in.txt").string() +
            "' --trace '" + (dir / "trace.jsonl").string() + "' --trace-every 0.5 >'" +
            (dir / "out.txt").string() + "' 2>&1";
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
        return measure(raw);
    }

    static double median(std::vector<Loudness> w, double Loudness::*field) {
        if (w.empty()) return 0;
        std::nth_element(w.begin(), w.begin() + static_cast<std::ptrdiff_t>(w.size() / 2), w.end(),
                         [&](const Loudness& a, const Loudness& b) { return a.*field < b.*field; });
        return w[w.size() / 2].*field;
    }
};

TEST_F(KitchenSoundTest, TheAmbienceKeepsPlayingTheGrillFriesAndAPauseIsSilent) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // The sound device plays in real time while the game keeps its own clock: the windows line
    // up only while the game keeps pace, which a sanitizer build on a busy machine cannot
    // promise. The normal build runs it.
    GTEST_SKIP() << "needs the game to keep real-time pace";
#endif
    // Once the loading panel is gone (4 s), a patty goes on the grill at 5 s and cooks for
    // eight seconds of game time; the pause holds it between 8.5 s and 10 s.
    constexpr double kRun = 12, kTap = 5.0, kPause = 8.5, kResume = 10.0;
    const std::vector<Loudness> all = play("at 5.0 tap Patty\nat 8.5 key P\nat 10.0 key P\n", kRun);
    // The recording keeps its own time: the sound device writes by itself, and on a busy machine
    // it falls behind the game's clock, by seconds over a run. So the parts of the run are found
    // in the recording, around the pause's silence, at the recording's own pace, not at fixed
    // seconds of the run.
    const int n = static_cast<int>(all.size());
    ASSERT_GE(n, static_cast<int>(6 / kWindow)) << "the sound file is short";
    const double pace = n * kWindow / kRun;  // recorded seconds per second of the run
    auto windows = [](double seconds) { return static_cast<int>(std::ceil(seconds / kWindow)); };
    auto quiet = [&](int i) { return all[static_cast<std::size_t>(i)].level < 20; };
    int first = 0;  // the ambience starts with the kitchen
    while (first < n && all[static_cast<std::size_t>(first)].level <= 300)
        ++first;
    // The pause: the longest run of silence once the ambience plays.
    int pauseAt = n, pauseEnd = n;
    for (int i = first; i < n;) {
        int j = i;
        while (j < n && quiet(j))
            ++j;
        if (j - i > pauseEnd - pauseAt) pauseAt = i, pauseEnd = j;
        i = j + 1;
    }
    // Paused, nothing sounds at all, for as long as the pause lasts at the recording's pace
    // (a window's slack either side for the device's own lag).
    const double paused = (pauseEnd - pauseAt) * kWindow, wanted = (kResume - kPause) * pace;
    ASSERT_GT(paused, 0) << "no silence while paused";
    EXPECT_NEAR(paused, wanted, 2 * kWindow) << "the silence does not last as long as the pause";
    auto part = [&](int from, int to) {
        from = std::clamp(from, first, n);
        to = std::clamp(to, from, n);
        return std::vector<Loudness>(all.begin() + from, all.begin() + to);
    };
    // Before the patty (once the level's opening sounds, 1.6 s of the recording, are over), while
    // it fries, and after the pause, a window's slack off each end.
    const int patty = pauseAt - windows((kPause - kTap) * pace);
    const std::vector<Loudness> hum = part(first + windows(1.6), patty - 1),
                                frying = part(patty + 1, pauseAt - 1),
                                again = part(pauseEnd + 1, n - 1);
    ASSERT_FALSE(hum.empty() || frying.empty() || again.empty())
        << n << " windows, ambience from " << first << ", pause " << pauseAt << " to " << pauseEnd;
    // The ambience sounds in every window of play, long after its first 4 s pass.
    for (const auto* p : {&hum, &frying, &again})
        for (const Loudness& w : *p)
            EXPECT_GT(w.level, 300) << "a quiet window while the kitchen plays";
    // The frying hiss stands well above the hum, and comes back with the game.
    const double humHiss = median(hum, &Loudness::hiss);
    EXPECT_GT(median(frying, &Loudness::hiss), 3 * humHiss);
    EXPECT_GT(median(again, &Loudness::hiss), 3 * humHiss);
}

// The kitchen opens behind its loading panel: the ambience starts and the three side-product
// holders fill at once, each with its pick sound. Heard together they must not reach full scale.
TEST_F(KitchenSoundTest, TheLoadingPanelOpensWithoutACrack) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "needs the game to keep real-time pace";
#endif
    const std::vector<Loudness> all = play("", 2);
    ASSERT_GE(all.size(), static_cast<std::size_t>(1.5 / kWindow)) << "the sound file is short";
    std::size_t sounding = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].clipped, 0) << "full-scale samples " << i * kWindow << " s in";
        sounding += all[i].level > 300;
    }
    // The kitchen was heard at all: most windows, whatever a busy machine's start delayed.
    EXPECT_GE(sounding * 2, all.size());
}

}  // namespace
}  // namespace gv
