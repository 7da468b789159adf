// Heap allocations in a steady busy-kitchen frame, in which no object is created or destroyed.
// Every form of the global operator new is replaced in this binary and counts its calls; after
// a warm-up (so reusable buffers have grown) the count is taken over many frames of runFrame
// and of buildDrawList. When it is not zero, a second pass records the call stack of each
// allocation and prints the commonest call sites, named with addr2line.
//
// Then items in flight, in the same busy kitchen: a customer is served whole (its side products,
// then a plate for each of its products) and pays, so side products and plates fly to it and its
// coins to the balance. A flight starts and ends with objects made, destroyed or switched; the
// frames between, in which only things move, are steady and counted the same way.
//
// For information it then counts the same over a whole level played by the built-in player,
// where objects are created and destroyed (not a steady frame), with the commonest call sites.
//
//   alloc_bench [frames]        frames per steady measurement, default 200
#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/autoplay.h"
#include "bench/busy_kitchen.h"
#include "bench/machine.h"
#include "career/level_choice.h"
#include "customers/customer_controller.h"
#include "effects/homing_flight.h"
#include "kitchen/plate_controller.h"
#include "kitchen/side_request_mover.h"
#include "platform/headless/headless_backend.h"
#include "platform/log.h"
#include "platform/picture_info.h"
#include "scenes/scene_list.h"

// ---- the counting allocator ----

namespace {

// Atomic because operator new can be called from several threads at once. Both are initialised at
// compile time, so allocations made before main are counted correctly too.
std::atomic<std::uint64_t> gNews{0}, gBytes{0};

constexpr int kDepth = 32;
// The samples sit in a static array so that storing one needs no heap. With 8-byte pointers a
// sample takes 264 bytes, about 13 MB for all of them.
constexpr int kMaxSamples = 50000;
struct Sample {
    int depth;
    void* pc[kDepth];
};
Sample gSamples[kMaxSamples];
// Counts claimed slots and can run past kMaxSamples; readers must clamp it.
std::atomic<int> gSampleCount{0};
std::atomic<bool> gSampling{false};
// One allocation in gSampleEvery is recorded; gSeen numbers those made while sampling is on.
std::atomic<std::uint64_t> gSampleEvery{1}, gSeen{0};
// Set while this thread takes a backtrace, which may itself allocate and come back into record.
// Being per thread, it does not hide the allocations of others.
thread_local bool tInside = false;

// Called for each counted allocation, so it leaves at once when sampling is off.
void record() {
    if (!gSampling.load(std::memory_order_relaxed) || tInside) return;
    // fetch_add returns the old value, so the first allocation is taken: with one in 3, numbers 0,
    // 3 and 6 are recorded.
    if (gSeen.fetch_add(1, std::memory_order_relaxed) % gSampleEvery.load() != 0) return;
    tInside = true;
    // The atomic increment gives each caller a slot of its own. Once the array is full, further
    // samples are dropped.
    const int i = gSampleCount.fetch_add(1, std::memory_order_relaxed);
    if (i < kMaxSamples) gSamples[i].depth = backtrace(gSamples[i].pc, kDepth);
    tInside = false;
}

// The one path behind all the replaced forms of operator new. It counts the request once, however
// often the loop retries, and then keeps the standard's contract: a non-null pointer even for size
// 0, the new-handler called on failure, and at the end either null or bad_alloc.
void* countedAlloc(std::size_t size, std::size_t align, bool nothrow) {
    gNews.fetch_add(1, std::memory_order_relaxed);
    gBytes.fetch_add(size, std::memory_order_relaxed);
    record();
    // malloc(0) may return null, which would look like a failure here. The byte count above has
    // already taken the size as asked.
    if (size == 0) size = 1;
    void* p = nullptr;
    for (;;) {
        // posix_memalign needs a power of two that is a multiple of the pointer size, which
        // alignments above the default are. Smaller ones, kPlain among them, are already met by
        // malloc.
        if (align > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
            if (posix_memalign(&p, align, size) != 0) p = nullptr;
        } else {
            p = std::malloc(size);
        }
        if (p) return p;
        // A handler may free some memory, so the allocation is tried again after it returns; with
        // no handler installed the loop gives up.
        std::new_handler handler = std::get_new_handler();
        if (!handler) break;
        handler();
    }
    if (nothrow) return nullptr;
    throw std::bad_alloc();
}

// Below the default alignment, so it selects the malloc branch.
constexpr std::size_t kPlain = 0;

}  // namespace

// Replacements must stand in the global namespace to take effect for the whole program, the
// standard library's own calls included.
void* operator new(std::size_t n) {
    return countedAlloc(n, kPlain, false);
}
void* operator new[](std::size_t n) {
    return countedAlloc(n, kPlain, false);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return countedAlloc(n, kPlain, true);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return countedAlloc(n, kPlain, true);
}
void* operator new(std::size_t n, std::align_val_t a) {
    return countedAlloc(n, static_cast<std::size_t>(a), false);
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return countedAlloc(n, static_cast<std::size_t>(a), false);
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return countedAlloc(n, static_cast<std::size_t>(a), true);
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return countedAlloc(n, static_cast<std::size_t>(a), true);
}
// free releases memory from both malloc and posix_memalign, so the size and alignment the other
// forms receive are not needed. Releases are not counted.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}

// ---- measuring ----

namespace gv::bench {
namespace {

// least starts at the largest value so the first frame replaces it. Without frames it stays there,
// and perFrame gives 0 to avoid dividing by zero.
struct Counts {
    std::uint64_t total = 0, bytes = 0, least = UINT64_MAX, most = 0;
    int frames = 0;
    double perFrame() const { return frames ? static_cast<double>(total) / frames : 0; }
};

// Takes the difference of the global counters around each call, so allocations by other threads in
// that time are included. Steps that allocate 3 and 5 times give total 8, least 3, most 5 and 4
// per frame. Nothing in the loop itself allocates, or it would spoil the count.
template <class Fn>
Counts count(int frames, Fn&& step) {
    Counts c;
    for (int i = 0; i < frames; ++i) {
        const std::uint64_t n0 = gNews.load(), b0 = gBytes.load();
        step();
        const std::uint64_t n = gNews.load() - n0;
        c.total += n;
        c.bytes += gBytes.load() - b0;
        c.least = std::min(c.least, n);
        c.most = std::max(c.most, n);
        ++c.frames;
    }
    return c;
}

void print(const char* what, const Counts& c) {
    std::printf(
        "%-14s %8.2f allocations per call (min %llu, max %llu; %llu over %d calls), "
        "%.0f bytes per call\n",
        what, c.perFrame(), static_cast<unsigned long long>(c.least),
        static_cast<unsigned long long>(c.most), static_cast<unsigned long long>(c.total), c.frames,
        c.frames ? static_cast<double>(c.bytes) / c.frames : 0.0);
}

// ---- naming call sites ----

struct Place {
    // Any of these may stay empty. line is the source position from addr2line, object the file
    // name of the binary or library.
    std::string function, line, object;
};

// Names code addresses: those in this executable with addr2line (its symbol table names even
// internal functions), those in shared libraries with dladdr.
std::unordered_map<void*, Place> name(const std::vector<void*>& pcs) {
    std::unordered_map<void*, Place> out;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // Keeps the order of the addresses, because addr2line's answers are matched to them by
    // position alone.
    std::vector<std::pair<void*, std::uintptr_t>> mine;
    for (void* pc : pcs) {
        Dl_info info{};
        Place p;
        if (dladdr(pc, &info) && info.dli_fname) {
            p.object = std::filesystem::path(info.dli_fname).filename().string();
            if (info.dli_sname) p.function = info.dli_sname;
            // The loader may report the program under the path it was started with, so matching
            // file names are enough. The stored value is the offset from the load base, as a
            // position-independent executable needs, less 1: a return address points past the
            // call, and one byte back lies inside it. An offset of 0x1235 is looked up as 0x1234.
            if (std::filesystem::path(info.dli_fname).filename() ==
                    std::filesystem::path(self).filename() ||
                std::string(info.dli_fname) == self)
                mine.emplace_back(pc, reinterpret_cast<std::uintptr_t>(pc) -
                                          reinterpret_cast<std::uintptr_t>(info.dli_fbase) - 1);
        }
        // Stored even when dladdr found nothing, so that reportSites can look up any address with
        // at().
        out[pc] = p;
    }
    if (mine.empty()) return out;
    // The process id keeps two runs at the same time from sharing a file.
    const std::string list = "/tmp/grillvane-alloc-" + std::to_string(getpid()) + ".txt";
    {
        // The inner scope closes the file, and so flushes it, before addr2line reads it.
        std::ofstream f(list);
        for (const auto& m : mine)
            f << std::hex << "0x" << m.second << '\n';
    }
    // With -f each address yields two lines, the function and then its position, and -C demangles
    // the names.
    const std::string cmd = "addr2line -f -C -e '" + self + "' < '" + list + "' 2>/dev/null";
    if (FILE* pipe = popen(cmd.c_str(), "r")) {
        char buf[4096];
        for (const auto& m : mine) {
            std::string fn, ln;
            // If the tool is missing or stops early, the remaining addresses keep what dladdr gave
            // them.
            if (!std::fgets(buf, sizeof buf, pipe)) break;
            fn = buf;
            if (!std::fgets(buf, sizeof buf, pipe)) break;
            ln = buf;
            while (!fn.empty() && fn.back() == '\n')
                fn.pop_back();
            while (!ln.empty() && ln.back() == '\n')
                ln.pop_back();
            Place& p = out[m.first];
            if (fn != "??") p.function = fn;
            if (ln.rfind("??", 0) != 0 && !ln.ends_with(":?")) p.line = ln;
        }
        pclose(pipe);
    }
    std::filesystem::remove(list);
    return out;
}

// Recognises the frames between record and the code that asked for memory. A frame with no name
// counts as one of them.
bool isAllocatorFrame(const Place& p) {
    const std::string& f = p.function;
    return f.empty() || f.find("countedAlloc") != std::string::npos ||
           f.find("record()") != std::string::npos || f.rfind("operator new", 0) == 0 ||
           p.object.find("libstdc++") != std::string::npos;
}

// The last test catches a return type in front of the name, but only before the first parenthesis:
// "bool std::operator==<char>(...)" is library code, while "gv::f(int, std::string)" is not.
bool isLibraryFrame(const std::string& f) {
    return f.rfind("std::", 0) == 0 || f.rfind("__gnu_cxx::", 0) == 0 ||
           f.rfind("void std::", 0) == 0 || f.find(" std::") < f.find('(');
}

// Shortens a demangled name to what identifies it: drops argument lists of long templates.
std::string shortName(std::string f) {
    // Cuts by length alone: a name of 200 characters keeps 157 and gets three dots, 160 in all.
    if (f.size() > 160) f = f.substr(0, 157) + "...";
    return f;
}

// Call it with sampling off: it reads the samples without a lock and allocates a good deal itself.
void reportSites(const char* what, int frames, int shownSites = 25) {
    const int n = std::min(gSampleCount.load(), kMaxSamples);
    const double every = static_cast<double>(gSampleEvery.load());
    std::printf("\n%s: call sites of %d allocations recorded (one in %.0f) over %d calls\n", what,
                n, every, frames);
    if (n == 0) return;
    std::vector<void*> pcs;
    for (int i = 0; i < n; ++i)
        for (int d = 0; d < gSamples[i].depth; ++d)
            pcs.push_back(gSamples[i].pc[d]);
    // Sorted and made unique so each address is looked up once, however many stacks share it.
    std::sort(pcs.begin(), pcs.end());
    pcs.erase(std::unique(pcs.begin(), pcs.end()), pcs.end());
    const auto names = name(pcs);

    // A site: the library frame nearest to game or engine code (the call into the library),
    // then three game or engine frames.
    std::map<std::string, int> sites;
    // Walks each stack from the innermost frame outwards. For operator new, vector::push_back,
    // gv::A, gv::B, gv::C, gv::D the site is push_back with A, B and C.
    for (int i = 0; i < n; ++i) {
        std::string libraryCall, own;
        int ownFrames = 0;
        for (int d = 0; d < gSamples[i].depth && ownFrames < 3; ++d) {
            const Place& p = names.at(gSamples[i].pc[d]);
            // Skips allocator frames only at the top of the stack, until the first other frame has
            // been noted.
            if (libraryCall.empty() && ownFrames == 0 && isAllocatorFrame(p)) continue;
            std::string line = "    " + shortName(p.function.empty() ? p.object : p.function);
            if (!p.line.empty()) line += "  [" + p.line + "]";
            line += '\n';
            if (!isLibraryFrame(p.function)) {
                own += line;
                ++ownFrames;
            } else if (ownFrames == 0) {
                // Overwritten by each further library frame until one of ours appears, so the one
                // next to our code remains.
                libraryCall = line;  // library frames above our code say little
            }
        }
        // The text itself is the key, so stacks that read the same are counted together.
        ++sites[libraryCall + own];
    }
    std::vector<std::pair<int, std::string>> sorted;
    for (auto& [k, c] : sites)
        sorted.emplace_back(c, k);
    // Commonest first; equal counts are ordered by text so that the listing does not depend on
    // chance.
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    int shown = 0;
    for (const auto& [c, k] : sorted) {
        if (++shown > shownSites) break;
        // Scales the sample back up: 40 recorded at one in 5 over 100 calls is 2.00 per call.
        std::printf("%6.2f per call (%d recorded):\n%s", c * every / frames, c, k.c_str());
    }
    if (static_cast<int>(sorted.size()) > shownSites)
        std::printf("... and %zu more call sites\n", sorted.size() - shownSites);
}

template <class Fn>
void sampleSites(const char* what, int frames, Fn&& step) {
    // The counters are reset before sampling starts, so the old samples are overwritten from the
    // first slot.
    gSampleCount = 0;
    gSampleEvery = 1;
    gSeen = 0;
    gSampling = true;
    for (int i = 0; i < frames; ++i)
        step();
    // Must be off before the report, whose own allocations would otherwise be recorded.
    gSampling = false;
    reportSites(what, frames);
}

// ---- items in flight ----

class Flights {
public:
    explicit Flights(BusyKitchen& k) : k_(k), engine_(k.engine()) {}

    // Serves one seated customer whole, side products first, and waits for its coins to land.
    bool serveOne() {
        // The first who ordered both, else the first who ordered a product, else the first.
        const auto& seated = k_.customers();
        for (int want : {2, 1, 0})
            for (const ObjectRef& r : seated)
                if (const auto* c = r->get<CustomerController>(); c && !customer_)
                    if ((c->TotalMain > 0) + (c->CurrSideReq > 0) >= want) customer_ = r;
        CustomerController* c = customer_ ? customer_->get<CustomerController>() : nullptr;
        if (!c) return false;
        for (std::size_t slot = 0; slot < c->customerSideReq.size(); ++slot) {
            const int side = c->customerSideReq[slot];
            if (side < 0) continue;
            SideRequestMover* ready = readySide(side + 1);
            // A drink fills in its machine for good here: the slot asks for what waits ready.
            if (!ready && (ready = readySide(0))) c->customerSideReq[slot] = ready->sideReqID - 1;
            if (!ready) return false;
            tap(ready->object().ref());
            ++sides;
            waitForLanding();
        }
        for (std::size_t order = 0; order < c->IDList.size(); ++order) {
            if (!c->IDList[order].empty() && c->IDList[order].back() < 0) continue;  // served
            PlateController* plate = fullPlate();
            if (!plate) return false;
            // As the kitchen tests seat a customer: the order is what the plate holds.
            c->IDList[order] = plate->deliveryQueueItemsContent;
            tap(plate->object().ref());
            ++plates;
            waitForLanding();
        }
        // The coins leave three seconds after the customer pays and fly for one.
        for (int f = 0; f < 50 * 5; ++f)
            frame();
        return true;
    }

    Counts steady;
    int flyingFrames = 0, sides = 0, plates = 0;
    bool coinsFlew = false;

private:
    SideRequestMover* readySide(int kind) {
        engine_.findAllScripts(sideMovers_);
        for (SideRequestMover* s : sideMovers_)
            if (s->enabled() && !s->needsProcess && !s->GIVE && (kind == 0 || s->sideReqID == kind))
                return s;
        return nullptr;
    }
    PlateController* fullPlate() {
        engine_.findAllScripts(plateScripts_);
        for (PlateController* p : plateScripts_)
            if (!p->flying() && p->deliveryQueueItems > 0) return p;
        return nullptr;
    }
    bool anyFlying() {
        engine_.findAllScripts(plateScripts_);
        engine_.findAllScripts(sideMovers_);
        engine_.findAllScripts(coins_);
        bool coins = false;
        for (HomingFlight* h : coins_)
            coins = coins || h->enabled();
        coinsFlew = coinsFlew || coins;
        return coins ||
               std::any_of(plateScripts_.begin(), plateScripts_.end(),
                           [](const PlateController* p) { return p->flying(); }) ||
               std::any_of(sideMovers_.begin(), sideMovers_.end(),
                           [](const SideRequestMover* s) { return s->enabled() && s->GIVE; });
    }
    // One frame, counted when something flew all through it and nothing was made, destroyed
    // or switched on or off in it or in the frame before (a script switched on starts in the
    // next frame); only such frames keep their recorded call sites.
    void frame() {
        if (++sinceRefill_ == BusyKitchen::kRefillFrames) {
            k_.refill();
            sinceRefill_ = 0;
        }
        const bool before = anyFlying();
        const std::uint64_t version = engine_.findsVersion();
        const std::size_t objects = engine_.objectCount();
        const int samples = gSampleCount.load();
        const std::uint64_t n0 = gNews.load(), b0 = gBytes.load();
        gSampling = true;
        engine_.runFrame(k_.events(), BusyKitchen::kFrameMicros);
        gSampling = false;
        const std::uint64_t n = gNews.load() - n0, bytes = gBytes.load() - b0;
        const bool after = anyFlying();
        if (before || after) ++flyingFrames;
        const bool changed = engine_.findsVersion() != version || engine_.objectCount() != objects;
        const bool counted = before && after && !changed && !changedBefore_;
        changedBefore_ = changed;
        if (counted) {
            steady.total += n;
            steady.bytes += bytes;
            steady.least = std::min(steady.least, n);
            steady.most = std::max(steady.most, n);
            ++steady.frames;
        } else {
            gSampleCount = samples;
        }
    }
    void tap(ObjectRef o) {
        // The served customer is the least patient: a plate goes to the one who waited longest
        // of those it matches.
        k_.refill();
        sinceRefill_ = 0;
        if (auto* c = customer_->get<CustomerController>())
            c->currentCustomerPatience = c->customerPatience / 2;
        const Vec2 p = engine_.camera().worldToScreen(o->position());
        for (InputEvent::Kind kind : {InputEvent::Kind::TouchDown, InputEvent::Kind::TouchUp}) {
            InputEvent e;
            e.kind = kind;
            e.x = p.x;
            e.y = p.y;
            k_.events().push_back(e);
            frame();
        }
    }
    // Until the flight has landed and the customer's check mark has come and gone.
    void waitForLanding() {
        for (int f = 0; f < 50 * 3; ++f)
            frame();
    }

    BusyKitchen& k_;
    Engine& engine_;
    ObjectRef customer_;
    int sinceRefill_ = 0;
    bool changedBefore_ = true;
    std::vector<PlateController*> plateScripts_;
    std::vector<SideRequestMover*> sideMovers_;
    std::vector<HomingFlight*> coins_;
};

int itemsInFlight() {
    MemoryStore store;
    BusyKitchen k(store, true);
    for (int round = 0; round < 2; ++round) {
        k.frame(BusyKitchen::kRefillFrames - 1);
        k.refill();
    }
    gSampleCount = 0;
    gSampleEvery = 1;
    gSeen = 0;
    Flights f(k);
    const bool served = f.serveOne();
    std::printf(
        "\nitems in flight: %d side products and %d plates to one customer, %s; %d frames with "
        "something in flight, %d of them steady\n",
        f.sides, f.plates, f.coinsFlew ? "then its coins" : "no coins", f.flyingFrames,
        f.steady.frames);
    print("in flight", f.steady);
    if (f.steady.total > 0) reportSites("runFrame in flight", f.steady.frames);
    if (!served || f.steady.frames == 0 || !f.coinsFlew) {
        std::printf("the customer was not served whole: nothing was measured in flight\n");
        return 1;
    }
    return 0;
}

// A whole timed level played by the built-in player, as sim_speed plays it. Counts the
// allocations of each part of the loop, then replays it recording runFrame's call sites.
void playedLevel(int levelId) {
    const LevelRecord* level = shippedData().level(levelId);
    if (!level) return;
    struct Totals {
        std::uint64_t emit = 0, frame = 0, draw = 0, frames = 0;
    };
    const auto play = [&](int sample, Totals& t) {  // 1: runFrame's call sites, 2: emit's
        MemoryStore store;
        writeChosenLevel(store, *level);
        HeadlessBackend backend(1280, 720);
        Engine engine(store, backend.audio());
        engine.setAssetsDir(assetsDir());
        engine.random().seed(11);
        registerScenes(engine, shippedData());
        engine.camera().setScreen(1280, 720);
        engine.loadScene("GameScene");
        AutoPlayer player(engine, *shippedProfile("expert"), 11);
        std::vector<InputEvent> events;
        DrawList list;
        while (!player.finished() && engine.time().realtimeSinceStartup() < 900) {
            std::uint64_t n = gNews.load();
            if (sample == 2) gSampling = true;
            player.emit(events);
            gSampling = false;
            t.emit += gNews.load() - n;
            n = gNews.load();
            if (sample == 1) gSampling = true;
            engine.runFrame(events, HeadlessBackend::frameMicros(engine.time().targetFrameRate));
            gSampling = false;
            t.frame += gNews.load() - n;
            n = gNews.load();
            engine.buildDrawList(list);
            t.draw += gNews.load() - n;
            ++t.frames;
        }
    };
    log::setSink([](std::string_view) {});
    Totals t;
    play(0, t);
    const double f = static_cast<double>(t.frames);
    std::printf(
        "\nlevel %d played by the built-in player (%llu frames; objects come and go, "
        "not steady):\n  runFrame %.2f, buildDrawList %.2f, AutoPlayer::emit %.2f "
        "allocations per frame\n",
        levelId, static_cast<unsigned long long>(t.frames), t.frame / f, t.draw / f, t.emit / f);
    gSampleCount = 0;
    gSeen = 0;
    gSampleEvery = std::max<std::uint64_t>(1, t.frame / kMaxSamples + 1);
    Totals again;
    play(1, again);
    reportSites("runFrame over the played level", static_cast<int>(again.frames), 12);
    gSampleCount = 0;
    gSeen = 0;
    gSampleEvery = std::max<std::uint64_t>(1, t.emit / kMaxSamples + 1);
    Totals player;
    play(2, player);
    log::resetSink();
    reportSites("AutoPlayer::emit over the played level", static_cast<int>(player.frames), 6);
}

}  // namespace
}  // namespace gv::bench

int main(int argc, char** argv) {
    using namespace gv;
    using namespace gv::bench;
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    if (frames >= BusyKitchen::kRefillFrames) {
        std::fprintf(stderr, "at most %d frames per measurement\n", BusyKitchen::kRefillFrames - 1);
        return 2;
    }
    std::printf("%s\n", machineLine().c_str());
    {
        void* warm[4];
        backtrace(warm, 4);  // loads the unwinder now, not while counting
    }

    int status = 0;
    {
        const std::uint64_t beforeBuild = gNews.load();
        MemoryStore store;
        BusyKitchen k(store, true);
        // Shows the counter is live: building the scene allocates plenty.
        std::printf("building the busy kitchen: %llu allocations\n",
                    static_cast<unsigned long long>(gNews.load() - beforeBuild));
        DrawList list;
        // Warm-up: every reusable buffer reaches its steady size.
        for (int round = 0; round < 2; ++round) {
            k.frame(BusyKitchen::kRefillFrames - 1);
            k.refill();
            k.engine().buildDrawList(list);
        }
        std::printf(
            "busy kitchen: %zu objects, %d customers seated, %d grills cooking, "
            "%d drinks filling, %d items on plates\n",
            k.engine().objectCount(), k.seatedCustomers(), k.cookingGrills(), k.fillingMachines(),
            k.plateItems());

        std::vector<InputEvent>& events = k.events();
        Engine& engine = k.engine();
        const auto runFrame = [&] { engine.runFrame(events, BusyKitchen::kFrameMicros); };
        const auto drawList = [&] { engine.buildDrawList(list); };

        k.refill();
        const Counts frameCounts = count(frames, runFrame);
        k.refill();
        const Counts drawCounts = count(frames, drawList);
        print("runFrame", frameCounts);
        print("buildDrawList", drawCounts);
        if (const std::string why = k.steadyProblem(); !why.empty()) {
            std::printf("the scene did not stay steady: %s\n", why.c_str());
            status = 1;
        }

        if (frameCounts.total > 0) {
            k.refill();
            sampleSites("runFrame", std::min(frames, 50), runFrame);
        }
        if (drawCounts.total > 0) sampleSites("buildDrawList", std::min(frames, 50), drawList);
    }

    // What one first look at a picture costs (the engine caches sizes by name afterwards).
    {
        const std::filesystem::path svg = assetsDir() / "pictures" / "stations" / "candy_jar.svg";
        const std::uint64_t n0 = gNews.load();
        const auto t0 = std::chrono::steady_clock::now();
        const auto size = readPictureSize(svg);
        const auto t1 = std::chrono::steady_clock::now();
        std::printf("\nreadPictureSize(%s): %llu allocations, %.0f us%s\n", svg.filename().c_str(),
                    static_cast<unsigned long long>(gNews.load() - n0),
                    std::chrono::duration<double, std::micro>(t1 - t0).count(),
                    size ? "" : " (the file was not read)");
    }

    if (itemsInFlight() != 0) status = 1;
    playedLevel(6);
    return status;
}
