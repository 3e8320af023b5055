// The play scene's maze entry messages (main 17): the party's consent to a
// maze (the request put to each member, a member's consent and refusal), the
// server that hosts the maze with the reconnect or its refusal, and the
// entry into the maze through the loading scene.
#include <cstdint>
#include <string>

#include "Camera/CLogicCamera_cl.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Objects/CSocialItemObject.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CRoguelikeGameModeManager.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CParty.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/ContentsSnapshot.h"
#include "Network/Records/CharacterRecordLayouts.h"
#include "Network/Records/MazeResultRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/Records/WorldEntryRecordLayouts.h"
#include "Network/Requests/WorldChange.h"
#include "Network/XPacket.h"
#include "PacketHandler/CommunityAnswers.h"
#include "PacketHandler/HandlerBody.h"
#include "PacketHandler/MazeConsentPacketHandler.h"
#include "Physics/vHavokCharacterController.h"
#include "Scene/GameWorldManager.h"
#include "Scene/PlayScene.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldResourceHandler.h"
#include "Table/CTableManager.h"
#include "Table/Rows/AllRows.h"
#include "UI/Dialog/Maze/CasualRaidTimerUI_cl.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"

namespace {

// A refusal ends in one of three messages, picked by who refused and who is looking. The leader's
// refusal gives the other members this box, a member's refusal gives the leader the next one, and
// the remaining members get a chat line.
constexpr int kConsentLeaderWithdrewBox = 20023;  // {0}: the leader
constexpr int kConsentMemberRefusedBox = 653;     // to the leader; {0}: the member
constexpr std::uint32_t kConsentMemberRefusedLine = 31037;

CQMSocket& MazeEntrySocket() { return CPacketParser::GetInstance().GetSocket(); }

}  // namespace

// Marks one member as ready in the party. A body that cannot be read changes nothing. The marks
// set here are dropped together when a refusal arrives.
void PlayScene::receive_eSUB_CMD_MAZE_ENTER_PARTY_ACCEPT(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_MAZE_ENTER_PARTY_ACCEPT";
    STValueBody<std::uint32_t> member;
    if (!HandlerBody::Read(packet, member, kName)) return;
    CParty::GetInstance().SetMemberReady(member.value, 1);
}

void PlayScene::receive_eSUB_CMD_MAZE_ENTER_PARTY_REFUSE(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_MAZE_ENTER_PARTY_REFUSE";
    STValueBody<std::uint32_t> member;
    if (!HandlerBody::Read(packet, member, kName)) return;
    CParty& party = CParty::GetInstance();
    // This runs before the check for the own id, so the player who refused also loses the ready
    // marks gathered by the accept handler. For that player the handler ends on the line after,
    // without a box, a chat line or a change of the zone flag.
    party.ClearMemberStates();
    const CMyPlayer* me = GetMyPlayer();
    if (me && member.value == me->GetID()) return;
    // This client was still waiting to move, so the pending zone change is taken back here. Left
    // set, it would stand in the way of later transports.
    WorldChange::SetZoneChange(false);
    std::wstring name;
    // A member the party does not know gives an empty name, so the message still shows with {0}
    // blank.
    if (!party.GetPartyUserName(member.value, &name)) name.clear();
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    // The open box may still be the consent question or the leader's wait box for this entry. It
    // is closed first, so that it can no longer be answered once the entry is off.
    if (box) box->CloseCurrentMessageBox();
    // With a local player present, the leader's own refusal has already returned above, so this
    // branch serves the other members. It must be tested before IsPartyLeader, which asks about
    // the local player and not about the one who refused.
    if (member.value == party.GetPartyLeaderID()) {
        if (box) box->ShowMessageBox(kConsentLeaderWithdrewBox, kConsentLeaderWithdrewBox, [](int) {}, name.c_str());
    } else if (party.IsPartyLeader()) {
        if (box) box->ShowMessageBox(kConsentMemberRefusedBox, kConsentMemberRefusedBox, [](int) {}, name.c_str());
    } else if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>()) {
        chat->AddSystemMessageArgs(kConsentMemberRefusedLine, {name.c_str()});
    }
    CDebugLog::ShowLog(2, "%s", kName);
}

// ---- the consent request ----------------------------------------------------

namespace {

constexpr int kConsentLeaderWaitBox = 651;      // the leader's box while the members decide
constexpr int kConsentNormalMessage = 652;      // a member's box for a normal maze
constexpr int kConsentChallengeMessage = 654;   // a member's box for a challenge maze
constexpr std::uint32_t kConsentNoWeaponLine = 55016;
constexpr int kChallengeMazeKind = 20;
constexpr int kGachaResultWindow = 72;

// Accept is 1 for consent and 0 for refusal. The leader's wait box uses the same message with 0 to
// withdraw the request.
void SendConsent(std::uint32_t mazeId, std::uint8_t accept) {
    MazeEntrySocket().send_eSUB_CMD_MAZE_ENTER_PARTY_RES(mazeId, accept);
}

// The local player as the user of its current social-item object: the
// object's look goes and its own equipment comes back.
void LeaveSocialItemLook(CMyPlayer& me) {
    // A social object id of 0 means that no object is in use, so there is no look to leave.
    if (!g_pObjectMng || me.GetSocialObjectID() == 0) return;
    // The cast gives null when the object is gone or is of another kind. The own equipment comes
    // back only if the object still counts this player as its user, so a leftover id changes
    // nothing.
    auto* object = dynamic_cast<CSocialItemObject*>(g_pObjectMng->GetMoverObject(me.GetSocialObjectID()));
    if (object && object->IsUser(me.GetID())) me.RestoreOwnEquipment(0);
}

}  // namespace

// The social item's look is dropped before the weapon check and is not put back when the check
// fails, so a false result can still have changed how the player looks. Without a local player the
// result is false as well.
bool TakeUpWeaponForEntry(bool tellWithoutWeapon) {
    CMyPlayer* me = GetMyPlayer();
    if (me) LeaveSocialItemLook(*me);
    const CEquipItem* equip = me ? me->GetEquip() : nullptr;
    if (equip && equip->IsEquip(0)) return true;
    if (tellWithoutWeapon)
        if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>()) chat->AddSystemMessage(kConsentNoWeaponLine);
    return false;
}

// The maze id is the one captured when the question was opened, so the answer names the maze that
// was asked about even if another request has arrived since. Apart from unknown buttons, a call
// sends exactly one answer.
bool MazeConsentAnswer(std::uint32_t mazeId, int button) {
    if (button == 1) {
        SendConsent(mazeId, 0);
        return true;
    }
    // This must come before TakeUpWeaponForEntry: a button other than 0 and 1 then leaves the
    // player's look as it is and sends nothing.
    if (button != 0) return true;
    // A leader without a weapon is refused without the chat line, while a member is told the
    // reason.
    if (TakeUpWeaponForEntry(!CParty::GetInstance().IsPartyLeader())) {
        if (InGamePanel_cl* panel = GetInGamePanel()) {
            QuillmarchUIBase_cl* gacha = panel->GetDialog(kGachaResultWindow);
            // The window is touched only while it is visible. A missing panel or window does not
            // hold back the consent.
            if (gacha && gacha->IsVisible()) panel->SetVisibleDialog(kGachaResultWindow, false);
        }
        SendConsent(mazeId, 1);
        return true;
    }
    // Consent without a weapon goes out as a refusal, so the server gets an answer instead of
    // waiting for one.
    SendConsent(mazeId, 0);
    return true;
}

// The same request reaches the leader and the members. The leader gets a wait box that can
// withdraw the request, and a member gets the question whose answer goes through
// MazeConsentAnswer.
void PlayScene::receive_eSUB_CMD_MAZE_ENTER_PARTY_REQ(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_MAZE_ENTER_PARTY_REQ";
    CDebugLog::ShowLog(2, "%s", kName);
    STMazePartyConfirm request;
    if (!HandlerBody::Read(packet, request, kName)) return;
    const std::uint32_t mazeId = request.value;
    // Maze rows are looked up by a 16-bit id. Without the range check the cast would turn 65537
    // into 1 and find the row of another maze. An id without a row ends the request with no box
    // and no answer.
    const TB_MAZE_INFO* row = mazeId <= 0xFFFF ? CTableManager::FindMazeInfo(static_cast<std::uint16_t>(mazeId)) : nullptr;
    if (!row) return;
    // Both conditions are needed: a maze of the challenge kind without a challenge entry is asked
    // about with the normal message.
    const bool challenge =
        row->mazeKind == kChallengeMazeKind && CTableManager::FindApplyChallenge(static_cast<std::uint16_t>(mazeId));
    if (CParty::GetInstance().IsPartyLeader()) {
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
            box->ShowMessageBox(kConsentLeaderWaitBox, kConsentLeaderWaitBox, [mazeId](int button) {
                // Button 0 means the opposite of what it means in a member's box: here it
                // withdraws the request, there it consents.
                if (button == 0) SendConsent(mazeId, 0);
            });
        return;
    }
    const int message = challenge ? kConsentChallengeMessage : kConsentNormalMessage;
    // The cost is the number of values in the request, and -1 selects the normal text. A challenge
    // with no values has cost 0 and still gets the challenge text, because ShowMazeEntryConfirm
    // tests for a cost below 0.
    const int cost = challenge ? static_cast<int>(request.values.size()) : -1;
    ShowMazeEntryConfirm(message, static_cast<int>(mazeId),
                         [mazeId](int button) { MazeConsentAnswer(mazeId, button); }, cost);
}

// Fills the message's body in one of two forms, chosen by the sign of the cost, and opens the box.
// If an id is out of range, a text or row is missing, or there is no message box, it returns
// without calling the answer, so a consent request then gets no reply from here.
void PlayScene::ShowMazeEntryConfirm(int messageId, int mazeId, std::function<void(int)> answer, int cost) {
    // Checked before the casts to 16 bits below, which would otherwise wrap a negative or large id
    // onto a different row.
    if (messageId < 0 || messageId > 0xFFFF || mazeId < 0 || mazeId > 0xFFFF) return;
    std::wstring title, body, button1, button2, button3;
    if (!MessageBoxDialog_cl::GetMessageText(static_cast<std::uint16_t>(messageId), title, body, button1, button2,
                                             button3))
        return;
    const TB_UI_POPUP* popup = CTableManager::FindUIPopUp(static_cast<std::uint16_t>(messageId));
    const TB_MAZE_INFO* maze = CTableManager::FindMazeInfo(static_cast<std::uint16_t>(mazeId));
    if (!popup || !maze) return;
    const std::wstring name = GetUITextW(maze->nameTextId);
    std::wstring text;
    if (cost < 0) {
        const std::wstring kind = GetItemCategoryTextW(maze);
        std::wstring level;
        // The level is the word, a dot and the number: the word "Lv" with elementId 3 gives
        // "Lv.3". Without the word the level stays empty, so no bare number appears in the text.
        const std::wstring levelWord = GetUITextW(31048);
        if (!levelWord.empty()) level = levelWord + L"." + std::to_wstring(static_cast<int>(maze->elementId));
        // The count passed is one more than the number of texts: 4 with three texts here, 3 with
        // two in the challenge form. Change the count together with the list.
        text = FormatTextWEx(body, 4, {name.c_str(), level.c_str(), kind.c_str()});
    } else {
        const std::wstring amount = std::to_wstring(cost);
        text = FormatTextWEx(body, 3, {name.c_str(), amount.c_str()});
    }
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box) return;
    // The title and buttons come from the message, the time and its format from the popup row. The
    // answer is moved into the box, so it must not be used after this call.
    box->ShowNumberedMessage(title.c_str(), text.c_str(), mazeId, std::move(answer), popup->time, button1.c_str(),
                             button2.c_str(), button3.c_str(), 1, popup->timeFormat, 0.0f);
}

// ---- the server of the maze ---------------------------------------------------

namespace {

constexpr std::uint32_t kConnectRefusedRemapped = 55054;
constexpr std::uint32_t kConnectRefusedShown = 49913;
constexpr std::uint32_t kConnectMemberNotReady = 55040;
constexpr std::uint32_t kConnectMemberElsewhere = 55041;

// The refusal's text: {0} the first member the code names (empty when none
// matches, so the text still shows).
std::wstring ConnectRefusalText(std::uint32_t code) {
    // The code is swapped before the text lookup, so 55054 shows the text of 49913. From here on
    // the function sees only the swapped code.
    if (code == kConnectRefusedRemapped) code = kConnectRefusedShown;
    const std::wstring text = GetUITextW(code);
    // An empty result tells the caller that there is no text for this code, and it then opens no
    // box.
    if (text.empty()) return text;
    if (code != kConnectMemberNotReady && code != kConnectMemberElsewhere) return text;
    const int worldId = g_pWorldResourceHandler ? g_pWorldResourceHandler->GetCurrentWorldId() : 0;
    std::wstring name;
    for (const SPartyInfo& member : CParty::GetInstance().GetMemberList()) {
        // The first match in list order gives the name. For 55040, with members A and B logged in
        // and C and D not, the text names C.
        const bool match = code == kConnectMemberNotReady ? !member.bLogin : member.nMapID == worldId;
        if (!match) continue;
        name = member.GetName();
        break;
    }
    return FormatTextW(text, {name.c_str()});
}

}  // namespace

// A code of 0 starts the connection to the maze's server. Other codes are refusals, which undo the
// pending move, show a text if there is one and take the player off the object that was used.
void PlayScene::receive_eSUB_CMD_MAZE_SERVER_CONNECT(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_MAZE_SERVER_CONNECT";
    CDebugLog::ShowLog(2, "%s", kName);
    STBattleZoneEnterInfo info;
    if (!HandlerBody::Read(packet, info, kName)) return;
    CMyPlayer* me = GetMyPlayer();
    const std::uint32_t code = info.secondValue32;
    if (code == 0) {
        if (me) me->SetUsedObject(CPlayer::kNoObject);
        // The value is made unsigned before the shifts, so that no sign bits move in. It holds two
        // 32-bit numbers, and the 16-bit argument is the low half of the upper one:
        // 0x0000000500000007 gives 5, 7 and 5.
        const std::uint64_t enter = static_cast<std::uint64_t>(info.value64);
        MazeEntrySocket().SetServerEnterInfo(static_cast<std::int32_t>(info.value32),
                                             static_cast<std::int16_t>((enter >> 32) & 0xFFFF),
                                             static_cast<std::uint32_t>(enter), static_cast<std::uint32_t>(enter >> 32));
        // The enter info is set before this call, so it is already in place when the new
        // connection needs it.
        MazeEntrySocket().ConnectGame(info.head.serverAddress.c_str(), static_cast<std::uint16_t>(info.head.serverPort),
                                      0, 5, 0);
        return;
    }
    // Every refusal takes back the pending world move, with a text or
    // without one: a flag left set would refuse later transports silently.
    WorldChange::SetZoneChange(false);
    const std::wstring text = ConnectRefusalText(code);
    if (!text.empty()) {
        // Should text 1 be missing, the fixed word keeps the box's only button from being blank.
        std::wstring ok = GetUITextW(1);
        if (ok.empty()) ok = L"Ok";
        MessageBoxRequest request;
        request.m_sTitle = L"ERROR";
        request.m_sBody = text;
        request.m_iBoxId = -1;
        request.m_Callback = CommunityAnswers::ForBox(CommunityAnswers::DoNothing());
        request.m_sButton[0] = ok;
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->OpenMessageBox(std::move(request));
    }
    // This runs for a refusal without a text too. If stepping away does not start, the player is
    // stopped where it stands, so it does not keep walking into the object.
    if (me) {
        me->StepAwayFromUsedObject();
        if (!me->IsSteppingAway()) me->StopMoving();
    }
}

// ---- the entry into the maze --------------------------------------------------

void PlayScene::receive_eSUB_CMD_MAZE_ENTER_RES(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_MAZE_ENTER_RES";
    CDebugLog::ShowLog(2, "%s", kName);
    STObjectInfoHeader entry;
    if (!HandlerBody::Read(packet, entry, kName)) return;
    // The entry place is where the character stands in the maze: a place or
    // facing that is no number refuses the entry whole.
    if (!HasFinitePlacement(entry)) {
        CDebugLog::ShowLog(1, "%s>> the maze entry place is not finite; refused", kName);
        return;
    }
    // Nothing of the old world is torn down until the body has been read and its place checked, so
    // a refused entry leaves the current world as it was.
    ContentsSnapshot::GetInstance().GetDropObjectHandler().ClearAll();
    if (g_pObjectMng) g_pObjectMng->DestroyAllForWorldChange();
    const int mazeId = entry.mapId;
    WorldResourceHandler* handler = g_pWorldResourceHandler;
    if (handler) {
        // Read before the world id changes, so that it still tells the kind of the world being
        // left. OnWorldKindChange below needs both kinds.
        const int previousMazeKind = handler->GetCurrentMazeKind();
        handler->SetCurrentWorldId(mazeId);
        handler->SetWorldType(1, 0);
        // The test keeps a negative id from wrapping in the cast, where -1 would become 65535.
        // Without a row the world id and type are still set, but the layer keeps its former value.
        const TB_MAZE_INFO* row =
            mazeId >= 0 ? CTableManager::FindMazeInfo(static_cast<std::uint16_t>(mazeId)) : nullptr;
        // Entering a roguelike maze from a world of another kind builds the
        // mode's upgrade catalogues.
        CRoguelikeGameModeManager::GetInstance().OnWorldKindChange(
            previousMazeKind, row ? row->mazeKind : WorldResourceHandler::kNoMazeKind);
        int layer = 0;
        std::int32_t mask = 0;
        if (row) {
            WorldResourceHandler::DecodeLayerCode(row->layerCode, layer, mask);
            handler->SetWorldLayer(layer, mask);
        }
    }
    const hkvVec3 position(entry.x, entry.y, entry.z);
    if (CMyPlayer* me = GetMyPlayer()) {
        me->MoveingValueClear();
        me->SetPosition(position);
        // The physics controller holds a position of its own. It is moved along with the player,
        // since otherwise the two would disagree about where the character stands.
        if (vHavokCharacterController* controller = me->GetPhysicsControl()) controller->SetPosition(position);
        me->ApplyYaw(entry.direction, 2);
        me->SendMoverMsg(1, 1.0f);
        me->SetLocationPos(position);
        CDebugLog::ShowLog(1, "GetMyPlayer()->SetEnableInputProcess(FALSE) => from 'receive_eSUB_CMD_MAZE_ENTER_RES( "
                              "XPacket& xPacket )' ");
        me->SetUIInputLock(false);
        me->m_byWorldReady = 0;
        GameWorldManager& world = GameWorldManager::GetInstance();
        // The manager keeps the entry place and yaw as well, so they can still be read once the
        // loading scene has taken over.
        world.SetLastSettingPosition(position);
        world.SetEntryYaw(entry.direction);
        if (CLogicCamera_cl* camera = g_spMainCamera.GetPtr()) camera->m_bPaused = true;
    }
    // The lines after this still run in the same call and tidy up the UI once the change has been
    // requested.
    SceneManager::GetInstance().ChangeScene("LoadingScene");
    // The wait box opened by the consent request has no further use once the entry is granted. It
    // is removed by its id, so another message that is open stays.
    if (CParty::GetInstance().IsPartyLeader())
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->RemoveMessageBox(kConsentLeaderWaitBox);
    if (CBattleArenaManager::IsSpecialMaze()) {
        InGamePanel_cl* panel = GetInGamePanel();
        if (panel && !panel->AreDialogsSuppressed()) panel->SetVisibleDialog(CasualRaidTimerUI_cl::kWindowIndex, true);
    }
}

void PlayScene::receive_eSUB_CMD_COMPLETE_MAZE_START_GAME(XPacket&) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_COMPLETE_MAZE_START_GAME");
    CBattleArenaManager& arena = CBattleArenaManager::GetInstance();
    // A maze that is not special still moves the arena to stage 3 if the matching status is not 0.
    // In other cases the arena's stage is left alone.
    if (CBattleArenaManager::IsSpecialMaze() || arena.m_nMatchingStatus != 0) arena.SetBattleStage(3);
}
