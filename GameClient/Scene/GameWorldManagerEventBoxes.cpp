// The game world manager's answers to the event boxes the own player enters
// or leaves: one row per box type.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "Engine/VScriptManager.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/CItem.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventBoxes.h"
#include "Manager/CForceMgr.h"
#include "Manager/CParty.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/GameWorldManager.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "System/AreaPorts.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DAILYMAZE_PORTAL.h"
#include "Table/Rows/TB_MAZE_PORTAL.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Quest/QuestAlramDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

// Looked up through the packet parser on each call, so no handler here keeps a socket reference of
// its own.
CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }
std::uint32_t Id(const VEventBox& box) { return static_cast<std::uint32_t>(box.GetID()); }

// First and last box id of the area rule, both inclusive. The rule applies only while the current
// maze is of kind 11.
constexpr int kFirstArea = 1111;
constexpr int kLastArea = 1118;
constexpr int kAreaMazeKind = 11;
constexpr std::uint16_t kSafeAreaEnterText = 40120;
constexpr std::uint16_t kSafeAreaLeaveText = 40121;
// System texts of the portals: no weapon equipped, not the party leader.
constexpr std::uint32_t kNoWeaponText = 55016;
// Shown when a party or force is involved and the own player is not the party leader.
constexpr std::uint32_t kNotLeaderText = 55019;
// The box shown when a party member is already inside a dungeon.
constexpr std::uint16_t kMemberInDungeonTitle = 49600;
constexpr std::uint16_t kMemberInDungeonBody = 31030;
// Message boxes that offer to leave a running matching before a portal.
constexpr int kLeaveVersusMatchingBox = 1493;
constexpr int kLeaveMazeMatchingBox = 29102;

// The own player's weapon slot (equipment slot 0) holds an item.
bool HasWeapon(const CMyPlayer& player) {
    // A player without an equipment object counts as unarmed, the same as one whose slot 0 is
    // empty.
    const CEquipItem* equip = player.GetEquip();
    return equip && equip->GetEquipItem(0) != nullptr;
}

// The own player when it may go through a portal that needs it; a player
// without a weapon is told so and none is answered.
CMyPlayer* ArmedPlayer() {
    // Null stands for two cases, no player at all and a player without a weapon. Only the second
    // leaves a system message, so callers simply stop on null.
    CMyPlayer* player = GetMyPlayer();
    if (player && !HasWeapon(*player)) {
        ChatPort().AddSystemMessage(kNoWeaponText);
        return nullptr;
    }
    return player;
}

// A missing row gives an empty text, so a box built from it still opens, with that part blank.
std::wstring UIText(std::uint16_t id) {
    const TB_UI_STRING* row = CTableManager::FindUIString(id);
    return row ? row->text : std::wstring();
}

}  // namespace

// The dispatch table and its handlers. The manager names this struct as a friend, which is how the
// handlers reach its private members. That friend declaration means the struct at global scope, so
// moving it into the unnamed namespace above would cut the access.
struct EventBoxRules {
    using Handler = void (*)(GameWorldManager&, VEventBox&);
    // One box type with its two reactions. A null handler means that this direction is ignored.
    struct Row {
        int boxType;
        Handler onEnter;
        Handler onLeave;
    };

    // Sent on every entry, as nothing is remembered on the box. CheckSpawnEnter below differs in
    // that it asks once per box.
    static void SpawnBox(GameWorldManager&, VEventBox& box) { Socket().send_eSUB_CMD_EVENT_SPAWN_BOX(Id(box)); }
    static void SceneDirecting(GameWorldManager&, VEventBox& box) {
        Socket().send_eSUB_CMD_EVENT_SCENE_DIRECTING(Id(box));
    }
    static void PortalEnter(GameWorldManager& world, VEventBox& box) {
        auto& portal = static_cast<VPortalBox&>(box);
        // The visited areas are dropped before the effect type is looked at, so entering a portal
        // with an effect empties the list too. No world-mode message goes out here, and a later
        // leave has to cope with an id that is already gone.
        world.m_VisitedAreas.clear();
        if (portal.GetEffectType() == 0) world.PortalJump(portal);
    }
    static void PortalLeave(GameWorldManager& world, VEventBox& box) {
        auto& portal = static_cast<VPortalBox&>(box);
        // Only portals of effect type 0 react, the same condition under which entering one makes
        // the jump.
        if (portal.GetEffectType() != 0) return;
        // Leaving records the id as well, so the current portal box is the one last entered or
        // left and not a sign that the player is still inside.
        world.m_iCurrentPortalBox = portal.GetID();
        if (portal.GetJumpType() == 1) {
            // Walking out of a maze portal closes its entrance list unless
            // the player keeps it.
            if (HudPort().IsMazeEnterSwitchedOn() && GetMyPlayer() && !PlayerPort().IsEntranceKept())
                HudPort().CloseMazeEnter();
        } else if (portal.GetJumpType() == 2) {
            Socket().SendWorldWarpMaze();
        }
    }
    // Registered for both directions. The alarm gets only the box id and is not told whether the
    // player came or went.
    static void QuestArea(GameWorldManager&, VEventBox& box) { HudPort().QuestAlarmEventBox(Id(box)); }
    static void WorldBox(GameWorldManager&, VEventBox& box) { Socket().SendGateEnter(Id(box)); }
    static void LuaEnter(GameWorldManager& world, VEventBox& box) { world._OnLuaFunctionBox(box, true); }
    // Leaving calls no script function and sends no function request; only the area list is
    // brought up to date.
    static void LuaLeave(GameWorldManager& world, VEventBox& box) { world._ApplyAreaRule(box, false); }
    static void QuestMove(GameWorldManager&, VEventBox& box) { Socket().send_eSUB_CMD_QUEST_MOVE_CHECK_REQ(Id(box)); }
    static void CutSceneEnter(GameWorldManager&, VEventBox& box) {
        auto& cutscene = static_cast<VCutSceneBox&>(box);
        // The played mark sits on the box object, so the scene runs once for as long as that
        // object keeps it. Walking in again does nothing.
        if (cutscene.m_dwPlayed != 0) return;
        CDebugLog::ShowLog(1, "PlayCutScene>> %s", cutscene.GetCutSceneName());
        CutScenePort().PlayCutScene(cutscene.GetCutSceneName());
        cutscene.m_dwPlayed = 1;
    }
    static void OutCutScene(GameWorldManager&, VEventBox&) { CDebugLog::ShowLog(3, "Out cutscene box \n"); }
    static void CheckSpawnEnter(GameWorldManager&, VEventBox& box) {
        auto& check = static_cast<VCheckEventSpawnBox&>(box);
        if (check.GetCheckedBox()) return;
        Socket().send_eSUB_CMD_CHECK_EVENT_SPAWN_BOX_REQ(Id(box));
        // Marked as soon as the request is sent, without waiting for an answer, so walking in and
        // out does not repeat it.
        check.SetCheckedBox(true);
    }
    static void Box17Enter(GameWorldManager& world, VEventBox&) {
        // Without an own player the flag keeps its value, on entering as on leaving.
        if (GetMyPlayer()) world.m_bInBox17 = true;
    }
    static void Box17Leave(GameWorldManager& world, VEventBox&) {
        if (GetMyPlayer()) world.m_bInBox17 = false;
    }
    static void SafeEnter(GameWorldManager& world, VEventBox& box) { world._OnSafeArea(box, true); }
    static void SafeLeave(GameWorldManager& world, VEventBox& box) { world._OnSafeArea(box, false); }

    // Box types not listed (start points 0, spawn boxes 1, interaction
    // boxes 12 and the rest) do nothing here.
    static constexpr Row kRows[] = {
        {2, &SpawnBox, nullptr},
        {4, &SceneDirecting, nullptr},
        {VPortalBox::BOX_TYPE, &PortalEnter, &PortalLeave},
        {8, &WorldBox, nullptr},
        {9, &QuestArea, &QuestArea},
        {VLuaFunctionBox::BOX_TYPE, &LuaEnter, &LuaLeave},
        {13, &QuestMove, nullptr},
        {VCutSceneBox::BOX_TYPE, &CutSceneEnter, &OutCutScene},
        {VCheckEventSpawnBox::BOX_TYPE, &CheckSpawnEnter, &OutCutScene},
        {17, &Box17Enter, &Box17Leave},
        {VSafeAreaBox::BOX_TYPE, &SafeEnter, &SafeLeave},
    };

    // Whether the box object is of the class its type promises (a box type
    // read from a file with another class is ignored).
    static bool HasClassOfType(const VEventBox& box) {
        // The handlers use static_cast on the box, which is undefined behaviour for an object of
        // another class. This check has to run before them, and a new type whose handler casts
        // needs its own case here.
        switch (box.GetType()) {
        case VPortalBox::BOX_TYPE: return dynamic_cast<const VPortalBox*>(&box) != nullptr;
        case VLuaFunctionBox::BOX_TYPE: return dynamic_cast<const VLuaFunctionBox*>(&box) != nullptr;
        case VCutSceneBox::BOX_TYPE: return dynamic_cast<const VCutSceneBox*>(&box) != nullptr;
        case VCheckEventSpawnBox::BOX_TYPE: return dynamic_cast<const VCheckEventSpawnBox*>(&box) != nullptr;
        case VSafeAreaBox::BOX_TYPE: return dynamic_cast<const VSafeAreaBox*>(&box) != nullptr;
        // The other listed types have handlers that use nothing beyond the base class, so there is
        // no class to verify.
        default: return true;
        }
    }
};

// Entry point for a collision. The event is logged first, so ignored boxes appear in the log too;
// then the class is checked and the table searched.
void GameWorldManager::_OnEventBoxCollision(VEventBox& box, bool enter) {
    const hkvVec3& p = box.GetPos();
    CDebugLog::ShowLog(1, "EventBox collisoin occure! boxType : %d(%d) (%.2f,%.2f,%.2f) %d", box.GetType(), box.GetID(),
                       p.x, p.y, p.z, enter ? 1 : 0);
    if (!EventBoxRules::HasClassOfType(box)) return;
    for (const EventBoxRules::Row& row : EventBoxRules::kRows) {
        if (row.boxType != box.GetType()) continue;
        const EventBoxRules::Handler handler = enter ? row.onEnter : row.onLeave;
        if (handler) handler(*this, box);
        // The first row of a type ends the search, so a second row for the same type would never
        // run. A type has to keep both its handlers in one row.
        return;
    }
}

// Carries out the portal's jump by its jump type: 0 asks for another world, 1 goes through the
// maze entrance rules, 2 warps within the current world, 5 and 6 are the arena and the tower.
// Other types only record the id.
void GameWorldManager::PortalJump(VPortalBox& box) {
    m_iCurrentPortalBox = box.GetID();
    const auto target = static_cast<std::uint32_t>(box.GetJumpEventObject());
    switch (box.GetJumpType()) {
    case 0:
        // The map id is cut to 16 bits for the request; 65537 would arrive as 1, so map ids have
        // to stay at or below 65535.
        Socket().SendWorldEnterRequest(static_cast<std::uint16_t>(box.GetJumpMap()), target, Id(box));
        break;
    case 1:
        EnterMazePortal(box);
        break;
    case 2:
        // World id 0 is sent when there is no resource handler.
        Socket().SendWorldWarp(g_pWorldResourceHandler ? static_cast<std::uint32_t>(g_pWorldResourceHandler->GetCurrentWorldId()) : 0,
                               target, Id(box));
        // A portal move inside a maze: the quest alarms routed through it
        // move on a step.
        if (g_pWorldResourceHandler && g_pWorldResourceHandler->GetWorldType() == 1)
            if (auto* alarm = FindInGameDialog<QuestAlramDialog_cl>())
                alarm->OnSectorPortal(static_cast<std::uint32_t>(box.GetID()));
        break;
    case 5:
        _EnterArenaPortal(box);
        break;
    case 6:
        _EnterTowerPortal(box);
        break;
    default:
        break;
    }
}

// Kept apart from m_iCurrentPortalBox, which changes on every plain portal touched. This id is set
// only once an entry request or an entrance window has gone through.
void GameWorldManager::_StandAtPortal(CMyPlayer& player, const VPortalBox& box) {
    m_iPlayerPortalBox = box.GetID();
    player.PlaceOnGround();
}

void GameWorldManager::_EnterArenaPortal(VPortalBox& box) {
    CMyPlayer* player = ArmedPlayer();
    if (!player) return;
    // Kind 0 means that no matching is in the way and the request goes out at once. For 1 and 2
    // the player is asked first, and this call neither places the player nor requests entry.
    switch (WorldPort().GetAutoMatchingKind()) {
    case 0:
        _StandAtPortal(*player, box);
        Socket().SendWorldEnterRequest(static_cast<std::uint16_t>(box.GetJumpMap()), 0, Id(box));
        break;
    case 1:
        // A running matching is left first, when the player agrees.
        if (MessageBoxDialog_cl* boxes = UIManager::GetInstance().GetMessageBox())
            boxes->ShowMessageBox(kLeaveVersusMatchingBox, kLeaveVersusMatchingBox, [](int button) {
                // Button 0 is the consent. The callback only leaves the matching and requests no
                // entry. It captures nothing, so it does not depend on the box or the player still
                // existing when the button is pressed.
                if (button == 0) Socket().send_eSUB_CMD_MODE_MAZE_PVP_MATCHING_EXIT();
            });
        break;
    case 2:
        if (MessageBoxDialog_cl* boxes = UIManager::GetInstance().GetMessageBox())
            boxes->ShowMessageBox(kLeaveMazeMatchingBox, kLeaveMazeMatchingBox, [](int button) {
                if (button == 0) Socket().send_eSUB_CMD_MODE_MAZE_MATCHING_EXIT();
            });
        break;
    default:
        break;
    }
}

// Only opens the tower window and parks the player; no entry request is sent from here.
void GameWorldManager::_EnterTowerPortal(VPortalBox& box) {
    CMyPlayer* player = ArmedPlayer();
    if (!player) return;
    HudPort().ShowInfiniteTowerEnter();
    PlayerPort().StopForWindow();
    _StandAtPortal(*player, box);
}

// Three gates in order: the weapon, the party or force, then the portal's own window. The player
// is put at the portal only after the request was sent or a window really opened.
void GameWorldManager::EnterMazePortal(VPortalBox& box) {
    CMyPlayer* player = GetMyPlayer();
    // Unlike ArmedPlayer, a missing player does not end the call. A portal without a window still
    // sends its request then, and only the placing is skipped.
    if (player && !HasWeapon(*player)) {
        ChatPort().AddSystemMessage(kNoWeaponText);
        return;
    }
    CParty& party = CParty::GetInstance();
    std::vector<const ForceMemberInfo*> forceMembers;
    CForceMgr::GetInstance().GetMemberList(forceMembers);
    // The group rules hold for jump type 1 only, and a force with members counts even without a
    // party.
    if (box.GetJumpType() == 1 && (party.IsParty() || !forceMembers.empty())) {
        if (CommunityPort().IsMemberInDungeon()) {
            if (MessageBoxDialog_cl* boxes = UIManager::GetInstance().GetMessageBox()) {
                MessageBoxRequest request;
                request.m_sTitle = UIText(kMemberInDungeonTitle);
                request.m_sBody = UIText(kMemberInDungeonBody);
                request.m_sButton[0] = L"OK";
                boxes->OpenMessageBox(std::move(request));
            }
            // Entry is refused even when no message box dialog exists to say so.
            return;
        }
        // Id 0 stands in for a missing player. The leader test passes if either the party's own
        // flag or the id comparison says leader.
        const std::uint32_t me = player ? player->GetID() : 0;
        if (!party.IsPartyLeader() && me != party.GetPartyLeaderID()) {
            ChatPort().AddSystemMessage(kNotLeaderText);
            return;
        }
    }
    // The branch ends here, so the portal table is not consulted for a portal without a window.
    if (!box.IsShowGUI()) {
        // Without an entrance window the portal leads straight to its map.
        Socket().SendWorldEnterRequest(static_cast<std::uint16_t>(box.GetJumpMap()), 0, Id(box));
        if (player) _StandAtPortal(*player, box);
        return;
    }
    // The box's GUI number is the key of the portal row, and for kinds 3 to 5 of the daily row as
    // well. A missing row ends the call without a window.
    const TB_MAZE_PORTAL* portal = CTableManager::FindMazePortal(static_cast<std::uint16_t>(box.GetGUI()));
    if (!portal) return;
    bool shown = false;
    switch (portal->kind) {  // the portal's entrance kind
    case 3:
    case 4:
    case 5: {
        const TB_DAILYMAZE_PORTAL* daily = CTableManager::FindDailyMazePortal(static_cast<std::uint16_t>(box.GetGUI()));
        if (!daily) return;
        // The window's first argument is the daily row's kind less 3, so kind 3 gives 0 and kind 5
        // gives 2. Portal kind 7 below passes 3 directly.
        shown = HudPort().OpenCasualRaidEnter(daily->kind - 3, box.GetGUI(), box.GetID());
        break;
    }
    case 7:
        shown = HudPort().OpenCasualRaidEnter(3, box.GetGUI(), box.GetID());
        break;
    case 6:
        // Kind 6 opens nothing here and leaves the player where it is.
        return;
    default:
        shown = HudPort().OpenMazeEnter(box.GetGUI(), box.GetID());
        break;
    }
    // When the window did not open, the player is neither stopped nor remembered at the portal.
    if (!shown || !player) return;
    PlayerPort().StopForWindow();
    _StandAtPortal(*player, box);
}

// Call modes 0 and 4 run a function of the local game script, and modes 1 to 3 ask the server. A
// box that is not armed skips both, but the area rule at the end still applies to it.
void GameWorldManager::_OnLuaFunctionBox(VEventBox& box, bool enter) {
    auto& lua = static_cast<VLuaFunctionBox&>(box);
    if (enter && lua.m_byArmed) {
        const int mode = lua.GetCallMode();
        if (mode == 0 || mode == 4) {
            IVScriptManager* scripts = Vision::GetScriptManager();
            IVScriptInstance* game = scripts ? scripts->GetGameScript() : nullptr;
            if (!game) return;
            int result = 0;
            const bool called = game->HasFunction(lua.GetFunctionName());
            // The box id and the mode go in as integers and one integer comes back. The result is
            // only logged and stays 0 when the function does not exist.
            if (called) game->CallFunction(lua.GetFunctionName(), "ii>i", lua.GetID(), mode, &result);
            // Disarmed even when the script lacks the function, so a wrong name is tried once and
            // not on each entry.
            lua.m_byArmed = 0;
            // Mode 4 also makes the box the player's current one.
            if (mode == 4 && called && GetMyPlayer()) m_iPlayerLuaFunctionBox = lua.GetID();
            CDebugLog::ShowLog(1, "eEventBoxType_LuaFunction Call --> Result(%d), FunctionName(%s)", result,
                               lua.GetFunctionName());
        } else if (mode >= 1 && mode <= 3) {
            // Only mode 2 carries the box's argument; modes 1 and 3 send 0.
            const std::uint32_t argument = mode == 2 ? static_cast<std::uint32_t>(lua.GetArgument()) : 0;
            Socket().send_eSUB_CMD_MAZE_LUA_FUNCTION_REQ(Id(lua), argument);
            CDebugLog::ShowLog(1, "send_eSUB_CMD_MAZE_LUA_FUNCTION_REQ Call --> pLuaFunctionBox(%d, %s)", lua.GetID(),
                               lua.GetFunctionName());
            // Modes 1 and 3 stay armed and send their request again at the next entry.
            if (mode == 2) lua.m_byArmed = 0;
        }
    }
    _ApplyAreaRule(box, enter);
}

// Keeps the list of area boxes the player stands in and tells the server when the world mode
// starts and ends. With 1111 and 1112 overlapping, entering both sends 1 twice; leaving 1111 keeps
// 1112 listed and sends nothing, and leaving 1112 then sends 0.
void GameWorldManager::_ApplyAreaRule(VEventBox& box, bool enter) {
    const int kind = g_pWorldResourceHandler ? g_pWorldResourceHandler->GetCurrentMazeKind() : 0;
    // Without a resource handler the kind is 0, so the rule does not apply.
    if (kind != kAreaMazeKind || box.GetID() < kFirstArea || box.GetID() > kLastArea) return;
    if (enter) {
        m_VisitedAreas.push_back(Id(box));
        Socket().send_eSUB_CMD_WORLD_AREA_WORLDMODE(1);
        return;
    }
    const auto at = std::find(m_VisitedAreas.begin(), m_VisitedAreas.end(), Id(box));
    // The id can be missing because a portal entry clears the list, and erasing the end iterator
    // would be undefined behaviour.
    if (at != m_VisitedAreas.end()) m_VisitedAreas.erase(at);
    if (m_VisitedAreas.empty()) Socket().send_eSUB_CMD_WORLD_AREA_WORLDMODE(0);
}

void GameWorldManager::_OnSafeArea(VEventBox& box, bool enter) {
    CMyPlayer* player = GetMyPlayer();
    if (!player) return;
    (void)box;
    if (enter && player->IsInAreaEventBox(false)) return;
    // Overlapping safe areas count as one: leaving one while another of the
    // player's boxes holds it changes nothing.
    if (!enter && player->IsInAreaEventBox(true)) return;
    // The state is set before the callbacks are triggered, so listeners that ask the player
    // already see the new side.
    player->SetEventBoxState(enter);
    // The data object lives on the stack, so a listener must not keep its address after the call.
    VSafeAreaInOutDataObject_cl data(&g_SafeAreaInOutCallback, enter);
    g_SafeAreaInOutCallback.TriggerCallbacks(&data);
    const TB_UI_STRING* text = CTableManager::FindUIString(enter ? kSafeAreaEnterText : kSafeAreaLeaveText);
    // A missing text costs only the notice; the state change and the callbacks have already
    // happened.
    if (!text) return;
    m_NoticeTimer.SetTimer(1.0f, true);
    m_NoticeTimer.SetUserString(UIManager::WideToString(text->text.c_str()).c_str());
}
