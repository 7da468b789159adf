/*
 * Keeps one borrowed pointer to the links, which must outlive its use; without it, storeLinks
 * returns a fallback.
 */
#include "services/store_links.h"

namespace gv {

namespace {
const LinkSettings kNone{};
const LinkSettings* gLinks = nullptr;
}  // namespace

const LinkSettings& storeLinks() {
    return gLinks ? *gLinks : kNone;
}

void setStoreLinks(const LinkSettings* links) {
    gLinks = links;
}

}  // namespace gv
