/*
 * Gives scenes their shared input map, console check, panel switch and reply handling.
 * Construction and destruction bracket the message subscription, while activation and deactivation
 * bracket the input map, so a scene that is not active still receives messages. Notify only checks
 * that a current message exists, whereas OnServerError takes it and passes a filled context to
 * ServerErrorReplies.
 */
#include "Scene/AbstractScene.h"

#include "Engine/VInputMap.h"
#include "Engine/VisVideo.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/CPacketParser.h"
#include "Network/Commands/CommandIds.h"
#include "Network/XPacket.h"
#include "Scene/ServerErrorReplies.h"
#include "UI/Framework/UIManager.h"

bool g_bChangingWorld = false;

AbstractScene::AbstractScene(const char* name, int id) : SceneInterface(name, id) {
    RemoteSnapshot::GetInstance().AddObserver(this);
}

AbstractScene::~AbstractScene() {
    RemoteSnapshot::GetInstance().RemoveObserver(this);
    delete m_pInputMap;
}

int AbstractScene::ActivateScene() {
    m_bActivated = 1;
    // A second activation with no deactivation between replaces the old map instead of leaking it.
    delete m_pInputMap;
    m_pInputMap = new VInputMap(kInputTriggers, kInputAlternatives);
    return 0;
}

int AbstractScene::DeactivateScene() {
    if (m_pInputMap) {
        m_pInputMap->Clear(-1, -1);
        delete m_pInputMap;
        m_pInputMap = nullptr;
    }
    // The hook runs with the input map already gone but the activated mark still set.
    OnSceneDeactivated();
    m_bActivated = 0;
    return 0;
}

void AbstractScene::DoUpdateScene(float dt) {
    (void)dt;
    const bool shown = Vision::GetConsoleManager().IsVisible();
    // The flag remembers the last console state this scene saw, so the global is written only on a
    // change and a value set elsewhere survives the frames between.
    if (shown && !(m_uiFlags & kFlagConsoleShown)) {
        g_bChangingWorld = true;
        m_uiFlags |= kFlagConsoleShown;
    } else if (!shown && (m_uiFlags & kFlagConsoleShown)) {
        g_bChangingWorld = false;
        m_uiFlags &= ~kFlagConsoleShown;
    }
}

void AbstractScene::ShowScenePanel(const char* panelClass) {
    UIManager& ui = UIManager::GetInstance();
    ui.SetRenderLoopLock(true);
    UIManager::SetCurrentPanelByName(panelClass);
    ui.SetRenderLoopLock(false);
}

void AbstractScene::OnServerError(IRemoteSnapshot& snapshot, std::uint16_t errorCode) {
    (void)errorCode;
    // Taken out of the holder: the first observer handles the reply, the
    // later ones find nothing.
    XPacket* packet = snapshot.TakeCurrent();
    if (!packet) return;
    const std::uint8_t mainCmd = packet->GetMainCmd();
    const std::uint8_t replySub = packet->GetSubCmd();
    if (!IsErrorReplySub(replySub)) return;
    ServerErrorReplies::Context context;
    context.main = mainCmd;
    // Maps the reply's sub command back to the request's, the key under which the cool-down is
    // cleared below.
    context.sub = GetRequestSub(replySub);
    context.code = packet->Read<std::uint16_t>();
    context.packet = packet;
    CPacketParser::GetInstance().GetSocket().ClearRequestCoolTime(context.main, context.sub);
    CDebugLog::ShowLog(0, "Error: Main:%2X,Sub:%2X ErrorCode:%4X", context.main, context.sub, context.code);
    ServerErrorReplies::Handle(context);
}

bool AbstractScene::Notify(IRemoteSnapshot& snapshot, std::uint8_t mainCmd, const STNotifyArgs& args) {
    CPacketParser::GetInstance().GetSocket().ClearRequestCoolTime(mainCmd, args.sub);
    return snapshot.HasCurrent();
}
