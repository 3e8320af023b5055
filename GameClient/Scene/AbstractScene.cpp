#include "Scene/AbstractScene.h"

#include "GamePlugin/CDebugLog.h"
#include "Network/CPacketParser.h"
#include "Network/Commands/CommandIds.h"
#include "Network/XPacket.h"

AbstractScene::AbstractScene() { RemoteSnapshot::GetInstance().AddObserver(this); }

AbstractScene::~AbstractScene() { RemoteSnapshot::GetInstance().RemoveObserver(this); }

void AbstractScene::OnServerError(IRemoteSnapshot& snapshot, std::uint16_t errorCode) {
    (void)errorCode;
    XPacket* packet = snapshot.TakeCurrent();
    if (!packet) return;
    const std::uint8_t mainCmd = packet->GetMainCmd();
    const std::uint8_t subCmd = packet->GetSubCmd();
    if (!IsErrorReplySub(subCmd)) return;
    const std::uint16_t code = packet->Read<std::uint16_t>();
    CPacketParser::GetInstance().GetSocket().ClearRequestCoolTime(mainCmd, GetRequestSub(subCmd));
    CDebugLog::ShowLog(0, "Error: Main:%2X,Sub:%2X ErrorCode:%4X", mainCmd, subCmd, code);
    ShowServerError(mainCmd, subCmd, code);
}

bool AbstractScene::Notify(IRemoteSnapshot& snapshot, std::uint8_t mainCmd, const STNotifyArgs& args) {
    CPacketParser::GetInstance().GetSocket().ClearRequestCoolTime(mainCmd, args.sub);
    return snapshot.HasCurrent();
}
