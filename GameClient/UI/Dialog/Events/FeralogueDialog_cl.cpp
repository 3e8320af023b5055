/*
 * Shows the entries of a static table together with the player's progress, lets the player claim
 * an entry's rewards and opens its memorial texts. Table rows come from CTableManager and progress
 * from CFeralogueMgr; a row without progress is still listed, with less detail. m_nSelectedId ties
 * the parts together: RefreshList gives it a first value, a click on the list changes it, and the
 * reward, object and memorial methods read it. It must therefore be set before they run. Claiming
 * sends a request and changes no progress here.
 */
#include "UI/Dialog/Events/FeralogueDialog_cl.h"

#include <string>

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CFeralogueMgr.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/ItemRecords.h"
#include "Scene/WorldFlags.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_FERALOGUE.h"
#include "Table/Rows/TB_FERALOGUE_STRING.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_MAZE_PORTAL.h"
#include "Table/Rows/TB_QUEST_REWARD.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Quest/NPCTalkDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"

QM_REGISTER_INGAME_UI(FeralogueDialog_cl);

namespace FeralogueWindow {

using Value = Scaleform::GFx::Value;
constexpr int kObjects = FeralogueEntry::kMaxObjects;
// The order is that of the arguments of the movie's "SetText", not of the numbers. _SetStaticText
// relies on there being 11.
constexpr std::uint32_t kStaticTexts[] = {49101, 49100, 49103, 49106, 49104, 49105,
                                          49109, 49107, 49108, 49112, 49113};
constexpr std::uint8_t kItemReward = 1;
constexpr std::uint8_t kClassReward = 2;
constexpr int kClassColumns = 9;
constexpr int kNpcTalkWindow = 13;
constexpr int kInventoryWindow = 0;
// Bag kinds of tb_Item_Classify and the bags their rewards go to.
struct BagOfKind {
    std::uint8_t kind;
    int bag;
};
// The position in this table is also the index into the counters of ClaimReward. A kind that is
// not listed gets no check for room.
constexpr BagOfKind kRewardBags[] = {{0, 2}, {2, 4}, {13, 13}};

// The table's columns as the window reads them.
std::uint32_t ObjectId(const TB_FERALOGUE& r, int k) {
    const std::uint32_t v[kObjects] = {r.objectIds[0], r.objectIds[1], r.objectIds[2], r.objectIds[3], r.objectIds[4]};
    return v[k];
}
std::uint16_t ObjectName(const TB_FERALOGUE& r, int k) {
    const std::uint16_t v[kObjects] = {r.objectNames[0], r.objectNames[1], r.objectNames[2], r.objectNames[3], r.objectNames[4]};
    return v[k];
}
std::uint16_t ObjectDescription(const TB_FERALOGUE& r, int k) {
    const std::uint16_t v[kObjects] = {r.objectDescriptions[0], r.objectDescriptions[1], r.objectDescriptions[2], r.objectDescriptions[3], r.objectDescriptions[4]};
    return v[k];
}
// In these three readers k 0 means the first reward and another value the second.
std::uint8_t RewardKind(const TB_FERALOGUE& r, int k) { return k == 0 ? r.rewardKinds[0] : r.rewardKinds[1]; }
std::uint32_t RewardId(const TB_FERALOGUE& r, int k) { return k == 0 ? r.rewardIds[0] : r.rewardIds[1]; }
std::uint8_t RewardCount(const TB_FERALOGUE& r, int k) { return k == 0 ? r.rewardCounts[0] : r.rewardCounts[1]; }
std::uint32_t ObjectMemorial(const TB_FERALOGUE& r, int k) {
    const std::uint32_t v[kObjects] = {r.objectMemorials[0], r.objectMemorials[1], r.objectMemorials[2], r.objectMemorials[3], r.objectMemorials[4]};
    return v[k];
}
// tb_Maze_Info: the Feralogue entry found in the maze and the maze's
// portal; tb_Maze_Portal: the area name.

std::wstring StringOf(std::uint16_t id) {
    const TB_FERALOGUE_STRING* row = CTableManager::FindFeralogueString(id);
    // A missing string becomes an empty text, so the movie field is blanked and does not keep its
    // old content.
    return row ? row->text : std::wstring();
}

CFeralogueMgr& Manager() { return CFeralogueMgr::GetInstance(); }

// The selected entry when held with its row.
const FeralogueEntry* HeldEntry(int id) {
    // Table keys are 16 bits wide while the selection is an int, so the upper bits are dropped:
    // 65537 would find entry 1.
    const FeralogueEntry* entry = Manager().FindFeralogue(static_cast<std::uint16_t>(id & 0xFFFF));
    // An entry without its row counts as not held, which lets callers use entry->row without a
    // test of their own.
    return entry && entry->row ? entry : nullptr;
}

int ObjectCount(const FeralogueEntry& entry) {
    // The count limits loops over the found flags and the table's object columns, so it is forced
    // into 0 to kObjects; -1 gives 0.
    return entry.objectCount < 0 ? 0 : (entry.objectCount > kObjects ? kObjects : entry.objectCount);
}

}  // namespace FeralogueWindow

std::span<const UICallbackEntry> FeralogueDialog_cl::CallbackTable() {
    using D = FeralogueDialog_cl;
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadFeralogue", kValueName),
        UICallback<&D::onClickFeralogueList>("onClickFeralogueList", "?"),
        UICallback<&D::onSelectFeralogueObject>("onSelectFeralogueObject", "?"),
        UICallback<&D::onMouseOverReward>("onMouseOverReward", "?"),
        UICallback<&D::onMouseOutReward>("onMouseOutReward", "*"),
        UICallback<&D::onClickReward>("onClickReward", ""),
        UICallback<&D::onClickReadMemorial>("onClickReadMemorial", "*"),
        UICallback<&D::onClickReadMemorialObject>("onClickReadMemorialObject", "?"),
    };
    return kTable;
}

// Resolves a reward to an item in one of two ways. For kItemReward the id is the item's own key;
// for kClassReward it is the key of a quest reward row that holds an item per class. Null means
// there is nothing to give at this position, and callers skip it.
const TB_ITEM* FeralogueDialog_cl::RewardItem(const TB_FERALOGUE& row, int position) {
    const std::uint8_t kind = FeralogueWindow::RewardKind(row, position);
    const std::uint32_t id = FeralogueWindow::RewardId(row, position);
    if (kind == FeralogueWindow::kItemReward) return CTableManager::FindItem(id);
    if (kind != FeralogueWindow::kClassReward) return nullptr;
    const bool me = LocalPlayer::Exists();
    // Without a local player the class becomes 0, which the range check below turns into no
    // reward.
    const int playerClass = me ? LocalPlayer::GetClass() : 0;
    if (playerClass < 1 || playerClass > FeralogueWindow::kClassColumns) return nullptr;
    const TB_QUEST_REWARD* reward = CTableManager::FindQuestReward(static_cast<std::uint16_t>(id & 0xFFFFu));
    // Classes count from 1 and the columns from 0: class 3 reads classItemId[2].
    return reward ? CTableManager::FindItem(reward->classItemId[playerClass - 1]) : nullptr;
}

void FeralogueDialog_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName(kValueName);
}

void FeralogueDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    // Done on the first opening; later ones find the flag set and go straight to the list.
    if (!(m_dwState & eDialogState_Initialized)) {
        _SetStaticText();
        InvokeRoot("SetFeralogueComplete", {false});
        InvokeRoot("SetFeralogueCount", {0.0});
        if (InGamePanel_cl* panel = GetInGamePanel())
            SetToolTip(panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
        m_dwState |= eDialogState_Initialized;
    }
    // Must follow the first-time block, whose zero count and "not complete" would overwrite what
    // the refresh draws. It runs on each opening because progress may have changed in between.
    RefreshList();
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
}

void FeralogueDialog_cl::Close() {
    InGameWindow_cl::Close();
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
}

void FeralogueDialog_cl::_SetStaticText() {
    using V = FeralogueWindow::Value;
    std::wstring t[11];
    for (int i = 0; i < 11; ++i) t[i] = GetUITextW(FeralogueWindow::kStaticTexts[i]);
    InvokeRoot("SetText",
               {V(t[0]), V(t[1]), V(t[2]), V(t[3]), V(t[4]), V(t[5]), V(t[6]), V(t[7]), V(t[8]), V(t[9]), V(t[10])});
}

void FeralogueDialog_cl::RefreshList() {
    using V = FeralogueWindow::Value;
    if (!FindMovieValue(kValueName)) return;
    InvokeRoot("ClearList");
    const auto& table = CTableManager::GetTable<TB_FERALOGUE>();
    // Leaves the list empty, and also protects the read of the first row further down.
    if (table.begin() == table.end()) return;
    const auto& mazes = CTableManager::GetTable<TB_MAZE_INFO>();
    for (const TB_FERALOGUE& row : table) {
        const TB_FERALOGUE_STRING* name = CTableManager::FindFeralogueString(row.nameString);
        // A row whose name string is missing is left out of the list, held or not.
        if (!name) continue;
        const FeralogueEntry* entry = FeralogueWindow::Manager().FindFeralogue(row.key);
        std::wstring shown;
        if (entry) {
            shown = name->text;
        } else {
            // An entry not held is listed under the name of the maze that refers to it, not its
            // own. If several mazes refer to it the last one gives the name; if none does the name
            // stays empty.
            for (const TB_MAZE_INFO& maze : mazes)
                if (maze.secondDescriptionTextId == row.key) shown = GetUITextW(maze.nameTextId);
        }
        InvokeRoot("AddList", {V(static_cast<double>(row.key)), V(entry ? entry->isNew : false), V(shown),
                               V(static_cast<double>(entry ? entry->state : 0)),
                               V(GetUITextW(row.listText))});
    }
    InvokeRoot("AddListComplete");
    // 0 stands for no selection yet, so the first row is taken. A later refresh keeps what the
    // player had chosen.
    if (m_nSelectedId == 0) {
        m_nSelectedId = table.begin()->key;
        InvokeRoot("SelectList", {1.0});
    }
    if (m_nSelectedId != 0) {
        _SetFeralogueDesc(m_nSelectedId);
        RefreshReward();
    }
    // The refresh selects no object, so the text of one picked earlier must go.
    ClearObjectDesc();
}

void FeralogueDialog_cl::ClearDialog() { InvokeRoot("ClearDialog"); }

// Fills the description from the table row, so it also works for an entry that is not held; the
// last argument then tells the movie 0. Object count and icons follow for a held entry.
void FeralogueDialog_cl::_SetFeralogueDesc(int id) {
    using V = FeralogueWindow::Value;
    const TB_FERALOGUE* row = CTableManager::FindFeralogue(static_cast<std::uint16_t>(id & 0xFFFF));
    if (!row) {
        CDebugLog::ShowLog(0, "FeralogueDialog_cl::_SetFeralogueDesc => tbFeralogue is NULL!!!");
        return;
    }
    if (!FindMovieValue(kValueName)) return;
    const TB_FERALOGUE_STRING* name = CTableManager::FindFeralogueString(row->nameString);
    const TB_FERALOGUE_STRING* description =
        CTableManager::FindFeralogueString(row->descriptionString);
    if (!name || !description) return;
    std::wstring area, mazeName;
    for (const TB_MAZE_INFO& maze : CTableManager::GetTable<TB_MAZE_INFO>()) {
        // The link runs from the maze to the entry, so the mazes are searched for the row's key,
        // and the first match is used.
        if (maze.secondDescriptionTextId != row->key) continue;
        mazeName = GetUITextW(maze.nameTextId);
        // Without a portal the area stays empty and the title reads " - " and the maze name.
        if (const TB_MAZE_PORTAL* portal = CTableManager::FindMazePortal(maze.portalKey))
            area = GetUITextW(portal->areaTextId);
        break;
    }
    const FeralogueEntry* entry = FeralogueWindow::HeldEntry(id);
    InvokeRoot("SetFeralogueDesc", {V(static_cast<double>(row->key)), V(name->text), V(area + L" - " + mazeName),
                                    V(description->text), V(entry ? 1.0 : 0.0)});
    if (!entry) return;
    const int count = FeralogueWindow::ObjectCount(*entry);
    InvokeRoot("SetFeralogueCount", {V(static_cast<double>(count))});
    for (int i = 0; i < count; ++i) {
        // At most 1019 characters of the name and the 4 of ".png" make 1023.
        std::wstring icon = row->objectIcons[i].substr(0, 1019) + L".png";
        InvokeRoot("SetFeralogueIcon", {V(static_cast<double>(i)),
                                        V(static_cast<double>(FeralogueWindow::ObjectId(*row, i))), V(icon),
                                        V(entry->found[i] != 0)});
    }
}

void FeralogueDialog_cl::SetObjectDesc(int objectId) {
    using V = FeralogueWindow::Value;
    const FeralogueEntry* entry = FeralogueWindow::HeldEntry(m_nSelectedId);
    if (!entry) return;
    const TB_FERALOGUE& row = *entry->row;
    for (int i = 0; i < FeralogueWindow::ObjectCount(*entry); ++i) {
        // The loop goes on after a match, so if two columns held the same id the later one would
        // stay on show.
        if (FeralogueWindow::ObjectId(row, i) != static_cast<std::uint32_t>(objectId)) continue;
        InvokeRoot("SetFeralogueObjectDesc",
                   {V(FeralogueWindow::StringOf(FeralogueWindow::ObjectName(row, i))),
                    V(FeralogueWindow::StringOf(FeralogueWindow::ObjectDescription(row, i))),
                    V(FeralogueWindow::ObjectMemorial(row, i) != 0), V(static_cast<double>(objectId))});
    }
}

void FeralogueDialog_cl::ClearObjectDesc() {
    using V = FeralogueWindow::Value;
    // The last value is left undefined, so the movie is given no object id.
    InvokeRoot("SetFeralogueObjectDesc", {V(std::wstring()), V(std::wstring()), V(false), V()});
}

void FeralogueDialog_cl::RefreshReward() {
    using V = FeralogueWindow::Value;
    const FeralogueEntry* entry = FeralogueWindow::HeldEntry(m_nSelectedId);
    if (!entry) return;
    const TB_FERALOGUE& row = *entry->row;
    bool allFound = true;
    // With no objects the loop does not run and allFound stays true.
    for (int i = 0; i < FeralogueWindow::ObjectCount(*entry); ++i) allFound = allFound && entry->found[i] != 0;
    // The entry's own memorial opens after the last object is found, and only if the row has one.
    const bool readable = row.entryMemorial != 0 && allFound;
    // The reward button shows in kAllFound alone: while collecting it is too early, and a
    // completed entry has nothing left to claim. Another state leaves the movie as it was.
    switch (entry->state) {
    case FeralogueEntry::kCompleted:
        InvokeRoot("SetFeralogueComplete", {true});
        InvokeRoot("ShowRewardButton", {false, readable});
        break;
    case FeralogueEntry::kCollecting:
        InvokeRoot("SetFeralogueComplete", {false});
        InvokeRoot("ShowRewardButton", {false, readable});
        break;
    case FeralogueEntry::kAllFound:
        InvokeRoot("SetFeralogueComplete", {false});
        InvokeRoot("ShowRewardButton", {true, readable});
        break;
    default: break;
    }
    struct Shown {
        std::uint32_t itemId = 0;
        std::wstring icon, mask;
        int count = 0;
    };
    // Rewards are gathered first because the movie gets their count before the icons. Positions
    // without an item close up: if position 0 is empty and 1 is not, n is 1 and the icon goes to
    // place 0.
    Shown shown[kRewardSlots];
    int n = 0;
    for (int k = 0; k < kRewardSlots; ++k) {
        const TB_ITEM* item = RewardItem(row, k);
        if (!item) continue;
        const TB_ITEM_SCRIPT* script = CTableManager::FindItemScript(item->scriptId);
        Shown& s = shown[n++];
        s.itemId = item->key;
        // A missing script costs the icon, not the reward, which is still counted.
        s.icon = script ? script->iconName + L".png" : std::wstring();
        s.mask = UIManager::GetSlotMaskIconPathW(item->grade);
        // Read with k, the position in the table, since n may have fallen behind it.
        s.count = FeralogueWindow::RewardCount(row, k);
    }
    InvokeRoot("SetFeralogueRewardCount", {V(static_cast<double>(n))});
    for (int i = 0; i < n; ++i)
        InvokeRoot("SetFeralogueRewardIcon", {V(static_cast<double>(i)), V(static_cast<double>(shown[i].itemId)),
                                              V(shown[i].icon), V(shown[i].mask), V(static_cast<double>(shown[i].count))});
}

// Returns true when the request went out, which does not yet mean that the reward was given. False
// means no held entry or no room.
bool FeralogueDialog_cl::ClaimReward() {
    const FeralogueEntry* entry = FeralogueWindow::HeldEntry(m_nSelectedId);
    if (!entry) return false;
    // Counted per bag before the search, because two rewards may go to the same one: two items of
    // kind 0 make needed[0] 2, and bag 2 is asked for both together.
    int needed[std::size(FeralogueWindow::kRewardBags)] = {};
    for (int k = 0; k < kRewardSlots; ++k) {
        const TB_ITEM* item = RewardItem(*entry->row, k);
        const TB_ITEM_CLASSIFY* classify = item ? CTableManager::FindItemClassify(item->classifyId) : nullptr;
        if (!classify) continue;
        for (std::size_t b = 0; b < std::size(FeralogueWindow::kRewardBags); ++b)
            if (classify->inventoryType == FeralogueWindow::kRewardBags[b].kind) ++needed[b];
    }
    InGamePanel_cl* panel = GetInGamePanel();
    const InventoryDialog_cl* inventory =
        panel ? panel->GetDialogAs<InventoryDialog_cl>(FeralogueWindow::kInventoryWindow) : nullptr;
    for (std::size_t b = 0; b < std::size(FeralogueWindow::kRewardBags); ++b) {
        if (needed[b] == 0) continue;
        // An inventory window that cannot be found counts as no room, so nothing is requested
        // unchecked. Bags that need nothing were skipped above and may be full.
        if (!inventory || inventory->FindEmptySlot(FeralogueWindow::kRewardBags[b].bag, needed[b]) < 0) {
            if (MessageBoxDialog_cl* boxes = UIManager::GetInstance().GetMessageBox())
                boxes->ShowMessageBox(kNoRoomBox, kNoRoomBox, nullptr);
            return false;
        }
    }
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_FERALOGUE_COMPLETE(static_cast<std::uint32_t>(m_nSelectedId));
    return true;
}

// With kind 0 the id names an object of the selected entry, and its memorial is looked up;
// otherwise the id is already the speech.
void FeralogueDialog_cl::ReadMemorial(int kind, std::uint32_t id) {
    InGamePanel_cl* panel = GetInGamePanel();
    // Inside a maze the player gets a chat line in place of the talk window.
    if (g_bInMaze) {
        if (auto* chat = panel ? panel->GetDialogAs<ChattingDialog_cl>(InGameWindowIndex::kChatting) : nullptr)
            chat->AddSystemMessage(kMemorialInMazeText);
        return;
    }
    auto* talk = panel ? panel->GetDialogAs<NPCTalkDialog_cl>(FeralogueWindow::kNpcTalkWindow) : nullptr;
    // talk is null when the panel is, so this test also covers the use of panel at the end.
    if (!talk) return;
    const FeralogueEntry* entry = FeralogueWindow::HeldEntry(m_nSelectedId);
    if (!entry) return;
    std::uint32_t speech = id;
    if (kind == 0) {
        int found = -1;
        for (int i = 0; i < FeralogueWindow::ObjectCount(*entry) && found < 0; ++i)
            if (FeralogueWindow::ObjectId(*entry->row, i) == id) found = i;
        // An id that is not among the entry's objects opens nothing.
        if (found < 0) return;
        speech = FeralogueWindow::ObjectMemorial(*entry->row, found);
    }
    // The speech is handed over before the window is toggled, so it is there when the window
    // shows.
    talk->StartSpeech(static_cast<std::int32_t>(speech));
    panel->Toggle(FeralogueWindow::kNpcTalkWindow, nullptr);
}

// ---- Callbacks --------------------------------------------------------------------------

ScaleformListenerResult_t* FeralogueDialog_cl::onClickFeralogueList(VOnExternalInterfaceCall* call) {
    ClearObjectDesc();
    // Stored before the redraw, as RefreshReward takes the entry from the member and not from an
    // argument.
    m_nSelectedId = UIArgInt(call, 0);
    // Clears the mark in the manager; the list row itself is sent again at the next RefreshList.
    FeralogueWindow::Manager().ClearNewFlag(static_cast<std::uint16_t>(m_nSelectedId & 0xFFFF));
    _SetFeralogueDesc(m_nSelectedId);
    RefreshReward();
    return nullptr;
}

ScaleformListenerResult_t* FeralogueDialog_cl::onSelectFeralogueObject(VOnExternalInterfaceCall* call) {
    SetObjectDesc(UIArgInt(call, 0));
    return nullptr;
}

ScaleformListenerResult_t* FeralogueDialog_cl::onMouseOverReward(VOnExternalInterfaceCall* call) {
    const TB_ITEM* item = CTableManager::FindItem(static_cast<std::uint32_t>(UIArgInt(call, 0)));
    const TB_ITEM_CLASSIFY* classify = item ? CTableManager::FindItemClassify(item->classifyId) : nullptr;
    if (!classify) return nullptr;
    const TB_ITEM copy = *item;
    InGamePanel_cl* panel = GetInGamePanel();
    const auto* equipment = panel ? panel->GetDialogAs<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex) : nullptr;
    // The worn item of the same equipment slot, for comparison; null if the equipment window is
    // not found.
    const STItemInfo* worn = equipment ? equipment->FindItemSlot(classify->equipSlot, false) : nullptr;
    ToolTip_cl* tip = GetToolTip();
    if (!tip) return nullptr;
    tip->ShowItemTooltipWithCompare(copy, worn);
    // Set after the tooltip was requested, so the early returns above leave the state untouched.
    m_dwState |= eDialogState_ToolTipShown;
    return nullptr;
}

ScaleformListenerResult_t* FeralogueDialog_cl::onMouseOutReward(VOnExternalInterfaceCall*) {
    RemoveShownTooltip();
    return nullptr;
}

ScaleformListenerResult_t* FeralogueDialog_cl::onClickReward(VOnExternalInterfaceCall*) {
    // The result is not needed: ClaimReward itself tells the player when a bag is full.
    ClaimReward();
    return nullptr;
}

ScaleformListenerResult_t* FeralogueDialog_cl::onClickReadMemorial(VOnExternalInterfaceCall*) {
    if (m_nSelectedId <= 0) return nullptr;
    const TB_FERALOGUE* row = CTableManager::FindFeralogue(static_cast<std::uint16_t>(m_nSelectedId & 0xFFFF));
    // Kind 1 passes the memorial straight on as the speech. The row comes from the table, so
    // ReadMemorial still has to check that the entry is held.
    if (row) ReadMemorial(1, row->entryMemorial);
    return nullptr;
}

ScaleformListenerResult_t* FeralogueDialog_cl::onClickReadMemorialObject(VOnExternalInterfaceCall* call) {
    ReadMemorial(0, static_cast<std::uint32_t>(UIArgInt(call, 0)));
    return nullptr;
}
