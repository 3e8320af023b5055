// Engine callbacks: order and registration changes during a dispatch.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/VCallback.h"

namespace {

struct Handler : IVisCallbackHandler_cl {
    Handler(std::string n, std::vector<std::string>& log, std::int64_t key = 0) : name(std::move(n)), log(log), key(key) {}
    void OnHandleCallback(IVisCallbackDataObject_cl*) override {
        log.push_back(name);
        if (action) action();
    }
    std::int64_t GetCallbackSortingKey(VCallback*) override { return key; }
    std::string name;
    std::vector<std::string>& log;
    std::int64_t key;
    std::function<void()> action;
};

TEST(Callback, SortingKeyThenRegistrationOrder) {
    std::vector<std::string> log;
    VCallback cb;
    Handler a("a", log, 5), b("b", log, -1), c("c", log, 5);
    cb.RegisterCallback(&a);
    cb.RegisterCallback(&b);
    cb.RegisterCallback(&c);
    cb.RegisterCallback(&a);  // twice is once
    cb.TriggerCallbacks();
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "c"}));
}

TEST(Callback, ChangesDuringDispatch) {
    std::vector<std::string> log;
    VCallback cb;
    Handler a("a", log), b("b", log), c("c", log), d("d", log);
    // a removes b (not called any more) and adds d (called next time); c removes itself.
    a.action = [&] {
        cb.DeregisterCallback(&b);
        cb.RegisterCallback(&d);
    };
    c.action = [&] { cb.DeregisterCallback(&c); };
    cb.RegisterCallback(&a);
    cb.RegisterCallback(&b);
    cb.RegisterCallback(&c);
    cb.TriggerCallbacks();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
    log.clear();
    a.action = nullptr;
    cb.TriggerCallbacks();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "d"}));
}

TEST(Callback, RemovedAndAddedAgainDuringDispatchWaitsForNextTrigger) {
    std::vector<std::string> log;
    VCallback cb;
    Handler a("a", log), b("b", log);
    a.action = [&] {
        cb.DeregisterCallback(&b);
        cb.RegisterCallback(&b);
    };
    cb.RegisterCallback(&a);
    cb.RegisterCallback(&b);
    cb.TriggerCallbacks();
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

TEST(Callback, DestroyedHandlerDeregisters) {
    std::vector<std::string> log;
    VCallback cb;
    {
        Handler a("a", log);
        cb.RegisterCallback(&a);
        EXPECT_EQ(cb.GetCallbackCount(), 1);
    }
    EXPECT_EQ(cb.GetCallbackCount(), 0);
    cb.TriggerCallbacks();
    EXPECT_TRUE(log.empty());
}

}  // namespace
