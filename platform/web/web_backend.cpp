// The Backend for playing in a browser. The page (page/grillvane.js) owns the canvas, the
// listeners and the audio; this side hands it each frame's draw list in one flat array and
// takes the input that arrived since the last frame.
#if defined(__EMSCRIPTEN__)
#include "platform/web/web_backend.h"

#include <emscripten.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string_view>
#include <unordered_map>

#include "platform/headless/headless_backend.h"
#include "platform/web/web_audio.h"

namespace gv {
namespace {

// The one page call that tolerates a missing grillvanePage; the others use the object directly, so
// this must have returned 1 before they run.
EM_JS(int, gvPageReady, (), { return Module.grillvanePage ? 1 : 0; });
EM_JS(int, gvPageTestMode, (), { return Module.grillvanePage.testMode ? 1 : 0; });
EM_JS(int, gvPageWidth, (), { return Module.grillvanePage.width(); });
EM_JS(int, gvPageHeight, (), { return Module.grillvanePage.height(); });
EM_JS(void, gvPageDefinePicture, (int id, const char* path),
      { Module.grillvanePage.definePicture(id, UTF8ToString(path)); });
// Shifting turns byte addresses into indexes of 8-byte doubles and 4-byte floats: items at 4096
// start at index 512, and two items end before 548. The subarrays are views of the program's
// memory, not copies, so they describe this frame only during the call. The 18 has to change
// together with kItemFields.
EM_JS(void, gvPagePresent, (const double* items, int count, const float* clear), {
    Module.grillvanePage.present(HEAPF64.subarray(items >> 3, (items >> 3) + count * 18), count,
                                 HEAPF32.subarray(clear >> 2, (clear >> 2) + 4));
});
// A malloc'd JSON list of events, or null when none arrived.
EM_JS(char*, gvPageTakeEvents, (), { return Module.grillvanePage.takeEvents(); });
EM_JS(void, gvPageKeepAwake, (int awake), { Module.grillvanePage.keepAwake(!!awake); });
EM_JS(void, gvPageToggleFullscreen, (), { Module.grillvanePage.toggleFullscreen(); });
EM_JS(void, gvPageOpenUrl, (const char* address),
      { Module.grillvanePage.openUrl(UTF8ToString(address)); });
EM_JS(void, gvPageCopyText, (const char* text),
      { Module.grillvanePage.copyText(UTF8ToString(text)); });

// What each draw item takes in the array the page reads; the page's `present` has the same
// layout.
constexpr int kItemFields = 18;

// An unlisted name clears `known` and returns PointerMove merely as a filler, so callers have to
// test `known` before using the result.
InputEvent::Kind kindNamed(std::string_view name, bool& known) {
    using K = InputEvent::Kind;
    static constexpr std::array<std::pair<std::string_view, K>, 11> kinds{{
        {"PointerDown", K::PointerDown},
        {"PointerMove", K::PointerMove},
        {"PointerUp", K::PointerUp},
        {"TouchDown", K::TouchDown},
        {"TouchMove", K::TouchMove},
        {"TouchUp", K::TouchUp},
        {"KeyDown", K::KeyDown},
        {"KeyUp", K::KeyUp},
        {"Quit", K::Quit},
        {"FocusLost", K::FocusLost},
        {"FocusGained", K::FocusGained},
    }};
    for (const auto& [n, k] : kinds)
        if (n == name) {
            known = true;
            return k;
        }
    known = false;
    return K::PointerMove;
}

class WebBackend final : public Backend {
public:
    explicit WebBackend(const WebOptions& options)
        : testMode_(gvPageTestMode() != 0),
          start_(emscripten_get_now()),
          assetsDir_(options.assetsDir),
          audio_(options.assetsDir) {}

    bool headless() const override { return false; }
    bool virtualClock() const override { return testMode_; }

    // In test mode time is the sum of the steps added by waitNextFrame, so it stands still within
    // a frame however long the work takes. Otherwise it is the browser's millisecond clock since
    // construction, in seconds.
    double realSeconds() const override {
        if (testMode_) return micros_ * 1e-6;
        return (emscripten_get_now() - start_) / 1000.0;
    }

    void pollEvents(std::vector<InputEvent>& out) override {
        char* text = gvPageTakeEvents();
        if (!text) return;
        // With exceptions turned off, malformed text gives a discarded value, which the array
        // check below then rejects. The parsed events hold their own copies, so the page's buffer
        // can be freed straight away.
        nlohmann::json events = nlohmann::json::parse(text, nullptr, false);
        std::free(text);
        if (!events.is_array()) return;
        for (const nlohmann::json& e : events) {
            bool known = false;
            InputEvent ev;
            ev.kind = kindNamed(e.value("kind", std::string()), known);
            if (!known) continue;
            // Fields an event lacks fall back to 0, so a key event needs no position and a mouse
            // event no finger.
            ev.x = e.value("x", 0.f);
            ev.y = e.value("y", 0.f);
            ev.finger = e.value("finger", 0);
            if (e.contains("key")) {
                const std::string name = e.value("key", std::string());
                ev.key = name == "Other" ? Key::Other : keyFromName(name);
            }
            out.push_back(ev);
        }
    }

    int screenWidth() const override { return gvPageWidth(); }
    int screenHeight() const override { return gvPageHeight(); }

    void present(const DrawList& frame) override {
        // Clearing keeps the capacity, so a frame with no more items than an earlier one allocates
        // nothing.
        packed_.clear();
        packed_.reserve(frame.items.size() * kItemFields);
        for (const DrawItem& item : frame.items) {
            const bool text = item.kind == DrawItem::Kind::Text;
            const std::string* words = text ? item.text : nullptr;
            // The order of these 18 values is the layout the page reads. Text goes as an address
            // and a byte length rather than as a copy, so the strings in the draw list must stay
            // alive until gvPagePresent returns. Pictures carry their id and leave both text
            // fields 0; text items carry -1 as their picture. Calling pictureId here also means a
            // new picture is defined on the page before the frame that first shows it is
            // presented.
            packed_.insert(
                packed_.end(),
                {text ? 1.0 : 0.0, item.center.x, item.center.y, item.size.x, item.size.y,
                 item.rotation, item.color.r, item.color.g, item.color.b, item.color.a,
                 text ? -1.0 : static_cast<double>(pictureId(item.picture)),
                 static_cast<double>(item.fill), item.fillAmount, item.ellipse ? 1.0 : 0.0,
                 words ? static_cast<double>(reinterpret_cast<std::uintptr_t>(words->data())) : 0.0,
                 words ? static_cast<double>(words->size()) : 0.0, item.fontPixels,
                 static_cast<double>(item.align)});
        }
        const float clear[4] = {frame.clear.r, frame.clear.g, frame.clear.b, frame.clear.a};
        gvPagePresent(packed_.data(), static_cast<int>(frame.items.size()), clear);
    }

    void waitNextFrame(int targetFps) override {
        // The browser paces frames with its animation frames; only the virtual clock moves here.
        if (testMode_) micros_ += HeadlessBackend::frameMicros(targetFps);
    }

    bool saveScreenshot(const DrawList&, const std::string&, std::string& error) override {
        error = "in the browser the canvas itself is the picture; the page can capture it";
        return false;
    }

    AudioDevice& audio() override { return audio_; }
    void keepScreenAwake(bool awake) override { gvPageKeepAwake(awake); }
    // The key press that asked for it was a moment ago, so the browser still takes it as the
    // player's request.
    void toggleFullscreen() override { gvPageToggleFullscreen(); }
    void openUrl(const std::string& address) override { gvPageOpenUrl(address.c_str()); }
    void copyText(const std::string& text) override { gvPageCopyText(text.c_str()); }

private:
    // Gives each distinct path a small number and sends the path to the page only the first time.
    // The id is the map's size before insertion, so the first picture gets 0, the second 1, and a
    // repeat of the first gets 0 again with no page call. A null or empty name gives -1 and is
    // never defined.
    int pictureId(const std::string* picture) {
        if (!picture || picture->empty()) return -1;
        auto [it, added] = pictureIds_.try_emplace(*picture, static_cast<int>(pictureIds_.size()));
        if (added) gvPageDefinePicture(it->second, (assetsDir_ / *picture).c_str());
        return it->second;
    }

    bool testMode_;
    // In milliseconds, unlike micros_ and the seconds realSeconds returns.
    double start_;
    std::filesystem::path assetsDir_;
    // The virtual clock; whole microseconds add up without rounding drift.
    std::int64_t micros_ = 0;
    WebAudio audio_;
    std::vector<double> packed_;
    // Entries are never erased; removing one would let the size-based numbering hand out an id
    // already in use.
    std::unordered_map<std::string, int> pictureIds_;
};

}  // namespace

// The page check has to come before construction, because the WebBackend constructor already reads
// testMode from the page object. On failure the result is null and `error` holds the reason.
std::unique_ptr<Backend> createWebBackend(const WebOptions& options, std::string& error) {
    if (!gvPageReady()) {
        error = "the page has no canvas for the game";
        return nullptr;
    }
    return std::unique_ptr<Backend>(new WebBackend(options));
}

// Returns, in the given order, the pictures whose bytes contain no "<svg". A file that can't be
// opened reads as empty and so lands in the list too. This is only a search for the tag, not a
// parse, so a broken drawing that contains it still passes and is announced to the page.
std::vector<std::string> unreadablePictures(const std::filesystem::path& assetsDir,
                                            const std::vector<std::string>& pictures) {
    std::vector<std::string> bad;
    for (const std::string& picture : pictures) {
        std::ifstream in(assetsDir / picture, std::ios::binary);
        std::string bytes(std::istreambuf_iterator<char>(in), {});
        if (bytes.find("<svg") == std::string::npos) {
            bad.push_back(picture);
            continue;
        }
        // The page decodes it now (test mode, before the first frame) or when it can.
        EM_ASM({ Module.grillvanePage.usedPicture(UTF8ToString($0)); },
               (assetsDir / picture).c_str());
    }
    return bad;
}

}  // namespace gv
#endif
