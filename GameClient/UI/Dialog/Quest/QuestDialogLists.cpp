// The quest journal's lists: the quests in progress in their kind order,
// the tree of completed story quests, selection, tracking and giving up.
#include <algorithm>
#include <vector>

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CQuestMgr.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_QUEST_CHAPTER.h"
#include "Table/Rows/TB_QUEST_EPISODE.h"
#include "Table/Rows/TB_QUEST_SCRIPT.h"
#include "Table/Rows/TB_QUEST_SEASON.h"
#include "UI/Dialog/Quest/QuestAlram.h"
#include "UI/Dialog/Quest/QuestAlramDialog_cl.h"
#include "UI/Dialog/Quest/QuestDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformValue.h"

namespace {

// The tracking and give-up handlers only send requests through this socket; they do not change the
// quest state themselves.
CQMSocket& JournalListSocket() { return CPacketParser::GetInstance().GetSocket(); }

// The first text of a quest-script row; empty without the row.
std::wstring JournalListTitle(std::uint32_t scriptId) {
    const TB_QUEST_SCRIPT* row = CTableManager::FindQuestScript(scriptId);
    return row ? row->markedText : std::wstring();
}

// The three titles of one completed story episode.
struct JournalTreeTitles {
    // Kept together so that BuildCompletedTree can carry the titles from one entry to the next.
    std::wstring season;
    std::wstring chapter;
    std::wstring episode;
};

}  // namespace

// ---- The order of the quests in progress ----------------------------------------------

int QuestDialog_cl::KindRank(int kind) {
    // Kind numbers do not sort by themselves: the list order is 0, 4, 3, 5, 1, 2. Kind 4 has rank
    // 1 and so stands before kind 3 with rank 2.
    switch (kind) {
        case 0: return 0;
        case 4: return 1;
        case 3: return 2;
        case 5: return 3;
        case 1: return 4;
        case 2: return 5;
        // Kinds the tables do not define yet: after every known kind.
        default: return 6;
    }
}

// Lower rank first, then the higher minimum level. Kind 4 level 10, kind 4 level 30 and kind 0
// level 5 come out as the story quest, then level 30, then level 10. An episode without a row
// counts as kind 0, level 0.
bool QuestDialog_cl::CompareProgressEpisodes(const QuestEpisodeState& a, const QuestEpisodeState& b) {
    const int kindA = a.row ? a.row->kind : 0;
    const int kindB = b.row ? b.row->kind : 0;
    const int rankA = KindRank(kindA);
    const int rankB = KindRank(kindB);
    if (rankA != rankB) return rankA < rankB;
    const int levelA = a.row ? a.row->minLevel : 0;
    const int levelB = b.row ? b.row->minLevel : 0;
    // The comparison must stay strict: equal episodes have to give false both ways, as the
    // standard sorts require.
    return levelA > levelB;
}

// ---- The list of quests in progress ---------------------------------------------------

std::uint32_t QuestDialog_cl::BuildProgressList() {
    // Fills the movie's list and returns the id to select: the current selection if it is still
    // listed, or the first listed quest if nothing was selected. A selection that is no longer
    // listed gives 0, as does an unbound movie.
    VSmartPtr<VScaleformValue> root = GetRootValue();
    Scaleform::GFx::Movie* movie = _Movie();
    if (!root || !movie) return 0;

    Scaleform::GFx::Value list;
    movie->CreateArray(&list);
    std::vector<const QuestEpisodeState*> episodes;
    CQuestMgr::GetInstance().GetAcceptedEpisodes().ForEach([&](std::uint32_t, QuestEpisodeState* episode) {
        // Null entries are dropped here because the sort below dereferences every pointer.
        if (episode) episodes.push_back(episode);
    });
    // A stable sort keeps quests of equal rank and level in the order of the map walk.
    std::stable_sort(episodes.begin(), episodes.end(),
                     [](const QuestEpisodeState* a, const QuestEpisodeState* b) { return CompareProgressEpisodes(*a, *b); });

    const bool me = LocalPlayer::Exists();
    const int playerLevel = me ? LocalPlayer::GetLevel() : 0;
    std::uint32_t candidate = 0;
    bool selectionListed = false;
    for (const QuestEpisodeState* episode : episodes) {
        const int kind = episode->row ? episode->row->kind : 0;
        const int level = episode->row ? episode->row->minLevel : 0;
        Scaleform::GFx::Value item;
        movie->CreateObject(&item);
        item.SetMember("label", Scaleform::GFx::Value(
                                    episode->row ? JournalListTitle(episode->row->scriptTextId) : std::wstring()));
        item.SetMember("nIconType", Scaleform::GFx::Value(static_cast<double>(kind)));
        // Sent as a double, which holds every 32-bit id exactly.
        item.SetMember("nKey", Scaleform::GFx::Value(static_cast<double>(episode->episodeId)));
        item.SetMember("checked", Scaleform::GFx::Value(episode->alarmRegistered));
        // Only kind 1 can be late, and only once the player is at least kLateQuestLevels above the
        // minimum level. Without a local player nothing is marked.
        item.SetMember("bLateQuest", Scaleform::GFx::Value(kind == 1 && me && playerLevel >= level + kLateQuestLevels));
        list.PushBack(item);
        // The candidate is set only while nothing is selected, and the first episode in sorted
        // order wins.
        if (m_nSelectedEpisodeID == 0 && candidate == 0) candidate = episode->episodeId;
        if (episode->episodeId == m_nSelectedEpisodeID) selectionListed = true;
    }
    VSmartPtr<VScaleformValue> listClip = root->GetMemberValue("questList0");
    if (listClip && listClip->IsDisplayObject()) {
        // The clip gets its new list before UpdateScrolling is invoked, so that the call works on
        // the new entries.
        listClip->SetMember("m_aList", list);
        listClip->Invoke("UpdateScrolling");
    }
    return selectionListed ? m_nSelectedEpisodeID : candidate;
}

void QuestDialog_cl::SelectQuestList(std::uint32_t episodeId) {
    // 0 and unknown ids keep the present selection, so a 0 from BuildProgressList does nothing
    // here.
    if (episodeId == 0 || !CQuestMgr::GetInstance().FindCompleteEpisode(episodeId)) return;
    m_nSelectedEpisodeID = episodeId;
    InvokeRoot("SelectQuestList", {episodeId});
    _SetProcessQuestInfo(episodeId);
}

// ---- The tree of completed story quests -----------------------------------------------

void QuestDialog_cl::BuildCompletedTree() {
    CQuestMgr& quests = CQuestMgr::GetInstance();
    // The tree is rebuilt only while the manager's changed flag is set; the flag is cleared at the
    // very end, once all entries have been sent.
    if (!quests.IsCompletedListChanged()) return;
    InvokeRoot("QuestTreeClear");
    m_nSelectedCompleteEpisodeID = 0;
    const std::vector<std::uint32_t>& completed = quests.GetCompletedEpisodes();
    if (completed.empty()) return;  // the flag stays set
    // The latest completed quest of any kind. It becomes the selection only if the loop reaches it
    // as a story quest.
    const std::uint32_t last = completed.back();

    // A level whose row is missing keeps the title of the entry before.
    JournalTreeTitles titles;
    bool added = false;
    bool selected = false;
    for (const std::uint32_t episodeId : completed) {
        const TB_QUEST_EPISODE* row = CTableManager::FindQuestEpisode(episodeId);
        // Skipped before the titles are touched, so the titles still belong to the last entry
        // added when the loop ends.
        if (!row || row->kind != 0) continue;
        titles.episode = JournalListTitle(row->scriptTextId);
        const std::uint32_t chapterId = row->chapterId;
        if (const TB_QUEST_CHAPTER* chapter = CTableManager::FindQuestChapter(chapterId)) {
            titles.chapter = JournalListTitle(chapter->titleTextId);
            const std::uint32_t seasonId = chapter->seasonId;
            if (const TB_QUEST_SEASON* season = CTableManager::FindQuestSeason(seasonId))
                titles.season = JournalListTitle(season->titleTextId);
            else
                CDebugLog::ShowLog(0, "Bad Table Indexing : TB_QUEST_SEASON (%d) is not exist.", static_cast<int>(seasonId));
        } else {
            CDebugLog::ShowLog(0, "Bad Table Indexing : TB_QUEST_CHAPTER (%d) is not exist.", static_cast<int>(chapterId));
        }
        InvokeRoot("AddQuestTree", {titles.season, titles.chapter, titles.episode, episodeId});
        added = true;
        if (episodeId == last) {
            m_nSelectedCompleteEpisodeID = episodeId;
            InvokeRoot("SelectQuestTree", {titles.season, titles.chapter, titles.episode});
            selected = true;
        }
    }
    // Reached when the last completed quest was not listed, for instance because it is not a story
    // quest. The movie then selects the last entry added, while m_nSelectedCompleteEpisodeID stays
    // 0.
    if (!selected) {
        if (!added) titles = JournalTreeTitles{};
        InvokeRoot("SelectQuestTree", {titles.season, titles.chapter, titles.episode});
    }
    quests.SetCompletedListChanged(false);
}

// ---- Events of the lists --------------------------------------------------------------

ScaleformListenerResult_t* QuestDialog_cl::onClickQuestListSelected(VOnExternalInterfaceCall* call) {
    const int id = UIArgInt(call, 0);
    // Only a quest still in progress can be selected; for any other id the selection and the pane
    // stay as they are.
    if (id <= 0 || !CQuestMgr::GetInstance().FindProgressEpisode(static_cast<std::uint32_t>(id))) return nullptr;
    m_nSelectedEpisodeID = static_cast<std::uint32_t>(id);
    _SetProcessQuestInfo(m_nSelectedEpisodeID);
    return nullptr;
}

ScaleformListenerResult_t* QuestDialog_cl::onQuestTreeListClick(VOnExternalInterfaceCall* call) {
    const int id = UIArgInt(call, 0);
    // An id of 0 or below becomes 0 and is still passed on; _SetCompleteQuestInfo logs an id that
    // has no row and keeps the pane.
    m_nSelectedCompleteEpisodeID = id > 0 ? static_cast<std::uint32_t>(id) : 0;
    _SetCompleteQuestInfo(m_nSelectedCompleteEpisodeID);
    return nullptr;
}

ScaleformListenerResult_t* QuestDialog_cl::onClickQuestChackbtn(VOnExternalInterfaceCall* call) {
    // Clicks reported while the flag is set are ignored, so they send no tracking requests.
    if (m_bRebuilding) return nullptr;
    InGamePanel_cl* panel = _Panel();
    // The number of entries in the alarm panel is what is measured against the limit, so without
    // the panel no request is sent.
    const auto* alarms = panel ? panel->GetDialogAs<QuestAlramDialog_cl>(QuestAlramDialog_cl::kWindowIndex) : nullptr;
    if (!alarms) return nullptr;
    const int id = UIArgInt(call, 0);
    const bool checked = UIArgBool(call, 1);
    CQuestMgr& quests = CQuestMgr::GetInstance();
    if (id <= 0 || !quests.FindCompleteEpisode(static_cast<std::uint32_t>(id))) return nullptr;
    const auto episodeId = static_cast<std::uint32_t>(id);
    CQMSocket& socket = JournalListSocket();
    if (!checked) {
        socket.send_eSUB_CMD_QUEST_HELPER(episodeId, 0);
        return nullptr;
    }
    if (alarms->GetAlrams().GetCount() < kTrackedQuestLimit) {
        socket.send_eSUB_CMD_QUEST_HELPER(episodeId, 1);
        return nullptr;
    }
    // Full: the last entry met in the map's walk that is not a story quest
    // makes room; story quests are never dropped for another quest.
    std::uint32_t dropped = 0;
    // Each match overwrites the one before. If the walk meets 12 (kind 1), 15 (kind 0) and 20
    // (kind 4), 20 is dropped. Entries without a state or a row are not considered.
    alarms->GetAlrams().ForEach([&](std::uint32_t key, QuestAlram*) {
        const QuestEpisodeState* known = quests.FindProgressEpisode(key);
        if (known && known->row && known->row->kind != 0) dropped = key;
    });
    // Only story quests, or entries that could not be looked up, fill the panel. Nothing is sent,
    // and the movie is told to clear the check mark of the clicked quest.
    if (dropped == 0) {
        InvokeRoot("SelectQuestListChack", {episodeId, false});
        return nullptr;
    }
    // The old quest is released before the new one is requested, so the two requests do not ask
    // for more than the limit in between.
    socket.send_eSUB_CMD_QUEST_HELPER(dropped, 0);
    socket.send_eSUB_CMD_QUEST_HELPER(episodeId, 1);
    return nullptr;
}

ScaleformListenerResult_t* QuestDialog_cl::onClickQuestGiveupButton(VOnExternalInterfaceCall*) {
    // The selection may be older than the quest's state, so it must still be in progress before
    // the request goes out.
    if (m_nSelectedEpisodeID == 0 || !CQuestMgr::GetInstance().FindProgressEpisode(m_nSelectedEpisodeID)) return nullptr;
    JournalListSocket().send_eSUB_CMD_QUEST_GIVE_UP(m_nSelectedEpisodeID);
    return nullptr;
}
