// The play scene's maze scripting messages (main 17): a box's script
// function, the escort, client sync and monster HP script calls, the maze's
// interaction objects, event box and NPC states, the scene directing of a
// box and the warp inside a sector.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CutSceneManager_cl.h"
#include "Combat/InterActionManager.h"
#include "Engine/TextConvert.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Objects/CInteractiveObject.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/CMover.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventBoxes.h"
#include "Manager/CFeralogueMgr.h"
#include "Network/Records/MazeProgressRecordLayouts.h"
#include "Network/Records/StateRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/XPacket.h"
#include "Physics/vHavokRigidBody.h"
#include "PacketHandler/HandlerBody.h"
#include "PacketHandler/MoverPlacement.h"
#include "Scene/PlayScene.h"
#include "Scene/WorldResourceHandler.h"
#include "Script/GameScriptManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/AllRows.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Hud/RevivalDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

// Applies maze messages to the scene's event boxes, interactive objects, NPCs, scripts and
// players. A typical handler decodes its record with HandlerBody::Read, returns at once if that
// fails, finds its target by the id in the record and changes it only if it is found. The
// interaction handlers work on pairs that share one id: an event box, which holds the usable
// state, run count and rigid body, and an interactive object, which is what gets shown or hidden.
// Script functions are called by a name held in a box, point or table row, or through a fixed
// entry. The warp handler differs in that it moves the local player and then the other players to
// one position.
VGamePlugInSceneManager& ScriptedBoxes() { return VGamePlugInSceneManager::GetInstance(); }

// A server-named script function with "ii" (a missing one is logged);
// false without the scene script or the function.
bool CallBoxFunction(const char* name, int a, int b) {
    // Callers pass the box or point id as the first script argument and the value stored on that
    // box or point as the second.
    return GameScriptManager::CallScriptFunctionNamed(ScriptFunction::ServerNamed, name, a, b);
}

// Used on two sorts of box: SetUsable adds and removes it on interaction boxes, while the event
// box state message only adds it to boxes of kEventStateBoxType.
constexpr std::uint32_t kNotUsableState = 2;
// Objects of this row type follow interactionState alone in the state list; types 0, 2 and 3 take
// their visibility from interactionKind instead.
constexpr int kFeralogueObjectKind = 1;
constexpr int kEventStateBoxType = 13;

// The interaction box's usable bit: state 2 while it cannot be used.
void SetUsable(VEventObject& box, bool usable) {
    if (usable)
        box.DeleteState(kNotUsableState);
    else
        box.AddState(kNotUsableState);
}

// The interaction box's rigid body switched on or off; a box without one
// is left as it is.
void SetBodyActive(VEventObject& box, bool active) {
    // The cast accepts a plain event box, which is what the enable handler passes. A box of
    // another class yields a null body, so nothing is switched.
    auto* interaction = dynamic_cast<VInterActionBox*>(&box);
    if (vHavokRigidBody* body = interaction ? interaction->GetRigidBody() : nullptr) body->SetActive(active);
}

// An escort point's effect on or off, logged with the point.
void SetEscortEffect(VEscortPoint& point, bool on) {
    if (on)
        point.OnCreateEffect();
    else
        point.OnDestroyEffect();
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MAZE_ESCORT_STATUS>> point %d effect %s", point.GetID(), on ? "on" : "off");
}

}  // namespace

void PlayScene::receive_eSUB_CMD_MAZE_LUA_FUNCTION_RES(XPacket& packet) {
    STValueBody<std::uint32_t> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_MAZE_LUA_FUNCTION_RES")) return;
    // A dynamic_cast of null gives null, so an unknown id and a box of another class both end at
    // the check below.
    auto* box = dynamic_cast<VLuaFunctionBox*>(ScriptedBoxes().SearchEventBoxID(static_cast<int>(body.value)));
    if (!box) return;
    // A null name becomes an empty string because it is also printed with %s, which must not
    // receive a null pointer.
    const char* name = box->GetFunctionName() ? box->GetFunctionName() : "";
    const bool result = CallBoxFunction(name, static_cast<int>(body.value), box->GetArgument());
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MAZE_LUA_FUNCTION_RES Call --> Result(%d), FunctionName(%s)", result ? 1 : 0,
                       name);
}

void PlayScene::receive_eSUB_CMD_MAZE_ESCORT_STATUS(XPacket& packet) {
    STMazeEscortStatus escort;
    if (!HandlerBody::Read(packet, escort, "receive_eSUB_CMD_MAZE_ESCORT_STATUS")) return;
    // Stored before the lookup, so the id is recorded even when no escort point with it exists in
    // the scene.
    SetEscortPointId(escort.pointId);
    auto* point = dynamic_cast<VEscortPoint*>(ScriptedBoxes().SearchEventPointID(static_cast<int>(escort.pointId)));
    if (!point) return;
    constexpr std::uint8_t kEffectOn = 3, kEffectOff = 4;
    // Statuses 3 and 4 only switch this point's effect. Any other status means progress: the
    // point's script runs, its effect goes off and the next point's goes on.
    if (escort.status == kEffectOn || escort.status == kEffectOff) {
        SetEscortEffect(*point, escort.status == kEffectOn);
        return;
    }
    const std::string& name = point->GetFunctionName();
    const bool result = CallBoxFunction(name.c_str(), static_cast<int>(escort.pointId), point->GetParameter());
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MAZE_ESCORT_STATUS Call --> Result(%d), FunctionName(%s)", result ? 1 : 0,
                       name.c_str());
    SetEscortEffect(*point, false);
    // The next point is lit after the current one goes dark, so a point that names itself as next
    // ends up lit. If the next id finds no escort point, as at the end of a route, no effect is
    // switched on.
    if (auto* next = dynamic_cast<VEscortPoint*>(ScriptedBoxes().SearchEventPointID(point->GetNextPointID())))
        SetEscortEffect(*next, true);
}

void PlayScene::receive_eSUB_CMD_MAZE_CLIENT_SYNC(XPacket& packet) {
    STMazeTwoValues values;
    if (!HandlerBody::Read(packet, values, "receive_eSUB_CMD_MAZE_CLIENT_SYNC")) return;
    // Neither value is interpreted here; the script receives both in message order.
    GameScriptManager::CallScriptFunction(ScriptFunction::OnClientSync, static_cast<int>(values.a),
                                          static_cast<int>(values.b));
}

void PlayScene::receive_eSUB_CMD_MAZE_MONSTER_PROCESS_HP(XPacket& packet) {
    STMazeTwoValues values;
    if (!HandlerBody::Read(packet, values, "receive_eSUB_CMD_MAZE_MONSTER_PROCESS_HP")) return;
    GameScriptManager::CallScriptFunction(ScriptFunction::OnMonsterProcessHP, static_cast<int>(values.a),
                                          static_cast<int>(values.b));
}

void PlayScene::receive_eSUB_CMD_MAZE_INTERACTION_STATE_LIST(XPacket& packet) {
    STMazeInteractionList list;
    if (!HandlerBody::Read(packet, list, "receive_eSUB_CMD_MAZE_INTERACTION_STATE_LIST")) return;
    CFeralogueMgr& feralogue = CFeralogueMgr::GetInstance();
    // Cleared before the entries are applied, so the focus objects afterwards are just the usable
    // ones of row type 1 in this list. An empty list still clears them, while boxes that the list
    // does not name keep their state.
    feralogue.Clear();
    // Fetched once and reused for each entry. The inner loop does not stop at a match, so boxes
    // that share an id are all updated.
    const std::vector<VEventBox*> boxes = ScriptedBoxes().GetSortedEventBoxList(VInterActionBox::BOX_TYPE);
    for (const STMazeInteraction& state : list.interactions) {
        // Two independent flags, with any nonzero value counting as true. For row types 0, 2 and
        // 3, kind 1 with state 0 gives an object that is shown but cannot be used.
        const bool visible = state.interactionKind != 0, usable = state.interactionState != 0;
        for (VEventBox* entry : boxes) {
            auto* box = dynamic_cast<VInterActionBox*>(entry);
            if (!box || static_cast<std::uint32_t>(box->GetID()) != state.interactionId) continue;
            CInteractiveObject* object =
                g_pObjectMng ? g_pObjectMng->GetInteractiveObject(static_cast<std::uint32_t>(box->GetID())) : nullptr;
            // The row type picks the branch below, so a box whose object or row is absent is
            // passed over unchanged.
            if (!object || !object->GetRow()) continue;
            const int kind = object->GetRowType();
            if (kind == kFeralogueObjectKind) {
                // The usable flag drives everything for this type and interactionKind is ignored:
                // with kind 1 and state 0 the object is hidden, its body is off and it gets no
                // focus.
                object->SetShow(usable);
                SetBodyActive(*box, usable);
                SetUsable(*box, usable);
                if (usable) feralogue.AddFocusObject(static_cast<std::uint32_t>(box->GetID()));
                box->SetCurrentRunCount(static_cast<int>(state.interactionValue));
            } else if (kind == 0 || kind == 2 || kind == 3) {
                // Display and body follow the visible flag, and only state 2 follows the usable
                // flag. Row types outside 0 to 3 match neither branch and stay as they are.
                object->SetShow(visible);
                SetUsable(*box, usable);
                box->SetCurrentRunCount(static_cast<int>(state.interactionValue));
                SetBodyActive(*box, visible);
            }
        }
    }
}

void PlayScene::receive_eSUB_CMD_MAZE_INTERACTION_ENABLE(XPacket& packet) {
    STMazeInteraction state;
    if (!HandlerBody::Read(packet, state, "receive_eSUB_CMD_MAZE_INTERACTION_ENABLE")) return;
    for (VEventBox* entry : ScriptedBoxes().GetSortedEventBoxList(VInterActionBox::BOX_TYPE)) {
        if (!entry || static_cast<std::uint32_t>(entry->GetID()) != state.interactionId) continue;
        CInteractiveObject* object =
            g_pObjectMng ? g_pObjectMng->GetInteractiveObject(static_cast<std::uint32_t>(entry->GetID())) : nullptr;
        if (!object) return;
        const bool usable = state.interactionState != 0;
        // Visibility comes from interactionKind for every row type here, and the record's
        // interactionValue is not applied.
        object->SetShow(state.interactionKind != 0);
        SetUsable(*entry, usable);
        SetBodyActive(*entry, state.interactionKind != 0);
        // Called last, so the script runs with the object's visibility, the box's usable state and
        // its body already updated. Only the first box with the id is handled.
        GameScriptManager::CallScriptFunction(ScriptFunction::OnInteractionEnable, entry->GetID(), usable);
        return;
    }
}

namespace {

// Why the server refused an interaction: the chat line of each status (the
// second only in a maze of a kind other than 0).
struct InteractionRefusal {
    std::uint8_t status;
    std::uint32_t textId;
    bool specialMazeOnly;
};
// A status that is not in this table gives no chat line; status 5, for example, passes through the
// loop and is only logged.
constexpr InteractionRefusal kInteractionRefusals[] = {
    {1, 54014, false},
    {2, 54015, true},
    {3, 54016, false},
    {4, 54017, false},
};


}  // namespace

void PlayScene::receive_eSUB_CMD_MAZE_INTERACTION_RUN(XPacket& packet) {
    STMazeInteractionRun run;
    if (!HandlerBody::Read(packet, run, "receive_eSUB_CMD_MAZE_INTERACTION_RUN")) return;
    // Any nonzero status is a refusal, and the record's interaction state is then ignored, so no
    // box or object changes.
    if (run.status != 0) {
        for (const InteractionRefusal& refusal : kInteractionRefusals) {
            if (refusal.status != run.status) continue;
            // World type 1 is required as well as a nonzero maze kind; without a world resource
            // handler the maze does not count as special.
            const bool specialMaze = g_pWorldResourceHandler && g_pWorldResourceHandler->GetWorldType() == 1 &&
                                     g_pWorldResourceHandler->GetCurrentMazeKind() != 0;
            // Status 2 in a maze of kind 0 stops here: no chat line, just the log entry.
            if (refusal.specialMazeOnly && !specialMaze) break;
            if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>()) chat->AddSystemMessage(refusal.textId);
            break;
        }
        CDebugLog::ShowLog(2, "receive_eSUB_CMD_MAZE_INTERACTION_RUN");
        return;
    }
    const STMazeInteraction& state = run.state;
    const bool visible = state.interactionKind != 0, usable = state.interactionState != 0;
    for (VEventBox* entry : ScriptedBoxes().GetSortedEventBoxList(VInterActionBox::BOX_TYPE)) {
        auto* box = dynamic_cast<VInterActionBox*>(entry);
        if (!box || static_cast<std::uint32_t>(box->GetID()) != state.interactionId) continue;
        // Two different keys are in play: the table row is found by the box's interaction id, the
        // scene object by the box's own id.
        const TB_INTERACTION_OBJECT* row = CTableManager::FindInteractionObject(box->GetInterActionID());
        CInteractiveObject* object =
            g_pObjectMng ? g_pObjectMng->GetInteractiveObject(static_cast<std::uint32_t>(box->GetID())) : nullptr;
        if (!row || !object) continue;
        // This line only ever shows the object. When the flag is false it is passed on to
        // EndInteraction, and the body is switched off after that.
        if (visible) object->SetShow(true);
        box->SetCurrentRunCount(static_cast<int>(state.interactionValue));
        SetUsable(*box, usable);
        // Starts after SetUsable, so state 2 is already gone from the box when the action begins.
        if (usable) box->StartAction();
        // The local string must outlive the script call, which receives its c_str pointer. An
        // empty name means the row has no script to run.
        const std::string function = TextConvert::WideToUtf8(row->scriptFunction);
        if (!function.empty())
            GameScriptManager::CallScriptFunctionNamed(ScriptFunction::MazeInteraction, function.c_str(), box->GetID());
        InterActionManager::GetInstance().EndInteraction(box, visible);
        SetBodyActive(*box, visible);
    }
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MAZE_INTERACTION_RUN");
}

void PlayScene::receive_eSUB_CMD_MAZE_INTERACTION_MOTION(XPacket& packet) {
    // The packet body is not read, and the scene does not change.
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MAZE_INTERACTION_MOTION");
}

void PlayScene::receive_eSUB_CMD_MAZE_EVENT_BOX_STATE(XPacket& packet) {
    STValueBody<std::uint32_t> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_MAZE_EVENT_BOX_STATE")) return;
    auto* box = dynamic_cast<VEventBox*>(ScriptedBoxes().SearchEventBoxID(static_cast<int>(body.value)));
    // The lookup can return a box of any type, hence the type check. The message carries only an
    // id, so it can set the state but has no value with which to clear it.
    if (box && box->GetType() == kEventStateBoxType) box->AddState(kNotUsableState);
}

void PlayScene::receive_eSUB_CMD_MAZE_NPC_STATE(XPacket& packet) {
    STMazeNpcState state;
    if (!HandlerBody::Read(packet, state, "receive_eSUB_CMD_MAZE_NPC_STATE")) return;
    if (CNpc* npc = g_pObjectMng ? g_pObjectMng->GetNpc(state.npcId) : nullptr) npc->SetMazeState(state.state);
}

void PlayScene::receive_eSUB_CMD_MAZE_NPC_SWITCH_STATUS(XPacket& packet) {
    STMazeNpcState state;
    if (!HandlerBody::Read(packet, state, "receive_eSUB_CMD_MAZE_NPC_SWITCH_STATUS")) return;
    // Uses the same record as the maze state message but reduces the value to on or off: 0 is off,
    // and 1 or 7 is on.
    if (CNpc* npc = g_pObjectMng ? g_pObjectMng->GetNpc(state.npcId) : nullptr) npc->SetSwitchStatus(state.state != 0);
}

void PlayScene::receive_eSUB_CMD_EVENT_SCENE_DIRECTING_START(XPacket& packet) {
    STMazeTwoValues body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_EVENT_SCENE_DIRECTING_START")) return;
    auto* box = dynamic_cast<VCheckSceneDirectingBox*>(ScriptedBoxes().SearchEventBoxID(static_cast<int>(body.a)));
    if (!box) return;
    // In a world of type 1 the scene starts for whoever receives the message. In other worlds it
    // starts only for the player whose id is in the second value.
    const bool inMaze = g_pWorldResourceHandler && g_pWorldResourceHandler->GetWorldType() == 1;
    const bool ownTrigger = g_pObjectMng && body.b == g_pObjectMng->GetMyPlayerID();
    if (!inMaze && !ownTrigger) return;
    if (g_pObjectMng) g_pObjectMng->ResetPlayerMotions();
    // A loop count above 0 limits the plays, and the current count is what remains: from 2 it goes
    // to 1, then 0, and the next message returns here. A loop count of 0 or less sets no limit and
    // leaves the current count alone.
    if (box->GetLoopCount() > 0) {
        if (box->GetCurrentCount() < 1) return;
        box->SetCurrentCount(box->GetCurrentCount() - 1);
    }
    const char* name = box->GetCutSceneName();
    // A null or empty name starts nothing, although a limited box has already used up one of its
    // plays.
    if (g_pCutSceneManager && name && *name) g_pCutSceneManager->Start(name);
}

void PlayScene::receive_eSUB_CMD_WARP_IN_SECTOR(XPacket& packet) {
    STMazeWarpInSector warp;
    if (!HandlerBody::Read(packet, warp, "receive_eSUB_CMD_WARP_IN_SECTOR")) return;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_WARP_IN_SECTOR");
    // A place or facing that is not finite would put every player nowhere.
    if (!std::isfinite(warp.x) || !std::isfinite(warp.y) || !std::isfinite(warp.z) || !std::isfinite(warp.yaw)) {
        CDebugLog::ShowLog(1, "receive_eSUB_CMD_WARP_IN_SECTOR : a place or facing that is not finite; dropped");
        return;
    }
    const hkvVec3 position(warp.x, warp.y, warp.z);
    // Shared by all the movers below through the lambda's capture, so however many find no floor,
    // one zone request follows.
    bool unplaced = false;
    // A mover whose controller finds no floor below stays at the position,
    // its location snapshot with it.
    const auto dropToFloor = [&](CMoverEx& mover) {
        // A mover without a physics controller returns early and does not count as unplaced; the
        // order of the test also keeps DropToFloor from being called on it.
        if (!mover.GetPhysicsControl() || mover.DropToFloor()) return;
        unplaced = true;
        mover.SetLocationPos(position);
    };
    CMyPlayer* me = GetMyPlayer();
    if (me) {
        // Placement comes before the floor search, which has to start from the new position.
        MoverPlacement::PlaceMover(*me, position, warp.yaw, 1);
        dropToFloor(*me);
        // The follow camera turns behind the player, a cutscene playing or not.
        me->SetCameraYawBehind(warp.yaw);
        me->SetMotion(CMoverEx::MOTION_STAND, true);
        me->m_byWorldReady = 1;
        // While a cutscene plays, the main camera is not reset. A missing cutscene manager counts
        // as no cutscene playing.
        if (!(g_pCutSceneManager && g_pCutSceneManager->IsPlay()))
            if (CLogicCamera_cl* camera = g_spMainCamera.GetPtr()) camera->ResetToFollowCamera(true);
        CMover::m_vGateOrPortalPos = hkvVec3(0.0f, 0.0f, 0.0f);
        SetChaosAuraEffect(false);
    }
    if (g_pObjectMng)
        for (CPlayer* player : g_pObjectMng->GetPlayers()) {
            // The local player was placed above and is skipped so as not to be moved twice;
            // preview models and players flagged to skip the warp stay where they are.
            if (!player || player == me || player->IsPreviewModel() || player->IsSkipWarp()) continue;
            MoverPlacement::PlaceMover(*player, position, warp.yaw, 2);
            player->SetMotion(CMoverEx::MOTION_STAND, true);
            dropToFloor(*player);
        }
    // Over no floor the zone at the position loads, once, unless a revival
    // waits (the revival places the player and loads its zone itself).
    if (unplaced && RevivalDialog_cl::PendingRevivalEntries().empty() && g_pWorldResourceHandler)
        g_pWorldResourceHandler->RequestZoneAt(position);
}

void PlayScene::receive_eSUB_CMD_MAZE_RESERVED_54(XPacket& packet) {
    // The body is decoded and the result discarded, so the message has no effect on the scene.
    STValueBody<std::uint32_t> body;
    (void)HandlerBody::Read(packet, body, "receive_eSUB_CMD_MAZE_RESERVED_54");
}

void PlayScene::receive_eSUB_CMD_MAZE_REVIVAL_VALUE(XPacket& packet) {
    STValueBody<std::uint8_t> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_MAZE_REVIVAL_VALUE")) return;
    InGamePanel_cl* panel = GetInGamePanel();
    // The value is not kept for later: without the panel, with dialogs suppressed or with no
    // revival dialog found, it is dropped.
    if (!panel || panel->AreDialogsSuppressed()) return;
    if (RevivalDialog_cl* revival = FindInGameDialog<RevivalDialog_cl>()) revival->SetMazeRevivalValue(body.value);
}
