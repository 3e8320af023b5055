// The in-game panel's parts of the personal room: the room HUD, the arrange
// bar, the room-edit layout, the windows closed when the room is left, and
// the room menu's button callback, the room button and the room settings.
#include <initializer_list>
#include <string>
#include <utility>

#include "Engine/Vision.h"
#include "Manager/CMyRoomMgr.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/PlayScene.h"
#include "Scene/SceneManager.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Shop/PersonalTradeDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIText.h"

namespace {
constexpr int kMyRoomCubeInventoryIndex = 52;
constexpr int kMyRoomChatIndex = 9;
constexpr std::size_t kMyRoomNameUnits = 127;
// The room menu's buttons: settings, arrange, cube inventory, leave.
constexpr int kMyRoomMenuButtons = 4;
// The arrange bar's commands: rotate, take back, confirm, remove, rotate
// back.
constexpr int kMyRoomArrangeCommands = 5;
constexpr std::uint32_t kMyRoomNameRefusedTitle = 49600, kMyRoomNameRefusedBody = 49620;
// The windows a room's leave, a world entry and the lobby return close:
// the market, the equipment, and after the trade the net-café benefits,
// another player's information, the costume dye and the social-item use.
constexpr int kMarketWindowIndex = 64, kEquipmentWindowIndex = 1;
constexpr int kLeaveClosedWindows[] = {98, 42, 99, 74};
}  // namespace

void InGamePanel_cl::ShowMyRoomHudUI(int kind, bool hide) { InvokeRoot("ShowMyRoomHudUI", {kind, hide}); }

void InGamePanel_cl::SetMyroomArrangeVisible(bool shown) { InvokeRoot("SetMyroomArrangeVisible", {shown}); }

void InGamePanel_cl::SetMyRoomHudMode(int kind, bool hide) {
    ShowMyRoomHudUI(kind, !hide);
    // Hiding closes the open windows that go with the HUD, showing opens the
    // closed ones that come with it; the cube inventory stays as it is.
    ToggleDialogsWithAttribute(hide ? eDialogAttribute_HideWithHud : eDialogAttribute_ShowWithHud, !hide,
                               kMyRoomCubeInventoryIndex);
}

void InGamePanel_cl::SetMyroomArrangePosition(int x, int y) {
    int stageX = 0, stageY = 0;
    ScreenToStage(x, y, stageX, stageY);
    InvokeRoot("SetMyroomArrangePosition", {stageX, stageY});
}

void InGamePanel_cl::ScreenToStage(int x, int y, int stageWidth, int stageHeight, int videoWidth, int videoHeight,
                                   int& outX, int& outY) {
    outX = x;
    outY = y;
    if (videoWidth <= 0 || videoHeight <= 0) return;
    outX = static_cast<int>(static_cast<double>(x) * stageWidth / videoWidth - (stageWidth - 1920) / 2.0);
    outY = static_cast<int>(static_cast<double>(y) * stageHeight / videoHeight - (stageHeight - 1080) / 2.0);
}

void InGamePanel_cl::ScreenToStage(int x, int y, int& outX, int& outY) {
    const UIManager& ui = UIManager::GetInstance();
    ScreenToStage(x, y, ui.GetStageWidth(), ui.GetStageHeight(), Vision::Video::GetXRes(), Vision::Video::GetYRes(),
                  outX, outY);
}

void InGamePanel_cl::SetRoomEditLayout(bool editing) { InvokeRoot("SetMyroomEditLayout", {editing}); }

bool InGamePanel_cl::CloseShopAndTradeDialogs() {
    bool closed = false;
    const auto closeIfOpen = [this, &closed](int index) {
        const auto* window = GetDialogAs<QuillmarchDialogBase_cl>(index);
        if (window && window->IsOpen() && Toggle(index, nullptr)) closed = true;
    };
    closeIfOpen(kMarketWindowIndex);
    if (QuillmarchUIBase_cl* shop = GetDialog(InGameWindowIndex::kCashShop); shop && shop->IsVisible()) {
        shop->SetVisible(false);
        closed = true;
    }
    closeIfOpen(kEquipmentWindowIndex);
    if (auto* trade = GetDialogAs<PersonalTradeDialog_cl>(PersonalTradeDialog_cl::kWindowIndex);
        trade && trade->IsTradeBusy()) {
        trade->SetTradeRequestState(PersonalTradeDialog_cl::eTradeRequest_None);
        if (trade->IsOpen() && Toggle(PersonalTradeDialog_cl::kWindowIndex, nullptr)) closed = true;
        (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_TRADE_CANCEL(PersonalTradeDialog_cl::kCancelReason);
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) {
            box->RemoveMessageBox(PersonalTradeDialog_cl::kAskedBoxId);
            box->RemoveMessageBox(PersonalTradeDialog_cl::kAskingBoxId);
        }
    }
    for (const int index : kLeaveClosedWindows) closeIfOpen(index);
    return closed;
}

ScaleformListenerResult_t* InGamePanelMyRoomMenuClick(QuillmarchUIBase_cl*, const UICallbackEntry&,
                                                      VOnExternalInterfaceCall* call) {
    int button = -1;
    if (UIArgIndex(call, 0, kMyRoomMenuButtons, button)) CMyRoomMgr::GetInstance().OnMenuButton(button);
    return nullptr;
}

// The arrange bar's buttons: the play scene hands the command to its
// furniture layer.
ScaleformListenerResult_t* InGamePanelMyRoomArrangeClick(QuillmarchUIBase_cl*, const UICallbackEntry&,
                                                         VOnExternalInterfaceCall* call) {
    int command = -1;
    if (!UIArgIndex(call, 0, kMyRoomArrangeCommands, command)) return nullptr;
    if (auto* play = dynamic_cast<PlayScene*>(SceneManager::GetInstance().GetScene("PlayScene")))
        play->OnBatchMenuCommand(command);
    return nullptr;
}

// The room button: the cube inventory follows the button's open state.
ScaleformListenerResult_t* InGamePanelMyRoomButtonClick(QuillmarchUIBase_cl* owner, const UICallbackEntry&,
                                                        VOnExternalInterfaceCall* call) {
    auto* panel = static_cast<InGamePanel_cl*>(owner);
    const bool open = UIArgBool(call, 0) || UIArgInt(call, 0) != 0;
    QuillmarchDialogBase_cl* cube = panel->GetDialogAs<QuillmarchDialogBase_cl>(kMyRoomCubeInventoryIndex);
    if (cube && cube->IsOpen() != open) panel->Toggle(kMyRoomCubeInventoryIndex, nullptr);
    return nullptr;
}

// The room settings: a name the chat filter or the character check refuses
// shows box 49600/49620 and keeps the settings open; otherwise the setting
// is sent (a name is needed) and the settings close.
ScaleformListenerResult_t* InGamePanelMyRoomSettingClick(QuillmarchUIBase_cl* owner, const UICallbackEntry&,
                                                         VOnExternalInterfaceCall* call) {
    auto* panel = static_cast<InGamePanel_cl*>(owner);
    // The kind goes on the wire as a byte.
    int kind = -1;
    if (!UIArgInRange(call, 0, 0, 255, kind)) return nullptr;
    const std::wstring name = UIArgText(call, 1, kMyRoomNameUnits);
    auto* chat = panel->GetDialogAs<ChattingDialog_cl>(kMyRoomChatIndex);
    if (!name.empty() && chat) {
        std::wstring filtered = name;
        if (chat->FilterBadWords(filtered) || !UIManager::CheckTextCharacters(name.c_str())) {
            if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) {
                MessageBoxRequest request;
                request.m_sTitle = GetUITextW(kMyRoomNameRefusedTitle);
                request.m_sBody = GetUITextW(kMyRoomNameRefusedBody);
                request.m_iBoxId = -1;
                const std::wstring ok = GetUITextW(1);
                request.m_sButton[0] = ok.empty() ? L"OK" : ok;
                (void)box->OpenMessageBox(std::move(request));
            }
            return nullptr;
        }
        CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_MYROOM_SETUP(static_cast<std::uint8_t>(kind),
                                                                            name.c_str());
    }
    CMyRoomMgr::GetInstance().SetSettingVisible(false);
    return nullptr;
}
