#pragma once
// The running world event: a server-wide collection in which every player
// adds to one progress value and each has an own amount. The world event
// messages (main 42, subs 34 to 37) write it; the world event window and the
// quick menu read its fields. A per-frame callback handler that only checks
// the play scene is current.
#include <cstdint>
#include <vector>

#include "Engine/VCallback.h"

struct STWorldEventInfo;
struct STWorldEventRewardInfo;

class CWorldEventManager : public IVisCallbackHandler_cl {
public:
    static constexpr std::uint8_t kReceived = 2;

    struct RewardEntry {
        std::uint32_t nRewardId = 0;
        std::uint8_t nValue = 0;
        std::uint8_t nState = 0;  // 2 received

        bool operator==(const RewardEntry&) const = default;
    };

    static CWorldEventManager& GetInstance();
    ~CWorldEventManager() override;
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

    // Everything 0 and the reward list empty.
    void Reset();
    // The info answer: a reset, then the header and every reward entry in
    // message order.
    void SetEventInfo(const STWorldEventInfo& info);
    // Applied only to the stored event id.
    void OnRegister(std::uint32_t eventId, std::uint32_t worldProgress, std::uint32_t myAmount, std::uint32_t value,
                    std::uint8_t dailyState);
    // The listed reward gets the value and is received; an unlisted one is
    // appended received. Only for the stored event id.
    void OnReward(const STWorldEventRewardInfo& reward);
    void OnDailyReward(std::uint32_t eventId);
    // Kept for the shutdown list.
    void Release() { Reset(); }

    // The running world event's tb_world_event key (0: none).
    std::uint32_t GetCurrentEventId() const { return nEventId; }
    const RewardEntry* FindReward(std::uint32_t rewardId) const;

    std::uint32_t nEventId = 0;
    std::uint32_t nWorldProgress = 0;
    std::uint32_t nMyAmount = 0;
    std::uint8_t nDailyRewardState = 0;
    std::vector<RewardEntry> Rewards;
    std::uint32_t nRegisterValue = 0;

private:
    CWorldEventManager();
};
