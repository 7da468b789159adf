#pragma once
// The two notices the store shows before a rewarded video: no internet connection, and no video
// ready. The store panel shows them when it is in the scene; otherwise the ads overlay does, so
// the player always learns why nothing happened.
namespace gv {

class StoreNotices {
public:
    virtual ~StoreNotices() = default;
    virtual void ShowInternetNotAvailable() = 0;
    virtual void ShowVideoNotAvailable() = 0;
};

// The notices in use; the ads overlay's when no store panel installed its own. Never null while
// the services run; a log line otherwise.
StoreNotices& storeNotices();
void setStoreNotices(StoreNotices* notices);  // not owned; nullptr goes back to the default
void setDefaultStoreNotices(StoreNotices* notices);

}  // namespace gv
