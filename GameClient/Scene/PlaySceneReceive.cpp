// The play scene's receive table and its dispatch of received messages.
#include <cmath>

#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CAsyncPacketProcessManager.h"
#include "Network/CPacketParser.h"
#include "Network/Commands/CommandTable.h"
#include "Network/Records/MovementRecords.h"
#include "Network/XPacket.h"
#include "Scene/PlayScene.h"

namespace {

// Every listed command is one the catalogue has the play scene handle.
#define QM_RECEIVE(command)                                                          \
    static_assert(CommandTable::IsHandledBy(command, eCommandHandler_PlayScene), \
                  #command " is listed for the play scene but not flagged PLAY in CommandList.inc");
#define QM_RECEIVE_AS(command, handler) QM_RECEIVE(command)
#define QM_RECEIVE_IGNORED(command) QM_RECEIVE(command)
#define QM_RECEIVE_PENDING(command) QM_RECEIVE(command)
#define QM_RECEIVE_SHARED(command, handler) QM_RECEIVE(command)
#include "Scene/PlaySceneMessages.inc"

#define QM_RECEIVE(command) ReceiveEntry<PlayScene>{MakeReceiveKey(command), &PlayScene::receive_##command},
#define QM_RECEIVE_AS(command, handler) ReceiveEntry<PlayScene>{MakeReceiveKey(command), &PlayScene::handler},
#define QM_RECEIVE_IGNORED(command) ReceiveEntry<PlayScene>{MakeReceiveKey(command), &PlayScene::EmptyMethod1Arg},
#define QM_RECEIVE_PENDING(command) QM_RECEIVE(command)
#define QM_RECEIVE_SHARED(command, handler) QM_RECEIVE_AS(command, handler)
// A plain array first: deducing a std::array's size from this many rows
// exceeds some compilers' nesting limit.
constexpr ReceiveEntry<PlayScene> kRows[] = {
#include "Scene/PlaySceneMessages.inc"
};
constexpr auto kReceiveTable = ReceiveTable::Sorted(std::to_array(kRows));
static_assert(ReceiveTable::KeysAreUnique(kReceiveTable), "Scene/PlaySceneMessages.inc lists a command twice");

constexpr std::size_t CountPlayCommands() {
    std::size_t count = 0;
    for (const STCommandInfo& info : CommandTable::kCommands) {
        if (info.IsHandledBy(eCommandHandler_PlayScene)) ++count;
    }
    return count;
}
// Rows are unique and each is flagged PLAY: equal counts mean equal sets.
static_assert(kReceiveTable.size() == CountPlayCommands(),
              "a command flagged PLAY in CommandList.inc has no row in Scene/PlaySceneMessages.inc");

// The local movement message (the moves of monsters this client drives) is
// not in the receive table: it is applied here and never logged.
constexpr std::uint16_t kSilentKey = MakeReceiveKey(5, 1);

// Gives the mover of a local move its destination and run flag; a message
// that does not read whole, or names no mover, changes nothing.
void ApplyLocalMove(XPacket& packet) {
    STMoveInfo info;
    if (!ReadMoveInfo(packet, info) || !g_pObjectMng) return;
    CMoverEx* mover = g_pObjectMng->GetMoverObject(info.objectId);
    if (!mover || !std::isfinite(info.destination[0]) || !std::isfinite(info.destination[1])) return;
    if (info.moveKind != 0) mover->SetStatus(CMoverEx::ST_RUN);
    else mover->ClearStatus(CMoverEx::ST_RUN);
    mover->SetMovePosition(info.destination[0], info.destination[1]);
    mover->SetMoving(true);
}

}  // namespace

std::span<const ReceiveEntry<PlayScene>> PlayScene::GetReceiveTable() { return kReceiveTable; }

PlayScene::ReceiveFunction PlayScene::FindReceiveFunction(std::uint16_t key) {
    return ReceiveTable::Find<PlayScene>(kReceiveTable, key);
}

bool PlayScene::Notify(IRemoteSnapshot& snapshot, std::uint8_t mainCmd, const STNotifyArgs& args) {
    if (!AbstractScene::Notify(snapshot, mainCmd, args)) return false;
    XPacket* packet = snapshot.TakeCurrent();
    if (!packet) return false;
    const std::uint16_t key = MakeReceiveKey(packet->GetMainCmd(), packet->GetSubCmd());
    if (ReceiveFunction handler = FindReceiveFunction(key)) {
        (this->*handler)(*packet);
        ++CPacketParser::GetInstance().GetSocket().m_nPacketCount[0];
        if (g_pAsyncPacketProcessManager) g_pAsyncPacketProcessManager->SetSkipThisFrame();
    } else if (key == kSilentKey) {
        ApplyLocalMove(*packet);
    } else {
        CDebugLog::ShowLog(0, "PlayScene::Notify : Cannot find receive function!!! (%d_%d)", packet->GetMainCmd(),
                           packet->GetSubCmd());
    }
    return true;
}
