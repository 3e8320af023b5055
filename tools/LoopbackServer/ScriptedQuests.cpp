/*
 * Plays the server's half of the quest, mission, crate, scroll and item-use exchanges. The const
 * builders turn the script's values into frames; Start joins a run of them into one send, and
 * OnRequest reads an incoming frame, writes it to the journal and picks the builder that answers
 * it. No step of the exchange is remembered: a reply depends on the request and the script alone,
 * so the same request sent twice is answered twice. The journal is what changes after
 * construction, and m_Lock guards it; the script is read without a lock.
 */
#include "ScriptedQuests.h"

#include <memory>

#include "Network/Commands/CommandCatalogue.h"
#include "Network/Records/ContentRecordLayouts.h"
#include "Network/Records/InventoryRecordLayouts.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/MissionRecordLayouts.h"
#include "Network/Records/QuestRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/StateRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"

namespace qmloop {

namespace {

// Works for a body that consists of exactly one record; BoxResultFrame writes several records and
// so builds its packet itself.
template <class R>
Bytes QuestRecordFrame(std::uint8_t mainCmd, std::uint8_t subCmd, const R& record) {
    // The packet is only a buffer for WriteRecord. The copy starts two bytes into its body, and
    // MakeFrame receives the two command numbers as separate arguments.
    auto packet = std::make_unique<XPacket>(mainCmd, subCmd);
    Wire::WriteRecord(*packet, record);
    const std::uint8_t* body = packet->GetBody();
    return MakeFrame(mainCmd, subCmd, Bytes(body + 2, body + packet->GetBodyLength()));
}


// The opened slots of the scroll's bag (one page of 48).
constexpr std::uint16_t kScrollBagSlots = 48;

}  // namespace

// Delegates with a default Script, so the sample values in the header apply.
ScriptedQuests::ScriptedQuests(LoopbackServer& server) : ScriptedQuests(server, Script{}) {}

// The server is held by reference and must outlive this object. The script is fixed from here on.
ScriptedQuests::ScriptedQuests(LoopbackServer& server, Script script) : m_Server(server), m_Script(script) {}

// One bit per episode, eight to a byte. The default completedBit 8 lands in byte 8 / 8 = 1 at bit
// 8 % 8 = 0, so bits[1] becomes 1.
Bytes ScriptedQuests::CompletedListFrame() const {
    STQuestCompleteList list;
    // A bit number past the end of the array sets nothing, and the list then goes out with no
    // completed episode from the script.
    if (m_Script.completedBit < 8 * STQuestCompleteList::kBytes)
        list.bits[m_Script.completedBit / 8] = static_cast<std::uint8_t>(1u << (m_Script.completedBit % 8));
    return QuestRecordFrame(21, 1, list);
}

// Entries are keyed by episode number, so acceptedEpisode and failedEpisode must differ or the
// failed entry replaces the accepted one. The accepted entry is marked by stateFlag, the failed
// one by failureFlag; each has a single objective whose count is 0.
Bytes ScriptedQuests::QuestListFrame() const {
    STQuestList list;
    STQuestProgress accepted;
    accepted.stateFlag = 1;
    accepted.progressValue = 0;
    accepted.objectives[0] = {m_Script.acceptedCondition, 0};
    list.progress[m_Script.acceptedEpisode] = accepted;
    STQuestProgress failed;
    failed.progressValue = 0;
    failed.failureFlag = 1;
    failed.objectives[0] = {m_Script.failedCondition, 0};
    list.progress[m_Script.failedEpisode] = failed;
    return QuestRecordFrame(21, 2, list);
}

// Plays a whole quest in six frames: accepted, progress, completed, then three hidden quest
// notices. The order matters to the reader of the stream, as the progress and the completion refer
// to an episode that the first frame accepts.
std::vector<Bytes> ScriptedQuests::AcceptAnswerFrames(std::uint32_t episode) const {
    std::vector<Bytes> frames;
    STQuestAccept accept;
    accept.questId = episode;
    accept.flag = 1;
    accept.state.value = episode;
    frames.push_back(QuestRecordFrame(21, 3, accept));
    STIdBytePairList update;
    // The condition belongs to the offered episode, which is the one OnRequest passes in; another
    // episode number would still carry this condition.
    update.pairs.push_back({m_Script.condition, m_Script.progress});
    frames.push_back(QuestRecordFrame(21, 7, update));
    STQuestEpisodeComplete complete;
    complete.value = episode;
    complete.state.value = episode;
    // Items only: one figure per item over the player, nothing else.
    for (const std::uint32_t item : m_Script.rewardItems)
        if (item != 0) complete.itemUse.rewards.push_back({item, 1, 0});
    frames.push_back(QuestRecordFrame(21, 5, complete));
    // Only the first pair spells out its type, and the other two are converted to it. With the
    // default script the notices carry operation and value 1/0, 2/3 and 4/0.
    for (const auto& [operation, value] :
         {std::pair<std::uint8_t, std::uint32_t>{1, 0}, {2, m_Script.hiddenProgress}, {4, 0}}) {
        STMazeHiddenQuest notice;
        notice.id = m_Script.hiddenQuest;
        notice.operation = operation;
        notice.value = value;
        frames.push_back(QuestRecordFrame(17, 55, notice));
    }
    return frames;
}

// Takes the place of QuestListFrame when Start runs the tracked variation. The objective starts at
// 0 so that CountUpdateFrame has something to change.
Bytes ScriptedQuests::TrackedQuestListFrame() const {
    STQuestList list;
    STQuestProgress accepted;
    accepted.stateFlag = 1;
    accepted.progressValue = 0;
    accepted.objectives[0] = {m_Script.trackedCondition, 0};
    list.progress[m_Script.trackedEpisode] = accepted;
    return QuestRecordFrame(21, 2, list);
}

// Names the same trackedCondition as TrackedQuestListFrame, which has to be sent first for the
// condition to be listed. Neither Start nor OnRequest sends this frame; the caller chooses the
// moment.
Bytes ScriptedQuests::CountUpdateFrame() const {
    STIdBytePairList update;
    update.pairs.push_back({m_Script.trackedCondition, m_Script.trackedCount});
    return QuestRecordFrame(21, 7, update);
}

// The body is the bare 32-bit episode number.
Bytes ScriptedQuests::GiveUpAnswerFrame(std::uint32_t episode) const {
    return QuestRecordFrame(21, 6, STValueBody<std::uint32_t>{episode});
}

// Both values come from the request, so switching the alarm on and switching it off are confirmed
// by the same code.
Bytes ScriptedQuests::HelperAnswerFrame(std::uint32_t episode, std::uint8_t flag) const {
    STQuestHelper helper;
    helper.flag = flag;
    helper.episodeId = episode;
    return QuestRecordFrame(21, 9, helper);
}

// The update holds just the accepted mission, not the whole list. The flag is 1 for trackedMission
// alone: by default accepting 7001 gives flag 1 and accepting 7003 gives 0, whether or not the
// tracked variation is running.
Bytes ScriptedQuests::MissionAcceptAnswerFrame(std::uint32_t mission) const {
    STDailyMissionUpdate update;
    STDailyMission accepted;
    accepted.missionId = mission;
    accepted.missionState = 1;
    accepted.missionFlag = mission == m_Script.trackedMission ? 1 : 0;
    update.missions.push_back(accepted);
    return QuestRecordFrame(36, 3, update);
}

// Returns one frame in the tracked variation. Otherwise it returns the list, plus a helper frame
// when the script has more than four missions.
std::vector<Bytes> ScriptedQuests::DailyMissionFrames() const {
    std::vector<Bytes> frames;
    if (m_Script.tracked) {
        STDailyMissionListMessage list;
        STDailyMission mission;
        mission.missionId = m_Script.trackedMission;
        // State 0 leaves the mission open to be accepted; MissionAcceptAnswerFrame later reports
        // it with state 1.
        mission.missionState = 0;
        mission.missionFlag = 1;
        list.list.missions[mission.missionId] = mission;
        frames.push_back(QuestRecordFrame(36, 1, list));
        return frames;
    }
    // The list: every mission, the first four shown in the alarm panel.
    STDailyMissionListMessage list;
    // Counts positions in the script's order, not mission ids, so reordering the missions changes
    // which ones are shown.
    int shown = 0;
    for (const std::uint32_t id : m_Script.missions) {
        STDailyMission mission;
        mission.missionId = id;
        mission.missionState = 1;
        // The comparison uses the count before the increment: 7001 to 7004 see 0 to 3 and get flag
        // 1, while 7005 sees 4 and gets 0.
        mission.missionFlag = shown++ < 4 ? 1 : 0;
        list.list.missions[id] = mission;
    }
    frames.push_back(QuestRecordFrame(36, 1, list));
    // The helper shows the fifth: the client asks to hide the earliest.
    if (m_Script.missions.size() > 4) {
        // Index 4 is the first mission the list left with flag 0, 7005 by default. The size check
        // above keeps the index in range.
        STIdBytePair helper{m_Script.missions[4], 1};
        frames.push_back(QuestRecordFrame(36, 4, helper));
    }
    return frames;
}

// Gives five frames, or four when the completion is left to the client's claim.
std::vector<Bytes> ScriptedQuests::FeralogueFrames() const {
    std::vector<Bytes> frames;
    // Builds a mask with one bit per object: two objects give (1 << 2) - 1 = 3, bits 0 and 1. The
    // mask is 16 bits wide, so feralogueObjects must stay between 0 and 16.
    const std::uint16_t all = static_cast<std::uint16_t>((1u << m_Script.feralogueObjects) - 1u);
    // An empty list, the entry gained with nothing found; the list again
    // (the entry goes), the entry gained with every object found; then its
    // completion with two items.
    frames.push_back(QuestRecordFrame(33, 1, STFeralogueList{}));
    frames.push_back(QuestRecordFrame(33, 3, STFeralogueEntry{m_Script.feralogue, 0}));
    frames.push_back(QuestRecordFrame(33, 1, STFeralogueList{}));
    frames.push_back(QuestRecordFrame(33, 3, STFeralogueEntry{m_Script.feralogue, all}));
    // With feralogueClaim set, the entry stays all found but not completed until OnRequest answers
    // a (33, 5).
    if (!m_Script.feralogueClaim) frames.push_back(FeralogueCompleteFrame(m_Script.feralogue));
    return frames;
}

// Serves both FeralogueFrames, with the script's entry, and OnRequest, with the id taken from the
// claim. Each reward item goes out with a count of 1.
Bytes ScriptedQuests::FeralogueCompleteFrame(std::uint32_t feralogueId) const {
    STFeralogueComplete complete;
    complete.feralogueId = feralogueId;
    for (const std::uint32_t item : m_Script.rewardItems) complete.items.push_back({item, 1, 0});
    return QuestRecordFrame(33, 5, complete);
}

// Switches the object on before the click on it is started and completed. The click is one the
// client never sent: the frames name the script's playerId, which must be the client's own
// character for it to count as the local player's.
std::vector<Bytes> ScriptedQuests::CollectStartFrames() const {
    std::vector<Bytes> frames;
    frames.push_back(QuestRecordFrame(37, 17, STInteractionState{m_Script.collectObject, 0, 0}));
    STThreeU32 start;
    start.values[0] = m_Script.playerId;
    start.values[1] = m_Script.collectObject;
    frames.push_back(QuestRecordFrame(37, 1, start));
    STInteractionResult more;
    more.values[0] = m_Script.playerId;
    more.values[1] = m_Script.collectObject;
    // Marks that there is more to collect. CollectLastFrame leaves this field at its default, and
    // that is how the two results differ besides the rewards.
    more.value16 = 1;
    frames.push_back(QuestRecordFrame(37, 3, more));
    return frames;
}

Bytes ScriptedQuests::CollectLastFrame() const {
    STInteractionResult last;
    last.values[0] = m_Script.playerId;
    last.values[1] = m_Script.collectObject;
    // The script's counts are signed and the record's are not, so they must not be negative: -1
    // would go out as 65535.
    for (const auto& [item, count] : m_Script.collectItems)
        last.rewards.push_back({item, static_cast<std::uint16_t>(count), 0});
    return QuestRecordFrame(37, 3, last);
}

// Joins everything into one buffer for a single send, so the frames arrive in this order with
// nothing from this script in between. The result is that of the send.
bool ScriptedQuests::Start() {
    if (m_Script.tracked) {
        Bytes batch = CompletedListFrame();
        // Kept in a variable because begin and end must come from the same object; calling the
        // builder twice would give iterators into two different temporaries.
        const Bytes list = TrackedQuestListFrame();
        batch.insert(batch.end(), list.begin(), list.end());
        for (const Bytes& frame : DailyMissionFrames()) batch.insert(batch.end(), frame.begin(), frame.end());
        return m_Server.Send(batch);
    }
    // The bag with the quest scroll, then the crate: its next click is
    // answered before the accept's answers, which end the road.
    Bytes batch;
    // The batch is still empty here, so assigning is enough. Without bagScroll it stays empty and
    // the crate's frames come first.
    if (m_Script.bagScroll) batch = ScrollLoadFrame();
    for (const Bytes& frame : CollectStartFrames()) batch.insert(batch.end(), frame.begin(), frame.end());
    const Bytes completed = CompletedListFrame();
    batch.insert(batch.end(), completed.begin(), completed.end());
    const Bytes list = QuestListFrame();
    batch.insert(batch.end(), list.begin(), list.end());
    for (const Bytes& frame : DailyMissionFrames()) batch.insert(batch.end(), frame.begin(), frame.end());
    for (const Bytes& frame : FeralogueFrames()) batch.insert(batch.end(), frame.begin(), frame.end());
    return m_Server.Send(batch);
}

// Returns true for a request that belongs to this script, even if its body can't be read, and
// false for the rest, so a caller can offer those to another script. An unreadable body is usually
// kept as "?" and gets no answer.
bool ScriptedQuests::OnRequest(const ReceivedFrame& request) {
    if (request.Main() == 33 && request.Sub() == 5) {
        XPacket view = request.View();
        STOneU32 claim;
        const bool read = Wire::ReadRecord(view, claim);
        {
            // The lock covers the journal entry and ends with the block, before the send, so a
            // caller of GetJournal doesn't wait for the network. The branches below that answer do
            // the same.
            std::lock_guard<std::mutex> lock(m_Lock);
            m_Journal.push_back("(33, 5) claim " + (read ? std::to_string(claim.value) : std::string("?")));
        }
        if (read) m_Server.Send(FeralogueCompleteFrame(claim.value));
        return true;
    }
    if (request.Main() == 36 && request.Sub() == 4) {
        XPacket view = request.View();
        STIdBytePair helper;
        const bool read = Wire::ReadRecord(view, helper);
        // There is nothing to send here, so the lock can be held until the return.
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Journal.push_back("(36, 4) helper " + (read ? std::to_string(helper.id) + " " +
                                                            std::to_string(helper.value)
                                                      : std::string("?")));
        return true;
    }
    if (request.Main() == 36 && request.Sub() == 2) {
        XPacket view = request.View();
        STOneU32 accept;
        const bool read = Wire::ReadRecord(view, accept);
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            m_Journal.push_back("(36, 2) accept " + (read ? std::to_string(accept.value) : std::string("?")));
        }
        if (read) m_Server.Send(MissionAcceptAnswerFrame(accept.value));
        return true;
    }
    // Must come before the general handling of main command 21 below, which reads the episode as
    // the first four bytes; here the flag would be taken for part of the number.
    if (request.Main() == 21 && request.Sub() == 9) {
        // The alarm request: the flag first, then the episode.
        XPacket view = request.View();
        const std::uint8_t flag = view.Read<std::uint8_t>();
        const std::uint32_t episode = view.Read<std::uint32_t>();
        // One check after both reads covers a body that ends at either value.
        const bool read = !view.HasError();
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            m_Journal.push_back("(21, 9) helper " +
                                (read ? std::to_string(episode) + " " + std::to_string(flag) : std::string("?")));
        }
        if (read) m_Server.Send(HelperAnswerFrame(episode, flag));
        return true;
    }
    if (request.Main() == 37 && request.Sub() == 1) {
        XPacket view = request.View();
        STOneU32 click;
        const bool read = Wire::ReadRecord(view, click);
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            m_Journal.push_back("(37, 1) click " + (read ? std::to_string(click.value) : std::string("?")));
        }
        // A click on another object is kept as a line but not answered.
        if (read && click.value == m_Script.collectObject) m_Server.Send(CollectLastFrame());
        return true;
    }
    if (request.Main() == 8 && request.Sub() == 17) return _OnItemUse(request);
    // The commands handled above have returned already; what is left under 21 shares one reader.
    if (request.Main() != 21) return false;
    XPacket view = request.View();
    std::uint32_t id = view.Read<std::uint32_t>();
    // An unreadable body becomes id 0, so its line ends in 0 rather than "?", and the give-up
    // answer below is skipped for it.
    if (view.HasError()) id = 0;
    // May be null for a command the catalogue has no name for, which the default case turns into
    // "?".
    const char* name = CommandCatalogue::GetName(request.Main(), request.Sub());
    std::string line = "(21, " + std::to_string(request.Sub()) + ") ";
    switch (request.Sub()) {
    case 3: line += "accept "; break;
    case 5: line += "complete "; break;
    case 6: line += "give up "; break;
    case 17: line += "fail "; break;
    default: line += std::string(name ? name : "?") + " "; break;
    }
    line += std::to_string(id);
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Journal.push_back(line);
    }
    // Any episode can be given up, whether or not the script listed it.
    if (request.Sub() == 6 && id != 0) m_Server.Send(GiveUpAnswerFrame(id));
    // Other episodes, and the offered one in the tracked variation, get no answer to their accept.
    // By default only episode 2 sets off the six frames.
    if (request.Sub() == 3 && id == m_Script.offeredEpisode && !m_Script.tracked) {
        Bytes batch;
        for (const Bytes& frame : AcceptAnswerFrames(id)) batch.insert(batch.end(), frame.begin(), frame.end());
        m_Server.Send(batch);
    }
    return true;
}

// ---- The box result -----------------------------------------------------------------

Bytes ScriptedQuests::BoxResultFrame() const {
    // The body is three records in a row: the opened item's id, the result, and a 64-bit value of
    // 0. The order of the WriteRecord calls is the order of the bytes, so it can't be changed on
    // one side alone.
    const Script& s = m_Script;
    STItemUseResult result;
    result.values[0] = s.boxExp;
    result.values[1] = s.boxGold;
    result.values[4] = s.boxTitles[0];
    result.values[5] = s.boxTitles[1];
    result.values[6] = s.boxBonusItem;
    // Entries are passed on unmerged. By default 9001 appears three times: 2 and 3 with extra 0,
    // which the client can add up to 5, and 1 with extra 3, which stays apart.
    for (const auto& [id, count, extra] : s.boxItems) result.rewards.push_back({id, count, extra});
    auto packet = std::make_unique<XPacket>(8, 17);
    Wire::WriteRecord(*packet, STValueBody<std::uint32_t>{s.boxItem});
    Wire::WriteRecord(*packet, result);
    Wire::WriteRecord(*packet, STValueBody<std::uint64_t>{0});
    const std::uint8_t* body = packet->GetBody();
    return MakeFrame(8, 17, Bytes(body + 2, body + packet->GetBodyLength()));
}

// Returns two complete frames joined in one buffer, (8, 14) and then (8, 1).
Bytes ScriptedQuests::ScrollLoadFrame() const {
    const Script& s = m_Script;
    // The bag's opened slots first: an item beyond the bag's count is
    // dropped.
    STOpenSlotInfo open;
    // The scroll's slot must be below the 48 opened here, or the client drops the item loaded by
    // the next frame.
    open.entries = {{s.scrollBag, kScrollBagSlots, 0}};
    Bytes frames = QuestRecordFrame(8, 14, open);
    STItemInfo scroll;
    scroll.itemId = static_cast<std::int32_t>(s.scrollItem);
    scroll.serial = s.scrollSerial;
    scroll.count = 1;
    scroll.durability = 100;
    STItemInfoList inventory;
    inventory.items = {{STItemPos{s.scrollBag, s.scrollSlot}, scroll}};
    const Bytes load = QuestRecordFrame(8, 1, inventory);
    frames.insert(frames.end(), load.begin(), load.end());
    return frames;
}

// Empties the place ScrollLoadFrame filled, then accepts the scroll's episode. Unlike
// AcceptAnswerFrames, it sends no progress or completion, so the episode stays accepted.
std::vector<Bytes> ScriptedQuests::ScrollUseAnswerFrames() const {
    const Script& s = m_Script;
    std::vector<Bytes> frames;
    frames.push_back(QuestRecordFrame(8, 18, STItemReduce{0, STItemPos{s.scrollBag, s.scrollSlot}, 0}));
    STQuestAccept accept;
    accept.questId = s.scrollEpisode;
    accept.flag = 1;
    accept.state.value = s.scrollEpisode;
    frames.push_back(QuestRecordFrame(21, 3, accept));
    return frames;
}

// Chooses between three outcomes: the scroll's answer, the box result for any other readable use,
// and a journal line alone for an unreadable one.
bool ScriptedQuests::_OnItemUse(const ReceivedFrame& request) {
    XPacket view = request.View();
    STItemUseInfo use;
    const bool read = Wire::ReadRecord(view, use);
    // The fields of use are looked at only after a successful read. Serial, bag and slot must all
    // match what ScrollLoadFrame sent; by default that is serial 81 at 2/0. The same item reported
    // from another slot gets the box result.
    const bool scroll = read && m_Script.bagScroll && use.value == m_Script.scrollSerial &&
                        use.pos.invenType == m_Script.scrollBag && use.pos.slotPos == m_Script.scrollSlot;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Journal.push_back("(8, 17) item use " +
                            (read ? std::to_string(use.pos.invenType) + " " + std::to_string(use.pos.slotPos) + " " +
                                        std::to_string(use.value) + " " + std::to_string(use.valueByte)
                                  : std::string("?")) +
                            (scroll ? " -> the scroll used up (8, 18), (21, 3) accept " +
                                          std::to_string(m_Script.scrollEpisode)
                                    : std::string()));
    }
    if (scroll) {
        // Both frames go out in one send, so the used-up scroll and the accepted episode stay
        // together.
        Bytes batch;
        for (const Bytes& frame : ScrollUseAnswerFrames()) batch.insert(batch.end(), frame.begin(), frame.end());
        m_Server.Send(batch);
    } else if (read) {
        m_Server.Send(BoxResultFrame());
    }
    return true;
}

// Returns a copy made under the lock, so the caller can go through it while requests add further
// lines.
std::vector<std::string> ScriptedQuests::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

}  // namespace qmloop
