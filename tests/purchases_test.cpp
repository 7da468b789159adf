// The local billing: its answer comes inside the call, or later from the service thread, and
// then only on the main thread, once.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/main_thread_queue.h"
#include "services/notification_thread.h"
#include "services/purchases.h"

namespace gv::testing {
namespace {

struct Answer {
    PurchaseOutcome outcome;
    std::thread::id thread;
};

TEST(LocalPurchasesTest, WithoutALatencyTheAnswerComesInsideTheCall) {
    LocalPurchases billing;
    billing.setOutcome(PurchaseOutcome::Cancelled);
    std::vector<PurchaseOutcome> answers;
    billing.purchase("coins_1500", [&](PurchaseOutcome o) { answers.push_back(o); });
    EXPECT_EQ(answers, std::vector<PurchaseOutcome>{PurchaseOutcome::Cancelled});
    EXPECT_EQ(billing.asked(), 1);
}

TEST(LocalPurchasesTest, ALateAnswerReachesTheMainThreadOnceWhenItIsDue) {
    NotificationThread thread(NotificationThread::Clock::Virtual);
    MainThreadQueue queue;
    LocalPurchases billing({PurchaseOutcome::Declined, 0.5}, &thread,
                           [&queue](std::function<void()> work) { queue.post(std::move(work)); });
    std::vector<Answer> answers;
    billing.purchase("unlock_all", [&](PurchaseOutcome o) {
        answers.push_back({o, std::this_thread::get_id()});
    });
    thread.advanceTo(400'000);
    queue.drain();
    EXPECT_TRUE(answers.empty());  // not due yet
    thread.advanceTo(600'000);
    EXPECT_TRUE(answers.empty());  // due, but waiting for the main thread
    queue.drain();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].outcome, PurchaseOutcome::Declined);
    EXPECT_EQ(answers[0].thread, std::this_thread::get_id());
    thread.advanceTo(5'000'000);
    queue.drain();
    EXPECT_EQ(answers.size(), 1u);
    thread.stop();
}

}  // namespace
}  // namespace gv::testing
