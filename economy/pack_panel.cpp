#include "economy/pack_panel.h"

#include <algorithm>
#include <iterator>

#include <charconv>
#include <limits>

#include "base/save_keys.h"
#include "base/saved_values.h"
#include "economy/store_tabs.h"
#include "platform/log.h"
#include "platform/operation_table.h"
#include "services/purchases.h"

namespace gv {

namespace {

constexpr int kBoostPack = 3;

struct BoostWord {
    std::string_view word, key;
};
constexpr BoostWord kBoostWords[] = {
    {"Teflon", keys::kBurnBoost}, {"Organic", keys::kProfitBoost}, {"Wrap", keys::kCookBoost}};

// A whole number of at least 0 that fills `text` exactly.
std::optional<std::int32_t> amount(std::string_view text) {
    std::int32_t n = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, n);
    if (text.empty() || error != std::errc() || at != end || n < 0) return std::nullopt;
    return n;
}

}  // namespace

std::optional<Purse> PackPanel::parseItems(std::string_view items) {
    const std::size_t comma = items.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto coins = amount(items.substr(0, comma));
    const auto gems = amount(items.substr(comma + 1));
    if (!coins || !gems) return std::nullopt;
    return Purse{*coins, *gems};
}

void PackPanel::onEnable() {
    Coins();
}

void PackPanel::showTab(std::string_view tab) {
    tab_ = tab;
    showStoreTab(*this, tab);
}

void PackPanel::Coins() {
    showTab("coins");
}

void PackPanel::Gems() {
    showTab("gems");
}

void PackPanel::Boost() {
    showTab("boosts");
    showBoostRows(BoostPanel, store(), false);  // the career alone opens a boost here
}

bool PackPanel::saveCoinsGems(KeyValueStore& store, std::string_view items) {
    const auto purse = parseItems(items);
    if (!purse) {
        log::write("store: pack \"" + std::string(items) +
                   "\" is not two whole numbers \"coins,gems\"; nothing granted");
        return false;
    }
    wallet::credit(store, *purse);
    return true;
}

bool PackPanel::saveBoost(KeyValueStore& store, std::string_view item) {
    for (const BoostWord& b : kBoostWords)
        if (b.word == item) {
            store.writeInt(b.key, wallet::saturatingAdd(readSavedInt(store, b.key), kBoostPack));
            return true;
        }
    return false;
}

std::string PackPanel::grantWords(std::string_view item) {
    if (const auto purse = parseItems(item)) {
        std::string out;
        if (purse->coins > 0) out = "+" + std::to_string(purse->coins) + " coins";
        if (purse->gems > 0)
            out += (out.empty() ? "+" : ", +") + std::to_string(purse->gems) + " gems";
        return out;
    }
    for (const BoostWord& b : kBoostWords)
        if (b.word == item)
            return "+" + std::to_string(kBoostPack) + " " + std::string(boostName(b.key));
    return {};
}

void PackPanel::granted(std::string_view item) {
    if (const std::string words = grantWords(item); !words.empty()) announcePurchase(words);
    if (tab_ == "boosts") Boost();  // the rows' counts follow at once
    if (closing_) stopRoutine(closing_);
    closing_ = startRoutine(closeAfterShowing(objectRef()));
}

void PackPanel::CoinGemPurchase(std::string_view items) {
    if (saveCoinsGems(store(), items))
        granted(items);
    else
        object().setActive(false);
}

void PackPanel::BoostPurchase(std::string_view item) {
    if (saveBoost(store(), item))
        granted(item);
    else
        object().setActive(false);
}

void PackPanel::HidePanel() {
    // The reminder points to a pack that is sold once: a player who has it is not reminded.
    if (store().readInt(keys::kStarterPackBought) != 1) ShowStarterPack();
    object().setActive(false);
}

void PackPanel::ShowStarterPack() {
    setActive(StarterPack, true);
}

void PackPanel::HideStarterPack() {
    setActive(StarterPack, false);
}

// A pack whose goods cannot be granted is never offered to the billing: the player would pay
// for nothing.
void PackPanel::buyCoinsGems(std::string items) {
    if (!parseItems(items)) {
        log::write("store: pack \"" + items +
                   "\" is not two whole numbers \"coins,gems\"; nothing bought");
        object().setActive(false);
        return;
    }
    const std::string product = "pack_" + items;
    buy(product, &PackPanel::saveCoinsGems, std::move(items));
}

void PackPanel::buyBoost(std::string item) {
    if (std::none_of(std::begin(kBoostWords), std::end(kBoostWords),
                     [&](const BoostWord& b) { return b.word == item; })) {
        log::write("store: \"" + item + "\" is not a boost pack; nothing bought");
        object().setActive(false);
        return;
    }
    const std::string product = "boost_" + item;
    buy(product, &PackPanel::saveBoost, std::move(item));
}

void PackPanel::buy(const std::string& product, Save save, std::string argument) {
    // One payment at a time: a second press while the billing answers would charge twice.
    if (pending_) {
        announceWaitingForPayment();
        return;
    }
    pending_ = true;
    const ObjectRef alive = objectRef();
    purchases().purchase(product, [self = objectRef(), save, product,
                                   argument = std::move(argument)](PurchaseOutcome outcome) {
        SceneObject* panel = self.get();
        if (PackPanel* manager = panel ? panel->get<PackPanel>() : nullptr)
            manager->pending_ = false;
        if (outcome != PurchaseOutcome::Approved) {
            reportRefusedPurchase(product, outcome);
            return;
        }
        if (!Engine::hasCurrent()) return;
        log::write("purchase: " + product + " approved");
        // Paid is paid: the goods are saved even when the panel went with its scene meanwhile.
        save(Engine::current().store(), argument);
        if (PackPanel* manager = panel ? panel->get<PackPanel>() : nullptr)
            manager->granted(argument);
        else if (const std::string words = grantWords(argument); !words.empty())
            announcePurchase(words);
    });
    // A billing that answers later leaves the press a word of its own meanwhile. An answer inside
    // the call may have reloaded the scene and taken this panel with it.
    if (alive && pending_) announceWaitingForPayment();
}

bool PackPanel::invokeOperation(std::string_view name) {
    static constexpr Operation<PackPanel> kOperations[] = {
        {"Coins", &PackPanel::Coins},
        {"Gems", &PackPanel::Gems},
        {"Boost", &PackPanel::Boost},
        {"HidePanel", &PackPanel::HidePanel},
        {"ShowStarterPack", &PackPanel::ShowStarterPack},
        {"HideStarterPack", &PackPanel::HideStarterPack}};
    return callOperation(kOperations, *this, name);
}

}  // namespace gv
