// Picking of the game scenes: the mouse-over highlight of NPCs, players,
// interaction objects, shops and defensive weapons (every frame), the click
// on a picked object, and the gathering of the other players at the local
// player when a warp's zone has loaded.
#include <cmath>

#include "Combat/AttackJudgment.h"
#include "Combat/InterActionManager.h"
#include "GameObject/Objects/CDefensiveWeaponObject.h"
#include "GameObject/Objects/CInteractiveObject.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Objects/CPersonalShopObject.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/VEventObject.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/GameCommonScene.h"
#include "Scene/VObjectPickingTestListener_cl.h"
#include "Script/GameScriptHandler.h"
#include "Table/Rows/TB_NPC.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

constexpr int kLeftButton = 100;
constexpr int kRightButton = 102;
// A motion class whose movers are never picked.
constexpr int kMotionClassBusy = 3;
// NPC row type bytes the picking knows.
constexpr int kNpcTypeTalk = 0;
constexpr int kNpcTypeInteractive = 1;
// Crosshair types of the head-up display.
constexpr int kCrossHairPlain = 0;
constexpr int kCrossHairPlayer = 1;
constexpr int kCrossHairInteraction = 3;
// The interaction kind whose clicks the server runs (collected objects).
constexpr int kEventKindCollect = 2;
// The box of a refused interaction click.
constexpr int kClickRefusedBox = 52264;
// Status flag 1 of the local player: no interaction clicks.
constexpr std::uint32_t kStatusNoInteraction = 0x1u;
// Status flag of a destroyed defensive weapon.
constexpr std::uint32_t kStatusDestroyed = 0x2u;
// The player's stand motion, started on each gathered player.
constexpr int kMotionStand = 1;

// Does nothing while the head-up display is not open, so the picking code can call it in any
// panel.
void SetCrossHair(int type) {
    if (HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>()) hud->SetCrossHairType(type);
}

// The panel shows its cursor and the mouse is over one of its windows.
bool IsMouseOverWindow() {
    // The cast gives null both for a panel of another type and for no current panel, so the answer
    // is then false.
    auto* panel = dynamic_cast<InGamePanel_cl*>(UIManager::GetCurrentPanel());
    return panel && panel->IsUIMode() && panel->IsMouseOver();
}

// Length of the full 3-D offset, height included. The result is compared with kPickDistance.
float DistanceTo(const CMyPlayer& me, const CMoverEx& mover) {
    return (me.GetPosition() - mover.GetPosition()).getLength();
}

}  // namespace

// Kind and id form one value and are written together. Id -1 means no pick, and the local player
// is told so on each call. Callers that need the old pick must read it before calling this.
void GameCommonScene::SetPicked(int kind, int id) {
    m_iPickedKind = kind;
    m_iPickedId = id;
    if (CMyPlayer* me = GetMyPlayer()) me->SetNothingPicked(id == -1);
}

// Only the kind and id are remembered, so the highlighted mover is looked up again through the
// registry. One that has left the game is simply not found, and no stale pointer is used. The
// lookup has to come before SetPicked, which overwrites the id it needs.
void GameCommonScene::_ClearPick() {
    if (m_iPickedId != -1 && g_pObjectMng) {
        CMoverEx* picked = nullptr;
        if (m_iPickedKind == ePick_Npc) picked = g_pObjectMng->GetNpc(static_cast<std::uint32_t>(m_iPickedId));
        if (m_iPickedKind == ePick_Player) picked = g_pObjectMng->GetPlayer(static_cast<std::uint32_t>(m_iPickedId));
        if (picked) picked->SetPickHighlight(false);
    }
    SetPicked(ePick_None, -1);
    SetCrossHair(kCrossHairPlain);
}

// Null covers three cases alike: no listener, nothing under the mouse, and a listener that hands
// over no object.
VTypedObject* GameCommonScene::TracePickObject() {
    if (!m_pPicking || !m_pPicking->PickUnderMouse()) return nullptr;
    return m_pPicking->TakePickedObject();
}

// Sorts the hit by type and lets the first matching cast decide; each branch returns, so one hit
// is handled once. A hit of no known type ends at the last line and clears the pick, just as an
// empty hit does.
void GameCommonScene::UpdatePicking() {
    VTypedObject* hit = TracePickObject();
    CMyPlayer* me = GetMyPlayer();
    if (!hit || !me) {
        _ClearPick();
        return;
    }
    if (auto* npc = dynamic_cast<CNpc*>(hit)) {
        _PickNpc(*npc, DistanceTo(*me, *npc));
        return;
    }
    if (auto* player = dynamic_cast<CPlayer*>(hit)) {
        _PickPlayer(*player, DistanceTo(*me, *player));
        return;
    }
    if (auto* object = dynamic_cast<CInteractiveObject*>(hit)) {
        SetPicked(ePick_Interaction, static_cast<int>(object->GetID()));
        SetCrossHair(kCrossHairInteraction);
        return;
    }
    if (auto* shop = dynamic_cast<CPersonalShopObject*>(hit)) {
        // A shop with the local player's own id is passed over, and the current pick stays as it
        // is.
        if (shop->GetID() != me->GetID()) _PickShopOrWeapon(*shop, DistanceTo(*me, *shop));
        return;
    }
    if (auto* weapon = dynamic_cast<CDefensiveWeaponObject*>(hit)) {
        // A destroyed weapon is likewise ignored rather than treated as an empty hit, so it does
        // not clear the pick.
        if (!weapon->IsStatus(kStatusDestroyed)) _PickShopOrWeapon(*weapon, DistanceTo(*me, *weapon));
        return;
    }
    _ClearPick();
}

// Runs every frame while the mouse is on the NPC. The first block handles an NPC that is already
// picked, the second refuses a pick, and the rest starts a new one according to the NPC's table
// row.
void GameCommonScene::_PickNpc(CNpc& npc, float distance) {
    CMyPlayer* me = GetMyPlayer();
    const int id = static_cast<int>(npc.GetID());
    const bool busy = npc.GetMotionClass() == kMotionClassBusy;
    // A busy NPC is kept out of this block even when it is the current pick. It falls through to
    // the refusal below, which takes away both its highlight and the pick.
    if (m_iPickedKind == ePick_Npc && m_iPickedId == id && !busy) {
        // The limit itself still counts as near: at 300.0 the pick is kept, at 300.5 it is not.
        if (distance <= kPickDistance) return;
        if (npc.IsPickHighlighted()) {
            npc.SetPickHighlight(false);
            SetPicked(ePick_None, -1);
        }
        return;
    }
    if (distance > kPickDistance || busy || (me && me->GetNoPickState() != 0)) {
        npc.SetPickHighlight(false);
        SetPicked(ePick_None, -1);
        return;
    }
    const TB_NPC* row = npc.GetNpcRow();
    // An NPC without a table row gets -1, which matches neither known type, so it is never newly
    // picked.
    const int type = row ? row->npcKind : -1;
    if (type == kNpcTypeInteractive) {
        // While its switch is off the NPC is left alone, and an earlier pick is not cleared here.
        if (!npc.GetSwitchEnable()) return;
        npc.SetPickHighlight(true);
        SetPicked(ePick_Npc, id);
        return;
    }
    if (type != kNpcTypeTalk || !row || row->talkId == 0) return;
    if (!npc.IsPickable()) return;
    // With the mouse over a window of the panel the NPC is still picked but gets no highlight.
    if (!IsMouseOverWindow()) npc.SetPickHighlight(true);
    SetPicked(ePick_Npc, id);
}

// Players with a furniture object id set, and the local player, are ignored without touching the
// current pick. For the others the range and the allowed area decide.
void GameCommonScene::_PickPlayer(CPlayer& player, float distance) {
    if (player.GetFurnitureObjectID() != -1) return;
    CMyPlayer* me = GetMyPlayer();
    if (!me || &player == me) return;
    const bool mine = me->IsInAllowedArea();
    const bool theirs = player.IsInAllowedArea();
    const int id = static_cast<int>(player.GetID());
    if (m_iPickedKind == ePick_Player && m_iPickedId == id) {
        // An existing pick lasts only while all four conditions hold: both players are in an
        // allowed area, picking is not blocked, and the distance is at most 300.
        if (mine && me->GetNoPickState() == 0 && distance <= kPickDistance && theirs) return;
        player.SetPickHighlight(false);
        _ClearPick();
        return;
    }
    if (distance <= kPickDistance && theirs) {
        player.SetPickHighlight(true);
        SetPicked(ePick_Player, id);
        SetCrossHair(kCrossHairPlayer);
        return;
    }
    player.SetPickHighlight(false);
    // Clears whatever was picked before, which may be another object, and sets the plain crosshair
    // again.
    _ClearPick();
}

// Serves both object types because it needs nothing beyond the id and the highlight. UpdatePicking
// has already sorted out the player's own shop and destroyed weapons.
void GameCommonScene::_PickShopOrWeapon(CMoverEx& object, float distance) {
    const int id = static_cast<int>(object.GetID());
    if (m_iPickedKind == ePick_ShopOrWeapon && m_iPickedId == id) {
        if (distance > kPickDistance) object.SetPickHighlight(false);
        return;
    }
    if (distance <= kPickDistance) {
        object.SetPickHighlight(true);
        SetPicked(ePick_ShopOrWeapon, id);
        return;
    }
    object.SetPickHighlight(false);
}

bool GameCommonScene::SetPickedObject(VTypedObject* object, bool pressed) {
    // Without a listener the code is -1, which is neither button. The call then only notes a press
    // and returns true.
    return SetPickedObject(object, pressed, m_pPicking ? m_pPicking->GetLastButtonCode() : -1);
}

bool GameCommonScene::SetPickedObject(VTypedObject* object, bool pressed, int buttonCode) {
    if (!object) return false;
    // Read before the next line overwrites it, because a release has to be compared with the press
    // that came earlier.
    const VTypedObject* pressedBefore = m_pLastPressed;
    if (pressed) m_pLastPressed = object;
    if (buttonCode != kLeftButton && buttonCode != kRightButton) return true;
    if (auto* interactive = dynamic_cast<CInteractiveObject*>(object)) {
        // An interactive object reacts on the release, and only if the last press was on it. Press
        // on A and release on B gives false and no interaction.
        if (pressed || pressedBefore != object) return false;
        // Forgotten before interacting, so a second release without a new press does not interact
        // again.
        m_pLastPressed = nullptr;
        return InteractWith(*interactive);
    }
    auto* mover = dynamic_cast<CMoverEx*>(object);
    if (!mover) return true;
    // Movers also act on the release, but they need no matching press: releasing over one is
    // enough.
    if (pressed) return false;
    mover->OnPicked(buttonCode);
    if (CMyPlayer* me = GetMyPlayer()) me->MarkPickTarget(mover);
    if (m_pScriptHandler) m_pScriptHandler->OnPick(object);
    return true;
}

bool GameCommonScene::InteractWith(CInteractiveObject& object) {
    CMyPlayer* me = GetMyPlayer();
    VInterActionBox* box = object.GetInterActionBox();
    // False means the player may not interact, or there is no player or box. The later exits
    // return true, even when nothing is sent.
    if (!me || me->IsStatus(kStatusNoInteraction) || !box) return false;
    if (!object.HasEventInfo()) return true;
    // The server and the interaction manager know the event by the id of the box, not by the id of
    // the object.
    const std::uint32_t eventId = static_cast<std::uint32_t>(box->GetID());
    const std::uint32_t timeMs = object.GetEventTimeMs();
    const bool motion = object.GetEventMotion() != 0;
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    if (object.GetEventKind() == kEventKindCollect) {
        // For collected objects the server is only told that the click started. In test client
        // mode nothing is sent, and the timed event runs locally, provided it has a duration.
        if (!IsTestClientMode())
            socket.send_eSUB_CMD_VACCUM_CLICK_START(eventId);
        else if (timeMs > 0)
            me->SetEventObject(static_cast<float>(timeMs) / 1000.0f, eventId, motion);
        return true;
    }
    if (timeMs > 0) {
        // The table time is in milliseconds and the player takes seconds: 2500 becomes 2.5. The
        // local event starts and the server is told of the motion; no click request is sent on
        // this path.
        me->SetEventObject(static_cast<float>(timeMs) / 1000.0f, eventId, motion);
        socket.send_eSUB_CMD_MAZE_INTERACTION_MOTION(0, eventId);
        return true;
    }
    // Events without a duration are put to the interaction manager first. A refusal shows a box
    // instead of sending a request, and its callback is empty because the answer changes nothing.
    if (InterActionManager::GetInstance().CanClick(static_cast<int>(eventId))) {
        socket.send_eSUB_CMD_MAZE_INTERACTION_CLICK_REQ(eventId);
    } else if (MessageBoxDialog_cl* messageBox = UIManager::GetInstance().GetMessageBox()) {
        messageBox->ShowMessageBox(kClickRefusedBox, kClickRefusedBox, [](int) {});
    }
    return true;
}

// Puts the other registered players on the local player's exact position and yaw, standing and
// visible. Preview models are left where they are.
void GameCommonScene::_GatherPlayersAtMyPlayer() {
    CMyPlayer* me = GetMyPlayer();
    if (!me || !g_pObjectMng) return;
    for (CPlayer* player : g_pObjectMng->GetPlayers()) {
        if (!player || player == me || player->IsPreviewModel()) continue;
        player->PrepareWarp();
        player->SetLocationPos(me->GetPosition());
        player->ApplyYaw(me->GetYaw(), 2);
        // Movement left over from before the warp is cleared before the stand motion starts, and
        // the location is updated only after position, yaw and motion are set.
        player->MoveingValueClear();
        player->SetMotion(kMotionStand, true, 1);
        player->UpdateLocation();
        player->SetVisible(true);
    }
}
