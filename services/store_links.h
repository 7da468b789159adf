#pragma once
// The addresses of the running services' settings (the store page, the developer page, the
// privacy policy and what sharing hands on), for the menu and the exit panel. Without services
// (tests of one scene, tools) every address is empty and opening one is refused.
#include "services/services_settings.h"

namespace gv {

const LinkSettings& storeLinks();
// Installs `links` (not owned); nullptr goes back to none.
void setStoreLinks(const LinkSettings* links);

}  // namespace gv
