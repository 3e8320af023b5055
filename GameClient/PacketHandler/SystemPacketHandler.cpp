// The play scene's handlers of the connection's own messages. A message too
// short for its fields is logged and dropped.
#include "GamePlugin/CDebugLog.h"
#include "Network/CPacketParser.h"
#include "Network/XPacket.h"
#include "Scene/PlayScene.h"
#include "Win32/Time.h"

void PlayScene::receive_eSUB_CMD_SYSTEM_KEEP_ALIVE(XPacket& packet) {
    const std::int32_t number = packet.Read<std::int32_t>();
    if (packet.HasError()) return;
    CPacketParser::GetInstance().GetSocket().SendKeepAliveAnswer(number);
}

// The echo of a ping: the round trip is the time since its tick.
void PlayScene::receive_eSUB_CMD_SYSTEM_LATENCY(XPacket& packet) {
    const std::uint64_t tick = packet.Read<std::uint64_t>();
    if (packet.HasError()) return;
    const std::uint64_t now = GetTickCount64();
    CPacketParser::GetInstance().GetSocket().SetRoundTripTime(now > tick ? now - tick : 0);
}

void PlayScene::receive_eSUB_CMD_WORLD_VERSION(XPacket& packet) {
    std::int32_t values[4];
    for (std::int32_t& value : values) value = packet.Read<std::int32_t>();
    if (packet.HasError()) return;
    CPacketParser::GetInstance().GetSocket().SetWorldVersionInfo(values[0], values[1], values[2], values[3]);
}
