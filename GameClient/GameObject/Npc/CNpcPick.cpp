// Picking an NPC with the mouse: one ordered ladder of tests, the first that
// fails ends the pick without effect.
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Npc/NpcNeighbours.h"
#include "Table/Rows/TB_NPC.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"

namespace {

constexpr int kPickClick = 100;
constexpr int kPickSecond = 102;
constexpr int kMotionClassBusy = 3;
// Two bits tested together by the player status rung through a single IsStatus call.
constexpr std::uint32_t kPlayerBusyStatus = 0x1u | 0x8000u;
constexpr std::uint32_t kInputLockServerMove = 0x8u;

// What one pick sees.
struct PickContext {
    CNpc& npc;
    INpcWorld& world;
    CMyPlayer* me;
    int kind;
};

// One rung: true lets the pick go on.
struct PickTest {
    const char* name;
    bool (*pass)(PickContext&);
};

// A missing window counts as not visible here, so it never blocks a pick. The talk window rung
// compares with kHidden instead, and there a missing window does end the pick.
bool Visible(INpcWorld& world, int index) { return world.GetDialogState(index) == INpcWorld::kVisible; }

// The order matters because two rungs act as well as test: the arena rung shows a message box and
// the switch rung sends a packet. A rung placed above them decides whether that happens at all.
constexpr PickTest kPickLadder[] = {
    {"panel and no cursor lock", [](PickContext& c) { return c.world.HasInGamePanel() && !c.world.IsCursorModeLocked(); }},
    {"arena matching", [](PickContext& c) {
         if (c.world.GetArenaMatchingState() != 2) return true;
         c.world.ShowMessageBox(CNpc::kArenaMessage);
         return false;
     }},
    {"no personal trade", [](PickContext& c) { return !Visible(c.world, CNpc::DLG_TRADE); }},
    {"motion class", [](PickContext& c) { return c.npc.GetMotionClass() != kMotionClassBusy; }},
    {"switch NPC", [](PickContext& c) {
         // A switch NPC never gets past this rung. Kind 100 sends the request with the NPC's id,
         // any other kind sends nothing, and both end the pick, so no talk window opens for it.
         if (!c.npc.GetSwitchEnable()) return true;
         if (c.kind == kPickClick)
             CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_MAZE_SWITCH_NPC_CLICK_REQ(c.npc.GetID());
         return false;
     }},
    {"distance", [](PickContext& c) {
         // Without a local player the distance is set to exactly kTalkDistance, and the strict
         // comparison below then fails.
         const float distance =
             c.me ? (c.me->GetPosition() - c.npc.GetPosition()).getLength() : CNpc::kTalkDistance;
         return distance < CNpc::kTalkDistance;
     }},
    {"talk id", [](PickContext& c) { return c.npc.GetNpcRow() && c.npc.GetNpcRow()->talkId != 0; }},
    {"a click", [](PickContext& c) { return c.kind == kPickClick; }},
    {"talk window closed", [](PickContext& c) { return c.world.GetDialogState(CNpc::DLG_TALK) == INpcWorld::kHidden; }},
    {"no drag", [](PickContext& c) { return !c.world.IsDragging(); }},
    {"no card match or region move", [](PickContext& c) {
         return !Visible(c.world, CNpc::DLG_CARD_MATCH) && !Visible(c.world, CNpc::DLG_REGION_MOVE);
     }},
    {"player status", [](PickContext& c) { return c.me && !c.me->IsStatus(kPlayerBusyStatus); }},
    {"production idle", [](PickContext& c) {
         // Both halves are needed: an open production window that is idle does not block talking.
         return !(Visible(c.world, CNpc::DLG_PRODUCTION) && c.world.IsProductionRunning());
     }},
    {"input lock", [](PickContext& c) { return c.me && !(c.me->GetInputLock() & kInputLockServerMove); }},
};

}  // namespace

void CNpc::OnPicked(int kind) {
    (void)kPickSecond;
    PickContext context{*this, NpcWorld(), g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr, kind};
    for (const PickTest& test : kPickLadder)
        if (!test.pass(context)) return;
    // The ladder has already found the talk window hidden, so this toggle can only be an opening.
    // The flag then records on the NPC that its talk window is open.
    context.world.ToggleDialog(DLG_TALK, this);
    m_dwOpenUiFlags |= UI_TALK;
}
