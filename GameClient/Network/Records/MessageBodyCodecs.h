#pragma once
// Every body of the message-body list with its record type, for code that
// decodes or encodes a body chosen at run time (the fuzz target, the
// loopback server, tests). Heavy: it includes every family's layouts.
#include <cstdint>

#include "Network/Records/CharacterRecordLayouts.h"
#include "Network/Records/ChatRecordLayouts.h"
#include "Network/Records/ConnectionRecords.h"
#include "Network/Records/ContentRecordLayouts.h"
#include "Network/Records/EventRecordLayouts.h"
#include "Network/Records/ExchangeRecordLayouts.h"
#include "Network/Records/FriendRecordLayouts.h"
#include "Network/Records/GestureRecordLayouts.h"
#include "Network/Records/HelperRecordLayouts.h"
#include "Network/Records/InventoryRecordLayouts.h"
#include "Network/Records/ItemEnhanceRecordLayouts.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/LeagueManagementRecordLayouts.h"
#include "Network/Records/LeagueRecordLayouts.h"
#include "Network/Records/LoginRecordLayouts.h"
#include "Network/Records/MailRecordLayouts.h"
#include "Network/Records/MazeLimitRecordLayouts.h"
#include "Network/Records/MazeResultRecordLayouts.h"
#include "Network/Records/MessageBodies.h"
#include "Network/Records/MiniGameRecordLayouts.h"
#include "Network/Records/MissionRecordLayouts.h"
#include "Network/Records/ModeBodyRecordLayouts.h"
#include "Network/Records/ModeRecordLayouts.h"
#include "Network/Records/MovementRecordLayouts.h"
#include "Network/Records/MyRoomBoardRecordLayouts.h"
#include "Network/Records/MyRoomRecordLayouts.h"
#include "Network/Records/NpcRecordLayouts.h"
#include "Network/Records/PartyRecordLayouts.h"
#include "Network/Records/PhotoRecordLayouts.h"
#include "Network/Records/ProgressRecordLayouts.h"
#include "Network/Records/QuestRecordLayouts.h"
#include "Network/Records/RankingRecordLayouts.h"
#include "Network/Records/RemoteMoveRecordLayouts.h"
#include "Network/Records/ShopRecordLayouts.h"
#include "Network/Records/SkillRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/SocialItemRecordLayouts.h"
#include "Network/Records/StateRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/Records/WeeklyMissionRecordLayouts.h"
#include "Network/Records/WorldEntryRecordLayouts.h"

namespace MessageBodies {

// Calls visitor.template operator()<Record>(body) for the body with this
// number; false when there is none.
template <class Visitor>
bool VisitBody(std::uint16_t number, Visitor&& visitor) {
    switch (number) {
#define QM_BODY(n, direction, command, record)                  \
    case n:                                                     \
        visitor.template operator()<record>(*Find(std::uint16_t{n})); \
        return true;
#include "Network/Records/MessageBodyList.inc"
        default:
            return false;
    }
}

// Calls visitor.template operator()<Record>(body) for every body in order.
template <class Visitor>
void ForEachBody(Visitor&& visitor) {
#define QM_BODY(n, direction, command, record) visitor.template operator()<record>(*Find(std::uint16_t{n}));
#include "Network/Records/MessageBodyList.inc"
}

}  // namespace MessageBodies
