/*
 * Carries toast texts from the calling thread to the main thread and shows them one at a time.
 * showToastMessage posts to the queue that ToastView installs in onCreate and withdraws in
 * onDestroy. The posted work calls show, which displays the text at once or lines it up behind the
 * current one. onFrame ends a toast by the real clock and starts the next.
 */
#include "services/show_toast.h"

#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/widgets.h"

namespace gv {

std::atomic<MainThreadQueue*> ShowToast::queue_{nullptr};

void ShowToast::setQueue(MainThreadQueue* queue) {
    queue_.store(queue);
}

void ShowToast::showToastMessage(std::string toastMsg) {
    // Loaded once, so the null test and the post use the same pointer even if setQueue runs in
    // between.
    MainThreadQueue* q = queue_.load();
    if (!q) {
        log::write("toast (not shown): " + toastMsg);
        return;
    }
    // The view is looked up when the work runs, so a message is dropped if the view has gone by
    // then. `mutable` lets the text be moved out.
    q->post([text = std::move(toastMsg)]() mutable {
        if (ToastView* view = Engine::current().findScript<ToastView>())
            view->show(std::move(text));
    });
}

ToastView& ToastView::build(Engine& e, SceneObject& root, double seconds) {
    ToastView& view = root.add<ToastView>();
    view.seconds = seconds;
    // Low on the screen, above where a bottom banner sits, as a phone places its toasts.
    SceneObject& strip = e.create("ToastStrip", root.ref());
    strip.setLocalPosition({0, -3.2f, 0});
    Image& back = strip.add<Image>();
    back.size = {9, 0.9f};
    back.color = Color::rgb(0x2d3436, 0.9f);
    back.raycastTarget = false;  // a toast never takes a press
    SceneObject& text = e.create("ToastText", strip.ref());
    Text& t = text.add<Text>();
    t.size = {8.6f, 0.7f};
    t.fontSize = 0.42f;
    view.strip = strip.ref();
    view.label = ComponentRef<Text>(&t);
    return view;
}

void ToastView::onCreate() {
    ShowToast::setQueue(&engine().mainThread());
    if (SceneObject* s = strip.get()) s->setActive(false);
}

void ToastView::onDestroy() {
    ShowToast::setQueue(nullptr);
}

void ToastView::show(std::string text) {
    log::write("Running on UI thread");
    if (current_.empty()) {
        current_ = std::move(text);
        // With seconds = 2 and a clock at 5000000, the toast ends on the first frame at or after
        // 7000000.
        until_ = time().realMicros + static_cast<std::int64_t>(seconds * 1e6);
        if (Text* t = label.get()) t->text = current_;
        if (SceneObject* s = strip.get()) s->setActive(true);
    } else {
        waiting_.push_back(std::move(text));
    }
}

void ToastView::onFrame() {
    if (current_.empty() || time().realMicros < until_) return;
    // Cleared before show is called, which would otherwise see a toast in progress and put the
    // next text back at the end of the line.
    current_.clear();
    if (SceneObject* s = strip.get()) s->setActive(false);
    if (!waiting_.empty()) {
        std::string next = std::move(waiting_.front());
        waiting_.erase(waiting_.begin());
        show(std::move(next));
    }
}

void ToastView::writeTrace(nlohmann::json& state) const {
    state["toast"] = current_.empty() ? nlohmann::json() : nlohmann::json(current_);
}

}  // namespace gv
