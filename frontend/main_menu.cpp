#include "frontend/main_menu.h"

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "base/operations.h"
#include "base/save_keys.h"
#include "frontend/exit_panel.h"
#include "frontend/game_play_loading.h"
#include "frontend/loading_bar.h"
#include "platform/log.h"
#include "platform/operation_table.h"
#include "services/ads_manager.h"
#include "services/analytics.h"
#include "services/analytics_events.h"
#include "services/store_links.h"
#include "sound/music_controller.h"

namespace gv {

namespace {

// An unset reference counts as not showing, and so does a panel that is switched on inside a
// hidden parent.
bool showing(const ObjectRef& o) {
    return o && o->activeInHierarchy();
}

}  // namespace

void MainMenu::onCreate() {
    KeyValueStore& s = store();
    // Nothing is collected before the player has accepted the privacy notice: a first start
    // counts its menu visit when the notice is accepted.
    if (s.readInt(keys::kGdpr) == 1) analytics().logEvent(std::string(events::kMainMenu));
    s.writeString(keys::kGameMode, keys::kModeCareer);
    // The run's player rather than a duplicate this scene brought, which is about to go.
    if (gv::MusicController* player = gv::MusicController::Instance())
        MusicController = player->objectRef();
    else
        MusicController = engine().findWithTag(gv::MusicController::kTag);
    // A run without a music player (or a player without a source) has nothing to mute.
    if (SceneObject* player = MusicController.get())
        if (auto* source = player->get<AudioSource>())
            source->setMute(s.readInt(keys::kMusic) != 0);
    if (s.readInt(keys::kGdpr) == 1) {
        setActive(Loading, false);
        setActive(AdLoading, true);
    }
}

void MainMenu::StartClick() {
    store().writeInt(keys::kGdpr, 1);
    // The ads, analytics and remote configuration start with the consent, before the loading
    // panel below asks for its banner.
    if (AdsManager::Instance) AdsManager::Instance->startServices();
    analytics().logEvent(std::string(events::kMainMenu));
    setActive(PrivacyPanel, false);
    SceneObject* loading = Loading.get();
    if (!loading) return;
    loading->setActive(true);
    for (int i : {1, 2})
        setActive(loading->child(i), true);
    if (auto* panel = loading->get<GamePlayLoading>()) panel->setEnabled(true);
}

void MainMenu::onFrame() {
    // The flag is read from the store rather than cached, so the back key works as soon as
    // StartClick has written it.
    if (!input().backPressed() || store().readInt(keys::kGdpr) != 1) return;
    if (SceneObject* exit = Exit.get()) {
        // A pop-up that is already open closes through its ExitPanel; one without that script is
        // simply switched off.
        if (!exit->activeSelf())
            exit->setActive(true);
        else if (auto* panel = exit->get<ExitPanel>())
            panel->HidePopUp();
        else
            exit->setActive(false);
    }
}

void MainMenu::onQuit() {
    store().writeInt(keys::kFromGamePlay, 0);
    std::ostringstream line;
    line << "Application ending after " << time().time() << " seconds";
    log::write(line.str());
    analytics().release();
}

void MainMenu::PrivacyClick() {
    engine().openUrl(storeLinks().privacyPolicy);
}

void MainMenu::nextScene() {
    engine().loadScene(kNextScene);
}

void MainMenu::rate() {
    engine().openUrl(storeLinks().storePage);
}

void MainMenu::moreGames() {
    engine().openUrl(storeLinks().developerPage);
}

// A desktop has no share sheet: the title and the address go to the clipboard, where the player
// can paste them into a message, and a notice says so.
void MainMenu::share() {
    const LinkSettings& links = storeLinks();
    // The store page stands in when no share address is set; with both empty, nothing is copied
    // and no notice appears.
    const std::string& address = links.shareAddress.empty() ? links.storePage : links.shareAddress;
    if (address.empty()) {
        log::write("share: no store page address in the settings");
        return;
    }
    engine().copyText(links.shareTitle + " " + address);
    engine().showNotice("The address of " + links.shareTitle + " is copied: paste it to share", 3);
}

bool MainMenu::invokeOperation(std::string_view name) {
    static constexpr Operation<MainMenu> kOperations[] = {
        {ops::kStartClick, &MainMenu::StartClick}, {ops::kPrivacyClick, &MainMenu::PrivacyClick},
        {ops::kNextScene, &MainMenu::nextScene},   {ops::kRate, &MainMenu::rate},
        {ops::kMoreGames, &MainMenu::moreGames},   {ops::kShare, &MainMenu::share}};
    return callOperation(kOperations, *this, name);
}

void MainMenu::writeTrace(nlohmann::json& state) const {
    const auto panel = [](const ObjectRef& o) -> nlohmann::json {
        if (!showing(o)) return nullptr;
        const auto* loading = o->get<GamePlayLoading>();
        // A visible panel without a GamePlayLoading reports not running and a fill of 0, while a
        // hidden or unset one is null.
        return {{"running", loading && loading->enabled() && loading->coolingDown},
                {"fill", loading ? loadingBarFill(loading->cooldown) : 0.0f}};
    };
    nlohmann::json exit = nullptr;
    if (showing(Exit))
        if (const auto* p = Exit->get<ExitPanel>())
            exit = {{"stars", p->starsShown()}, {"face", p->showsThanks() ? "Thanks" : "Rate"}};
    state["menu"] = {{"consent", showing(PrivacyPanel)},
                     {"GDPR", store().readInt(keys::kGdpr)},
                     {"FromGamePlay", store().readInt(keys::kFromGamePlay)},
                     {"Loading", panel(Loading)},
                     {"AdLoading", panel(AdLoading)},
                     {"exit", exit},
                     {"urls", engine().openedUrls()}};
}

}  // namespace gv
