/*
 * Picks who shows a store notice: the installed object, else the default one, else a logger.
 */
#include "services/store_notices.h"

#include "platform/log.h"

namespace gv {

namespace {
class LoggedNotices final : public StoreNotices {
public:
    void ShowInternetNotAvailable() override { log::write("notice: no internet connection"); }
    void ShowVideoNotAvailable() override { log::write("notice: no video available"); }
};
StoreNotices* gInstalled = nullptr;
StoreNotices* gDefault = nullptr;
}  // namespace

StoreNotices& storeNotices() {
    static LoggedNotices logged;
    if (gInstalled) return *gInstalled;
    return gDefault ? *gDefault : logged;
}
// Both setters keep a bare pointer, so an owner has to reset its own before it is destroyed.
void setStoreNotices(StoreNotices* notices) {
    gInstalled = notices;
}
void setDefaultStoreNotices(StoreNotices* notices) {
    gDefault = notices;
}

}  // namespace gv
