#pragma once
// The saved game in a browser: every key is one entry of the page's local storage, written
// before the write returns, so a reload finds it. The rules live here, over any storage area,
// so they run in every build; the page's own area is in local_storage.cpp.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sqlite_store.h"

namespace gv {

// Text entries by name, as the page's local storage holds them.
class StorageArea {
public:
    virtual ~StorageArea() = default;
    virtual std::vector<std::string> names() const = 0;
    virtual std::optional<std::string> get(const std::string& name) const = 0;
    // False with `error` filled when the entry could not be written (storage full, refused).
    virtual bool set(const std::string& name, const std::string& value, std::string& error) = 0;
    virtual void remove(const std::string& name) = 0;
};

// The store under `space`: the key "Gems" is the entry "<space>/Gems" holding "i:12", a text
// key holds "s:" and the text. An entry that cannot be read back as either is moved to
// "<space>.damaged/<key>" untouched, the notice says so once, and play goes on without it.
StoreOpenResult openAreaStore(StorageArea& area, const std::string& space);

// The page's local storage (browser build only). Without storage (turned off, refused) the
// store keeps its values in memory and the notice says progress lasts only while the page is
// open.
StoreOpenResult openBrowserStore(const std::string& space);

}  // namespace gv
