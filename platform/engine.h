#pragma once
// The engine the scripts run in: the object table and scene graph, scenes, the frame loop,
// time, input, camera, tweens, picking, random numbers, the store and sound.
#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio_device.h"
#include "platform/camera.h"
#include "platform/draw_list.h"
#include "platform/input.h"
#include "platform/key_value_store.h"
#include "platform/main_thread_queue.h"
#include "platform/random.h"
#include "platform/scene_object.h"
#include "platform/scene_script.h"
#include "platform/time.h"
#include "platform/touch_picker.h"
#include "platform/tweener.h"

namespace gv {

class Button;
class Image;

class Engine {
public:
    // The store and audio device outlive the engine. Only one engine runs at a time; it is
    // `current()` from construction to destruction.
    Engine(KeyValueStore& store, AudioDevice& audio);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    static Engine& current();
    static bool hasCurrent();

    // ---- objects ----
    // A new active object (a root when `parent` is empty). Inside a BuildScope its scripts'
    // hooks wait until the scope ends, so a builder can set every field first.
    SceneObject& create(std::string name, ObjectRef parent = {});
    // An object outside the scene that is only ever copied: no hooks, not found, not drawn.
    SceneObject& createTemplate(std::string name, ObjectRef parent = {});
    // Copies `original` and its subtree with every component's values; handles that pointed
    // inside the original subtree point into the copy. The copy keeps its local transform
    // unless a world position or rotation is given.
    SceneObject& instantiate(const SceneObject& original, ObjectRef parent = {},
                             std::optional<Vec3> position = {}, std::optional<Quat> rotation = {});
    // Marks the object (and its subtree) for destruction at the end of the frame, or after
    // `delaySeconds` of game time.
    void destroy(ObjectRef object, double delaySeconds = 0);
    // Moves a root object to the set that scene loads do not clear.
    void keepAcrossScenes(SceneObject& object);
    SceneObject* resolve(ObjectId id) const;
    std::size_t objectCount() const { return liveObjects_; }

    // Defers hooks of everything created while it lives; nests.
    class BuildScope {
    public:
        explicit BuildScope(Engine& engine);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Engine& engine_;
    };

    // ---- finding, in scene order (depth first, scene roots then the kept ones) ----
    ObjectRef find(std::string_view name) const;  // first active object with the name
    ObjectRef findWithTag(std::string_view tag) const;
    std::vector<ObjectRef> findAllWithTag(std::string_view tag) const;
    void findAllWithTag(std::string_view tag, std::vector<ObjectRef>& out) const;  // reuses `out`
    // Changes whenever what the finds by tag and script could return may have changed (an
    // object made, destroyed, switched on or off, retagged): a script that keeps what it found
    // looks again only then.
    std::uint64_t findsVersion() const {
        ensureLists();
        return listsVersion_;
    }
    // Every object of the scenes, inactive ones too, in scene order; rebuilt only when the
    // hierarchy changed.
    const std::vector<ObjectRef>& sceneOrder() const;
    // Active objects with a box collider, in scene order (what world presses are tested against).
    const std::vector<SceneObject*>& colliderObjects() const {
        ensureLists();
        return colliders_;
    }
    // Every script of class T on an active object, in scene order (reuses `out`).
    template <class T>
    void findAllScripts(std::vector<T*>& out) const {
        out.clear();
        ensureLists();
        for (SceneScript* s : activeScripts_)
            if (T* t = s->object().template get<T>(); t == s) out.push_back(t);
    }
    template <class T>
    T* findScript() const {
        for (const ObjectRef& r : sceneOrder())
            if (auto* o = r.get(); o && o->activeInHierarchy())
                if (auto* t = o->get<T>()) return t;
        return nullptr;
    }

    // A fingertip, in world units: 44 CSS pixels of an 800x360 phone, whose view is 10 units
    // tall. A screen-space button drawn smaller takes presses on a fingertip's area around it
    // (see screenHit); things in the world take presses on their own pictures only.
    static constexpr float kFingertipUnits = 44.f / 36.f;

    // Whether a screen-space image or button that takes presses lies under the point: panels
    // take presses first, so the world behind them gets none.
    bool overScreenPanel(Vec2 screen) const { return screenHit(screen, true).get() != nullptr; }
    // The screen-space button a press at the point would click, if any.
    ObjectRef screenButtonAt(Vec2 screen) const;

    // ---- scenes ----
    using SceneBuilder = std::function<void(Engine&)>;
    void registerScene(std::string name, SceneBuilder build);
    bool hasScene(std::string_view name) const;
    const std::vector<std::string>& sceneNames() const { return sceneNames_; }
    // Loads at the end of the current frame (at once when no frame is running).
    void loadScene(std::string_view name);
    void loadScene(int index);
    void reloadScene();
    const std::string& sceneName() const { return sceneName_; }
    // State of the running scene that belongs to no object (the game keeps its level state
    // here): one T per scene, made on first use, dropped when the next scene loads, after the
    // old scene's objects are destroyed and before the new one is built.
    template <class T>
    T& sceneState() {
        const void* key = typeKey<T>();
        for (SceneState& s : sceneStates_)
            if (s.key == key) return *static_cast<T*>(s.value.get());
        sceneStates_.push_back({key, std::make_shared<T>()});
        return *static_cast<T*>(sceneStates_.back().value.get());
    }

    // ---- the frame ----
    // One frame of the loop, steps 1 to 8 (see the comment at its definition).
    void runFrame(std::vector<InputEvent>& events, std::int64_t realDeltaMicros);
    void buildDrawList(DrawList& out) const;
    // Every active script's named trace fields.
    void collectTrace(nlohmann::json& state) const;
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Calls onQuit on every active script, once.
    void runQuitHooks();
    // Tells every active script that the window gained or lost focus.
    void applicationFocus(bool focused);
    // Called at the start of every frame, after the clock moved and before the main-thread queue
    // is drained: services whose notifications fall due on the game's clock deliver them here.
    int addFrameBeginHook(std::function<void()> hook);
    void removeFrameBeginHook(int id);
    // While set and active, presses reach only the screen-space buttons under `root`, the
    // scripts see no touches, pointer or keys, and game time stands still: a full-screen
    // advertisement over the game takes its input, and the game waits behind it.
    void setModal(ObjectRef root) { modal_ = root; }
    ObjectRef modal() const { return modal_; }
    // A line shown over everything for a while (the store's one-time notice).
    void showNotice(std::string text, double seconds = 8);
    const std::string& notice() const { return notice_; }
    // Whether a screen-space panel or button takes a press at this screen point.
    bool screenSpaceAt(Vec2 screen) const { return static_cast<bool>(screenHit(screen, true)); }
    // The press under way clicks nothing when it is released (it became a drag).
    void cancelPress() { pressedButton_ = {}; }

    // ---- the system around the game ----
    // What the platform does with an address to open or a text to share; the runner sets them
    // from its backend. Fire and forget: nothing comes back.
    struct SystemCalls {
        std::function<void(const std::string&)> openUrl;
        std::function<void(const std::string&)> copyText;
    };
    void setSystemCalls(SystemCalls calls) { systemCalls_ = std::move(calls); }
    // Opens an https:// address in the system browser; anything else is refused with a log
    // line. False when refused.
    bool openUrl(std::string_view address);
    // Puts a text on the system clipboard.
    void copyText(std::string_view text);
    // Every address opened in this run, in order (the trace shows them).
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

    // ---- services ----
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    Camera& camera() { return camera_; }
    const Camera& camera() const { return camera_; }
    Tweener& tweens() { return tweens_; }
    TouchPicker& picker() { return picker_; }
    Random& random() { return random_; }
    KeyValueStore& store() { return store_; }
    AudioDevice& audio() { return audio_; }
    // Whether `clip` has not yet been started in this frame, noting that it is now. The same
    // clip started twice at one moment sums in step into twice its loudness (past full scale:
    // a crack) and sounds like once; audio sources start only the first of them aloud.
    bool firstStartThisFrame(std::string_view clip);
    MainThreadQueue& mainThread() { return mainThread_; }

    // Pictures: the folder they are read from and their native size in world units.
    void setAssetsDir(std::filesystem::path dir) { assetsDir_ = std::move(dir); }
    const std::filesystem::path& assetsDir() const { return assetsDir_; }
    static constexpr float kPixelsPerUnit = 100;
    Vec2 pictureSize(const std::string& picture);

    // Routines (used by SceneScript).
    RoutineId startRoutine(SceneScript& owner, TimedRoutine routine);
    void stopRoutine(SceneScript& owner, RoutineId id);
    void stopRoutines(const SceneScript& owner);
    int routineCount() const;

private:
    friend class SceneObject;
    friend class ObjectRef;
    friend class SceneScript;
    friend class Component;
    struct Routine {
        std::uint64_t id;
        SceneScript* owner;
        TimedRoutine::Handle handle;
        bool running = false;
        bool dead = false;
    };
    struct DelayedDestroy {
        ObjectRef object;
        std::int64_t dueMicros;
    };

    SceneObject& allocate(std::string name, ObjectRef parent, bool isTemplate);
    void attached(SceneObject& object, Component& component);
    void lifecycleCreate(SceneScript& script);
    void notifyActivation(SceneObject& object, bool active);
    void enableScript(SceneScript& script);
    void disableScript(SceneScript& script);
    // Parents changed too: world transforms computed through the old ones are stale.
    void hierarchyChanged() {
        orderDirty_ = listsDirty_ = true;
        ++detail::gTransformEpoch;
    }
    // An object's activity, tag or components changed: the per-frame lists are stale.
    void listsChanged() { listsDirty_ = true; }
    void reparent(SceneObject& object, ObjectRef newParent);
    std::vector<ObjectRef>& siblingsOf(const SceneObject& object);
    void rebuildOrder() const;
    void rebuildLists() const;
    void ensureLists() const {
        if (orderDirty_) rebuildOrder();
        if (listsDirty_) rebuildLists();
    }
    void copySubtree(const SceneObject& from, ObjectRef parent,
                     std::unordered_map<std::uint64_t, ObjectId>& map,
                     std::vector<std::pair<const SceneObject*, SceneObject*>>& pairs);
    void destroyNow(SceneObject& object);
    void releaseSubtree(SceneObject& object);
    void flushDestroyed();
    void doLoadScene(std::size_t index);
    void resumeRoutines();
    void runPendingCalls();
    void dispatchScreenPresses();
    ObjectRef screenHit(Vec2 screen, bool buttonsOnly) const;
    ObjectRef buttonAt(Vec2 screen) const;
    template <class Fn>
    void forEachActiveScript(const std::vector<SceneScript*>& list, Fn&& fn);

    static Engine* current_;
    KeyValueStore& store_;
    AudioDevice& audio_;
    Time time_;
    Input input_;
    Camera camera_;
    Tweener tweens_;
    TouchPicker picker_{*this};
    Random random_;
    MainThreadQueue mainThread_;
    std::filesystem::path assetsDir_;
    std::unordered_map<std::string, Vec2> pictureSizes_;
    // The clips started in frame `startsFrame_`, by hash: a few a frame at most.
    std::array<std::size_t, 16> startedClips_{};
    std::size_t startedCount_ = 0;
    std::uint64_t startsFrame_ = 0;

    // Owns the objects it points to; slot 0 stays empty so a default handle is null.
    std::vector<detail::ObjectSlot> slots_{1};
    void publishSlots();
    std::vector<std::uint32_t> freeSlots_;
    std::size_t liveObjects_ = 0;
    std::vector<ObjectRef> sceneRoots_, keptRoots_, templateRoots_;
    mutable std::vector<ObjectRef> order_;
    mutable bool orderDirty_ = true;
    struct OrderEntry {
        const SceneObject* object;
        bool inCanvas;
        const SceneObject* layerHolder;  // the nearest drawing layer above it
    };
    mutable std::vector<OrderEntry> orderStack_;
    // Derived from the scene order, for the frame's passes and the finds, so that none of them
    // walks every object and every component each time.
    struct ScreenTarget {
        SceneObject* object;
        Button* button;
        Image* image;
    };
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept {
            return std::hash<std::string_view>{}(s);
        }
    };
    mutable std::vector<SceneScript*> fixedStepScripts_, frameHookScripts_, lateFrameScripts_;
    mutable std::vector<SceneScript*> activeScripts_;  // on active objects, in scene order
    mutable std::vector<Component*> tickers_;          // animators and audio sources, likewise
    mutable std::vector<ScreenTarget> screenTargets_;  // screen-space buttons and images
    struct Drawable {
        const SceneObject* object;
        std::size_t order;  // its place in the scene order, which breaks ties of depth
    };
    mutable std::vector<Drawable> drawables_;      // objects with an image or a text
    mutable std::vector<SceneObject*> colliders_;  // objects with a box collider
    mutable std::unordered_map<std::string, std::vector<ObjectRef>, StringHash, std::equal_to<>>
        byTag_;  // active objects by tag, in scene order
    mutable bool listsDirty_ = true;
    mutable std::uint64_t listsVersion_ = 0;  // counts the rebuilds of the lists above
    std::vector<ObjectRef> toDestroy_;
    std::vector<DelayedDestroy> delayedDestroy_;

    int buildDepth_ = 0;
    std::vector<SceneScript*> deferredCreate_;
    std::vector<ObjectRef> deferredSounds_;  // objects whose sound starts when the build ends

    std::vector<Routine> routines_;
    std::uint64_t nextRoutineId_ = 1;
    // Snapshots of script lists for the walks of the frame, one per nesting depth, reused.
    std::deque<std::vector<SceneScript*>> snapshots_;  // a deque: growing keeps references
    std::size_t snapshotDepth_ = 0;
    std::vector<SceneScript*>& takeSnapshot();
    void releaseSnapshot() { --snapshotDepth_; }
    bool startsPending_ = false;  // some enabled script may not have started
    // No delayed call is due before this (game microseconds); early rather than late.
    std::int64_t nextCallDue_ = INT64_MAX;
    void callAsked(std::int64_t dueMicros) { nextCallDue_ = std::min(nextCallDue_, dueMicros); }

    struct SceneState {
        const void* key;
        std::shared_ptr<void> value;  // shared_ptr<void> keeps the deleter of the real type
    };
    std::vector<SceneState> sceneStates_;
    std::vector<std::string> sceneNames_;
    std::vector<SceneBuilder> sceneBuilders_;
    std::string sceneName_;
    std::optional<std::size_t> pendingScene_;
    bool inFrame_ = false;
    int hookDepth_ = 0;  // hooks running outside a frame: destruction waits for them
    struct HookGuard {
        explicit HookGuard(Engine& e);
        ~HookGuard();
        Engine& engine;
    };
    std::int64_t fixedAccumulator_ = 0;
    static constexpr int kMaxFixedSteps = 10;
    bool quitRequested_ = false, quitHooksRan_ = false;

    ObjectRef pressedButton_;
    ObjectRef modal_;
    std::vector<std::pair<int, std::function<void()>>> frameBeginHooks_;
    int nextFrameBeginHook_ = 1;
    bool underModal(const SceneObject& o) const;
    std::vector<ObjectRef> hovered_, hoverScratch_;
    std::string notice_;
    SystemCalls systemCalls_;
    std::vector<std::string> openedUrls_;
    bool saveFailureTold_ = false;
    struct Sorted {
        float layer;  // the depth of its drawing layer, else its own z
        float z;
        std::size_t order;
        DrawItem item;
    };
    mutable std::vector<Sorted> drawScratch_;
    std::int64_t noticeUntilMicros_ = 0;
};

}  // namespace gv
