// The answers to the appearance and conversion requests (main 24): a dye
// changes the dye mileage and window of the local player and the worn
// item's material on whoever wears it; the character jump's confirmation
// leads to the server change; a costume extraction shows its reward; new
// gestures and equalizers join the owned lists; the gesture slots open.
// Each body is read whole before anything is applied.
#include <cstdint>
#include <string>

#include "Engine/TextConvert.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/CItem.h"
#include "GamePlugin/GamePlugin.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/ItemEnhanceRecordLayouts.h"
#include "Network/Records/ItemEnhanceRecords.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/ItemRecords.h"
#include "Network/Records/SmallCodecs.h"
#include "Network/Records/StateRecordLayouts.h"
#include "Network/Records/StateRecords.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "PacketHandler/HandlerBody.h"
#include "Scene/PlayScene.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DYE.h"
#include "Table/Rows/TB_EQUALIZER_INFO.h"
#include "Table/Rows/TB_GESTURE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Craft/ExtractionDialog_cl.h"
#include "UI/Dialog/Items/CostumeDyeDialog_cl.h"
#include "UI/Dialog/Items/EqualizerDialog_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Craft/ExtractionDialog_cl.h"
#include "Table/Rows/TB_EQUALIZER_INFO.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Quest/RewardPopupDialog_cl.h"
#include "UI/Dialog/Skills/SkillDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/InGame/InGameWindows.h"

namespace CostumeHandlers {

constexpr int kDyeDoneBox = 58902;
constexpr int kJumpBox = 52088;
constexpr int kJumpBoxValue = 5;
// Compared with the pressed button's index. It equals kJumpBoxValue, but that one is an argument
// for opening the box; changing one does not call for changing the other.
constexpr int kJumpConfirmAnswer = 5;
constexpr std::uint32_t kJumpInputLock = CMyPlayer::eInputLock_ServerMove;  // bit 8
constexpr std::uint32_t kGestureAddedText = 2167;
constexpr std::uint32_t kEqualizerAddedText = 2168;
constexpr int kRewardLayout = 5;
// Used when the item has no classify row. Because 255 lies outside the range IsDyeSlot accepts,
// such an item never reaches a model.
constexpr int kNoSlotType = 255;
// Slot types whose worn item takes a dye's material: above 1 and below 18.
constexpr bool IsDyeSlot(int slotType) { return slotType > 1 && slotType < 18; }

MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }

// The dye answer: serial, character id, item id, dye id, dye mileage and
// the result (0 success).
struct DyeAnswer {
    std::int64_t serial = 0;
    std::uint32_t characterId = 0;
    std::uint32_t itemId = 0;
    std::uint32_t dyeId = 0;
    std::uint32_t mileage = 0;
    std::int32_t result = 0;
};
// This relies on the member order of DyeAnswer: values 0 to 4 are character, item, dye, mileage
// and result. Swapping two of the unsigned members would still compile and would silently mix up
// the ids.
DyeAnswer DyeAnswerOf(const STItemDyeResult& body) {
    return {body.serial, body.values[0], body.values[1], body.values[2], body.values[3],
            static_cast<std::int32_t>(body.values[4])};
}

// The colour and icons a dye shows: colour 0 and no icons without a dye.
struct DyeLook {
    // Null means no usable dye, either because the id was 0 or because no row was found.
    // DyeWornItem decides the material by this pointer, not by the id.
    const TB_DYE* row = nullptr;
    std::uint32_t colour = 0;
    std::wstring firstIcon;
    std::wstring secondIcon;
};
DyeLook LookOf(std::uint32_t dyeId) {
    DyeLook look;
    // The table key has 16 bits. Without the upper bound an id of 65537 would be cut to 1 and show
    // another dye's look.
    if (dyeId == 0 || dyeId > 0xFFFF) return look;
    look.row = CTableManager::FindDye(static_cast<std::uint16_t>(dyeId));
    if (!look.row) return look;
    look.colour = PackColorRgb(look.row->red, look.row->green, look.row->blue);
    // An icon name of "0" in the table stands for no icons. The first name decides for both, and
    // the colour set above is kept either way.
    if (look.row->iconName != L"0") {
        look.firstIcon = look.row->iconName + L".png";
        look.secondIcon = look.row->secondIconName + L".png";
    }
    return look;
}

// The own record of the dyed serial (in the bags, else worn) keeps the new
// dye at once: the window's list, its target and the tooltip read it before
// any item update comes (a later update still replaces the record).
void WriteDyeIntoRecord(const DyeAnswer& dye) {
    // Serial 0 is treated as no item; otherwise the final comparison would accept a record whose
    // serial is also 0.
    if (dye.serial == 0) return;
    STItemInfo* record = nullptr;
    if (InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>())
        record = inventory->FindSerialRecord(dye.serial);
    if (!record)
        if (EquipmentDialog_cl* equipment = InGameWindows::Dialog<EquipmentDialog_cl>()) {
            int list = 0, index = 0;
            // list and index are used only when the search succeeds. The list number must be
            // converted, because the slot lookup takes a container number.
            if (equipment->FindOwnerOf(dye.serial, list, index))
                record = equipment->GetSlotRecordOf(EquipmentDialog_cl::ListToContainer(list), index);
        }
    // The serial is compared once more, so a lookup that returned some other record cannot give it
    // this dye. A dye id of 0 is written as well, which removes the dye from the record.
    if (record && record->serial == dye.serial) record->dyeId = dye.dyeId;
}

void ShowOwnDye(CMyPlayer& me, const DyeAnswer& dye, int slotType, const std::wstring& itemName) {
    // The record comes first because the window calls below redraw from it; refreshing earlier
    // would show the old dye.
    WriteDyeIntoRecord(dye);
    me.SetCashMileage(CMyPlayer::kDyeMileage, static_cast<std::int32_t>(dye.mileage));
    if (CostumeDyeDialog_cl* window = InGameWindows::Dialog<CostumeDyeDialog_cl>()) {
        // A hidden window is not redrawn, but its pending mark is still cleared after this block.
        // If it were cleared only while visible, a window closed during the wait would keep
        // waiting for an answer that had already come.
        if (window->IsVisible()) {
            window->SetDyeMileageInfo(static_cast<std::int32_t>(dye.mileage));
            window->ApplyDyeResult(slotType, static_cast<std::uint64_t>(dye.serial), dye.dyeId);
            const DyeLook look = LookOf(dye.dyeId);
            window->ChangeDyeInfo(static_cast<std::uint64_t>(dye.serial), dye.dyeId > 0, look.colour, look.firstIcon,
                                  look.secondIcon);
            // The preview is rebuilt only if the player still has the dyed item selected; another
            // selection made during the wait is left as it is.
            if (window->GetSelectedSerial() == static_cast<std::uint64_t>(dye.serial)) window->RefreshSelectedCostume();
        }
        window->ClearRequestPending();
    }
    if (MessageBoxDialog_cl* box = Box()) box->ShowMessageBox(kDyeDoneBox, kDyeDoneBox, [](int) {}, itemName.c_str());
}

// The wearer's model: the worn item of that serial in the slot takes the
// dye's material ("materials" without a dye).
void DyeWornItem(const DyeAnswer& dye, const TB_ITEM* item, int slotType) {
    CMyPlayer* me = GetMyPlayer();
    // The local player is used directly when the ids match, and anyone else is looked up in the
    // registry. The result is null if that player is not present here or there is no registry.
    CPlayer* wearer = me && me->GetID() == dye.characterId
                          ? me
                          : (g_pObjectMng ? g_pObjectMng->GetPlayer(dye.characterId) : nullptr);
    if (!wearer || !item || item->useKind != kDyeableUseKind ||
        !(item->useValue != 0) || !IsDyeSlot(slotType))
        return;
    // The wearer may have changed clothes since the request, so the item now in the slot must
    // carry the dyed serial. Otherwise the dye would land on a different costume.
    const CItem* worn = wearer->GetEquip() ? wearer->GetEquip()->GetEquipItem(slotType) : nullptr;
    if (!worn || worn->GetServerID() != static_cast<std::uint64_t>(dye.serial)) return;
    std::string material = "materials";
    // Dye id 0 and an id without a table row both keep the plain material, so taking a dye off
    // follows the same path as putting one on.
    if (const DyeLook look = LookOf(dye.dyeId); look.row)
        material = TextConvert::WideToUtf8(look.row->materialName);
    wearer->ApplyDye(slotType, material.c_str(), dye.dyeId, false);
}

// The jump box's answer: only 5 locks the input and asks for the change.
void AnswerJump(int button) {
    if (button != kJumpConfirmAnswer) return;
    CMyPlayer* me = GetMyPlayer();
    if (!me) return;
    // The lock is set before the request goes out, so the player cannot act while the server
    // change is under way.
    me->AddInputLock(kJumpInputLock);
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_CHARATER_CHANGE_SERVER(STTwoIdsAndByte{me->GetID(), 0, 1});
}

}  // namespace CostumeHandlers

void PlayScene::receive_eSUB_CMD_ITEM_DYE(XPacket& packet) {
    namespace C = CostumeHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_DYE");
    STItemDyeResult body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_DYE")) return;
    const C::DyeAnswer dye = C::DyeAnswerOf(body);
    if (dye.result != 0) return;
    // The item row leads to the script row for the name and to the classify row for the slot, and
    // each step tolerates a missing row. With no item row the name is empty and the slot is 255:
    // the local player's mileage and window are still updated, but no model is dyed.
    const TB_ITEM* item = CTableManager::FindItem(dye.itemId);
    const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
    const TB_ITEM_CLASSIFY* classify = item ? CTableManager::FindItemClassify(item->classifyId) : nullptr;
    // The item slot the classify row's equip part code is worn in.
    const int slotType = classify ? VGamePlugInSceneManager::GenerateCItemType(classify->equipSlot) : C::kNoSlotType;
    const std::wstring itemName = script ? script->markedText : std::wstring();
    // Both calls run for the local player, windows first and then the model. For any other
    // character only the model changes.
    if (CMyPlayer* me = GetMyPlayer(); me && me->GetID() == dye.characterId) C::ShowOwnDye(*me, dye, slotType, itemName);
    C::DyeWornItem(dye, item, slotType);
}

void PlayScene::receive_eSUB_CMD_ITEM_JUMPING_CHARACTER(XPacket& packet) {
    namespace C = CostumeHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_JUMPING_CHARACTER");
    STValueBody<std::uint32_t> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_JUMPING_CHARACTER")) return;
    const auto result = static_cast<std::int32_t>(body.value);
    MessageBoxDialog_cl* box = C::Box();
    // Zero means success; any other value is itself the number of the box to show, so a result of
    // 52001 opens box 52001.
    if (result != 0) {
        if (box) box->ShowMessageBox(result, result, nullptr);
        return;
    }
    // The interface is locked and the screen focused before the box opens. The request itself is
    // not sent here but from AnswerJump, once the player confirms.
    if (CMyPlayer* me = GetMyPlayer()) me->SetUIInputLock(true);
    VGamePlugInSceneManager::GetInstance().ShowScreenFocusing(1, 1.0f);
    if (box) box->ShowMessageBoxEx(C::kJumpBox, C::AnswerJump, nullptr, nullptr, C::kJumpBoxValue, 0.0f, false);
}

void PlayScene::receive_eSUB_CMD_ITEM_COSTUME_EXTRACTION(XPacket& packet) {
    namespace C = CostumeHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_COSTUME_EXTRACTION");
    STRewardItemList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_COSTUME_EXTRACTION")) return;
    // The extraction window is emptied whether or not the reward popup exists.
    if (ExtractionDialog_cl* window = InGameWindows::Dialog<ExtractionDialog_cl>()) window->ClearExtraction();
    if (RewardPopupDialog_cl* popup = InGameWindows::Dialog<RewardPopupDialog_cl>()) {
        // The entries are added one by one, and the layout call follows the last of them so that
        // it covers the whole list. It also runs when the list is empty.
        for (const STRewardItem& item : body.rewards)
            popup->AddRewardItem(static_cast<std::int32_t>(item.itemId), item.count, item.kind);
        popup->SetRewardList(C::kRewardLayout);
    }
}

void PlayScene::receive_eSUB_CMD_ITEM_COSTUME_MOTION_ADD(XPacket& packet) {
    namespace C = CostumeHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_COSTUME_MOTION_ADD");
    STByteU32 body;  // kind (1 gesture, 2 equalizer), id
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_COSTUME_MOTION_ADD")) return;
    CMyPlayer* me = GetMyPlayer();
    if (!me) return;
    ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>();
    if (body.kind == 1) {
        // The table row and the chat window are needed only for the chat line. An id without a row
        // is still added to the owned list below, just without a message.
        if (const TB_GESTURE* gesture = CTableManager::FindGesture(body.value); gesture && chat)
            chat->AddSystemMessageFormat(C::kGestureAddedText, GetUITextW(gesture->nameTextId));
        // Ownership is recorded before the refresh, so the rebuilt list can already contain the
        // new gesture. Without the skill window the gesture is still owned.
        me->AddOwnedGesture(body.value);
        if (SkillDialog_cl* skills = InGameWindows::Dialog<SkillDialog_cl>()) skills->RefreshMotionList();
    } else if (body.kind == 2) {
        if (const TB_EQUALIZER_INFO* equalizer = CTableManager::FindEqualizerInfo(body.value); equalizer && chat)
            chat->AddSystemMessageFormat(C::kEqualizerAddedText,
                                         GetUITextW(equalizer->nameTextId));
        // The same order as for gestures: first the owned list, then the window that shows it. A
        // kind other than 1 or 2 changes nothing.
        me->AddOwnedEqualizer(body.value);
        if (EqualizerDialog_cl* window = InGameWindows::Dialog<EqualizerDialog_cl>()) window->RefreshLists();
    }
}

void PlayScene::receive_eSUB_CMD_ITEM_ADD_SLOT_GESTURE(XPacket& packet) {
    STByteU32 body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_ADD_SLOT_GESTURE")) return;
    // The skill window is the only receiver of the new slot here; this handler stores nothing on
    // the player. The byte is passed on unchanged and the value as a signed number.
    if (SkillDialog_cl* skills = InGameWindows::Dialog<SkillDialog_cl>()) skills->OnSocialSlotExpanded(body.kind, static_cast<std::int32_t>(body.value));
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_ADD_SLOT_GESTURE");
}
