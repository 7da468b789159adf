#pragma once
// A player for whole careers, acting only by presses at the screen positions of what it sees,
// one a moment after the other. In the menu and the kitchen the built-in player plays; after a
// level it presses Next (the map button after a loss). On the map, when it shops, it buys what it
// can afford, one thing of each kind per visit: a kitchen upgrade, a pack from the store (and the
// starter pack once), three of a boost for gems when one has run out; then it picks every open
// boost it owns and plays the level the map offers. Without shopping it only watches the map.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/player_profile.h"
#include "base/career_progress.h"
#include "base/game_data.h"
#include "base/save_keys.h"
#include "career/career_map_manager.h"
#include "economy/boost_panel.h"
#include "frontend/loading_panel.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/widgets.h"

namespace gv::testing {

class CareerPlayer {
public:
    // `seed` draws the built-in player's reaction times, as the runner's --seed does.
    CareerPlayer(Engine& engine, const GameData& data, bool shop, std::uint64_t seed)
        : engine_(engine), data_(data), shop_(shop), seed_(seed), menu_(engine, profile(), seed) {}

    // What it last asked the billing for ("-" before anything).
    const std::string& purchase() const { return purchase_; }

    void emit(std::vector<InputEvent>& out) {
        if (release_) {
            InputEvent up;
            up.kind = InputEvent::Kind::PointerUp;
            up.x = release_->x;
            up.y = release_->y;
            out.push_back(up);
            release_.reset();
            nextAt_ = now() + kPace;
            return;
        }
        const std::string& scene = engine_.sceneName();
        if (scene == "MenuScene") {
            menu_.emit(out);
            tell(menu_, menuTold_);
        } else if (scene == "GameScene") {
            kitchen(out);
        } else if (scene == "LevelSelectionScene") {
            if (now() >= nextAt_) map(out);
        }
    }

private:
    static constexpr double kPace = 0.25;  // real seconds between two presses
    static constexpr double kLook = 1;     // ... before the first press on the map

    // The runner's own player, as --autoplay plays.
    static PlayerProfile profile() { return shippedProfile("expert").value(); }
    double now() const { return engine_.time().realtimeSinceStartup(); }
    KeyValueStore& store() { return engine_.store(); }

    // A press on the object where it shows; released on the next frame.
    bool press(const SceneObject* o) {
        if (!o || !o->activeInHierarchy()) return false;
        log::write("career player: press " + o->name() + " in " + engine_.sceneName());
        const Camera cam = o->inScreenSpace() ? engine_.camera().screenSpace() : engine_.camera();
        const Vec2 at = cam.worldToScreen(o->position());
        pending_.push_back({InputEvent::Kind::PointerDown, at});
        return true;
    }
    bool press(const char* name) { return press(engine_.find(name).get()); }
    bool showing(const char* name) const { return static_cast<bool>(engine_.find(name)); }

    void flush(std::vector<InputEvent>& out) {
        for (const Pending& p : pending_) {
            InputEvent e;
            e.kind = p.kind;
            e.x = p.at.x;
            e.y = p.at.y;
            out.push_back(e);
            release_ = p.at;
        }
        pending_.clear();
    }

    // The built-in player's actions go to the log as the runner writes them.
    static void tell(const AutoPlayer& p, std::size_t& told) {
        for (; told < p.actions().size(); ++told)
            log::write("autoplay: " + p.actions()[told]);
    }

    void kitchen(std::vector<InputEvent>& out) {
        ObjectRef controller = engine_.find("GameController");
        if (!controller) return;
        if (!player_ || controller != kitchenOf_) {
            player_.emplace(engine_, profile(), seed_);  // a new level: a new look at it
            kitchenOf_ = controller;
            kitchenTold_ = 0;
        }
        if (!player_->finished()) {
            player_->emit(out);
            tell(*player_, kitchenTold_);
            return;
        }
        if (now() < nextAt_) return;
        if (!press("End-Next")) press("End-Map");
        flush(out);
    }

    void map(std::vector<InputEvent>& out) {
        ObjectRef controller = engine_.find("CareerController");
        if (!controller) return;
        if (controller != mapOf_) {
            mapOf_ = controller;
            upgradeTried_ = storeOpened_ = packAsked_ = boostPackTried_ = false;
            ++visits_;
        }
        // A look at the map once its loading panel is gone: the level Next asked for opens then.
        std::vector<LoadingPanel*> loadings;
        engine_.findAllScripts(loadings);
        for (const LoadingPanel* p : loadings)
            if (p->enabled() && p->coolingDown) lookedSince_ = now();
        if (now() < lookedSince_ + kLook) return;
        if (shop_ && decideOnMap()) flush(out);
    }

    // One press on the map, or none while something runs by itself.
    bool decideOnMap() {
        if (ObjectRef ad = engine_.find("AdClose")) {
            for (const ObjectRef& c : ad->children())
                if (const Text* t = c->get<Text>(); t && t->text == "Skip") return false;
            return press(ad.get());
        }
        if (ObjectRef offers = engine_.find("SpecialOffer"))
            for (const ObjectRef& o : offers->children())
                if (o->activeSelf()) return press((o->name() + "Close").c_str());
        if (showing("StarterPack")) {
            if (store().readInt(keys::kRemoveAds) != 1) {
                purchase_ = "StarterPack";
                return press("StarterPackBuy");
            }
            return press("StarterPackClose");
        }
        if (showing("Store")) {
            if (packAsked_) return press("StoreClose");
            packAsked_ = true;
            // Coins alone, or coins and gems together, visit by visit.
            purchase_ = visits_ % 2 == 0 ? "Buy1500Coins" : "Buy20kCoins100Gems";
            return press(purchase_.c_str());
        }
        if (ObjectRef popUp = engine_.find("UpgradePopUp")) {
            // Its confirm button bears the key of the item it buys.
            SceneObject* confirm = activeNamed(*popUp, upgrading_);
            return confirm ? press(confirm) : press(activeNamed(*popUp, "UpgradeCancel"));
        }
        if (showing("Upgrades")) {
            if (upgradeTried_) return press("UpgradesClose");
            upgradeTried_ = true;
            const UpgradeItem* item = affordableUpgrade();
            if (!item) return press("UpgradesClose");
            upgrading_ = item->ObjectString;
            return press(activeNamed(*engine_.find("Upgrades"), upgrading_));
        }
        if (showing("UpgradePurchases")) return press("UpgradePurchasesClose");
        if (showing("Purchases")) return press("PurchasesClose");
        if (ObjectRef purchase = engine_.find("BoostPurchase")) {
            for (const ObjectRef& page : purchase->children())
                if (page->activeSelf())
                    return press(
                        page->findChild(wallet() >= BoostPanel::kPackGems ? "Buy" : "Close").get());
            return false;
        }
        // The map itself: upgrades, then every third visit the store, then the next level (the
        // level Next opened is closed for them and chosen again after).
        const bool upgrade = !upgradeTried_ && affordableUpgrade();
        const bool shopping = !storeOpened_ && visits_ % 3 == 1 && showing("StoreButton");
        if (showing("TargetPopUp"))
            return upgrade || shopping ? press("CloseButton") : boosts() || press("PlayButton");
        if (upgrade) return press("UpgradesButton");
        if (shopping) {
            storeOpened_ = true;
            return press("StoreButton");
        }
        const auto* map = engine_.findScript<CareerMapManager>();
        if (!map || !map->canTapLevels()) return false;
        return press(std::to_string(nextLevelToPlay(store())).c_str());
    }

    int wallet() { return store().readInt(keys::kGems); }

    // The first active object of that name under `root`.
    static SceneObject* activeNamed(SceneObject& root, const std::string& name) {
        for (const ObjectRef& c : root.children()) {
            SceneObject* child = c.get();
            if (!child || !child->activeSelf()) continue;
            if (child->name() == name) return child;
            if (SceneObject* found = activeNamed(*child, name)) return found;
        }
        return nullptr;
    }

    // In the target pop-up: three of an open boost for gems once one has run out, then a pick
    // of every open boost owned.
    bool boosts() {
        const char* tiles[] = {"BurnBoostBtn", "ProfitBoostBtn", "CookBoostBtn"};
        const std::string_view counts[] = {keys::kBurnBoost, keys::kProfitBoost, keys::kCookBoost};
        for (int i = 0; i < 3; ++i) {
            SceneObject* tile = engine_.find(tiles[i]).get();
            const Button* b = tile ? tile->get<Button>() : nullptr;
            if (!b || !b->enabled()) continue;  // locked, or picked already
            if (store().readInt(counts[i]) > 0) return press(tile);
            if (!boostPackTried_ && wallet() >= BoostPanel::kPackGems) {
                boostPackTried_ = true;
                return press(tile);  // opens its purchase page
            }
        }
        return false;
    }

    // The first item the upgrade screen would sell now.
    const UpgradeItem* affordableUpgrade() {
        const int advance = store().readInt(keys::kUserLevelAdvance);
        const int videoLevel = store().readInt(keys::kUnlockedLevel);
        for (const UpgradeItem& u : data_.upgrades) {
            const int level = store().readInt(u.ObjectString);
            if (level < 0 || level >= u.MaxItems) continue;
            if (advance + 1 < u.UnlockedLevel && videoLevel < u.UnlockedLevel) continue;
            const auto at = static_cast<std::size_t>(level);
            if (store().readInt(keys::kPlayerMoney) >= u.Prices[at] && wallet() >= u.Gems[at])
                return &u;
        }
        return nullptr;
    }

    struct Pending {
        InputEvent::Kind kind;
        Vec2 at;
    };

    Engine& engine_;
    const GameData& data_;
    bool shop_;
    std::uint64_t seed_;
    AutoPlayer menu_;
    std::optional<AutoPlayer> player_;
    std::size_t menuTold_ = 0, kitchenTold_ = 0;
    ObjectRef kitchenOf_, mapOf_;
    std::vector<Pending> pending_;
    std::optional<Vec2> release_;
    double nextAt_ = 0, lookedSince_ = 0;
    int visits_ = 0;
    bool upgradeTried_ = false, storeOpened_ = false, packAsked_ = false, boostPackTried_ = false;
    std::string purchase_ = "-";
    std::string upgrading_;  // the upgrade being bought
};

}  // namespace gv::testing
