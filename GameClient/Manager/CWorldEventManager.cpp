/*
 * Keeps the state of one world event in a single shared object. SetEventInfo replaces that state
 * and sets the event id; the register, reward and daily reward handlers then change it only when
 * their message carries the same id. After Reset the id is 0, so messages for a non-zero event are
 * dropped until the next info arrives.
 */
#include "Manager/CWorldEventManager.h"

#include "Engine/Vision.h"
#include "Network/Records/EventRecords.h"
#include "Scene/SceneManager.h"

CWorldEventManager& CWorldEventManager::GetInstance() {
    static CWorldEventManager instance;
    return instance;
}

// The engine's callback lists are reached first here, so they outlive this
// static object.
CWorldEventManager::CWorldEventManager() { Vision::Callbacks().OnUpdateSceneBegin.RegisterCallback(this); }

CWorldEventManager::~CWorldEventManager() { Vision::Callbacks().OnUpdateSceneBegin.DeregisterCallback(this); }

void CWorldEventManager::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!data || data->m_pSender != &Vision::Callbacks().OnUpdateSceneBegin) return;
    // Nothing runs per frame beyond the play scene check.
    if (!SceneManager::GetInstance().IsCurrentScene("PlayScene")) return;
}

void CWorldEventManager::Reset() {
    nEventId = 0;
    nWorldProgress = 0;
    nMyAmount = 0;
    nDailyRewardState = 0;
    Rewards.clear();
    nRegisterValue = 0;
}

void CWorldEventManager::SetEventInfo(const STWorldEventInfo& info) {
    // The entries below are appended, so without the reset a second info would list old rewards
    // again. It also zeroes nRegisterValue, which info does not set.
    Reset();
    nEventId = info.worldEventId;
    nWorldProgress = info.worldAmount;
    nMyAmount = info.myAmount;
    nDailyRewardState = info.eventByte;
    Rewards.reserve(info.rewards.size());
    for (const STWorldEventReward& wire : info.rewards)
        Rewards.push_back(RewardEntry{wire.rewardId, wire.rewardKind, wire.rewardState});
}

void CWorldEventManager::OnRegister(std::uint32_t eventId, std::uint32_t worldProgress, std::uint32_t myAmount,
                                    std::uint32_t value, std::uint8_t dailyState) {
    if (eventId != nEventId) return;
    nWorldProgress = worldProgress;
    nMyAmount = myAmount;
    nRegisterValue = value;
    nDailyRewardState = dailyState;
}

void CWorldEventManager::OnReward(const STWorldEventRewardInfo& reward) {
    if (reward.worldEventId != nEventId) return;
    // With ids 5 and 7 listed, a reward for 7 rewrites the second entry, while one for 9 adds a
    // third.
    for (RewardEntry& entry : Rewards) {
        if (entry.nRewardId != reward.rewardId) continue;
        entry.nValue = reward.rewardKind;
        entry.nState = kReceived;
        return;
    }
    Rewards.push_back(RewardEntry{reward.rewardId, reward.rewardKind, kReceived});
}

void CWorldEventManager::OnDailyReward(std::uint32_t eventId) {
    if (eventId == nEventId) nDailyRewardState = kReceived;
}

// The pointer aims into Rewards, so don't keep it across Reset, SetEventInfo or OnReward, whose
// append may reallocate the vector.
const CWorldEventManager::RewardEntry* CWorldEventManager::FindReward(std::uint32_t rewardId) const {
    for (const RewardEntry& entry : Rewards)
        if (entry.nRewardId == rewardId) return &entry;
    return nullptr;
}
