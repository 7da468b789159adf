// Clip lengths read from files, and voices played through SDL_mixer's dummy driver, which
// mixes in memory with no sound device.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/clip_length.h"
#include "platform/sdl/mixer_audio.h"

namespace gv::sdl {
namespace {

namespace fs = std::filesystem;

// Writes the low byte first, the little-endian order that both RIFF and Ogg use for their numbers.
// The wider writers build on this one by putting their low half first, so put32 of 0x12345678
// appends 78 56 34 12.
void put16(std::string& out, unsigned v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>((v >> 8) & 0xff);
}
void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}
void put64(std::string& out, std::uint64_t v) {
    put32(out, static_cast<std::uint32_t>(v));
    put32(out, static_cast<std::uint32_t>(v >> 32));
}

// A silent PCM WAV; `extra` puts an odd-sized chunk before the samples, as some editors do.
std::string wav(int rate, int channels, int bits, int frames, bool extra = false) {
    // Bytes of one frame across all channels: 2 channels of 16 bits give 4. The byte rate and the
    // data size both derive from it, so data size over byte rate is frames over rate.
    int block = channels * bits / 8;
    std::string body = "WAVE";
    body += "fmt ";
    put32(body, 16);
    put16(body, 1);
    put16(body, channels);
    put32(body, rate);
    put32(body, rate * block);
    put16(body, block);
    put16(body, bits);
    // RIFF pads an odd chunk to an even size without counting the pad in the size field. A reader
    // that skips just the 5 stated bytes here would look for the data chunk one byte too early.
    if (extra) {
        body += "LIST";
        put32(body, 5);
        body += "INFOx";
        body += '\0';  // pad byte to an even size
    }
    body += "data";
    put32(body, frames * block);
    // Eight-bit PCM is unsigned and rests at 0x80, while 16-bit PCM is signed and rests at zero.
    body.append(static_cast<std::size_t>(frames) * block, bits == 8 ? '\x80' : '\0');
    std::string file = "RIFF";
    // The RIFF size counts what follows the size field, so it includes the WAVE tag but not these
    // first eight bytes.
    put32(file, static_cast<std::uint32_t>(body.size()));
    return file + body;
}

// An Ogg page; the CRC is left zero since lengths do not depend on it.
std::string oggPage(std::uint64_t granule, std::uint32_t sequence, const std::string& packet) {
    std::string page = "OggS";
    page += '\0';
    // Flag 2 marks the page that begins a stream, so only page zero carries it.
    page += static_cast<char>(sequence == 0 ? 2 : 0);
    put64(page, granule);
    // The stream's serial number is the same on each page, which makes the pages one stream.
    put32(page, 1234);
    put32(page, sequence);
    put32(page, 0);
    // One segment holds the whole packet, so the packet must stay under 255 bytes: a length of 255
    // would mean that it continues.
    page += static_cast<char>(1);
    page += static_cast<char>(packet.size());
    return page + packet;
}

std::string vorbis(std::uint32_t rate, std::uint64_t lastGranule) {
    std::string id;
    id += '\x01';
    id += "vorbis";
    put32(id, 0);
    id += '\x02';
    put32(id, rate);
    put32(id, 0);
    put32(id, 128000);
    put32(id, 0);
    id += '\xb8';
    id += '\x01';
    // A granule of all ones means that no packet ends on that page, so it must not be read as a
    // position. The last page's granule over the rate gives the length: 132300 / 44100 is 3
    // seconds.
    return oggPage(0, 0, id) + oggPage(~std::uint64_t{0}, 1, std::string(20, 'x')) +
           oggPage(lastGranule / 2, 2, std::string(30, 'y')) +
           oggPage(lastGranule, 3, std::string(30, 'z'));
}

// Gives each test its own directory, named by process and test so that runs side by side do not
// share files.
class AudioFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               ("grillvane_audio_" + std::to_string(::getpid()) + "_" + info->name());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The overload with an error code does not throw when the cleanup fails.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    void write(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are on file before
        // a test reads them.
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    fs::path dir_;
};

TEST_F(AudioFilesTest, ClipLengthsComeFromTheFile) {
    struct Case {
        const char* name;
        std::string bytes;
        double seconds;
    };
    const std::vector<Case> cases = {
        {"mono16.wav", wav(22050, 1, 16, 11025), 0.5},
        {"stereo16.wav", wav(44100, 2, 16, 88200), 2.0},
        {"mono8.wav", wav(8000, 1, 8, 2000), 0.25},
        {"with_list.wav", wav(48000, 2, 16, 12000, true), 0.25},
        {"music.ogg", vorbis(44100, 132300), 3.0},
        {"slow.ogg", vorbis(22050, 11025), 0.5},
        {"not_audio.wav", "plain words, no header", 0.0},
        {"cut_short.wav", wav(8000, 1, 16, 800).substr(0, 30), 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.name, c.bytes);
        EXPECT_NEAR(clipFileSeconds(dir_ / c.name), c.seconds, 1e-9);
    }
    EXPECT_EQ(clipFileSeconds(dir_ / "absent.wav"), 0.0);
    // A FIFO in a clip's place is not read: that would wait for a writer for ever.
    ASSERT_EQ(::mkfifo((dir_ / "fifo.ogg").c_str(), 0600), 0);
    EXPECT_EQ(clipFileSeconds(dir_ / "fifo.ogg"), 0.0);
}

TEST_F(AudioFilesTest, VoicesStayApartThroughTheMixer) {
    write("long.wav", wav(44100, 1, 16, 88200));  // two seconds: outlasts the test
    std::string problem;
    std::unique_ptr<SdlAudio> audio = openAudio(dir_, "dummy", problem);
    ASSERT_TRUE(audio->audible()) << problem;

    EXPECT_NEAR(audio->clipSeconds("long.wav"), 2.0, 1e-3);
    EXPECT_EQ(audio->clipSeconds("absent.wav"), 0.0);
    // A clip that cannot be played yields -1, so ids from zero up stand for voices.
    EXPECT_EQ(audio->play("absent.wav", false, 1), -1);

    int first = audio->play("long.wav", false, 1);
    int second = audio->play("long.wav", true, 0.5f);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_NE(first, second);
    EXPECT_TRUE(audio->playing(first));
    EXPECT_TRUE(audio->playing(second));

    audio->stop(first);
    EXPECT_FALSE(audio->playing(first));
    EXPECT_TRUE(audio->playing(second));

    // The freed channel is taken again; the old id must not reach the new sound.
    int third = audio->play("long.wav", false, 1);
    ASSERT_GE(third, 0);
    EXPECT_NE(third, first);
    // Were an id merely a channel number, this stop would silence the third voice.
    audio->stop(first);
    audio->setVolume(first, 0);
    audio->setLoop(first, true);
    EXPECT_TRUE(audio->playing(third));

    audio->setLoop(second, false);  // finishes its pass rather than cutting off
    EXPECT_TRUE(audio->playing(second));
    audio->setLoop(third, true);
    EXPECT_TRUE(audio->playing(third));
    audio->stop(second);
    audio->stop(third);
    EXPECT_FALSE(audio->playing(second));
    EXPECT_FALSE(audio->playing(third));
}

}  // namespace
}  // namespace gv::sdl
