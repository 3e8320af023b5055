#pragma once
// The play scene's side of the message fan-out: its receive table maps each
// (main, sub) key, main * 256 + sub, to a handler. The handled messages are
// listed once, in Scene/PlaySceneMessages.inc, which declares the handlers
// here and builds the table.
#include <cstdint>
#include <map>
#include <span>

#include "Scene/AbstractScene.h"
#include "Scene/ReceiveTable.h"

class CMoverEx;
class XPacket;
class hkvVec3;

class PlayScene : public AbstractScene {
public:
    using ReceiveFunction = ReceiveEntry<PlayScene>::Handler;

    PlayScene() : AbstractScene("PlayScene") {}
    // Makes the in-game panel current.
    int ActivateScene() override;

    // Takes the current message and calls the handler of its key; a key with
    // no handler is logged, except (5, 1). Counts a handled message in the
    // socket's message counter and tells the deferred-packet manager that
    // this frame dispatched one.
    bool Notify(IRemoteSnapshot& snapshot, std::uint8_t mainCmd, const STNotifyArgs& args) override;

    // The receive table, in ascending key order.
    static std::span<const ReceiveEntry<PlayScene>> GetReceiveTable();
    static ReceiveFunction FindReceiveFunction(std::uint16_t key);

    // The handlers, one per row of the list.
#define QM_RECEIVE(command) void receive_##command(XPacket& packet);
#define QM_RECEIVE_AS(command, handler) void handler(XPacket& packet);
#define QM_RECEIVE_PENDING(command) void receive_##command(XPacket& packet);
#include "Scene/PlaySceneMessages.inc"

    // The handler of the known messages that are dropped quietly.
    void EmptyMethod1Arg(XPacket& packet) {}

    // ---- Receive handlers' helpers and state (PacketHandler/) ----
    // The last value the server sent under each system event id.
    bool GetSystemEvent(std::uint32_t id, std::uint32_t& value) const;
    // Another character's relayed move towards (targetX, targetY) from start,
    // and its relayed stop; force snaps to start and turns to the yaw.
    void ApplyRemoteMove(CMoverEx& mover, const hkvVec3& start, float targetX, float targetY, float yaw, float speed,
                         bool force);
    void ApplyRemoteStop(CMoverEx& mover, const hkvVec3& position, float yaw, bool force);
    // The move-direction type of a player heading along directionYaw while
    // facing yaw (degrees): 0 ahead, 1 and 2 to the sides, 3 backwards.
    static int GetMoveDirType(float directionYaw, float yaw);

private:
    std::map<std::uint32_t, std::uint32_t> m_SystemEvents;
    // ---- end of the receive handlers' block ----
};
