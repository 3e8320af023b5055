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

// Handlers leaving from anywhere in a long list, a few or most of them at
// once, outside and during a dispatch: the others keep their order (key, then
// registration), the count and the registration tests follow, and one that
// comes back joins the end of its key's group.
TEST(Callback, LeavingKeepsTheOrderOfTheOthers) {
    for (bool duringDispatch : {false, true}) {
        for (int leaving : {1, 5, 30}) {
            SCOPED_TRACE(std::to_string(leaving) + (duringDispatch ? " during a dispatch" : ""));
            std::vector<std::string> log;
            VCallback cb;
            std::vector<std::unique_ptr<Handler>> handlers;
            for (int i = 0; i < 40; ++i) {
                handlers.push_back(std::make_unique<Handler>(std::to_string(i), log, i % 2 ? 1 : 0));
                cb.RegisterCallback(handlers.back().get());
            }
            // The handlers 3, 4, 5, ... leave: the keys 0 then 1, each in
            // registration order, for those that stay.
            const auto leave = [&] {
                for (int i = 3; i < 3 + leaving; ++i) cb.DeregisterCallback(handlers[i].get());
            };
            bool left = false;
            if (duringDispatch) {
                handlers[0]->action = [&] {
                    if (!left) leave();
                    left = true;
                };
            } else {
                leave();
            }
            cb.TriggerCallbacks();
            std::vector<std::string> expected;
            for (int key : {0, 1})
                for (int i = 0; i < 40; ++i)
                    if (i % 2 == key && (i < 3 || i >= 3 + leaving)) expected.push_back(std::to_string(i));
            EXPECT_EQ(log, expected);
            EXPECT_EQ(cb.GetCallbackCount(), 40 - leaving);
            EXPECT_FALSE(cb.IsRegistered(handlers[3].get()));
            EXPECT_TRUE(cb.IsRegistered(handlers[2].get()));
            // The first to leave comes back: last of key 1 (3 is odd).
            cb.RegisterCallback(handlers[3].get());
            EXPECT_EQ(cb.GetCallbackCount(), 41 - leaving);
            log.clear();
            cb.TriggerCallbacks();
            expected.push_back("3");
            EXPECT_EQ(log, expected);
        }
    }
}

// A callback that goes before its handlers leaves them nothing to undo.
TEST(Callback, CallbackGoneBeforeItsHandlers) {
    std::vector<std::string> log;
    Handler a("a", log), b("b", log);
    VCallback kept;
    kept.RegisterCallback(&a);
    {
        VCallback gone;
        gone.RegisterCallback(&a);
        gone.RegisterCallback(&b);
        gone.DeregisterCallback(&b);
    }
    kept.TriggerCallbacks();
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(kept.IsRegistered(&a));
}

}  // namespace
