/*
 * Binds each quest struct to its order on the wire, from which the codec derives size, reader and
 * writer. The argument order is the message format, so moving a field here changes the bytes even
 * though the struct stays the same.
 */
#pragma once
// Wire layouts of the quest records, in wire order.
#include "Network/Records/InventoryRecordLayouts.h"
#include "Network/Records/QuestRecords.h"
#include "Network/Records/RecordCodec.h"

QM_RECORD(STQuestObjective, Field(&R::conditionId), Field(&R::count));
// The ten objective slots are a fixed array, so empty ones still take their five bytes: 1 + 2 + 1
// + 10 x 5 = 54.
QM_RECORD(STQuestProgress, Field(&R::stateFlag), Field(&R::progressValue), Field(&R::failureFlag), Field(&R::objectives));
QM_RECORD(STQuestRepeatInfo, Field(&R::questId), Field(&R::value64), Field(&R::state));
// When the repeats fail to read, ReadRecord drops the progress entries as well.
QM_RECORD(STQuestList, MapLast<std::int16_t>(&R::progress), MapLast<std::int16_t>(&R::repeats));
QM_RECORD(STQuestRepeatReset, MapLast<std::int16_t>(&R::repeats));
QM_RECORD(STQuestStateInfo, Field(&R::value), Field(&R::value64), Field(&R::valueByte));
QM_RECORD(STQuestAccept, Field(&R::questId), Field(&R::flag), Field(&R::state));
QM_RECORD(STQuestEpisodeComplete, Field(&R::value), Field(&R::itemUse), Field(&R::state));
QM_RECORD(STQuestHelper, Field(&R::flag), Field(&R::episodeId));
QM_RECORD(STQuestEventUpdate, Field(&R::eventValue), Field(&R::secondValue), Field(&R::value64));
QM_RECORD(STQuestCompleteList, Field(&R::bits));
QM_RECORD(STMazeHiddenQuest, Field(&R::id), Field(&R::operation), Field(&R::value));
