/*
 * Builds the callbacks that message boxes and screen fades run once they are answered or over. The
 * lambdas capture nothing but values and look up the player, panel, window and socket again when
 * they run, because much can change between the server's message and the answer. Box answers
 * branch on the button index and then send a packet or change a window or the local player; fade
 * answers take no argument and act on a player or on the chat and notice. ForBox turns a box
 * answer into the callback type without a flag.
 */
#include "PacketHandler/CommunityAnswers.h"

#include <utility>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Objects/FurnitureLayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CBattleArenaManager.h"
#include "Network/Records/ModeBodyRecords.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "PacketHandler/MazeConsentPacketHandler.h"
#include "System/CStringUtil.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Guild/LeagueManagerDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"

namespace {

CQMSocket& AnswerSocket() { return CPacketParser::GetInstance().GetSocket(); }

// A window the panel does not have counts as not shown. Callers test this before Toggle, so the
// toggle is only used to close.
bool IsWindowShown(InGamePanel_cl& panel, int index) {
    QuillmarchUIBase_cl* window = panel.GetDialog(index);
    return window && window->IsVisible();
}

// A matching box's answer other than take or decline: the kept box for
// later and the matching window closed when it is open.
void KeepForLaterAndClose(int keptBox, int window) {
    // The two steps are independent: without a message box the matching window is still closed.
    // The kept box gets an empty answer, so answering it later sends nothing from here.
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ReserveMessageBox(keptBox, [](int) {}, false, nullptr, 0);
    InGamePanel_cl* panel = GetInGamePanel();
    if (panel && IsWindowShown(*panel, window)) panel->Toggle(window, nullptr);
}

}  // namespace

namespace CommunityAnswers {

CommunityAnswer DoNothing() {
    return [](int) { return true; };
}

std::function<void(int)> ForBox(CommunityAnswer answer) {
    // The answer is moved into the closure, which then owns it. The test is needed because calling
    // an empty std::function throws.
    return [answer = std::move(answer)](int button) {
        if (answer) answer(button);
    };
}

CommunityAnswer LeagueWindowClose() {
    return [](int button) {
        if (button != 0) return true;
        InGamePanel_cl* panel = GetInGamePanel();
        if (panel && IsWindowShown(*panel, kLeagueManagerWindow)) panel->Toggle(kLeagueManagerWindow, nullptr);
        return true;
    };
}

CommunityAnswer LeagueNameCheck(bool nameTaken) {
    return [nameTaken](int button) {
        if (button != 0) return true;
        InGamePanel_cl* panel = GetInGamePanel();
        auto* window = panel ? panel->GetDialogAs<LeagueManagerDialog_cl>(kLeagueManagerWindow) : nullptr;
        if (!window) return true;
        // Approval is written for both results, so a taken name also withdraws an approval given
        // to an earlier name. With nameTaken true the window gets false and then loses its text;
        // with false it gets true and the text stays.
        window->SetNameApproved(!nameTaken);
        if (nameTaken) window->ClearInputText();
        return true;
    };
}

CommunityAnswer FriendInvitation(std::uint32_t inviterId, std::wstring inviterName) {
    // The closure owns the name, so the c_str() pointer handed to the socket is valid during the
    // call.
    return [inviterId, inviterName = std::move(inviterName)](int button) {
        CMyPlayer* me = GetMyPlayer();
        if (!me || inviterId == 0) return false;
        // Button 0 goes out as 1 and everything else as 0. An index of 2 therefore refuses here,
        // while the same index in ForceInvitation sends nothing.
        AnswerSocket().send_eSUB_CMD_FRIEND_INVITE_ACCEPT(me->GetID(), inviterId, inviterName.c_str(),
                                                          button == 0 ? 1 : 0);
        return true;
    };
}

CommunityAnswer GoBackLobby() {
    return [](int) {
        if (CMyPlayer* me = GetMyPlayer()) me->RemoveInputLock(kGoBackLobbyInputLock);
        return true;
    };
}

CommunityAnswer PartyMatchingCheck() {
    return [](int button) {
        // The index is inverted on the wire: button 0 sends 1, button 1 sends 0. An index such as
        // 2 sends no packet at all and only keeps the box for later.
        if (button == 0 || button == 1)
            AnswerSocket().send_eSUB_CMD_PARTY_MATCHING_CHECK(button == 0 ? 1 : 0);
        else
            KeepForLaterAndClose(kPartyMatchingKeptBox, kPartyAutoSearchWindow);
        return true;
    };
}

CommunityAnswer ForceMatchingCheck() {
    return [](int button) {
        if (button == 0 || button == 1)
            AnswerSocket().send_eSUB_CMD_FORCE_MATCHING_CHECK(button == 0 ? 1 : 0);
        else
            KeepForLaterAndClose(kForceMatchingKeptBox, kForceAutoMatchingWindow);
        return true;
    };
}

CommunityAnswer ForceInvitation(std::uint32_t inviterId, std::wstring inviterName) {
    // Accepting and refusing are separate packets here, not one packet with a flag, so an
    // unexpected index must match neither branch.
    return [inviterId, inviterName = std::move(inviterName)](int button) {
        if (button == 0)
            AnswerSocket().send_eSUB_CMD_FORCE_ACCEPT(inviterId, inviterName.c_str());
        else if (button == 1)
            AnswerSocket().send_eSUB_CMD_FORCE_CANCEL(inviterId, inviterName.c_str(), 0);
        return true;
    };
}

CommunityAnswer ForceSpawnBoxMaster(std::uint32_t value) {
    return [value](int button) {
        if (button == 0) AnswerSocket().send_eSUB_CMD_CHECK_EVENT_SPAWN_BOX_REQ_Sub76(value, 0);
        return true;
    };
}

CommunityAnswer ForceSpawnBoxMember(std::uint32_t value) {
    return [value](int button) {
        // Rewriting the index sends a missing player down the refusal branch, so even an index of
        // 2, which is normally ignored, then answers 0.
        if (!GetMyPlayer()) button = 1;
        if (button == 0) {
            // The weapon step must come before the send because its result is the answer: button 0
            // can still send 0.
            const bool ready = TakeUpWeaponForEntry(true);
            AnswerSocket().send_eSUB_CMD_CHECK_EVENT_SPAWN_BOX_REQ_Sub76(value, ready ? 1 : 0);
        } else if (button == 1) {
            AnswerSocket().send_eSUB_CMD_CHECK_EVENT_SPAWN_BOX_REQ_Sub76(value, 0);
        }
        return true;
    };
}

CommunityFadeAnswer ChannelChangeFade(int channel) {
    return [channel] {
        // Tested when the fade ends, not when it starts, since the scene may have changed in
        // between.
        if (!IsInGamePanelCurrent()) return;
        InGamePanel_cl* panel = GetInGamePanel();
        if (!panel) return;
        const std::wstring number = CStringUtil::GetInstance()->IntToWString(channel);
        // The formatter is given a raw pointer into number, so that string has to stay alive
        // across the call. The finished line is then used twice, and a missing chat window does
        // not stop the notice.
        const std::wstring line = FormatUITextW(kChannelChangedText, {number.c_str()});
        if (auto* chat = panel->GetDialogAs<ChattingDialog_cl>(InGameWindowIndex::kChatting))
            chat->AddMessage(line, 0, nullptr, ChattingDialog_cl::kSystemLineType, ChattingDialog_cl::kSystemChannel,
                             nullptr, L"", 0, L"");
        panel->InvokeRoot("SetNotics", {L"", line.c_str()});
    };
}

CommunityFadeAnswer FurnitureUseFade(FurnitureUseAnswerRecord record) {
    return [record] {
        CPlayer* player = g_pObjectMng ? g_pObjectMng->GetPlayer(record.playerId) : nullptr;
        if (!player) return;
        // The serial is made unsigned before it is split, so the shift fills with zeros. A serial
        // of 0x0000000100000002 is passed as low half 2 and high half 1.
        const auto serial = static_cast<std::uint64_t>(record.serial);
        player->UseFurniture(GetActiveFurnitureLayer(), static_cast<std::uint32_t>(serial),
                             static_cast<std::uint32_t>(serial >> 32), record.seat, record.variant);
        // Only the player named in the record ends its own request; when somebody else sits down,
        // the local flag is left alone.
        if (CMyPlayer* me = GetMyPlayer(); me && me->GetID() == record.playerId) me->SetFurnitureInUse(false);
    };
}

CommunityFadeAnswer FurnitureReleaseFade(FurnitureReleaseAnswerRecord record) {
    return [record] {
        CPlayer* player = g_pObjectMng ? g_pObjectMng->GetPlayer(record.playerId) : nullptr;
        if (!player) return;
        const auto serial = static_cast<std::uint64_t>(record.serial);
        // The place and facing come from the record, not from where the player's model is when the
        // fade ends. The serial is split into low and high halves as for sitting down.
        player->ReleaseUsedFurniture(GetActiveFurnitureLayer(), static_cast<std::uint32_t>(serial),
                                     static_cast<std::uint32_t>(serial >> 32),
                                     hkvVec3(record.position[0], record.position[1], record.position[2]), record.yaw);
    };
}

CommunityAnswer FriendlyDuelInvitation(const STFriendlyMatchInfo& invitation, std::uint32_t ownId) {
    // The parameter is a reference but the capture is a copy, so the caller's record need not
    // outlive the box.
    return [invitation, ownId](int button) {
        if (button == 0) {
            AnswerSocket().send_eSUB_CMD_MODE_MAZE_PVP_FRIENDLY_ACCEPT(invitation);
        } else if (button == 1) {
            CBattleArenaManager::GetInstance().OnFriendlyPvpEnded();
            AnswerSocket().send_eSUB_CMD_MODE_MAZE_PVP_FRIENDLY_CANCEL(ownId, invitation.firstId);
        }
        return true;
    };
}

}  // namespace CommunityAnswers
