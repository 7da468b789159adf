#pragma once
// The store's billing: every item the store hands out is asked for here first, and granted only
// when the billing approves it. A real store's billing answers later, on its own thread; the
// answer is handed to the main thread before the game sees it. The local billing below approves
// at once unless its settings say to decline or cancel, or to answer after a delay.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace gv {

class NotificationThread;

enum class PurchaseOutcome : std::uint8_t {
    Approved,   // paid: grant the item
    Declined,   // the payment was refused
    Cancelled,  // the player backed out of the payment sheet
};

std::string_view outcomeName(PurchaseOutcome outcome);

class PurchaseService {
public:
    using Done = std::function<void(PurchaseOutcome)>;
    virtual ~PurchaseService() = default;
    // Asks to buy `product`; `done` runs on the main thread once, now or in a later frame.
    virtual void purchase(const std::string& product, Done done) = 0;
};

struct PurchaseSettings {
    PurchaseOutcome outcome = PurchaseOutcome::Approved;
    double latency = 0;  // seconds before the answer; 0 answers inside the call
};

class LocalPurchases final : public PurchaseService {
public:
    LocalPurchases() = default;
    // With a thread, an answer that takes time comes from the thread through `toMainThread`.
    LocalPurchases(PurchaseSettings settings, NotificationThread* thread,
                   std::function<void(std::function<void()>)> toMainThread);

    void purchase(const std::string& product, Done done) override;
    void setOutcome(PurchaseOutcome outcome) { settings_.outcome = outcome; }
    const PurchaseSettings& settings() const { return settings_; }
    int asked() const { return asked_; }

private:
    PurchaseSettings settings_;
    NotificationThread* thread_ = nullptr;
    std::function<void(std::function<void()>)> toMainThread_;
    int asked_ = 0;
};

// The billing in use: an immediately approving local one unless another was installed.
PurchaseService& purchases();
void setPurchases(PurchaseService* service);  // not owned; nullptr goes back to the default

}  // namespace gv
