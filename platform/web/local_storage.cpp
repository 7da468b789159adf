// The page's local storage as a StorageArea. Each call reaches window.localStorage at once; the
// browser keeps what it holds across reloads.
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/key_value_store.h"
#include "platform/web/web_store.h"

namespace gv {
namespace {

// The page does the work (page/grillvane.js, `storage`); a string it hands back is malloc'd
// there and freed here.
EM_JS(char*, gvStorageCall, (int op, const char* name, const char* value), {
    return Module.grillvanePage.storage(op, name ? UTF8ToString(name) : null,
                                        value ? UTF8ToString(value) : null);
});

// Takes ownership of the buffer: it is copied, then freed, so the caller must not touch the
// pointer again. Null becomes nullopt, which keeps "no answer" distinct from an empty string.
std::optional<std::string> take(char* text) {
    if (!text) return std::nullopt;
    std::string copy(text);
    std::free(text);
    return copy;
}

// The first argument of gvStorageCall selects the operation, and its numbers must agree with those
// in the page's `storage`.
class LocalStorageArea final : public StorageArea {
public:
    std::vector<std::string> names() const override {
        std::optional<std::string> list = take(gvStorageCall(1, nullptr, nullptr));
        if (!list) return {};
        // Parsing with exceptions off turns malformed text into a value that is not an array, so
        // the result is an empty list.
        const nlohmann::json names = nlohmann::json::parse(*list, nullptr, false);
        std::vector<std::string> out;
        if (names.is_array())
            for (const nlohmann::json& name : names)
                if (name.is_string()) out.push_back(name.get<std::string>());
        return out;
    }
    std::optional<std::string> get(const std::string& name) const override {
        return take(gvStorageCall(2, name.c_str(), nullptr));
    }
    bool set(const std::string& name, const std::string& value, std::string& error) override {
        // The answer is reversed here: null means the value was stored, and a string is the reason
        // it was not.
        std::optional<std::string> failure = take(gvStorageCall(3, name.c_str(), value.c_str()));
        if (failure) error = *failure;
        return !failure;
    }
    void remove(const std::string& name) override { take(gvStorageCall(4, name.c_str(), nullptr)); }
};

}  // namespace

StoreOpenResult openBrowserStore(const std::string& space) {
    // Operation 0 asks whether storage can be used; null selects the memory store and its notice
    // for the player.
    if (!take(gvStorageCall(0, nullptr, nullptr))) {
        StoreOpenResult result;
        result.store = std::make_unique<MemoryStore>();
        result.notice =
            "This browser keeps no saved games for this page; progress lasts while "
            "the page stays open.";
        return result;
    }
    // Static because the store built on it keeps a reference to the area and outlives this call.
    static LocalStorageArea area;
    return openAreaStore(area, space);
}

}  // namespace gv
#endif
