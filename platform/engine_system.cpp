// The engine's calls out to the system: the browser and the clipboard.
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/web_address.h"

namespace gv {

// Hands web addresses and clipboard text to whichever system callbacks are set, logging each
// request first.
bool Engine::openUrl(std::string_view address) {
    if (std::string why = webAddressProblem(address); !why.empty()) {
        log::write("address not opened (" + why + "): " + std::string(address.substr(0, 200)));
        return false;
    }
    // Recorded before the callback check, so an accepted address is kept and true is returned even
    // when no callback is set.
    openedUrls_.emplace_back(address);
    log::write("open address: " + openedUrls_.back());
    if (systemCalls_.openUrl) systemCalls_.openUrl(openedUrls_.back());
    return true;
}

void Engine::copyText(std::string_view text) {
    log::write("copy to the clipboard: " + std::string(text));
    if (systemCalls_.copyText) systemCalls_.copyText(std::string(text));
}

}  // namespace gv
