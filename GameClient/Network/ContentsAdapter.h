#pragma once
// Sends the pick-up request of a drop after the client's own checks: the
// test client's local pick-up, the help entries of soul vapour and ether,
// the gold limit and a free place in the item's bag.
#include <cstdint>

#include "Engine/VCallback.h"

class CDropObject;

class ContentsAdapter : public IVisCallbackHandler_cl {
public:
    static ContentsAdapter& GetInstance() {
        static ContentsAdapter instance;
        return instance;
    }
    // The gold held plus a drop may not reach this.
    static constexpr std::int64_t kGoldLimit = 99999999999999LL;
    static constexpr std::uint32_t kItemExemptFromBagTest = 800009998u;
    static constexpr std::uint32_t kGoldLimitText = 52056;
    static constexpr std::uint32_t kNoRoomText = 52029;
    static constexpr float kPickUpSendLock = 1.0f;

    void Init() {}
    void Release() {}
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override { (void)data; }

    // True when a request of the drop is (already) under way; false for no
    // drop or when a check stopped it.
    bool RequestPickUp(CDropObject* drop);
    // The drop clicked in the drop list, by its serial as decimal text: the
    // own player picks it up. Nothing for a text that names no drop.
    void PickUpDropById(const char* serialText);
};
