/*
 * Lists the wire fields of the mission, feralogue, achievement, statistics and booster records.
 * Larger messages are built from smaller records laid out above them, and the reward items come
 * from the item layouts. The count type in front of a list is part of the format: a wrong width
 * shifts everything read after it.
 */
#pragma once
// Wire layouts of the mission, achievement, statistics and booster records, in wire order.
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/MissionRecords.h"
#include "Network/Records/RecordCodec.h"

QM_RECORD(STUserStatistic, Field(&R::statKind), Field(&R::statValue), Field(&R::statValueA), Field(&R::statValueB));
QM_RECORD(STDailyMission,
          Field(&R::missionId), Field(&R::missionByte), Field(&R::missionState), Field(&R::missionFlag),
          Field(&R::missionProgress), Field(&R::missionValues), Field(&R::missionValueE), Field(&R::missionValueF));
// Each entry is a 4-byte key followed by the 41-byte mission, which carries its own missionId as
// well. The update list below has the same count type but no keys.
QM_RECORD(STDailyMissionList, MapLast<std::int16_t>(&R::missions));
QM_RECORD(STDailyMissionListMessage, Field(&R::renew), Field(&R::list));
QM_RECORD(STDailyMissionUpdate, List<std::int16_t>(&R::missions));
QM_RECORD(STFeralogueEntry, Field(&R::feralogueId), Field(&R::feralogueValue));
QM_RECORD(STFeralogueList, List<std::int16_t>(&R::entries));
QM_RECORD(STFeralogueComplete, Field(&R::feralogueId), List<std::int8_t>(&R::items));
QM_RECORD(STAchievementProgress, Field(&R::achievementId), Field(&R::progress));
QM_RECORD(STAchievementUpdate,
          Field(&R::achievementId), Field(&R::progress), Field(&R::updateValue), Field(&R::updateByte),
          Field(&R::updateValue16));
QM_RECORD(STAchievementFlags, Field(&R::bytes));
QM_RECORD(STSevenU16, Field(&R::values));
// The flags come first here, while the update list puts them after its entries.
QM_RECORD(STAchievementSelect,
          Field(&R::flags), List<std::int8_t>(&R::progress), Field(&R::sevenValues),
          List<std::int16_t>(&R::statistics));
QM_RECORD(STAchievementUpdateList, List<std::int8_t>(&R::updates), Field(&R::flags), Field(&R::sevenValues));
QM_RECORD(STUserStatisticUpdate, Field(&R::values), Field(&R::statistic));
QM_RECORD(STUserStatisticUpdateList, List<std::int16_t>(&R::updates));
QM_RECORD(STBoosterEntry, Field(&R::boosterId), Field(&R::boosterTime));
QM_RECORD(STBoosterList, Field(&R::boosterFlag), List<std::int16_t>(&R::boosters));
QM_RECORD(STBoosterAdd, Field(&R::boosterFlag), Field(&R::booster));
// Unlike the daily missions, the first value of a repeated id stays.
QM_RECORD(STDayEventBoosterList, MapFirst<std::int16_t>(&R::boosters));
