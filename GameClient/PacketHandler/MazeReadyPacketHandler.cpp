// The force's maze-entry ready check (main 17): the server's question when
// the force master starts an entry, a member's refusal and a member's
// readiness. The master waits in a box; every other member answers the
// counted entry question with the maze's name.
#include <cstdint>
#include <string>

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CForceMgr.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "PacketHandler/CommunityAnswers.h"
#include "PacketHandler/HandlerBody.h"
#include "Scene/PlayScene.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

constexpr int kReadyMasterWaitBox = 60285;
constexpr int kReadyQuestionMessage = 60286;
constexpr int kReadyRefusedByMember = 60287;  // to the master; {0}: the member
constexpr int kReadyRefusedByMaster = 60288;  // {0}: the master
constexpr std::uint32_t kReadyRefusedLine = 60244;

}  // namespace

void PlayScene::receive_eSUB_CMD_MAZE_ENTRY_READY_CHECK(XPacket& packet) {
    const bool me = LocalPlayer::Exists();
    if (!me) return;
    STIdBytePair question;
    if (!HandlerBody::Read(packet, question, "receive_eSUB_CMD_MAZE_ENTRY_READY_CHECK")) return;
    const std::uint32_t mazeId = question.id;
    if (CForceMgr::GetInstance().GetMasterID() == LocalPlayer::GetID()) {
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) {
            CommunityAnswer answer = CommunityAnswers::ForceSpawnBoxMaster(mazeId);
            box->ShowMessageBox(kReadyMasterWaitBox, kReadyMasterWaitBox,
                                [answer](int button) { (void)answer(button); });
        }
        return;
    }
    if (mazeId > 0xFFFF) return;
    CommunityAnswer answer = CommunityAnswers::ForceSpawnBoxMember(mazeId);
    ShowMazeEntryConfirm(kReadyQuestionMessage, static_cast<int>(mazeId),
                         [answer](int button) { (void)answer(button); }, -1);
}

// A member refused: every ready mark goes, a pending move request is free
// again, and unless it was the local player's own refusal the question
// closes and the refusal is told.
void PlayScene::receive_eSUB_CMD_MAZE_ENTRY_READY_REFUSED(XPacket& packet) {
    STValueBody<std::uint32_t> member;
    if (!HandlerBody::Read(packet, member, "receive_eSUB_CMD_MAZE_ENTRY_READY_REFUSED")) return;
    CForceMgr& force = CForceMgr::GetInstance();
    force.ResetMemberReady();
    const bool me = LocalPlayer::Exists();
    if (!me) return;
    LocalPlayer::SetMoveSync(true);
    std::wstring name;
    if (member.value == LocalPlayer::GetID() || !force.GetMemberName(member.value, &name)) return;
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (box) box->CloseCurrentMessageBox();
    if (member.value == force.GetMasterID()) {
        if (box) box->ShowMessageBox(kReadyRefusedByMaster, kReadyRefusedByMaster, [](int) {}, name.c_str());
    } else if (force.GetMasterID() == LocalPlayer::GetID()) {
        if (box) box->ShowMessageBox(kReadyRefusedByMember, kReadyRefusedByMember, [](int) {}, name.c_str());
    } else if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>()) {
        chat->AddSystemMessageFormat(kReadyRefusedLine, name);
    }
}

void PlayScene::receive_eSUB_CMD_MAZE_ENTRY_MEMBER_READY(XPacket& packet) {
    STValueBody<std::uint32_t> member;
    if (!HandlerBody::Read(packet, member, "receive_eSUB_CMD_MAZE_ENTRY_MEMBER_READY")) return;
    CForceMgr::GetInstance().SetMemberReady(member.value, 1);
}
