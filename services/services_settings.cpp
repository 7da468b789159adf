#include "services/services_settings.h"

#include <cmath>
#include <set>

#include "base/json_fields.h"
#include "platform/regular_file.h"
#include "platform/web_address.h"

namespace gv {

namespace {

using data::fail;
using data::Fields;
using data::json;

// Settings may leave out what they do not change; what they give is checked.
class Reader {
public:
    // f_ is declared first and so reads entry before entry_ moves it away; swapping the members
    // would hand f_ a moved-from string. file_ is only a view, so the caller's file name must
    // outlive the Reader.
    Reader(const json& value, std::string_view file, std::string entry)
        : f_(value, file, entry), file_(file), entry_(std::move(entry)) {}

    // An absent key leaves `out` alone, so it must already hold the default. A text that is
    // present but empty does overwrite it, which is why callers that need a value test for empty
    // afterwards.
    void text(std::string_view key, std::string& out) {
        if (f_.has(key)) out = f_.text(key);
    }
    void boolean(std::string_view key, bool& out) {
        if (f_.has(key)) out = f_.boolean(key);
    }
    // A number of seconds (or a rate) from `low` up to `high`.
    void number(std::string_view key, double& out, double low, double high) {
        if (f_.has(key)) out = f_.number(key, {low, high});
    }
    void integer(std::string_view key, int& out, int low, int high) {
        if (f_.has(key)) out = f_.integer(key, {double(low), double(high)});
    }
    // One of `names`; returns its index, or -1 when the field is absent.
    int choice(std::string_view key, std::initializer_list<const char*> names) {
        // With the names "completed", "skipped" and "rewardedAfterClose", the text "skipped" fails
        // the first comparison and returns 1 at the second. Callers switch on that index, so the
        // order of the names and the case labels must change together.
        if (!f_.has(key)) return -1;
        const std::string v = f_.text(key);
        int i = 0;
        std::string all;
        for (const char* n : names) {
            if (v == n) return i;
            // Collects the names passed over so far; the list is complete only when none matched,
            // which is the one case that prints it.
            all += (i ? ", \"" : "\"") + std::string(n) + "\"";
            ++i;
        }
        fail(file_, entry_, key, "expected one of " + all + ", found \"" + v + "\"");
    }
    // The pointer leads into the parsed document, which must outlive it; nullptr means the field
    // is absent, and the caller decides whether that is an error.
    const json* object(std::string_view key) { return f_.has(key) ? &f_.object(key) : nullptr; }
    const json* list(std::string_view key) { return f_.has(key) ? &f_.list(key) : nullptr; }
    void done() const { f_.done(); }

private:
    Fields f_;
    std::string_view file_;
    std::string entry_;
};

constexpr double kLongest = 3600;  // no service waits an hour
constexpr data::Range kRemoteRange = {-1e9, 1e9};

// Shared by the placements and the testAds group, so both accept the same three fields. It leaves
// done to the caller, since a rewarded video has further fields to read.
void readBehaviour(Reader& r, UnitBehaviour& b) {
    r.number("fillRate", b.fillRate, 0, 1);
    r.number("latency", b.latency, 0, kLongest);
    r.text("failure", b.failure);
}

// Reads one required placement. `ads` is written only for the rewarded video, whose playback
// settings live beside the placements and not in AdPlacementSettings. On another placement those
// fields are not asked for, so done refuses them.
void readPlacement(const json& placements, std::string_view file, const char* name,
                   AdPlacementSettings& out, AdsSettings& ads) {
    // Tested first because the lookup in a const document on the next line needs the key to exist.
    if (!placements.contains(name)) fail(file, "ads: placements", name, "missing");
    Reader r(placements[name], file, std::string("ads: placements: ") + name);
    r.text("unit", out.unit);
    if (out.unit.empty()) fail(file, std::string("ads: placements: ") + name, "unit", "missing");
    readBehaviour(r, out.behaviour);
    if (std::string_view(name) == "rewardedVideo") {
        // "skipped" gives 1 and so VideoOutcome::Skipped; an absent field gives -1, lands in the
        // default case and keeps Completed.
        switch (r.choice("outcome", {"completed", "skipped", "rewardedAfterClose"})) {
            case 0:
                ads.outcome = VideoOutcome::Completed;
                break;
            case 1:
                ads.outcome = VideoOutcome::Skipped;
                break;
            case 2:
                ads.outcome = VideoOutcome::RewardedAfterClose;
                break;
            default:
                break;
        }
        r.number("length", ads.videoSeconds, 0.1, kLongest);
        r.number("skipAfter", ads.skipAfterSeconds, 0, kLongest);
        r.number("rewardAmount", ads.rewardAmount, 0, 1e9);
        r.text("rewardType", ads.rewardType);
    }
    r.done();
}

void readAds(const json& value, std::string_view file, AdsSettings& ads) {
    Reader r(value, file, "ads");
    r.text("AdsAppID", ads.AdsAppID);
    switch (r.choice("BannerAdPosition", {"top", "bottom"})) {
        case 0:
            ads.BannerAdPosition = BannerAnchor::Top;
            break;
        case 1:
            ads.BannerAdPosition = BannerAnchor::Bottom;
            break;
        default:
            break;
    }
    r.boolean("IsShowTestAds", ads.IsShowTestAds);
    r.boolean("ShowDebugLogs", ads.ShowDebugLogs);
    r.text("removeAds_InAPPKey", ads.removeAds_InAPPKey);
    // The struct starts with a non-empty key, so this triggers only when the file itself gives an
    // empty one.
    if (ads.removeAds_InAPPKey.empty())
        fail(file, "ads", "removeAds_InAPPKey", "must not be empty");
    r.text("delayed_Interstitial_key", ads.delayed_Interstitial_key);
    r.boolean("networkReachable", ads.networkReachable);
    r.number("interstitialSeconds", ads.interstitialSeconds, 0, kLongest);
    r.number("rewardGraceSeconds", ads.rewardGraceSeconds, 0, 60);
    // Required, because the ad units have no default identifiers to fall back on.
    const json* placements = r.object("placements");
    if (!placements) fail(file, "ads", "placements", "missing");
    {
        Reader p(*placements, file, "ads: placements");
        // Each placement is read below; this only refuses names that are not placements.
        for (const char* n : {"banner", "rectBanner", "interstitialMediation",
                              "interstitialLoading", "interstitialDelayed", "rewardedVideo"})
            p.object(n);
        // A placement that is missing passes here and is reported by readPlacement instead.
        p.done();
    }
    readPlacement(*placements, file, "banner", ads.banner, ads);
    readPlacement(*placements, file, "rectBanner", ads.rectBanner, ads);
    readPlacement(*placements, file, "interstitialMediation", ads.interstitialMediation, ads);
    readPlacement(*placements, file, "interstitialLoading", ads.interstitialLoading, ads);
    readPlacement(*placements, file, "interstitialDelayed", ads.interstitialDelayed, ads);
    readPlacement(*placements, file, "rewardedVideo", ads.rewardedVideo, ads);
    // Optional: without this group the sample identifiers stay empty and sampleBehaviour keeps its
    // defaults.
    if (const json* samples = r.object("testAds")) {
        Reader s(*samples, file, "ads: testAds");
        s.text("app", ads.sampleAppID);
        s.text("banner", ads.sampleBannerID);
        s.text("interstitial", ads.sampleInterstitialID);
        s.text("rewardedVideo", ads.sampleRewardedVideoID);
        readBehaviour(s, ads.sampleBehaviour);
        s.done();
    }
    r.done();
}

// Reads an optional array, taking Name here and the typed default through `read`, so the three
// value types share one set of checks and messages. Entries use Fields directly, without the test
// for absent keys that makes a Reader's fields optional.
template <class Entry, class Read>
void readRemoteList(Reader& r, const char* key, std::string_view file, std::vector<Entry>& out,
                    Read read) {
    const json* list = r.list(key);
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        // Messages count entries from 1: i = 2 under floats gives "analytics: floats: entry 3".
        const std::string entry =
            std::string("analytics: ") + key + ": entry " + std::to_string(i + 1);
        Fields f((*list)[i], file, entry);
        Entry e;
        e.Name = f.text("Name");
        if (e.Name.empty()) fail(file, entry, "Name", "must not be empty");
        read(f, e);
        f.done();
        out.push_back(std::move(e));
    }
}

void readAnalytics(const json& value, std::string_view file, const std::filesystem::path& dir,
                   AnalyticsSettings& a) {
    Reader r(value, file, "analytics");
    r.integer("dependencyStatus", a.dependencyStatus, 0, 7);
    r.number("checkLatency", a.checkSeconds, 0, kLongest);
    r.text("signUpMethod", a.signUpMethod);
    r.text("eventsFile", a.eventsFile);
    if (a.eventsFile.empty() || a.eventsFile.find('/') != std::string::npos)
        fail(file, "analytics", "eventsFile", "expected a file name in the save folder");
    readRemoteList(r, "floats", file, a.floats, [](Fields& f, RemoteFloat& e) {
        e.defaultValue = f.number("defaultValue", kRemoteRange);
    });
    readRemoteList(r, "strings", file, a.strings,
                   [](Fields& f, RemoteString& e) { e.defaultValue = f.text("defaultValue"); });
    readRemoteList(r, "booleans", file, a.booleans,
                   [](Fields& f, RemoteBool& e) { e.defaultValue = f.boolean("defaultValue"); });
    // The remote service keeps one value per key, whatever its type.
    std::set<std::string> names;
    auto unique = [&](const char* list, const std::string& name) {
        if (!names.insert(name).second)
            fail(
                file, std::string("analytics: ") + list, "Name",
                "\"" + name + "\" is used twice (keys are shared by floats, strings and booleans)");
    };
    for (const auto& e : a.floats)
        unique("floats", e.Name);
    for (const auto& e : a.strings)
        unique("strings", e.Name);
    for (const auto& e : a.booleans)
        unique("booleans", e.Name);
    std::string values;
    r.text("valuesFile", values);
    if (!values.empty()) {
        a.valuesFile = dir / values;
        // Read on the service's thread later: a folder, a FIFO or a huge file is refused now.
        if (std::string why = regularFileProblem(a.valuesFile, kMostRemoteValuesBytes);
            !why.empty())
            fail(file, "analytics", "valuesFile", why + ": " + a.valuesFile.string());
    }
    switch (r.choice("fetchOutcome", {"success", "failure", "cancelled", "throttled", "pending"})) {
        case 0:
            a.fetchOutcome = FetchOutcome::Success;
            break;
        case 1:
            a.fetchOutcome = FetchOutcome::Failure;
            break;
        case 2:
            a.fetchOutcome = FetchOutcome::Cancelled;
            break;
        case 3:
            a.fetchOutcome = FetchOutcome::Throttled;
            break;
        case 4:
            a.fetchOutcome = FetchOutcome::Pending;
            break;
        default:
            break;
    }
    r.number("fetchLatency", a.fetchSeconds, 0, kLongest);
    r.done();
}

// Each field is optional, so an empty push object is accepted and leaves the defaults in place.
void readPush(const json& value, std::string_view file, PushSettings& p) {
    Reader r(value, file, "push");
    r.text("PushAppID", p.PushAppID);
    r.number("registerLatency", p.registerSeconds, 0, kLongest);
    r.number("openAfter", p.openAfterSeconds, 0, kLongest);
    r.done();
}

void readPurchases(const json& value, std::string_view file, PurchaseSettings& p) {
    Reader r(value, file, "purchases");
    // The file's words differ from the enumerators: "approve" gives index 0 and so Approved.
    // Without the field, the outcome keeps the initial value it has in PurchaseSettings.
    switch (r.choice("outcome", {"approve", "decline", "cancel"})) {
        case 0:
            p.outcome = PurchaseOutcome::Approved;
            break;
        case 1:
            p.outcome = PurchaseOutcome::Declined;
            break;
        case 2:
            p.outcome = PurchaseOutcome::Cancelled;
            break;
        default:
            break;
    }
    r.number("latency", p.latency, 0, kLongest);
    r.done();
}

void readLinks(const json& value, std::string_view file, LinkSettings& l) {
    Reader r(value, file, "links");
    // The required addresses start out empty, so a missing one goes through webAddressProblem like
    // any other; only an optional one may stay empty. An empty answer from that function means the
    // address is accepted. The quoted value is cut to 80 bytes to keep the message short.
    const auto address = [&](std::string_view key, std::string& out, bool optional) {
        r.text(key, out);
        if (optional && out.empty()) return;
        if (std::string why = webAddressProblem(out); !why.empty())
            fail(file, "links", key, why + ": \"" + out.substr(0, 80) + "\"");
    };
    address("storePage", l.storePage, false);
    address("developerPage", l.developerPage, false);
    address("privacyPolicy", l.privacyPolicy, false);
    address("shareAddress", l.shareAddress, true);
    r.text("shareTitle", l.shareTitle);
    // The title goes on the clipboard beside the address: one plain line.
    for (char c : l.shareTitle)
        if (static_cast<unsigned char>(c) < 0x20)
            fail(file, "links", "shareTitle", "has a control character");
    r.done();
}

}  // namespace

std::filesystem::path defaultServicesFile() {
    return defaultDataDir() / "services.json";
}

// Gives back either settings with an empty error or no settings with the message. Only DataError
// becomes a result; any other exception passes through to the caller.
ServicesSettingsResult loadServicesSettings(const std::filesystem::path& path) {
    // The Readers below keep views of this string, so it must outlive them. Messages carry the
    // file's name without its folder.
    const std::string file = path.filename().string();
    try {
        const json root = data::readFile(path, file);
        ServicesSettings s;
        Reader top(root, file, "");
        const json* ads = top.object("ads");
        // ads and links must be present; the other sections may be left out and then keep the
        // struct's defaults.
        if (!ads) fail(file, "", "ads", "missing");
        readAds(*ads, file, s.ads);
        if (const json* a = top.object("analytics"))
            readAnalytics(*a, file, path.parent_path(), s.analytics);
        if (const json* p = top.object("push")) readPush(*p, file, s.push);
        if (const json* p = top.object("purchases")) readPurchases(*p, file, s.purchases);
        const json* links = top.object("links");
        if (!links) fail(file, "", "links", "missing");
        readLinks(*links, file, s.links);
        top.number("toastSeconds", s.toastSeconds, 0.1, 60);
        top.done();
        return {std::move(s), {}};
    } catch (const data::DataError& e) {
        return {std::nullopt, e.message};
    }
}

}  // namespace gv
