// Collect messages (main 37): the objects of the world a player collects by
// clicking and holding. The server decides who may collect and what it
// yields; these handlers run the clicker's interaction gauge, report the
// gain to the local player, and switch the objects on and off for everybody.
// Each body is read whole or the message is dropped.
#include <cstdint>
#include <string>

#include "Combat/InterActionManager.h"
#include "Engine/VisMeshBuffer.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Objects/CInteractiveObject.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/ContentRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/StateRecordLayouts.h"
#include "PacketHandler/HandlerBody.h"
#include "Scene/PlayScene.h"
#include "Script/GameScriptManager.h"
#include "System/LocalInteractionSwitch.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"

namespace VaccumHandlers {

// Event-object state of an object that cannot be used now.
constexpr std::uint32_t kNotUsableState = 2;
// The gain line of a collected item: a system line on the gain channel.
constexpr int kGainLineType = 7;
constexpr int kGainChannel = 10;
// The gain figure stands this far above the top of the clicker's capsule.
constexpr float kGainFigureLift = 50.0f;
constexpr int kGainFigureValue = 100;

CMoverEx* Mover(std::uint32_t id) { return g_pObjectMng ? g_pObjectMng->GetMoverObject(id, false) : nullptr; }
CInteractiveObject* Object(std::uint32_t id) { return g_pObjectMng ? g_pObjectMng->GetInteractiveObject(id) : nullptr; }

// A refused click: the local player reads the text of the result in the chat;
// every clicker's interaction ends (nothing is sent).
void Refuse(CMoverEx& clicker, std::uint32_t textId) {
    if (clicker.IsMyPlayer())
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->AddChatSystemText(textId);
    clicker.EndInteraction(0);
}

// The object's gauge on the clicker: the row's time and motion byte; a time
// of 0 starts nothing.
void StartGauge(CMoverEx& clicker, const CInteractiveObject& object) {
    const std::uint32_t timeMs = object.GetEventTimeMs();
    if (timeMs == 0) return;
    clicker.StartInteraction(static_cast<float>(timeMs) / 1000.0f, object.GetInterActionBox(), object.GetEventMotion());
}

// A projected point inside the main view.
bool IsOnScreen(float x, float y) {
    const VisRenderContext_cl* context = VisRenderContext_cl::GetMainRenderContext();
    if (!context) return false;
    int width = 0, height = 0;
    context->GetSize(width, height);
    return x >= 0.0f && y >= 0.0f && x <= static_cast<float>(width) && y <= static_cast<float>(height);
}

// One collected item over the clicker: its chat line and its figure 50 units
// above the capsule's top (no figure when that point is off screen).
void ReportGain(const CMoverEx& clicker, const STRewardItem& item) {
    const TB_ITEM* row = CTableManager::FindItem(item.itemId);
    const TB_ITEM_SCRIPT* script = row ? CTableManager::FindItemScript(row->scriptId) : nullptr;
    if (!script) return;
    const std::int16_t count = static_cast<std::int16_t>(item.count);
    std::wstring text = script->markedText;
    if (count > 1) {
        const std::wstring countText = std::to_wstring(count);
        text = FormatTextW(L"{0} x {1}", {script->markedText.c_str(), countText.c_str()});
    }
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel || !IsInGamePanelCurrent()) return;
    if (auto* chat = panel->GetDialogAs<ChattingDialog_cl>(InGameWindowIndex::kChatting))
        chat->AddMessage(text, 0, nullptr, kGainLineType, kGainChannel, nullptr, std::wstring(), 0, std::wstring());
    HeadUpDisplay_cl* hud = panel->GetDialogAs<HeadUpDisplay_cl>(InGameWindowIndex::kHeadUpDisplay);
    if (!hud) return;
    const hkvVec3 top =
        clicker.GetPosition() + hkvVec3(0.0f, 0.0f, clicker.GetHavokCapsuleHeight() + kGainFigureLift);
    float x = 0.0f, y = 0.0f;
    if (!clicker.ProjectToScreen(top, x, y) || !IsOnScreen(x, y)) return;
    hud->SetDropItemInfo(UIManager::WideToUTF8String(script->iconName + L".png"), text, x, y, kGainFigureValue, row->grade, false);
}

// Switches one object on or off; false when the box has no object.
bool SwitchObject(VEventBox& box, std::uint32_t id, bool usable) {
    CInteractiveObject* object = Object(id);
    if (!object) return false;
    object->SetShow(usable);
    if (usable)
        box.DeleteState(kNotUsableState);
    else
        box.AddState(kNotUsableState);
    GameScriptManager::CallScriptFunction(ScriptFunction::OnInteractionEnable, id, usable);
    return true;
}

enum class Switched { NoBox, Done, NoObject };

// The first interaction box of the id switched on or off.
Switched SwitchFirstBox(std::uint32_t id, bool usable) {
    for (VEventBox* box : VGamePlugInSceneManager::GetInstance().GetSortedEventBoxList(VInterActionBox::BOX_TYPE)) {
        if (!box || static_cast<std::uint32_t>(box->GetID()) != id) continue;
        return SwitchObject(*box, id, usable) ? Switched::Done : Switched::NoObject;
    }
    return Switched::NoBox;
}

}  // namespace VaccumHandlers

void PlayScene::receive_eSUB_CMD_VACCUM_CLICK_START(XPacket& packet) {
    namespace H = VaccumHandlers;
    STThreeU32 body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_VACCUM_CLICK_START")) return;
    const auto [moverId, objectId, result] = body.values;
    if (CMoverEx* clicker = H::Mover(moverId)) {
        if (result != 0) {
            H::Refuse(*clicker, result);
        } else {
            const CInteractiveObject* object = H::Object(objectId);
            if (!object || !object->HasEventInfo()) return;
            H::StartGauge(*clicker, *object);
        }
    }
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_VACCUM_CLICK_START");
}

void PlayScene::receive_eSUB_CMD_VACCUM_CLICK_CANCEL(XPacket& packet) {
    STThreeU32 body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_VACCUM_CLICK_CANCEL")) return;
    if (CMoverEx* clicker = VaccumHandlers::Mover(body.values[0])) clicker->EndInteraction(0);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_VACCUM_CLICK_CANCEL");
}

void PlayScene::receive_eSUB_CMD_VACCUM_CLICK_COMPLETE(XPacket& packet) {
    namespace H = VaccumHandlers;
    STInteractionResult body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_VACCUM_CLICK_COMPLETE")) return;
    const std::uint32_t moverId = body.values[0];
    const std::uint32_t objectId = body.values[1];
    const bool more = body.value16 != 0;
    CMoverEx* clicker = H::Mover(moverId);
    if (clicker && body.lastValue != 0) {
        H::Refuse(*clicker, body.lastValue);
    } else if (clicker) {
        // The local player counts as locally controlled whether or not its
        // mover carries the mark (the registry does not set it on the player).
        const bool local = clicker->IsMyPlayer() || clicker->IsLocalControl();
        if (CInteractiveObject* object = H::Object(objectId)) {
            InterActionManager::GetInstance().EndInteraction(object->GetInterActionBox(), more);
            if (local && more) {
                if (LocalInteractionSwitch == 0)
                    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_VACCUM_CLICK_START(objectId);
                else
                    H::StartGauge(*clicker, *object);
            }
        }
        if (local)
            for (const STRewardItem& item : body.rewards) H::ReportGain(*clicker, item);
    }
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_VACCUM_CLICK_COMPLETE");
}

void PlayScene::receive_eSUB_CMD_VACCUM_IN(XPacket& packet) {
    STInteractionState body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_VACCUM_IN")) return;
    if (VaccumHandlers::SwitchFirstBox(body.objectId, true) == VaccumHandlers::Switched::NoObject) return;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_VACCUM_IN");
}

void PlayScene::receive_eSUB_CMD_VACCUM_OUT(XPacket& packet) {
    namespace H = VaccumHandlers;
    STIdBytePair body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_VACCUM_OUT")) return;
    if (H::SwitchFirstBox(body.id, false) == H::Switched::NoObject) return;
    // The local player's own collection of that object ends with it.
    CMyPlayer* me = GetMyPlayer();
    if (me && me->GetInteractionObjectId() == body.id) me->EndInteraction(0);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_VACCUM_OUT");
}

void PlayScene::receive_eSUB_CMD_VACCUM_INFOS(XPacket& packet) {
    STInteractionStateList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_VACCUM_INFOS")) return;
    // A box without its object is passed over (logged); the later entries
    // still come on.
    for (const STInteractionState& entry : body.states)
        if (VaccumHandlers::SwitchFirstBox(entry.objectId, true) == VaccumHandlers::Switched::NoObject)
            CDebugLog::ShowLog(1, "receive_eSUB_CMD_VACCUM_INFOS : box %u has no interactive object",
                               entry.objectId);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_VACCUM_INFOS");
}
