// The answers of the crafting and enhancement requests (main 24): production,
// upgrade, exchange, disassembly, restore, unseal, option change, rank
// change, title change and option transfer. Production and upgrade name the
// acting character, which need not be the local player: it shows the effect
// and the notable results are announced in the chat window; the result
// itself reaches the request window only for the local player. A body that
// does not read whole changes nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/Records/CraftResultRecordLayouts.h"
#include "Network/Records/ItemEnhanceRecordLayouts.h"
#include "Network/Records/ProgressRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "PacketHandler/CraftEffects.h"
#include "PacketHandler/HandlerBody.h"
#include "UI/InGame/InGameWindows.h"
#include "Scene/PlayScene.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Craft/DisAssembleRewardDlg_cl.h"
#include "UI/Dialog/Craft/ProductionDialog_cl.h"
#include "UI/Dialog/Craft/RandomOptionChangeDlg_cl.h"
#include "UI/Dialog/Craft/UpgradeDialog_cl.h"
#include "UI/Dialog/Items/BankDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Items/ItemFixingDialog_cl.h"
#include "UI/Dialog/Items/ItemSealingDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VUserInterfaceHandler.h"

// A result without a row in the effect table plays nothing, so callers need no test of their own.
// Effect and sound come from the same row and start through one call on the given character, which
// may be someone other than the local player.
void CraftEffects::Play(CPlayer& player, Result result) {
    if (const Row* row = Find(result)) player.PlayEffectWithSound(row->effect, row->sound);
}

namespace CraftHandlers {

constexpr std::uint32_t kProductionNotice = 1453;
constexpr std::uint32_t kUpgradeNotice = 1450;
constexpr std::uint32_t kDestructionNotice = 1451;
// Indexed by the upgrade result minus 1, so the order must follow the result codes: 1 gives 976, 2
// gives 977, 3 gives 978 and 4 gives 979. A new result code needs a line here and a wider range
// test in the upgrade handler.
constexpr std::uint32_t kOwnUpgradeLines[] = {976, 977, 978, 979};
constexpr std::uint32_t kDisassemblyLine = 881;
constexpr std::uint32_t kEmptyDisassemblyLine = 882;
constexpr int kTransferBox = 28750;
// The comparison is strictly greater, so grade 3 is still silent and grade 4 is the first one
// announced.
constexpr int kNotableGrade = 3;
// Also compared with strictly greater: a success is announced from level 7 on.
constexpr int kUpgradeNoticeLevel = 6;
// One lower than the success limit because the destruction notice shows the level plus 1. A record
// at level 6 is the first announced and is shown as 7.
constexpr int kDestructionNoticeLevel = 5;
constexpr int kDisassemblyCategory = 58;
constexpr int kDisassemblyCursor = 1;
constexpr int kNormalCursor = 0;

// Upgrade results.
constexpr int kUpgradeSuccess = 1;
constexpr int kUpgradeFailure = 2;
constexpr int kUpgradeDestruction = 3;
// A second failure code. It plays the same effect as code 2 but has its own chat line, so the two
// must stay distinct.
constexpr int kUpgradeFailureToo = 4;

// The item row's grade byte, the classification's category byte.

using InGameWindows::Dialog;
using InGameWindows::VisibleDialog;
// Null while the chat window does not exist; the callers test for it.
ChattingDialog_cl* Chat() { return Dialog<ChattingDialog_cl>(InGameWindowIndex::kChatting); }

// Item ids arrive as signed 64-bit values while the table takes 32 bits. The range test has to
// come before the cast: without it 4294967297 would wrap to 1 and find a different item, and -1
// would turn into 4294967295.
const TB_ITEM* ItemRow(std::int64_t itemId) {
    return itemId >= 0 && itemId <= 0xFFFFFFFFll ? CTableManager::FindItem(static_cast<std::uint32_t>(itemId)) : nullptr;
}
// The item-script name of an item id; empty without its rows.
std::wstring CraftItemName(std::int64_t itemId) {
    const TB_ITEM* row = ItemRow(itemId);
    // The name is two lookups away: the item row gives the script id, and the script row gives the
    // text. A miss at either step ends in the empty string.
    const TB_ITEM_SCRIPT* script = row ? CTableManager::FindItemScript(row->scriptId) : nullptr;
    return script ? script->markedText : std::wstring();
}
// Tells a missing row apart from a script row whose text is empty, which CraftItemName alone
// cannot do since both give an empty string. Callers ask this first when a line without a name
// should not appear at all.
bool HasCraftItemName(std::int64_t itemId) {
    const TB_ITEM* row = ItemRow(itemId);
    return row && CTableManager::FindItemScript(row->scriptId) != nullptr;
}

// An announcement line (type 7, channel 4, no links) when the chat window
// exists.
void Announce(std::uint32_t textId, std::initializer_list<const wchar_t*> texts) {
    if (ChattingDialog_cl* chat = Chat())
        chat->AddMessage(FormatUITextW(textId, texts), 0, nullptr, ChattingDialog_cl::kSystemLineType,
                         ChattingDialog_cl::kSystemChannel, nullptr, std::wstring(), 0, std::wstring());
}

// The local player, when there is one with an id.
CMyPlayer* IdentifiedPlayer() {
    // An id of 0xFFFFFFFF, which is -1 as a signed number, marks a player without an id. Such a
    // player is treated as absent, so a packet carrying that same number cannot match it.
    CMyPlayer* me = GetMyPlayer();
    return me && me->GetID() != static_cast<std::uint32_t>(-1) ? me : nullptr;
}
// Null when there is no object manager or no player is found under the id, which can happen for a
// character named in a packet that this client does not have.
CPlayer* FindPlayer(std::uint32_t id) { return g_pObjectMng ? g_pObjectMng->GetPlayer(id) : nullptr; }

// The disassembly entries' lines, or the empty list's line.
void DisassemblyLines(const std::vector<STDisassembleEntry>& entries) {
    ChattingDialog_cl* chat = Chat();
    if (!chat) return;
    if (entries.empty()) {
        chat->AddSystemMessage(kEmptyDisassemblyLine);
        return;
    }
    for (const STDisassembleEntry& e : entries) {
        // An entry is skipped when either of its two items has no name, and the loop goes on with
        // the next. Of three entries with an unnamed second one, two lines appear. The empty-list
        // line is not used even if all are skipped.
        if (!HasCraftItemName(e.first) || !HasCraftItemName(e.second)) continue;
        const std::wstring source = CraftItemName(e.first);
        const std::wstring result = CraftItemName(e.second);
        // The numbers are turned into named strings because the announcement takes raw character
        // pointers. These locals keep the characters alive until the line has been formatted.
        const std::wstring count = std::to_wstring(e.count);
        const std::wstring second = std::to_wstring(e.third);
        Announce(kDisassemblyLine, {source.c_str(), result.c_str(), count.c_str(), second.c_str()});
    }
}

// The option lines of an item record: each option whose kind is not 0, one
// line each, joined by line feeds.
std::wstring TransferOptionText(const STItemInfo& item) {
    std::wstring text;
    // Separators depend on this flag, not on the position in the array, because empty options are
    // skipped. Kinds 5, 0 and 9 give the text of 5, a line feed and the text of 9, with no feed at
    // the start or end.
    bool first = true;
    for (const STItemOption& option : item.options) {
        if (option.optionId == 0) continue;
        if (!first) text += L'\n';
        first = false;
        text += BuildItemOptionText(option.optionId, static_cast<std::int32_t>(option.optionValue));
    }
    return text;
}

// Keeps the low 32 bits and reads them as a signed number: 4294967301 becomes 5, and -1 stays -1.
// Without a local player the value is dropped.
void StoreMileage(int which, std::int64_t value) {
    if (CMyPlayer* me = GetMyPlayer()) me->SetCashMileage(which, static_cast<std::int32_t>(value & 0xFFFFFFFFll));
}

}  // namespace CraftHandlers

void PlayScene::receive_eSUB_CMD_ITEM_MAKE(XPacket& packet) {
    namespace C = CraftHandlers;
    // The general pair of numbers is used here as the maker's object id followed by the id of the
    // item made.
    STTwoU32 body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_MAKE")) return;
    const std::uint32_t makerId = body.first;
    const std::uint32_t itemId = body.second;
    // The effect and the notice need the maker as a known character. The window part further down
    // compares ids only, so it does not depend on this lookup.
    if (CPlayer* maker = C::FindPlayer(makerId)) {
        CraftEffects::Play(*maker, CraftEffects::Result::Production);
        const TB_ITEM* row = C::ItemRow(itemId);
        const TB_ITEM_CLASSIFY* classify = row ? CTableManager::FindItemClassify(row->classifyId) : nullptr;
        const int category = classify ? classify->itemKind : 0;
        // A classification can only be found through an item row, so testing it also covers the
        // row whose grade is read here. The notice needs all of it together: a named item, a grade
        // of 4 or more, and category 1 or 2.
        if (classify && C::HasCraftItemName(itemId) && row->grade > C::kNotableGrade &&
            (category == 1 || category == 2)) {
            const std::wstring name = C::CraftItemName(itemId);
            C::Announce(C::kProductionNotice, {maker->GetNameW(), name.c_str()});
        }
    }
    // Uses the player with an id, so that an unset id cannot equal the maker's. A product of
    // another character leaves the production window alone.
    const CMyPlayer* me = C::IdentifiedPlayer();
    if (me && me->GetID() == makerId)
        if (auto* production = C::VisibleDialog<ProductionDialog_cl>(ProductionDialog_cl::kWindowIndex)) {
            production->OnProduceSucceeded();
            // Selects the index that is already selected: the player stays on the same recipe, and
            // the window goes through its selection step again after the success.
            production->SelectRecipe(production->GetSelectedIndex());
        }
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_MAKE");
}

void PlayScene::receive_eSUB_CMD_ITEM_UPGRADE(XPacket& packet) {
    namespace C = CraftHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_UPGRADE");
    STItemUpgradeResult body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_UPGRADE")) return;
    // The acting character must be known to this client. If it is not, the handler ends here,
    // before the effect, the notices and the windows.
    CPlayer* player = C::FindPlayer(body.objectId);
    if (!player) return;
    // The level comes from the item record in the answer, and both notice limits are tested
    // against it.
    const int level = body.item.upgrade;
    const std::wstring name = player->GetNameW();
    switch (body.result) {
        case C::kUpgradeSuccess:
            if (level > C::kUpgradeNoticeLevel) {
                const std::wstring item = C::CraftItemName(body.item.itemId);
                const std::wstring shown = std::to_wstring(level);
                C::Announce(C::kUpgradeNotice, {name.c_str(), item.c_str(), shown.c_str()});
            }
            CraftEffects::Play(*player, CraftEffects::Result::UpgradeSuccess);
            break;
        case C::kUpgradeDestruction:
            if (level > C::kDestructionNoticeLevel) {
                const std::wstring item = C::CraftItemName(body.item.itemId);
                // The notice shows one level more than the record holds. An item with level 6
                // passes the limit of 5 and is announced as 7, the same lowest number the success
                // notice shows.
                const std::wstring shown = std::to_wstring(level + 1);
                C::Announce(C::kDestructionNotice, {name.c_str(), item.c_str(), shown.c_str()});
            }
            CraftEffects::Play(*player, CraftEffects::Result::UpgradeDestruction);
            break;
        case C::kUpgradeFailure:
        // Both failure codes look the same to bystanders. The difference between them appears only
        // in the acting player's own chat line at the end.
        case C::kUpgradeFailureToo: CraftEffects::Play(*player, CraftEffects::Result::UpgradeFailure); break;
        default: break;
    }
    // Another character's result stays with that character.
    if (const CMyPlayer* me = GetMyPlayer(); me && me->GetID() != body.objectId) return;
    auto* upgrade = C::Dialog<UpgradeDialog_cl>(UpgradeDialog_cl::kWindowIndex);
    ChattingDialog_cl* chat = C::Chat();
    // The window and the chat go together: if either is missing, neither receives the result.
    if (!upgrade || !chat) return;
    // The window gets the result code as it came, including one the switch above did not know. The
    // range test below limits only the chat line, because the code minus 1 is an index into a
    // table of four.
    upgrade->ApplyUpgradeResult(body.result, body.item);
    if (body.result >= C::kUpgradeSuccess && body.result <= C::kUpgradeFailureToo)
        chat->AddSystemMessage(C::kOwnUpgradeLines[body.result - 1]);
}

void PlayScene::receive_eSUB_CMD_ITEM_EXCHANGE(XPacket& packet) {
    namespace C = CraftHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_EXCHANGE");
    (void)packet;
    // The arrival of the message is the whole answer, so its body is not read. Only an upgrade
    // window that is visible at this moment is told.
    auto* upgrade = C::VisibleDialog<UpgradeDialog_cl>(UpgradeDialog_cl::kWindowIndex);
    if (upgrade) upgrade->OnTradeAnswer();
}

void PlayScene::receive_eSUB_CMD_ITEM_DISASSEMBLE(XPacket& packet) {
    namespace C = CraftHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_DISASSEMBLE");
    STDisassembleResult body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_DISASSEMBLE")) return;
    // The chat lines come first and depend on no item window. The cursor and the slot refreshes
    // that follow need the inventory, while the bank is refreshed independently of it.
    C::DisassemblyLines(body.entries);
    if (auto* inventory = C::Dialog<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex)) {
        // The cursor keeps the disassembly form while the tool item the
        // panel remembers is still a disassembly tool.
        InGamePanel_cl* panel = GetInGamePanel();
        // One number holds both the container type and the slot of the tool, and the two helpers
        // below take it apart. The 0 used without a panel is never looked up, because the slot
        // search is skipped in that case.
        const unsigned pos = panel ? panel->GetCursorToolPos() : 0;
        const STItemInfo* tool =
            panel ? inventory->FindSlot(InGamePanel_cl::CursorToolType(pos), InGamePanel_cl::CursorToolSlot(pos))
                  : nullptr;
        // Each step passes a null on to the next: no panel, an empty slot, an unknown item or no
        // classification all end as not a disassembly tool. The cursor then returns to normal, for
        // example after the last tool has been used up.
        const TB_ITEM* row = tool && tool->itemId != STItemInfo::kNoItem ? C::ItemRow(tool->itemId) : nullptr;
        const TB_ITEM_CLASSIFY* classify = row ? CTableManager::FindItemClassify(row->classifyId) : nullptr;
        const bool disassembly = classify && classify->itemKind == C::kDisassemblyCategory;
        UIManager::GetInstance().GetInputHandler().SetMouseCursorType(
            disassembly ? C::kDisassemblyCursor : C::kNormalCursor, true);
        inventory->RequestSlotRefresh(0);
    }
    // The bank is refreshed as well as the inventory, whether or not an inventory window was
    // found.
    if (auto* bank = C::Dialog<BankDialog_cl>(BankDialog_cl::kWindowIndex)) bank->RequestSlotRefresh(0);
}

void PlayScene::receive_eSUB_CMD_ITEM_DISASSEMBLE_EX(XPacket& packet) {
    namespace C = CraftHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_DISASSEMBLE_EX");
    STDisassembleResult body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_DISASSEMBLE_EX")) return;
    // An empty result is told in the chat and does not open the reward window. A reward window
    // still open from before keeps its contents.
    if (body.entries.empty()) {
        if (ChattingDialog_cl* chat = C::Chat()) chat->AddSystemMessage(C::kEmptyDisassemblyLine);
        return;
    }
    if (auto* reward = C::Dialog<DisAssembleRewardDlg_cl>(DisAssembleRewardDlg_cl::kWindowIndex)) {
        // Opened only when closed: a toggle would close a window still open
        // from an earlier result and fill it closed.
        if (InGamePanel_cl* panel = GetInGamePanel(); panel && !reward->IsOpen())
            panel->Toggle(DisAssembleRewardDlg_cl::kWindowIndex, nullptr);
        // Filled after the toggle, so a window that was closed is opened before it gets the
        // entries. One that is already open has its result replaced in place, and without a panel
        // the result is still set.
        reward->SetResult(body.entries);
    }
}

void PlayScene::receive_eSUB_CMD_ITEM_RESTORE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_RESTORE");
    STItemSerialResult body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_RESTORE")) return;
    // Serial and result code go on unchanged. This handler does not judge the code, so success and
    // failure alike are left to the window, which can match the serial against its item.
    if (auto* fixing = CraftHandlers::Dialog<ItemFixingDialog_cl>(ItemFixingDialog_cl::kWindowIndex))
        fixing->OnRestoreResult(body.serial, body.result);
}

void PlayScene::receive_eSUB_CMD_ITEM_UNSEAL(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_UNSEAL");
    STItemSerialResult body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_UNSEAL")) return;
    // The same path as the restore answer, with the same body layout, but to the sealing window.
    if (auto* sealing = CraftHandlers::Dialog<ItemSealingDialog_cl>(ItemSealingDialog_cl::kWindowIndex))
        sealing->OnUnsealResult(body.serial, body.result);
}

void PlayScene::receive_eSUB_CMD_ITEM_RENOVATE(XPacket& packet) {
    namespace C = CraftHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_RENOVATE");
    STItemRenovateResult body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_RENOVATE")) return;
    // The mileage belongs to the player, so it is stored before the window is looked for and is
    // kept even when the window is closed.
    C::StoreMileage(CMyPlayer::kOptionChangeMileage, body.value64);
    if (auto* window = C::VisibleDialog<RandomOptionChangeDlg_cl>(RandomOptionChangeDlg_cl::kWindowIndex)) {
        // Only flag 0 is a result that waits for the player's choice.
        window->ApplyOptionChangeResult(body.item, body.valueByte != 0);
        // Comes after StoreMileage, so the window refreshes its display when the player already
        // has the new amount.
        window->RefreshMileage();
    }
}

void PlayScene::receive_eSUB_CMD_ITEM_REFINE(XPacket& packet) {
    namespace C = CraftHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_REFINE");
    STItemRefineResult body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_REFINE")) return;
    // The rank change has its own mileage counter, separate from that of the option change,
    // although both arrive in the same field of their answers.
    C::StoreMileage(CMyPlayer::kRankChangeMileage, body.value64);
    if (auto* window = C::VisibleDialog<RandomOptionChangeDlg_cl>(RandomOptionChangeDlg_cl::kWindowIndex)) {
        // The flag is set before the result is applied, so that it already belongs to this answer
        // while the window works on the result. In the other order the window would still hold the
        // flag of the previous one.
        window->SetRankChangeFlag(body.valueByte != 0);
        window->ApplyRankChangeResult(body);
    }
}

void PlayScene::receive_eSUB_CMD_ITEM_TITLE_CHANGE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_TITLE_CHANGE");
    // The serial, a value the client does not use, the success byte.
    STMoneyUpdateInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_TITLE_CHANGE")) return;
    // The body layout is borrowed from another message, so its field names do not fit here: amount
    // carries the item's serial, and showFlag tells whether the change succeeded. The serial is
    // cast back to signed, the form in which the window takes it.
    if (auto* window =
            CraftHandlers::VisibleDialog<RandomOptionChangeDlg_cl>(RandomOptionChangeDlg_cl::kWindowIndex))
        window->ApplyTagChangeResult(body.showFlag != 0, static_cast<std::int64_t>(body.amount));
}

void PlayScene::receive_eSUB_CMD_ITEM_TRANSFER(XPacket& packet) {
    namespace C = CraftHandlers;
    STItemRecordBody body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_TRANSFER")) return;
    // Options and name are built into named strings first, because the message box below takes raw
    // pointers that must stay valid during the call.
    const std::wstring options = C::TransferOptionText(body.item);
    const std::wstring name = GetItemNameWithUpgradeW(body.item, -1);
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ShowMessageBox(C::kTransferBox, C::kTransferBox, nullptr, name.c_str(), options.c_str());
    // Independent of the message box: the upgrade window takes the resulting item even when no box
    // could be shown.
    if (auto* upgrade = C::Dialog<UpgradeDialog_cl>(UpgradeDialog_cl::kWindowIndex)) upgrade->OnTransferResult(body.item);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_TRANSFER");
}
