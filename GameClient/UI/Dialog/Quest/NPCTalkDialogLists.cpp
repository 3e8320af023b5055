// The NPC conversation window's function buttons and quest list.
#include <algorithm>
#include <string>

#include "Table/Rows/TB_NPC.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CLeagueManager.h"
#include "Manager/CQuestMgr.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_NPC.h"
#include "Table/Rows/TB_NPC_SCRIPT.h"
#include "Table/Rows/TB_QUEST_EPISODE.h"
#include "Table/Rows/TB_QUEST_SCRIPT.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Guild/LeagueInventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Quest/NPCTalkDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Dialog/Maze/MazeEnterUI_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"

namespace NpcTalkLists {

// What a function type opens and its button text.
struct FunctionRow {
    int type;
    // -1 means the type opens no dialog; ExecuteFunction then goes by hudIndex.
    int dialogIndex;
    // Counted from InGamePanel_cl::kDialogCount, so 12 stands for panel entry kDialogCount + 12.
    // -1 means none.
    int hudIndex;
    std::uint16_t textId;
};
constexpr int kTypeLeague = 7;
// A slot of this type ends the whole scan in _MakeFuncList. It shares the number 15 with
// kEmptyDialog, but one is a function type and the other a dialog index.
constexpr int kTypeEnd = 15;
constexpr int kTypeNoNpc = 17;
constexpr int kTypeMazeEntrance = 21;
// Type 10 maps to this dialog index, so its button is listed, but ExecuteFunction returns at once
// when it is pressed.
constexpr int kEmptyDialog = 15;
constexpr FunctionRow kFunctionRows[] = {
    {1, 5, -1, 701},    {2, 2, -1, 702},    {3, 7, -1, 703},     {4, 28, -1, 18923}, {6, 21, -1, 706},
    {8, 49, -1, 754},   {9, 89, -1, 18925}, {10, 15, -1, 754},   {11, 50, -1, 6043}, {13, 54, -1, 18924},
    {16, 5, -1, 729},   {17, 81, -1, 18922}, {18, 84, -1, 730},  {19, 99, -1, 1454}, {20, 5, -1, 61107},
    {21, -1, 12, 37363}, {22, 5, -1, 701},  {23, 105, -1, 2165},
};
// Null for a type without a row, such as 5, 12 or 14; _MakeFuncList then skips the slot. Types 7
// and 15 have no row either, since they are handled before this lookup.
const FunctionRow* FindFunctionRow(int type) {
    for (const FunctionRow& row : kFunctionRows)
        if (row.type == type) return &row;
    return nullptr;
}

// The league entries, in order, by the player's league state.
enum class LeagueCondition { NotInLeague, InventoryAllowed };
struct LeagueRow {
    LeagueCondition condition;
    // Handed on as the sub-function: 1 and 5 go to RunLeagueFunction, while 4 is caught earlier in
    // ExecuteFunction as the league inventory.
    std::uint16_t value;
    int dialogIndex;
    std::uint16_t textId;
};
// One NPC slot of type 7 can become several buttons, in this order. The two conditions exclude
// each other, so a player gets the first two rows, the third alone, or none.
constexpr LeagueRow kLeagueRows[] = {
    {LeagueCondition::NotInLeague, 1, 37, 18917},
    {LeagueCondition::NotInLeague, 5, 56, 18918},
    {LeagueCondition::InventoryAllowed, 4, 76, 18919},
};
constexpr std::uint16_t kLeagueInventory = 4;
constexpr int kNoAuthorityBox = 21058;
constexpr std::uint32_t kLeagueSkillInventory = 1;
constexpr std::uint32_t kAuthorityInventory = 4;
constexpr std::uint32_t kAuthorityInventoryTake = 8;

// The inventory entry needs membership, a learned level of skill 1 and authority 4 together. A
// member lacking one of them gets no league button at all, because the other rows ask for a player
// outside a league.
bool LeagueConditionHolds(LeagueCondition condition, std::uint32_t playerId) {
    const CLeagueManager& league = CLeagueManager::GetInstance();
    if (condition == LeagueCondition::NotInLeague) return !league.IsLeagueMember();
    return league.IsLeagueMember() && league.GetLearnedSkillLevel(kLeagueSkillInventory) != 0 &&
           league.HasAuthority(playerId, kAuthorityInventory);
}

// Founding a league.

// The list values.
constexpr std::uint32_t kReportText = 10245;
constexpr std::uint32_t kInProgressText = 10247;
constexpr std::uint32_t kLevelTitleText = 49975;
constexpr std::uint32_t kRepeatText = 60144;
constexpr int kLateLevels = 7;
constexpr std::uint8_t kTypeSub = 1;
constexpr std::uint8_t kTypeRepeatable = 2;

// The order's rank: the group's base plus the type's place in 0, 4, 3, 5, 1, 2.
constexpr int kRankNone = 100;
// Indexed by type, giving the place: type 4 has place 1, type 3 has place 2 and type 2 comes last
// with place 5.
constexpr int kTypePlaces[6] = {0, 4, 5, 2, 1, 3};  // by type 0..5
// The bases are six apart because the places run from 0 to 5, so groups never overlap: A covers 0
// to 5 and D covers 18 to 23, all below kRankNone. A seventh type would need wider steps.
constexpr int kGroupA = 0, kGroupB = 6, kGroupC = 12, kGroupD = 18;

// A missing row gives an empty text, so callers can pass the result on untested.
std::wstring UIText(std::uint32_t id) {
    const TB_UI_STRING* row = CTableManager::FindUIString(id);
    return row ? row->text : std::wstring();
}

void ShowBox(int id) {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->ShowMessageBox(id, id, nullptr);
}

// The title of a listed quest.
std::wstring ListTitle(const QuestEpisodeState& record) {
    const TB_QUEST_EPISODE& row = *record.row;
    const TB_QUEST_SCRIPT* script = CTableManager::FindQuestScript(row.scriptTextId);
    std::wstring title = script ? script->markedText : std::wstring();
    const unsigned level = row.minLevel;
    // A quest without a minimum level returns its script text alone, so the repeat counter below
    // is added only to quests that have one.
    if (level == 0) return title;
    // Without the format row the plain script text stays as the title.
    if (CTableManager::FindUIString(kLevelTitleText)) {
        const std::wstring number = std::to_wstring(level);
        title = FormatUITextW(kLevelTitleText, {title.c_str(), number.c_str()});
    }
    if (row.kind == kTypeRepeatable) {
        // Adds the done and maximum counts: with repeatCount 2 and maxRepeats 5, the format
        // receives "2" and "5", after a space.
        const std::wstring done = std::to_wstring(record.repeatCount);
        const std::wstring most = std::to_wstring(row.maxRepeats);
        title += L" " + FormatUITextW(kRepeatText, {done.c_str(), most.c_str()});
    }
    return title;
}

bool StartsAt(const TB_QUEST_EPISODE& row, std::uint32_t npcTableId) {
    // The kind must be 0 as well as the id equal; a row of another kind doesn't match even if its
    // number happens to be the same.
    return row.startNpcKind == 0 && row.startNpc == npcTableId;
}
bool ReportsAt(const TB_QUEST_EPISODE& row, std::uint32_t npcTableId) {
    // The same test on the reporting side: a quest may start at one NPC and end at another, so the
    // two are asked separately.
    return row.endNpcKind == 0 && row.endNpc == npcTableId;
}

}  // namespace NpcTalkLists

// Sets npc even when the row is missing, and returns null if either is absent. A null operation
// keeps both failures out of the log, for callers that expect them.
const TB_NPC* NPCTalkDialog_cl::_TalkNpcRow(CNpc*& npc, const char* operation) const {
    npc = GetTalkNpc();
    if (!npc) {
        if (operation)
            CDebugLog::ShowLog(0, "RenewalNPCTalkDialog_cl::%s(void* pDataA) => pNpc data is Null !!", operation);
        return nullptr;
    }
    const TB_NPC* row = npc->GetNpcRow();
    if (!row && operation)
        CDebugLog::ShowLog(0, "RenewalNPCTalkDialog_cl::OpenDialog(void* pDataA) => pNpcTB data is Null !!");
    return row;
}

// ---- Function buttons -------------------------------------------------------------------

void NPCTalkDialog_cl::_MakeFuncList() {
    // Cleared before the NPC is looked up, so a failed lookup leaves no buttons of an earlier NPC
    // for ExecuteFunction to act on.
    m_vecFunction.clear();
    CNpc* npc = nullptr;
    const TB_NPC* row = _TalkNpcRow(npc, "_MakeFuncList");
    if (!row) return;
    CMyPlayer* player = GetMyPlayer();
    // Without a player the id is 0; the loop still runs and the authority test is asked with that
    // id.
    const std::uint32_t playerId = player ? LocalPlayer::GetID() : 0;
    for (int slot = 0; slot < kNpcFunctionSlots; ++slot) {
        const int type = row->functionTypes[slot];
        if (type == NpcTalkLists::kTypeEnd) return;  // nothing further, no "SetFunctionDialog"
        // The league type is expanded from kLeagueRows and takes neither its value nor its text
        // from the NPC row.
        if (type == NpcTalkLists::kTypeLeague) {
            for (const NpcTalkLists::LeagueRow& league : NpcTalkLists::kLeagueRows) {
                if (!NpcTalkLists::LeagueConditionHolds(league.condition, playerId)) continue;
                NPCFunctionEntry entry;
                entry.type = NpcTalkLists::kTypeLeague;
                entry.dialogIndex = league.dialogIndex;
                entry.value = league.value;
                entry.textId = league.textId;
                m_vecFunction.push_back(std::move(entry));
            }
            continue;
        }
        const NpcTalkLists::FunctionRow* function = NpcTalkLists::FindFunctionRow(type);
        if (!function) continue;
        NPCFunctionEntry entry;
        entry.type = static_cast<std::int16_t>(type);
        // The value comes from the same slot as the type; ExecuteFunction later gives both to the
        // NPC through SetFunctionParams.
        entry.value = row->functionValues[slot];
        entry.dialogIndex = function->dialogIndex;
        entry.hudIndex = function->hudIndex;
        entry.textId = function->textId;
        if (entry.dialogIndex != -1 || entry.hudIndex != -1) m_vecFunction.push_back(std::move(entry));
    }
    // Texts are made only after the list is complete, because one league slot can add two entries
    // and skipped slots add none. The numbers therefore follow the buttons without gaps: entry 0
    // gets "1", entry 1 gets "2".
    for (std::size_t j = 0; j < m_vecFunction.size(); ++j) {
        const std::wstring number = std::to_wstring(j + 1);
        m_vecFunction[j].text = FormatUITextW(m_vecFunction[j].textId, {number.c_str()});
    }
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    const TB_NPC_SCRIPT* name = CTableManager::FindNpcScript(row->scriptId);
    VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
    // The NPC's name goes first, as an empty text if its script is missing, so the button texts
    // always start at the second argument. They follow in the order of m_vecFunction, the order
    // ExecuteFunction's index counts in.
    args->Add(name ? name->text : std::wstring());
    for (const NPCFunctionEntry& entry : m_vecFunction) args->Add(entry.text);
    root->Invoke("SetFunctionDialog", args.GetPtr());
}

// Runs the function at a zero-based position of m_vecFunction. It checks that the target exists,
// tells the NPC which function was chosen, closes this window and then opens the target by type.
// An index out of range or a missing panel or NPC does nothing and leaves the window open.
void NPCTalkDialog_cl::ExecuteFunction(int index) {
    if (index < 0 || index >= static_cast<int>(m_vecFunction.size())) return;
    if (!m_pOwnerPanel) m_pOwnerPanel = GetInGamePanel();
    InGamePanel_cl* panel = m_pOwnerPanel;
    CNpc* npc = GetTalkNpc();
    if (!panel || !npc) return;
    // Taken by value, so the entry stays usable after CloseWindow whatever happens to
    // m_vecFunction.
    const NPCFunctionEntry entry = m_vecFunction[static_cast<std::size_t>(index)];
    if (entry.dialogIndex == NpcTalkLists::kEmptyDialog) return;
    if (entry.dialogIndex != -1) {
        auto* dialog = panel->GetDialogAs<QuillmarchDialogBase_cl>(entry.dialogIndex);
        // A dialog that is already open ends the call before anything is closed; going on to
        // Toggle could close it instead.
        if (!dialog || dialog->IsOpen()) return;
    } else if (!panel->GetDialog(InGamePanel_cl::kDialogCount + entry.hudIndex)) {
        // HUD entries count from the first HUD part (position 12: UI 118).
        return;
    }
    // Done before CloseWindow, while the NPC pointer is known to be good. The league and type 17
    // entries don't pass the function through the NPC, so they leave its parameters alone.
    if (entry.type != NpcTalkLists::kTypeLeague && entry.type != NpcTalkLists::kTypeNoNpc)
        npc->SetFunctionParams(entry.value, static_cast<std::uint16_t>(entry.type));
    // Only the id is carried across CloseWindow. The NPC is looked up again afterwards, and if it
    // is gone nothing opens, though this window is already closed.
    const std::uint32_t npcId = npc->GetID();
    CloseWindow();
    npc = g_pObjectMng ? g_pObjectMng->GetNpc(npcId) : nullptr;
    if (!npc) return;

    // The league inventory needs both authorities, 4 and 8, while its button is listed with
    // authority 4 alone. A member with 4 but not 8 therefore sees the button and gets the message
    // box on pressing it.
    if (entry.type == NpcTalkLists::kTypeLeague && entry.value == NpcTalkLists::kLeagueInventory) {
        CMyPlayer* player = GetMyPlayer();
        if (!player) return;
        const CLeagueManager& league = CLeagueManager::GetInstance();
        if (!league.HasAuthority(LocalPlayer::GetID(), NpcTalkLists::kAuthorityInventory) ||
            !league.HasAuthority(LocalPlayer::GetID(), NpcTalkLists::kAuthorityInventoryTake))
            return NpcTalkLists::ShowBox(NpcTalkLists::kNoAuthorityBox);
        auto* inventory = panel->GetDialogAs<LeagueInventoryDialog_cl>(entry.dialogIndex);
        if (!inventory) return;
        // The NPC id is set first, before the contents are requested or the window is shown.
        inventory->SetNpcID(npc->GetID());
        // Without valid contents this only asks for them and toggles nothing; with valid contents
        // the window is opened at once, unless it is open already.
        if (!inventory->IsContentsValid()) inventory->RequestContents();
        else if (!inventory->IsOpen()) panel->Toggle(entry.dialogIndex, nullptr);
        return;
    }
    // The remaining league values go out by sub-function; the result is ignored because an unknown
    // value simply opens nothing.
    if (entry.type == NpcTalkLists::kTypeLeague) {
        RunLeagueFunction(entry.value, *npc);
        return;
    }
    // Type 17 opens its dialog with no NPC attached, unlike the general case at the end.
    if (entry.type == NpcTalkLists::kTypeNoNpc) {
        panel->Toggle(entry.dialogIndex, nullptr);
        return;
    }
    if (entry.type == NpcTalkLists::kTypeMazeEntrance) {
        // The HUD part is found by its shifted index and its type checked with a dynamic cast, so
        // a different window at that position is left alone.
        auto* maze = dynamic_cast<MazeEnterUI_cl*>(panel->GetDialog(InGamePanel_cl::kDialogCount + entry.hudIndex));
        if (maze) maze->OpenDistrictMap(*npc);
        return;
    }
    panel->Toggle(entry.dialogIndex, npc);
}

// ---- The quest list ---------------------------------------------------------------------

QuestEpisodeState* NPCTalkDialog_cl::FindListedEpisode(std::int32_t episodeId) const {
    // Catches -1, the "nothing selected" value, before the cast would turn it into a large
    // unsigned id.
    if (episodeId < 0) return nullptr;
    const auto id = static_cast<std::uint32_t>(episodeId);
    // The id must be in the list last built for this NPC, but the record returned is the current
    // one. The result can therefore be null for a listed quest, and its state may have moved on
    // since the list was made.
    if (std::find(m_vecQuest.begin(), m_vecQuest.end(), id) == m_vecQuest.end()) return nullptr;
    return CQuestMgr::GetInstance().FindProgressEpisode(id);
}

int NPCTalkDialog_cl::QuestListLess::Rank(const QuestEpisodeState* record) const {
    // Records that can't be ranked get 100 and sort behind every real rank.
    if (!record || !record->row) return NpcTalkLists::kRankNone;
    int base = 0;
    // The talk test must come before the plain accepted case at the end, or quests with something
    // to say to this NPC would fall from the first group to the last. A ready quest of type 3
    // ranks 6 + 2 = 8, ahead of an offered one of type 0 at 12.
    if (record->state == QuestEpisodeState::kAccepted && window && window->FindTalkCondition(*record))
        base = NpcTalkLists::kGroupA;
    else if (record->state == QuestEpisodeState::kReady) base = NpcTalkLists::kGroupB;
    else if (record->state == QuestEpisodeState::kOffered) base = NpcTalkLists::kGroupC;
    else if (record->state == QuestEpisodeState::kAccepted) base = NpcTalkLists::kGroupD;
    else return NpcTalkLists::kRankNone;
    const unsigned type = record->row->kind;
    // A type beyond the table has no place and goes to the end instead of reading past the array.
    if (type >= std::size(NpcTalkLists::kTypePlaces)) return NpcTalkLists::kRankNone;
    return base + NpcTalkLists::kTypePlaces[type];
}

bool NPCTalkDialog_cl::QuestListLess::operator()(const QuestEpisodeState* a, const QuestEpisodeState* b) const {
    const int rankA = Rank(a);
    const int rankB = Rank(b);
    if (rankA != rankB) return rankA < rankB;
    if (!a || !b || !a->row || !b->row) return false;
    // Within one rank the higher minimum level comes first. The comparison is strict, as the sort
    // requires, so equal levels count as equal and keep the order they were gathered in.
    return a->row->minLevel > b->row->minLevel;
}

// Rebuilds the list for the current NPC: gathers records from two manager collections, sorts them,
// sends them to the movie and selects the first. Calling it discards the player's selection, so a
// caller that wants another quest selected must set it afterwards.
void NPCTalkDialog_cl::_MakeQuestList() {
    m_nSelectedEpisodeID = -1;
    m_vecQuest.clear();
    CNpc* npc = nullptr;
    const TB_NPC* row = _TalkNpcRow(npc, "_MakeQuestList");
    if (!row) return;
    const std::uint32_t npcTableId = row->key;
    CQuestMgr& quests = CQuestMgr::GetInstance();

    std::vector<QuestEpisodeState*> records;
    // The same record can be met in both collections; comparing pointers keeps it from being
    // listed twice.
    auto admit = [&](QuestEpisodeState* record) {
        if (std::find(records.begin(), records.end(), record) == records.end()) records.push_back(record);
    };
    quests.GetTrackedEpisodes().ForEach([&](std::uint32_t, QuestEpisodeState* record) {
        if (!record || !record->row) {
            CDebugLog::ShowLog(0, "RenewalNPCTalkDialog_cl::OpenDialog => pEpisodeInfo is NULL!!!");
            return;
        }
        // From the tracked quests only those still on offer, starting at this NPC, not complete
        // and with their prerequisites complete are taken. Accepted and ready ones come from the
        // second pass.
        if (quests.IsCompleteEpisode(record->episodeId) != 0) return;
        if (!NpcTalkLists::StartsAt(*record->row, npcTableId)) return;
        if (record->state != QuestEpisodeState::kOffered) return;
        if (!quests.ArePrerequisitesComplete(*record->row)) return;
        admit(record);
    });
    quests.GetAcceptedEpisodes().ForEach([&](std::uint32_t, QuestEpisodeState* record) {
        if (!record || !record->row) {
            CDebugLog::ShowLog(0, "RenewalNPCTalkDialog_cl::OpenDialog => pEpisodeInfo is NULL!!!");
            return;
        }
        if (record->state == QuestEpisodeState::kAccepted) {
            // A quest in progress is listed where one of its talk conditions can be met now, and
            // also at the NPC that gave it, so the player can hear the progress speech there.
            if (FindTalkCondition(*record) || NpcTalkLists::StartsAt(*record->row, npcTableId)) admit(record);
        } else if (record->state == QuestEpisodeState::kReady) {
            // A ready quest is listed only where it is handed in, not at its giver, unless that is
            // the same NPC.
            if (NpcTalkLists::ReportsAt(*record->row, npcTableId)) admit(record);
        }
    });
    // Stable, so quests equal in rank and level keep the order of the passes: tracked before
    // accepted.
    std::stable_sort(records.begin(), records.end(), QuestListLess{this});

    CMyPlayer* player = GetMyPlayer();
    // With no player the level is 0, which leaves the late mark below off for every quest.
    const int level = player ? LocalPlayer::GetLevel() : 0;
    VSmartPtr<VScaleformValue> root = GetRootValue();
    VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
    for (const QuestEpisodeState* record : records) {
        // Ids are stored in the same order as they are sent, so the list on screen and m_vecQuest
        // match position by position.
        m_vecQuest.push_back(record->episodeId);
        const std::uint8_t type = record->row->kind;
        // Each quest takes five arguments in a fixed order: id, type, title, state mark and late
        // mark. All five are added even when a text is empty, because a missing one would shift
        // every quest after it.
        args->Add(static_cast<double>(record->episodeId));
        args->Add(static_cast<double>(type));
        // Every admitted quest goes with its whole title (no table of 64
        // titles of 255 characters in between).
        args->Add(NpcTalkLists::ListTitle(*record));
        // Stays empty for a quest on offer; only ready and accepted quests carry a mark.
        std::wstring mark;
        if (record->state == QuestEpisodeState::kReady) mark = NpcTalkLists::UIText(NpcTalkLists::kReportText);
        else if (record->state == QuestEpisodeState::kAccepted)
            mark = NpcTalkLists::UIText(NpcTalkLists::kInProgressText);
        args->Add(mark);
        // True for a type 1 quest the player has outgrown by seven levels or more: with minimum
        // level 20 it is false at level 26 and true from 27.
        args->Add(type == NpcTalkLists::kTypeSub &&
                  level >= static_cast<int>(record->row->minLevel) + NpcTalkLists::kLateLevels);
    }
    // Sent even when no quest was admitted, so the movie receives the empty list too.
    if (root) root->Invoke("SetQuestListDialog", args.GetPtr());
    // The first quest after sorting becomes the selection; with an empty list it stays -1.
    if (!m_vecQuest.empty()) m_nSelectedEpisodeID = static_cast<std::int32_t>(m_vecQuest.front());

    int fresh = 0;
    // This count comes from a collection of its own and checks only the starting NPC, so it need
    // not equal the number of offered quests in the list above.
    quests.GetOfferedEpisodes().ForEach([&](std::uint32_t, QuestEpisodeState* record) {
        if (record && record->row && NpcTalkLists::StartsAt(*record->row, npcTableId)) ++fresh;
    });
    InvokeRoot("SetQuestCountButton", {fresh});
}
