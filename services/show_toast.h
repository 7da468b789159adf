#pragma once
// A short message shown to the player for a couple of seconds, as a phone's toast. It may be
// asked for from any thread: the text is handed over by value to the main thread, where the
// toast view draws it, so two calls close together show both, one after the other.
#include <atomic>
#include <string>

#include "platform/engine.h"
#include "platform/widgets.h"

namespace gv {

class ShowToast {
public:
    static void showToastMessage(std::string toastMsg);
    // Where requests go; set by the toast view while it runs (nullptr: requests are logged).
    static void setQueue(MainThreadQueue* queue);

private:
    static std::atomic<MainThreadQueue*> queue_;
};

// Draws the toasts: a dark strip with the text near the bottom of the screen, each shown for
// `seconds` of real time, in the order asked.
class ToastView final : public Script<ToastView> {
public:
    // Lays the strip out under `root` (a kept object with a Canvas) and attaches the view.
    static ToastView& build(Engine& engine, SceneObject& root, double seconds);

    double seconds = 2;
    ObjectRef strip;  // the strip's object, with a text child
    ComponentRef<Text> label;

    void show(std::string text);
    const std::string& showing() const { return current_; }

    void onCreate() override;
    void onFrame() override;
    void onDestroy() override;
    void writeTrace(nlohmann::json& state) const override;

private:
    std::vector<std::string> waiting_;
    std::string current_;
    std::int64_t until_ = 0;  // real microseconds
};

}  // namespace gv
