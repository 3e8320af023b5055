// Engine callbacks: order and registration changes during a dispatch.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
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

// Short and long lists (the short ones are copied onto the stack during a
// dispatch) keep the same rules: a handler removed during the dispatch is not
// called, one added waits for the next trigger.
TEST(Callback, ChangesDuringDispatchInShortAndLongLists) {
    for (int size : {3, 16, 17, 40}) {
        SCOPED_TRACE(size);
        std::vector<std::string> log;
        VCallback cb;
        std::vector<std::unique_ptr<Handler>> handlers;
        for (int i = 0; i < size; ++i) {
            handlers.push_back(std::make_unique<Handler>(std::to_string(i), log));
            cb.RegisterCallback(handlers.back().get());
        }
        Handler added("added", log);
        handlers.front()->action = [&] {
            cb.DeregisterCallback(handlers.back().get());
            cb.RegisterCallback(&added);
        };
        cb.TriggerCallbacks();
        ASSERT_EQ(log.size(), static_cast<std::size_t>(size - 1));
        EXPECT_EQ(log.back(), std::to_string(size - 2));
        log.clear();
        handlers.front()->action = nullptr;
        cb.TriggerCallbacks();
        ASSERT_EQ(log.size(), static_cast<std::size_t>(size));
        EXPECT_EQ(log.back(), "added");
    }
}

// A handler of a long list triggers the same callback again: the inner walk
// sees the list as it is then, and the outer walk keeps its own start (the
// handler it removed is skipped, the one added during it waits).
TEST(Callback, NestedTriggerOfALongListKeepsEachWalksOwnList) {
    std::vector<std::string> log;
    VCallback cb;
    std::vector<std::unique_ptr<Handler>> handlers;
    for (int i = 0; i < 20; ++i) {
        handlers.push_back(std::make_unique<Handler>("h" + std::to_string(i), log));
        cb.RegisterCallback(handlers.back().get());
    }
    Handler late("late", log);
    bool nested = false;
    handlers.front()->action = [&] {
        if (nested) return;
        nested = true;
        cb.DeregisterCallback(handlers[1].get());
        cb.RegisterCallback(&late);
        cb.TriggerCallbacks();
    };
    for (int pass = 0; pass < 2; ++pass) {  // the second pass walks with the buffer the first one kept
        SCOPED_TRACE(pass);
        log.clear();
        nested = false;
        cb.DeregisterCallback(&late);
        cb.RegisterCallback(handlers[1].get());
        cb.TriggerCallbacks();
        std::vector<std::string> expected = {"h0", "h0"};
        for (int i = 2; i < 20; ++i) expected.push_back("h" + std::to_string(i));
        expected.push_back("late");
        for (int i = 2; i < 20; ++i) expected.push_back("h" + std::to_string(i));
        EXPECT_EQ(log, expected);
    }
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
