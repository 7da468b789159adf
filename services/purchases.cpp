/*
 * Answers purchase requests with a configured outcome, either inside the call or after a delay by
 * way of the notification thread and then the main thread. Callers reach the billing through
 * purchases(), which falls back to a built-in instance when none is installed.
 */
#include "services/purchases.h"

#include <utility>

#include "platform/log.h"
#include "services/notification_thread.h"

namespace gv {

namespace {
PurchaseService* gInstalled = nullptr;
}  // namespace

std::string_view outcomeName(PurchaseOutcome outcome) {
    switch (outcome) {
        case PurchaseOutcome::Approved:
            return "approved";
        case PurchaseOutcome::Declined:
            return "declined";
        case PurchaseOutcome::Cancelled:
            return "cancelled";
    }
    return "unknown";
}

LocalPurchases::LocalPurchases(PurchaseSettings settings, NotificationThread* thread,
                               std::function<void(std::function<void()>)> toMainThread)
    : settings_(settings), thread_(thread), toMainThread_(std::move(toMainThread)) {}

void LocalPurchases::purchase(const std::string& product, Done done) {
    ++asked_;
    // Read at the time of asking, so setOutcome changes later requests but not one already
    // waiting.
    const PurchaseOutcome outcome = settings_.outcome;
    log::write("purchase: " + product + " asked");
    // A delayed answer needs both the thread and the way back to the main thread; lacking either,
    // `done` runs before purchase returns.
    if (settings_.latency <= 0 || !thread_ || !toMainThread_) {
        done(outcome);
        return;
    }
    // The answer leaves the billing's thread by value; only the main thread runs `done`.
    thread_->after(settings_.latency, [post = toMainThread_, done = std::move(done), outcome] {
        post([done, outcome] { done(outcome); });
    });
}

PurchaseService& purchases() {
    static LocalPurchases immediate;
    return gInstalled ? *gInstalled : immediate;
}

// The pointer is kept as is, so the service must outlive its use here or be replaced by nullptr
// first.
void setPurchases(PurchaseService* service) {
    gInstalled = service;
}

}  // namespace gv
