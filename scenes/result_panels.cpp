#include "scenes/result_panels.h"

#include <string>

#include "base/operations.h"
#include "base/tags.h"
#include "career/gift_box.h"
#include "career/goal_panel.h"
#include "career/level_complete.h"
#include "career/pause_reward_pop_up.h"
#include "career/result_panel.h"
#include "effects/balance_count.h"
#include "effects/heart_beat_animation_effect.h"
#include "platform/widgets.h"
#include "scenes/build_kit.h"
#include "scenes/pictures.h"
#include "services/video_grants.h"

namespace gv {

namespace {

const Color kInk = Color::rgb(0x3b2a20);

// The goal sign, in world units: its size, the height of its middle and its depth (in front of
// the stations, behind the hint's hand and the pause panel).
constexpr Vec2 kGoalSign{13, 1.5f};
constexpr float kGoalSignY = 1.7f, kGoalSignZ = -6;

// The object must carry a Text component, as those made by build::text do here.
ComponentRef<Text> textRef(SceneObject& o) {
    return ComponentRef<Text>(o.get<Text>());
}

// One line of the results: an icon, a label and the number, which the panel counts up.
ComponentRef<Text> statLine(Engine& e, ObjectRef parent, const std::string& name, Vec3 at,
                            std::string_view icon, const std::string& label,
                            Color tint = Color::white()) {
    // The parts hang on a row object, so their offsets are relative to it and the whole line moves
    // with its position.
    SceneObject& row = build::object(e, name, parent, at);
    SceneObject& i = build::image(e, name + "Icon", row.ref(), {-3.3f, 0, 0}, {0.5f, 0.5f}, tint);
    build::setPicture(i, icon, true);
    SceneObject& l = build::text(e, name + "Label", row.ref(), {-0.65f, 0, 0}, {4.6f, 0.55f}, label,
                                 0.42f, kInk);
    l.get<Text>()->align = TextAlign::Left;
    SceneObject& n =
        build::text(e, name + "Value", row.ref(), {2.4f, 0, 0}, {2.2f, 0.55f}, "0", 0.48f, kInk);
    // Right alignment keeps the last digit in place while the number grows.
    n.get<Text>()->align = TextAlign::Right;
    return textRef(n);
}

void stats(Engine& e, ObjectRef panel, ResultPanel& w, float top) {
    constexpr float kLine = 0.62f;
    w.Earned = statLine(e, panel, "Earned", {0, top, 0}, pictures::kCoins, "Earned this level");
    w.Total = statLine(e, panel, "Total", {0, top - kLine, 0}, pictures::kCoin, "Your coins");
    w.HappyCustomer =
        statLine(e, panel, "Served", {0, top - 2 * kLine, 0}, pictures::kHeart, "Happy customers");
    w.SadCustomer = statLine(e, panel, "Unhappy", {0, top - 3 * kLine, 0}, pictures::kHeart,
                             "Unhappy customers", Color::rgb(0x9a8f85));
}

// Three stars: the empty ones always show, the earned ones light over them.
std::vector<ObjectRef> starRow(Engine& e, ObjectRef panel) {
    // Under the panel's title, the middle star's top clear of it.
    SceneObject& box = build::object(e, "StarBox", panel, {0, 1.3f, 0});
    box.add<Animator>().setEnabled(false);
    SceneObject& row = build::object(e, "StarRow", box.ref(), {});
    std::vector<ObjectRef> stars;
    for (int i = 0; i < 3; ++i) {
        const float x = (i - 1) * 1.6f;
        const float y = i == 1 ? 0.25f : 0;  // the middle star stands a little higher
        build::setPicture(build::image(e, "StarSlot" + std::to_string(i), row.ref(), {x, y, 0},
                                       {1.3f, 1.3f}, Color::white()),
                          pictures::kStarEmpty);
        SceneObject& star = build::image(e, "Star" + std::to_string(i), row.ref(), {x, y, -0.01f},
                                         {1.3f, 1.3f}, Color::white());
        build::setPicture(star, pictures::kStar);
        star.setActive(false);
        stars.push_back(star.ref());
    }
    return stars;
}

// A reward display of the gift box: child 0 the amount, child 1 the icon, child 2 a sparkle that
// pulses once the reward has settled.
SceneObject& rewardDisplay(Engine& e, ObjectRef parent, const std::string& name,
                           std::string_view icon) {
    SceneObject& d = build::object(e, name, parent, {0, 0.2f, 0});
    d.add<Animator>().setEnabled(false);
    // The amount has to be made first: giftBox takes child 0 of each display as the text to fill.
    build::text(e, name + "Amount", d.ref(), {0, -1.1f, 0}, {4, 0.7f}, "", 0.6f, kInk);
    build::setPicture(
        build::image(e, name + "Icon", d.ref(), {0, 0.2f, -0.01f}, {1.4f, 1.4f}, Color::white()),
        icon);
    // A sparkle at the icon's corner, drawn over it, that beats once the reward has settled.
    SceneObject& sparkle = build::image(e, name + "Sparkle", d.ref(), {0.75f, 0.85f, -0.02f},
                                        {0.6f, 0.6f}, Color::white());
    build::setPicture(sparkle, pictures::kStar);
    sparkle.add<Animator>();
    sparkle.add<HeartBeatAnimationEffect>().setEnabled(false);
    d.setActive(false);
    return d;
}

SceneObject& giftBox(Engine& e, ObjectRef panel) {
    SceneObject& gift = build::boardPanel(e, "GiftBox", panel, "A gift for 3 stars!", {7.5f, 5.6f});
    gift.setLocalPosition({0, 0, -0.2f});
    auto& reward = gift.add<GiftBox>();
    SceneObject& box =
        build::image(e, "GiftBoxClosed", gift.ref(), {0, 0, -0.02f}, {2.2f, 2.2f}, Color::white());
    build::setPicture(box, pictures::kGift);
    box.add<Button>().onClick = [&reward] { reward.onBoxClick(); };
    build::text(e, "GiftHint", box.ref(), {0, -1.6f, 0}, {6, 0.5f}, "Tap the box to open it", 0.42f,
                kInk);
    SceneObject& coins = rewardDisplay(e, gift.ref(), "CoinReward", pictures::kCoin);
    SceneObject& gems = rewardDisplay(e, gift.ref(), "GemReward", pictures::kMapGem);
    SceneObject& claim = build::button(e, "GiftClaim", gift.ref(), {0, -2.0f, -0.03f}, {3, 0.8f},
                                       Color::rgb(0x00b894), "Claim", {}, "");
    const ObjectRef claimRef = claim.ref();
    claim.get<Button>()->onClick = [&reward, claimRef] { reward.Claim(claimRef); };
    claim.setActive(false);
    claim.add<AudioSource>().clip = "sounds/checkout.ogg";
    reward.CoinText = textRef(*coins.child(0));
    reward.GemsText = textRef(*gems.child(0));
    reward.CoinReward = coins.ref();
    reward.GemReward = gems.ref();
    reward.Box = box.ref();
    reward.ClaimButton = claimRef;
    reward.Buttons = claimRef;
    return gift;
}

// After a win, the way on to the next level beside the table's map and again buttons: through
// the map, which chooses the level as a tap on its button does.
void nextLevelButton(Engine& e, ObjectRef buttons, ObjectRef dialogs) {
    build::button(e, std::string(ops::kEndNext), buttons, {3.3f, 0, 0}, {3.0f, 0.9f},
                  Color::rgb(0xe17055), "Next level", dialogs, ops::kNextLevel);
}

// One goal of the goal panel: child 0 the amount, then its icon and what it asks for.
ObjectRef goal(Engine& e, ObjectRef parent, const std::string& name, Vec3 at, std::string_view icon,
               const std::string& caption, Color tint = Color::white()) {
    SceneObject& g = build::object(e, name, parent, at);
    build::text(e, name + "Amount", g.ref(), {0.35f, 0, 0}, {2.2f, 0.6f}, "", 0.5f, kInk);
    build::setPicture(build::image(e, name + "Icon", g.ref(), {-0.9f, 0, 0}, {0.6f, 0.6f}, tint),
                      icon, true);
    build::text(e, name + "Caption", g.ref(), {0, -0.55f, 0}, {3, 0.45f}, caption, 0.34f, kInk);
    // A goal starts hidden, since a level need not ask for all of them; TargetPanel holds the
    // references to them.
    g.setActive(false);
    return g.ref();
}

}  // namespace

void targetPanel(Engine& e, const GameData& d) {
    // A sign across the kitchen between the counter and the order bubbles, in the world just
    // behind the pause panel: it hides no station, plate or order while the kitchen runs under
    // it, and a pause covers it.
    SceneObject& p = build::object(e, "TargetPanel", {}, {0, kGoalSignY, kGoalSignZ});
    build::setPicture(build::image(e, "TargetPanelBoard", p.ref(), {}, kGoalSign, Color::white()),
                      pictures::kGoalSign);
    auto& t = p.add<GoalPanel>();
    t.LevelTxt = textRef(
        build::text(e, "TargetLevel", p.ref(), {-4.45f, 0, -0.01f}, {3.4f, 0.8f}, "", 0.62f, kInk));
    // The goals stand side by side right of the level, centred in what is left of the sign.
    SceneObject& goals = build::object(e, "TargetGoals", p.ref(), {1.6f, 0.52f, -0.01f});
    const ObjectRef g = goals.ref();
    t.MainTask = {goal(e, g, "GoalMoney", {}, pictures::kCoin, "to earn"),
                  goal(e, g, "GoalHearts", {}, pictures::kHeart, "hearts"),
                  goal(e, g, "GoalPlates", {}, pictures::kPlate, "plates")};
    t.Objectives = {
        goal(e, g, "GoalCustomers", {},
             d.customers.empty() ? std::string(pictures::kTick) : d.customers[0].headPicture,
             "customers"),
        goal(e, g, "GoalTime", {}, pictures::kClock, "time")};
    p.setActive(true);
}

SceneObject& rewardHolder(Engine& e, ObjectRef canvas) {
    SceneObject& root = build::object(e, std::string(tags::kRewardAnimName), canvas, {});
    videoGrants(e).freeReward = [ref = root.ref()] {
        SceneObject* r = ref.get();
        if (!r || r->children().empty()) return false;
        r->children().front()->setActive(true);
        return true;
    };
    return root;
}

void kitchenRewardPopUp(Engine& e, ObjectRef canvas) {
    SceneObject& root = rewardHolder(e, canvas);
    SceneObject& popUp =
        build::boardPanel(e, "PauseReward", root.ref(), "A free reward!", {6.5f, 5.0f});
    auto amount = [&](const char* name, std::string_view icon) {
        SceneObject& r = build::object(e, name, popUp.ref(), {0, -0.3f, 0});
        build::text(e, std::string(name) + "Amount", r.ref(), {0, -1.0f, 0}, {4, 0.7f}, "", 0.6f,
                    kInk);
        build::setPicture(build::image(e, std::string(name) + "Icon", r.ref(), {0, 0.25f, 0},
                                       {1.3f, 1.3f}, Color::white()),
                          icon);
        r.setActive(false);
        return r.ref();
    };
    auto& reward = popUp.add<PauseRewardPopUp>();
    reward.Coin = amount("PauseRewardCoin", pictures::kCoin);
    reward.Gem = amount("PauseRewardGem", pictures::kMapGem);
    SceneObject& balance = build::text(e, "PauseRewardBalance", popUp.ref(), {0, -1.85f, 0},
                                       {5.8f, 0.45f}, "", 0.32f, kInk);
    balance.add<BalanceCount>();
    reward.Balance = balance.ref();
}

ResultPanels resultPanels(Engine& e, const GameData& d, ObjectRef canvas, ObjectRef dialogs,
                          const std::vector<ObjectRef>& bgsounds) {
    ResultPanels out;

    // The boards, titles and the map and again buttons come from the panel table; the counts,
    // stars and gift are wired here.
    SceneObject& win = build::object(e, "Win", canvas, {});
    SceneObject& banner = build::boardPanel(e, "LevelCompleteBanner", win.ref(), "", {9, 2.6f});
    build::text(e, "LevelCompleteText", banner.ref(), {0, 0, -0.01f}, {8.5f, 1.2f},
                "Level complete!", 0.9f, kInk);
    banner.setActive(true);
    const build::Panel winTable = build::panel(e, *d.panel("Win"), win.ref(), dialogs);
    SceneObject& winPanel = *winTable["WinPanel"];
    auto& w = winPanel.add<ResultPanel>();
    w.IsWin = true;
    w.Stars = starRow(e, winPanel.ref());
    stats(e, winPanel.ref(), w, 0.35f);
    w.Buttons = winTable["EndButtons"];
    nextLevelButton(e, w.Buttons, dialogs);
    SceneObject& gift = giftBox(e, winPanel.ref());
    w.Gift = gift.ref();
    auto& lc = banner.add<LevelComplete>();
    lc.Win = winPanel.ref();
    lc.bgsounds = bgsounds;
    win.setActive(false);
    out.win = win.ref();

    const build::Panel lostTable = build::panel(e, *d.panel("Lost"), canvas, dialogs);
    SceneObject& lost = *lostTable["Lost"];
    auto& l = lost.add<ResultPanel>();
    l.IsWin = false;
    stats(e, lost.ref(), l, 0.6f);
    l.Buttons = lostTable["EndButtons"];
    out.lost = lost.ref();
    return out;
}

}  // namespace gv
