// The play scene's achievement, statistics and share-point messages (main
// 3): the full state, changed counts, a granted reward and the statistics
// records, handed to the achievement manager; the share-point update and a
// reward claim's answer, handed to the share-point manager.
#include <cstring>
#include <vector>

#include "GamePlugin/CDebugLog.h"
#include "Manager/CAchievementManager.h"
#include "Manager/CSharePointManager.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/MissionRecordLayouts.h"
#include "Network/Records/StateRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "PacketHandler/HandlerBody.h"
#include "Scene/PlayScene.h"

namespace {

// Shared by the full-state and the statistics handlers, so a statistic reaches the manager in the
// same form from either message. A field added to the record needs mapping only here.
AchievementStatistic ToAchievementStatistic(const STUserStatistic& record) {
    AchievementStatistic stat;
    stat.type = record.statKind;
    stat.a = record.statValue;
    stat.value = static_cast<std::int64_t>(record.statValueA);
    stat.rest = record.statValueB;
    return stat;
}

}  // namespace

// Nothing reaches the manager until the whole body has been read, so a failed read leaves its
// state as it was. The finished bits and the progress go in first, then the statistics from the
// same body.
void PlayScene::receive_eSUB_CMD_ACHIEVE_SELECT(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ACHIEVE_SELECT : ");
    STAchievementSelect body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ACHIEVE_SELECT")) return;
    std::uint8_t bits[CAchievementManager::kFinishedBytes];
    // The copy below takes its length from the local array. If the manager's byte count and the
    // record's field ever differ, the build stops here instead of the copy overrunning the field
    // or dropping its tail.
    static_assert(sizeof(bits) == sizeof(body.flags.bytes));
    std::memcpy(bits, body.flags.bytes, sizeof(bits));
    std::vector<AchievementCount> progress;
    progress.reserve(body.progress.size());
    for (const STAchievementProgress& record : body.progress)
        progress.push_back({record.achievementId, static_cast<std::int64_t>(record.progress)});
    CAchievementManager& achievements = CAchievementManager::GetInstance();
    achievements.OnAchieveSelect(bits, progress);
    std::vector<AchievementStatistic> stats;
    stats.reserve(body.statistics.size());
    for (const STUserStatistic& record : body.statistics) stats.push_back(ToAchievementStatistic(record));
    achievements.SetStatistics(stats);
}

// Logs only after the read, because the count comes from the body; a failed read therefore leaves
// neither of this handler's two lines.
void PlayScene::receive_eSUB_CMD_ACHIEVE_UPDATE(XPacket& packet) {
    STAchievementUpdateList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ACHIEVE_UPDATE")) return;
    // The number is the count of changed achievements.
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ACHIEVE_UPDATE : %d", static_cast<int>(body.updates.size()));
    std::vector<AchievementCount> updates;
    updates.reserve(body.updates.size());
    for (const STAchievementUpdate& record : body.updates)
        updates.push_back({record.achievementId, static_cast<std::int64_t>(record.progress)});
    CAchievementManager::GetInstance().OnAchieveUpdate(updates);
    // Written once the manager has returned, so a count line without this one means the update did
    // not finish.
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ACHIEVE_UPDATE : COMPLETE!!");
}

void PlayScene::receive_eSUB_CMD_ACHIEVE_REWARD(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ACHIEVE_REWARD : ");
    STOneU32 body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ACHIEVE_REWARD")) return;
    CAchievementManager::GetInstance().OnAchieveReward(body.value);
}

void PlayScene::receive_eSUB_CMD_USER_STATISTICS_INFO_UPDATE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_USER_STATISTICS_INFO_UPDATE");
    STUserStatisticUpdateList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_USER_STATISTICS_INFO_UPDATE")) return;
    std::vector<AchievementStatistic> stats;
    stats.reserve(body.updates.size());
    // Each update record wraps the same statistic the full state carries bare, hence the extra
    // member access before the shared conversion.
    for (const STUserStatisticUpdate& record : body.updates) stats.push_back(ToAchievementStatistic(record.statistic));
    CAchievementManager::GetInstance().SetStatistics(stats);
}

// ---- Share points ----------------------------------------------------------

void PlayScene::receive_eSUB_CMD_CHARACTER_UPDATE_SHARE_POINT(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_UPDATE_SHARE_POINT");
    STSharePointUpdate body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_CHARACTER_UPDATE_SHARE_POINT")) return;
    const SharePointRecord district{static_cast<std::int32_t>(body.pointId), static_cast<std::int32_t>(body.pointValue),
                                    body.pointByte};
    // The words are taken by position, so the order v[0] to v[4] has to match the field order of
    // SharePointMazeRecord. The casts are needed because braces reject an implicit
    // unsigned-to-signed conversion; a word of 0xFFFFFFFF arrives as -1.
    const std::uint32_t* v = body.values.values;
    const SharePointMazeRecord maze{static_cast<std::int32_t>(v[0]), static_cast<std::int32_t>(v[1]),
                                    static_cast<std::int32_t>(v[2]), static_cast<std::int32_t>(v[3]),
                                    static_cast<std::int32_t>(v[4]), body.values.valuesByte};
    CSharePointManager::GetInstance().OnSharePointUpdate(district, maze);
}

// The id, the rewarded levels and the result, then the reward items (none
// when the body ends there).
void PlayScene::receive_eSUB_CMD_CHARACTER_GET_REWARD_SHARE_POINT(XPacket& packet) {
    // The answer is read in two steps: the fixed head, which must be readable or the message is
    // dropped, then a list that may be absent.
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_GET_REWARD_SHARE_POINT");
    STIdTwoBytes head;
    if (!HandlerBody::Read(packet, head, "receive_eSUB_CMD_CHARACTER_GET_REWARD_SHARE_POINT")) return;
    STRewardItemList rewards;
    // The list is read only when the second byte is 0. With 1 there, the && stops before the read,
    // nothing is logged and the manager gets an empty list.
    if (head.second == 0 && !Wire::ReadRecord(packet, rewards)) {
        CDebugLog::ShowLog(1, "receive_eSUB_CMD_CHARACTER_GET_REWARD_SHARE_POINT>> no readable reward list");
        // Drops whatever a failed read may have left, so the manager sees a complete list or an
        // empty one. There is no return here: the answer itself still has to be delivered.
        rewards.rewards.clear();
    }
    CSharePointManager::GetInstance().OnRewardAnswer(static_cast<std::int32_t>(head.id), head.first, head.second,
                                                     rewards.rewards);
}
