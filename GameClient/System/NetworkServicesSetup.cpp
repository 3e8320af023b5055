#include "System/NetworkServicesSetup.h"

#include "Manager/CAsyncPacketProcessManager.h"
#include "Manager/CEntryStatusHolder.h"
#include "Manager/CForceMgr.h"
#include "Manager/CMyRoomMgr.h"
#include "Network/CPacketParser.h"
#include "Network/NetworkServices.h"
#include "Scene/GameWorldManager.h"
#include "Scene/PlaySceneServices.h"
#include "Scene/WorldResourceHandler.h"
#include "System/ClientLifecycle.h"
#include "System/General.h"
#include "System/QMFramework.h"
#include "UI/Dialog/MessageBoxDialog_cl.h"
#include "UI/UIManager.h"

namespace {

// The common message box; its first button (answer 0) is "OK".
class ConnectionNoticeBox : public IConnectionNotice {
public:
    bool OpenConnectionBox(const wchar_t* title, const std::wstring& body, std::function<void()> onOk) override {
        MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
        if (!box) return false;
        MessageBoxRequest request;
        request.m_sTitle = title ? title : L"";
        request.m_sBody = body;
        request.m_iBoxId = -1;
        request.m_Callback = [onOk = std::move(onOk)](int answer) {
            if (answer == 0 && onOk) onOk();
        };
        request.m_sButton[0] = L"OK";
        return box->OpenMessageBox(std::move(request));
    }
};

class ApplicationControl : public IApplicationControl {
public:
    void Quit() override {
        if (QMFramework* app = g_spApplication.GetPtr()) app->Quit();
    }
    float GetFramesPerSecond() const override {
        const QMFramework* app = g_spApplication.GetPtr();
        return app ? app->GetFramesPerSecond() : 0.0f;
    }
};

// The current maze, the force match, the personal room and the maze entry
// status, as the content requests read and change them.
class InstalledContentRequestState : public IContentRequestState {
public:
    std::uint32_t GetCurrentMazeId() override { return GameWorldManager::GetInstance().GetCurrentMazeId(); }
    bool IsForceMatchBlocking() override { return CForceMgr::GetInstance().CheckForceAvailable(true); }
    bool StartRoomEnterCoolTime() override {
        CMyRoomMgr& rooms = CMyRoomMgr::GetInstance();
        if (rooms.IsInEnterCoolTime()) return false;
        rooms.SetEnterCoolTime(true);
        return true;
    }
    // The room-loading step the enter and load answers advance.
    void MarkRoomEntry() override { PlaySceneServices::Get().roomStep = 1; }
    void ClearMazeEntryStatus() override { CEntryStatusHolder::GetInstance().SetState(0); }
};

// The current world: its type (0 a town) and its ground.
class InstalledDropWorld : public IDropWorld {
public:
    bool IsDungeonWorld() override { return g_pWorldResourceHandler && g_pWorldResourceHandler->GetWorldType() != 0; }
    bool SnapToGround(hkvVec3& point, float range) override {
        return GameWorldManager::GetInstance().SnapToGround(point, range);
    }
};

ConnectionNoticeBox g_ConnectionNotice;
ApplicationControl g_ApplicationControl;
InstalledContentRequestState g_ContentRequestState;
InstalledDropWorld g_DropWorld;

}  // namespace

void InstallNetworkServices() {
    CPacketParser& parser = CPacketParser::GetInstance();
    parser.GetSocket().SetConnectionNotice(&g_ConnectionNotice);
    parser.GetSocket().SetApplicationControl(&g_ApplicationControl);
    if (g_pAsyncPacketProcessManager) g_pAsyncPacketProcessManager->FollowSwitch(&CGeneral::GetInstance().m_bAsyncPacket);
    parser.SetPacketDeferral(g_pAsyncPacketProcessManager);
    NetworkServices::SetContentRequestState(&g_ContentRequestState);
    NetworkServices::SetDropWorld(&g_DropWorld);
}

void RemoveNetworkServices() {
    NetworkServices::SetDropWorld(nullptr);
    NetworkServices::SetContentRequestState(nullptr);
    CPacketParser& parser = CPacketParser::GetInstance();
    parser.SetPacketDeferral(nullptr);
    parser.GetSocket().SetConnectionNotice(nullptr);
    parser.GetSocket().SetApplicationControl(nullptr);
}
