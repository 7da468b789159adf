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
    double clipSeconds(const std::string&) override { return 4; }
    int play(const std::string& clip, bool loop, float) override {
        calls.push_back("play " + clip + (loop ? " loop" : ""));
        return next_++;
    }
    void stop(int v) override { calls.push_back("stop " + std::to_string(v)); }
    void setVolume(int, float) override {}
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

}  // namespace
}  // namespace gv
