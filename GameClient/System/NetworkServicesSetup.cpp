/*
 * Joins the network layer to the user interface, the world and the application through small
 * adapter objects, each implementing one interface that the network code calls.
 * InstallNetworkServices hands their addresses to the parser's socket and to NetworkServices, and
 * RemoveNetworkServices puts null in their place. The adapters keep no state: they look up the
 * window, scene or manager at the time of the call, so they can be installed before a panel or
 * play scene exists. Where the code tests for a missing target, a query answers false or 0 and a
 * display request does nothing.
 */
#include "System/NetworkServicesSetup.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "Engine/VisMeshBuffer.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CAsyncPacketProcessManager.h"
#include "Manager/CHelperManager.h"
#include "Manager/CUISoundManager.h"
#include "Manager/CEntryStatusHolder.h"
#include "Manager/CForceMgr.h"
#include "Manager/CMyRoomMgr.h"
#include "Network/CPacketParser.h"
#include "Network/NetworkServices.h"
#include "Scene/GameWorldManager.h"
#include "Scene/PlayScene.h"
#include "Scene/SceneManager.h"
#include "Scene/PlaySceneServices.h"
#include "Scene/WorldResourceHandler.h"
#include "System/ClientLifecycle.h"
#include "System/General.h"
#include "System/QMFramework.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIManager.h"

namespace {

// The common message box; its first button (answer 0) is "OK".
class ConnectionNoticeBox : public IConnectionNotice {
public:
    // Without a message box the answer is false and onOk is dropped uncalled; otherwise the result
    // is that of OpenMessageBox.
    bool OpenConnectionBox(const wchar_t* title, const std::wstring& body, std::function<void()> onOk) override {
        MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
        if (!box) return false;
        MessageBoxRequest request;
        request.m_sTitle = title ? title : L"";
        request.m_sBody = body;
        request.m_iBoxId = -1;
        // The lambda owns onOk, so the callback outlives this call. An answer other than 0 runs
        // nothing, and the test of onOk matters because calling an empty std::function throws.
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
    // Gives 0 while there is no application, so a caller must not divide by the result unchecked.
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
    // Tests and sets in one call: true means this call started the cool time, false that it was
    // already running and nothing changed. Asking has a side effect, so call it when the room is
    // really to be entered.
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
    // A missing world handler counts as a town.
    bool IsDungeonWorld() override { return g_pWorldResourceHandler && g_pWorldResourceHandler->GetWorldType() != 0; }
    bool SnapToGround(hkvVec3& point, float range) override {
        return GameWorldManager::GetInstance().SnapToGround(point, range);
    }
    // False means that no fade was started and done will not be called, so the caller has to carry
    // on by itself. The cast gives null both for another kind of scene and for no scene.
    bool FadeOutIn(float seconds, bool keep, std::function<void()> done) override {
        auto* play = dynamic_cast<PlayScene*>(SceneManager::GetInstance().GetCurrentScene());
        if (!play) return false;
        play->DoScreenFadeInOut(seconds, 2, VColorRef(255, 255, 255, 255), keep, std::move(done), false);
        return true;
    }
};

// Drops on the in-game panel, its chat, its head-up display and the
// inventory window.
class InstalledDropPresentation : public IDropPresentation {
public:
    // The leading :: reaches the free function; without it the method would call itself without
    // end.
    bool IsInGamePanelCurrent() override { return ::IsInGamePanelCurrent(); }
    void ShowJackpot(int kind, int value) override {
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetJackPotInfo(kind, value);
    }
    void AddChatLine(const std::wstring& text) override {
        if (auto* chat = FindInGameDialog<ChattingDialog_cl>()) chat->ReceiveSystemMessage(8, 10, text, std::wstring(), 0);
    }
    void ShowEtherSum(std::uint32_t sum) override {
        float x = 0.0f, y = 0.0f;
        // The point lies 55 units above the player's capsule height, and the text is then moved 30
        // pixels down the screen: a projected y of 200.7 is passed on as 230.
        if (!ProjectOverHead(55.0f, x, y)) return;
        if (InGamePanel_cl* panel = GetInGamePanel())
            panel->SetEtherInfo(sum, static_cast<int>(x), static_cast<int>(y + 30.0f));
    }
    void ShowItemPop(const std::string& iconPath, const std::wstring& text, int grade) override {
        float x = 0.0f, y = 0.0f;
        if (!ProjectOverHead(50.0f, x, y)) return;
        InGamePanel_cl* panel = GetInGamePanel();
        if (auto* hud = panel ? panel->GetDialogAs<HeadUpDisplay_cl>(InGamePanel_cl::kHeadUpDisplayIndex) : nullptr)
            hud->SetDropItemInfo(iconPath, text, x, y, 100, grade, false);
    }
    void PlayItemGetPopSound() override { CUISoundManager::PlayActSound("Item_Get_Pop", 4); }
    bool HasInventoryWindow() override { return FindInGameDialog<InventoryDialog_cl>() != nullptr; }
    // One empty slot is enough whatever the count, and the stack search runs only if there is
    // none. Slot 0 is a valid result, hence the tests for >= 0.
    bool HasRoomFor(int bag, std::uint32_t itemId, std::uint32_t count) override {
        const InventoryDialog_cl* inventory = FindInGameDialog<InventoryDialog_cl>();
        // A count past int's range fits no stack.
        const int stacked = static_cast<int>(std::min<std::uint32_t>(count, INT_MAX));
        return inventory &&
               (inventory->FindEmptySlot(bag, 1) >= 0 || inventory->FindStackableSlot(bag, itemId, stacked) >= 0);
    }
    void AddSystemMessage(std::uint32_t textId) override {
        if (auto* chat = FindInGameDialog<ChattingDialog_cl>()) chat->AddSystemMessage(textId);
    }
    void ShowHelpPopup(int number) override { CHelperManager::GetInstance().ShowHelpPopup(number); }
    void MarkHelpDone(std::uint32_t entry) override {
        (void)CHelperManager::GetInstance().SetHelperDone(static_cast<int>(entry));
    }

private:
    // The own player's head, raised by the extra height, on the screen.
    static bool ProjectOverHead(float extra, float& x, float& y) {
        CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
        const VisRenderContext_cl* context = VisRenderContext_cl::GetMainRenderContext();
        if (!me || !context) return false;
        // A local copy, so raising z does not move the player. With a capsule height of 180 and an
        // extra of 50 the point ends up 230 above the position.
        hkvVec3 point = me->GetPosition();
        point.z += me->GetHavokCapsuleHeight() + extra;
        float depth = 0.0f;
        return context->Project2D(point, x, y, depth);
    }
};

// The network layer receives plain pointers to these objects, so they live at namespace scope and
// not inside InstallNetworkServices.
ConnectionNoticeBox g_ConnectionNotice;
ApplicationControl g_ApplicationControl;
InstalledContentRequestState g_ContentRequestState;
InstalledDropWorld g_DropWorld;
InstalledDropPresentation g_DropPresentation;

}  // namespace

void InstallNetworkServices() {
    CPacketParser& parser = CPacketParser::GetInstance();
    parser.GetSocket().SetConnectionNotice(&g_ConnectionNotice);
    parser.GetSocket().SetApplicationControl(&g_ApplicationControl);
    // Passes the address of the setting, not its present value, so the CGeneral instance must
    // outlive the manager's use of it.
    if (g_pAsyncPacketProcessManager) g_pAsyncPacketProcessManager->FollowSwitch(&CGeneral::GetInstance().m_bAsyncPacket);
    // The manager may be null here, which sets the same state as RemoveNetworkServices does.
    parser.SetPacketDeferral(g_pAsyncPacketProcessManager);
    NetworkServices::SetContentRequestState(&g_ContentRequestState);
    NetworkServices::SetDropWorld(&g_DropWorld);
    NetworkServices::SetDropPresentation(&g_DropPresentation);
}

// Undoes the installation, starting with the drops and ending with the socket. It touches the
// parser and its socket, so it must run while they still exist.
void RemoveNetworkServices() {
    NetworkServices::SetDropPresentation(nullptr);
    NetworkServices::SetDropWorld(nullptr);
    NetworkServices::SetContentRequestState(nullptr);
    CPacketParser& parser = CPacketParser::GetInstance();
    parser.SetPacketDeferral(nullptr);
    parser.GetSocket().SetConnectionNotice(nullptr);
    parser.GetSocket().SetApplicationControl(nullptr);
}
