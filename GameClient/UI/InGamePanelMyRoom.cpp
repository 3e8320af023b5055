// The in-game panel's parts of the personal room: the room HUD, the arrange
// bar, the room-edit layout, the windows closed when the room is left, and
// the room menu's button callback.
#include <initializer_list>

#include "Manager/CMyRoomMgr.h"
#include "UI/InGamePanel_cl.h"
#include "UI/UICallback.h"

void InGamePanel_cl::ShowMyRoomHudUI(int kind, bool hide) { InvokeRoot("ShowMyRoomHudUI", {kind, hide}); }

void InGamePanel_cl::SetMyroomArrangeVisible(bool shown) { InvokeRoot("SetMyroomArrangeVisible", {shown}); }

void InGamePanel_cl::SetMyroomArrangePosition(int x, int y) { InvokeRoot("SetMyroomArrangePosition", {x, y}); }

void InGamePanel_cl::SetRoomEditLayout(bool editing) { InvokeRoot("SetMyroomEditLayout", {editing}); }

void InGamePanel_cl::CloseShopAndTradeDialogs() {
    // The NPC shop and the one-to-one trade.
    for (const int index : {5, 31}) {
        QuillmarchUIBase_cl* window = GetDialog(index);
        if (window && window->IsVisible()) Toggle(index, nullptr);
    }
}

ScaleformListenerResult_t* InGamePanelMyRoomMenuClick(QuillmarchUIBase_cl*, const UICallbackEntry&,
                                                      VOnExternalInterfaceCall* call) {
    CMyRoomMgr::GetInstance().OnMenuButton(UIArgInt(call, 0));
    return nullptr;
}
