// Audio sources as the engine drives them: when a sound starts, pauses, resumes and stops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/widgets.h"

namespace gv {
namespace {

// Writes down what the engine asks of the sound device.
class RecordingAudio final : public AudioDevice {
public:
    std::vector<std::string> calls;
    std::vector<float> volumes;  // each voice's volume, as last set
    double clipSeconds(const std::string&) override { return 4; }
    int play(const std::string& clip, bool loop, float volume) override {
        calls.push_back("play " + clip + (loop ? " loop" : ""));
        volumes.push_back(volume);
        return next_++;
    }
    void stop(int v) override { calls.push_back("stop " + std::to_string(v)); }
    void setVolume(int v, float volume) override {
        volumes.at(static_cast<std::size_t>(v)) = volume;
    }
    void setLoop(int, bool) override {}
    void pause(int v) override { calls.push_back("pause " + std::to_string(v)); }
    void resume(int v) override { calls.push_back("resume " + std::to_string(v)); }

private:
    int next_ = 0;
};

class AudioSourceTest : public ::testing::Test {
protected:
    MemoryStore store;
    RecordingAudio audio;
    Engine engine{store, audio};

    // A scene whose builder adds a looping source to an object with no script, setting the
    // source up after adding it, as scene builders do.
    ObjectRef humObject;
    void loadHum(bool active = true) {
        engine.registerScene("Hum", [this, active](Engine& e) {
            SceneObject& o = e.create("Hum");
            humObject = o.ref();
            AudioSource& a = o.add<AudioSource>();
            a.clip = "hum.wav";
            a.loop = true;
            a.playOnEnable = true;
            o.setActive(active);
        });
        engine.loadScene("Hum");
    }
    AudioSource& hum() { return *humObject->get<AudioSource>(); }
};

TEST_F(AudioSourceTest, ASoundOnAnObjectWithoutScriptsStartsWhenTheSceneIsBuilt) {
    loadHum();
    EXPECT_EQ(audio.calls, std::vector<std::string>{"play hum.wav loop"});
    EXPECT_TRUE(hum().isPlaying());
}

TEST_F(AudioSourceTest, AnInactiveObjectStartsItsSoundWhenActivated) {
    loadHum(false);
    EXPECT_TRUE(audio.calls.empty());
    humObject->setActive(true);
    EXPECT_EQ(audio.calls, std::vector<std::string>{"play hum.wav loop"});
}

TEST_F(AudioSourceTest, DisablingHoldsTheSoundAndEnablingGoesOnWhereItWas) {
    loadHum();
    hum().setEnabled(false);
    EXPECT_FALSE(hum().isPlaying());
    hum().play();  // a disabled source plays nothing
    hum().setEnabled(true);
    EXPECT_TRUE(hum().isPlaying());
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"play hum.wav loop", "pause 0", "resume 0"}));
    // Deactivating the object ends the sound; activating it again starts it afresh.
    humObject->setActive(false);
    humObject->setActive(true);
    EXPECT_EQ(audio.calls.back(), "play hum.wav loop");
    EXPECT_EQ(audio.calls[audio.calls.size() - 2], "stop 0");
}

TEST_F(AudioSourceTest, ASourceDisabledBeforeItsObjectIsBuiltStaysQuiet) {
    engine.registerScene("Off", [this](Engine& e) {
        SceneObject& o = e.create("Hum");
        humObject = o.ref();
        AudioSource& a = o.add<AudioSource>();
        a.clip = "hum.wav";
        a.playOnEnable = true;
        a.setEnabled(false);
    });
    engine.loadScene("Off");
    EXPECT_TRUE(audio.calls.empty());
    hum().setEnabled(true);
    EXPECT_EQ(audio.calls, std::vector<std::string>{"play hum.wav"});
}

// Three holders filling at once each start the pick sound: the waves would sum in step into a
// crack. The first sounds; the others keep their voices and time but play silent, also when
// unmuted; the next frame's start is heard again. Loops all sound, as one may outlast another.
TEST_F(AudioSourceTest, TheSameOneShotStartedTwiceInOneFrameIsHeardOnce) {
    std::vector<AudioSource*> picks;
    engine.registerScene("Holders", [&](Engine& e) {
        for (int i = 0; i < 3; ++i) {
            AudioSource& a = e.create("Holder" + std::to_string(i)).add<AudioSource>();
            a.clip = "pick.wav";
            picks.push_back(&a);
        }
        AudioSource& other = e.create("Bin").add<AudioSource>();
        other.clip = "trash.wav";
        picks.push_back(&other);
    });
    engine.loadScene("Holders");
    for (AudioSource* a : picks)
        a->play();
    EXPECT_EQ(audio.volumes, (std::vector<float>{1, 0, 0, 1}));
    for (AudioSource* a : picks)
        EXPECT_TRUE(a->isPlaying());
    picks[1]->setMute(true);
    picks[1]->setMute(false);
    EXPECT_EQ(audio.volumes[1], 0);  // an echo stays silent when unmuted
    std::vector<InputEvent> none;
    engine.runFrame(none, 20000);
    picks[1]->play();
    EXPECT_EQ(audio.volumes.back(), 1);  // a later frame: heard
    picks[2]->loop = picks[3]->loop = true;
    picks[2]->clip = picks[3]->clip = "frying.wav";
    picks[2]->play();
    picks[3]->play();
    EXPECT_EQ(audio.volumes.back(), 1);
    EXPECT_EQ(audio.volumes[audio.volumes.size() - 2], 1);
}

// Without a sound device (headless, the browser's timing) a shipped clip lasts exactly its
// samples over the rate, as the mixer plays it: the runs' timings and traces depend on it.
TEST(SilentAudioTest, TheShippedClipsLastTheirSamplesOverTheRate) {
    const struct {
        const char* clip;
        int samples;
    } clips[] = {{"sounds/music.ogg", 352800},
                 {"sounds/menu_tap.ogg", 1102},
                 {"sounds/frying.ogg", 66150},
                 {"sounds/lose.ogg", 51818}};
    SilentAudio audio;
    for (const auto& c : clips)
        EXPECT_EQ(audio.clipSeconds(c.clip), c.samples / 22050.0) << c.clip;
    // A clip that cannot be read still plays for a second.
    EXPECT_EQ(audio.clipSeconds("sounds/absent.ogg"), 1.0);
}

}  // namespace
}  // namespace gv
