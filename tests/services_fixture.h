#pragma once
// The real kitchen with the game's services running as they do in play: the local providers
// on their notification thread, falling due on the virtual clock, and the objects that live
// across scenes ("AdsManager" with its overlay, "PushNotification", "Toast").
#include <optional>
#include <stdexcept>

#include "platform/log.h"
#include "services/ad_overlay.h"
#include "services/ads_manager.h"
#include "services/services.h"
#include "services/show_toast.h"
#include "tests/kitchen_fixture.h"

namespace gv::testing {

class ServicesTest : public KitchenTest {
protected:
    // The shipped settings; a test changes what it is about before startServices.
    ServicesSettings settings = shipped();
    std::optional<Services> services;
    log::Capture logs;

    static ServicesSettings shipped() {
        ServicesSettingsResult r = loadServicesSettings(defaultServicesFile());
        if (!r.settings) throw std::runtime_error(r.error);
        return *r.settings;
    }
    // The player accepted the privacy notice in an earlier run, so the services start with the
    // run; a test of the consent itself clears this first.
    bool consented = true;
    void startServices(NotificationThread::Clock clock = NotificationThread::Clock::Virtual) {
        if (consented) store.writeInt(keys::kGdpr, 1);
        services.emplace(engine, settings, 7, clock);
        services->install();
    }
    ~ServicesTest() override { services.reset(); }

    AdsManager& ads() const { return *AdsManager::Instance; }
    AdOverlay& overlay() const { return *engine.findScript<AdOverlay>(); }
    AdsManager::Status::State state(AdsManager::Placement p) const { return ads().status(p).state; }
    bool active(const char* name) const { return static_cast<bool>(engine.find(name)); }
    std::string toast() const {
        ToastView* view = engine.findScript<ToastView>();
        return view ? view->showing() : std::string();
    }
    int count(std::string_view line) const {
        int n = 0;
        for (const std::string& l : logs.lines())
            n += l == line;
        return n;
    }
    // The position of `line` in the log, or -1.
    int at(std::string_view line) const {
        for (std::size_t i = 0; i < logs.lines().size(); ++i)
            if (logs.lines()[i] == line) return static_cast<int>(i);
        return -1;
    }
    // Presses and releases the object where it shows on the screen.
    void tap(const SceneObject& o) {
        const Camera cam = o.inScreenSpace() ? engine.camera().screenSpace() : engine.camera();
        const Vec2 p = cam.worldToScreen(o.position());
        push(InputEvent::Kind::PointerDown, p.x, p.y);
        frame();
        push(InputEvent::Kind::PointerUp, p.x, p.y);
        frame();
    }
    void tap(const char* name) {
        ObjectRef r = engine.find(name);
        ASSERT_TRUE(r) << "no active " << name;
        tap(*r);
    }
    // A level that fails soon: one second on the clock and a money goal no one meets.
    void startFailingLevel() {
        LevelRecord record = level(6);
        record.careerAvailableTime = 1;
        start(record);
        while (!levelState(engine).gameIsFinished && sceneTime() < 30)
            frame();
        ASSERT_TRUE(active("Failed"));
    }
};

}  // namespace gv::testing
