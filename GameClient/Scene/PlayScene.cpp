#include "Scene/PlayScene.h"

#include <algorithm>

#include "GamePlugin/CDebugLog.h"
#include "Network/CPacketParser.h"
#include "Network/Commands/CommandIds.h"
#include "Network/XPacket.h"

namespace {

#define QM_RECEIVE(name) PlayScene::ReceiveEntry{MakeReceiveKey(name), &PlayScene::receive_##name}

// One row per handled message, in ascending key order (a test checks it).
constexpr PlayScene::ReceiveEntry kReceiveTable[] = {
    QM_RECEIVE(eSUB_CMD_SYSTEM_KEEP_ALIVE),
    QM_RECEIVE(eSUB_CMD_SYSTEM_LATENCY),
    QM_RECEIVE(eSUB_CMD_WORLD_VERSION),
};

#undef QM_RECEIVE

// The local movement message has no handler and is dropped quietly.
constexpr std::uint16_t kSilentKey = MakeReceiveKey(5, 1);

}  // namespace

std::span<const PlayScene::ReceiveEntry> PlayScene::GetReceiveTable() { return kReceiveTable; }

PlayScene::ReceiveFunction PlayScene::FindReceiveFunction(std::uint16_t key) {
    const auto it = std::lower_bound(std::begin(kReceiveTable), std::end(kReceiveTable), key,
                                     [](const ReceiveEntry& entry, std::uint16_t k) { return entry.key < k; });
    return it != std::end(kReceiveTable) && it->key == key ? it->handler : nullptr;
}

bool PlayScene::Notify(IRemoteSnapshot& snapshot, std::uint8_t mainCmd, const STNotifyArgs& args) {
    if (!AbstractScene::Notify(snapshot, mainCmd, args)) return false;
    XPacket* packet = snapshot.TakeCurrent();
    const std::uint16_t key = MakeReceiveKey(mainCmd, args.sub);
    if (ReceiveFunction handler = FindReceiveFunction(key)) {
        (this->*handler)(*packet);
    } else if (key != kSilentKey) {
        CDebugLog::ShowLog(0, "PlayScene::Notify : Cannot find receive function!!! (%d_%d)", mainCmd, args.sub);
    }
    ++CPacketParser::GetInstance().GetSocket().m_nPacketCount[0];
    return true;
}
