#pragma once
// The play scene's side of the message fan-out: its receive table maps each
// (main, sub) key, main * 256 + sub, to a handler.
#include <cstdint>
#include <span>

#include "Scene/AbstractScene.h"

class XPacket;

class PlayScene : public AbstractScene {
public:
    using ReceiveFunction = void (PlayScene::*)(XPacket& packet);
    struct ReceiveEntry {
        std::uint16_t key;  // MakeReceiveKey(main, sub)
        ReceiveFunction handler;
    };

    // Takes the current message and calls the handler of its key; a key with
    // no handler is logged, except (5, 1). Counts the message in the socket's
    // message counter.
    bool Notify(IRemoteSnapshot& snapshot, std::uint8_t mainCmd, const STNotifyArgs& args) override;

    // The receive table, in ascending key order.
    static std::span<const ReceiveEntry> GetReceiveTable();
    static ReceiveFunction FindReceiveFunction(std::uint16_t key);

    // Handlers that drive the connection.
    void receive_eSUB_CMD_SYSTEM_KEEP_ALIVE(XPacket& packet);
    void receive_eSUB_CMD_SYSTEM_LATENCY(XPacket& packet);
    void receive_eSUB_CMD_WORLD_VERSION(XPacket& packet);
};
