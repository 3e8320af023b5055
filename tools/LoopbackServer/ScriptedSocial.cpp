/*
 * Plays the server's part for a shared social item, a megaphone, gestures and a summoned helper,
 * with records filled from one Script. OnRequest first looks for the request that sets off _Start,
 * which sends the opening scene in one go; other requests are matched by main and sub, noted and
 * answered, with the helper group handled in _OnHelperRequest. State kept between requests steers
 * the answers: whether the scene has started, whether the helper is out, which orb is registered
 * and whether the item's use has ended. SocialFields turns a record into field bytes, and _Send
 * frames them and notes the outcome.
 */
#include "ScriptedSocial.h"

#include <memory>

#include "Network/Commands/CommandIds.h"
#include "Network/Records/ChatRecordLayouts.h"
#include "Network/Records/GestureRecordLayouts.h"
#include "Network/Records/HelperRecordLayouts.h"
#include "Network/Records/InventoryRecordLayouts.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/NpcRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/SocialItemRecordLayouts.h"
#include "Network/Records/StateRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/Requests/RequestBodies.h"
#include "Network/XPacket.h"

namespace qmloop {

namespace {

constexpr std::uint8_t kSocialGroup = 45, kSocialUseSub = 2, kSocialStopSub = 3, kSocialEndSub = 4, kSocialInSub = 5;
constexpr std::uint8_t kChatGroup = 7, kMegaphoneSub = 6;
constexpr std::uint8_t kGestureGroup = 35, kGestureShowSub = 1, kGestureLoadSub = 2, kVoiceRingShowSub = 16;

// Gives the bytes of a record without a command in front. The packet is made as (0, 0) and its
// first two body bytes are dropped, because _Send passes the real main and sub to MakeFrame. The
// bytes are copied out before the packet is freed at the return.
template <class R>
Bytes SocialFields(const R& record) {
    auto packet = std::make_unique<XPacket>(0, 0);
    Wire::WriteRecord(*packet, record);
    const std::uint8_t* body = packet->GetBody();
    return Bytes(body + 2, body + packet->GetBodyLength());
}

// Makes text fit for a journal line: each wide character from 0x80 up becomes one '?', so the
// length in wchar_t units is kept but the text cannot be turned back.
std::string SocialNarrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

}  // namespace

ScriptedSocial::ScriptedSocial(LoopbackServer& server, Script script) : m_Server(server), m_Script(script) {}

// The other user always holds place 0. With withMe the local player is added at place 1, in both
// the user list and the slots; the use records set slotIndex to 1 to agree with this.
STSocialItemInfo ScriptedSocial::_Info(bool withMe) const {
    const Script& s = m_Script;
    STSocialItemInfo info;
    info.objectId = s.objectId;
    info.ownerId = s.ownerId;
    info.itemId = s.itemId;
    info.socialItemId = s.socialItemKey;
    info.socialValue64 = s.durationMs;
    info.users = {s.otherUserId};
    info.slots[0] = {s.otherUserId, 1};
    if (withMe) {
        info.users.push_back(s.ownId);
        info.slots[1] = {s.ownId, 1};
    }
    return info;
}

// The order carries meaning: the object comes into view with only the other user on it, and the
// next record adds the local player to that same object. A failed send does not stop the rest, as
// _Send only notes it.
void ScriptedSocial::_Start() {
    const Script& s = m_Script;
    // The orb's reward time is later counted from this same serverTime, so both rest on one clock.
    _Send(4, 3, WorldDateFields(s.serverTime), "(4, 3) world date " + std::to_string(s.serverTime));
    STSocialItemInInfo in;
    in.info = _Info(false);
    in.x = 10.0f;
    in.y = 10.0f;
    _Send(kSocialGroup, kSocialInSub, SocialFields(in),
          "(45, 5) object " + std::to_string(s.objectId) + " in view, 90 minutes");
    // The position repeats that of the object's entry above, and the info now lists both users.
    STSocialItemUseResult use;
    use.userId = s.ownId;
    use.info = _Info(true);
    use.x = 10.0f;
    use.y = 10.0f;
    use.slotIndex = 1;
    use.slotState = 1;
    _Send(kSocialGroup, kSocialUseSub, SocialFields(use), "(45, 2) the local player uses it, 2 of 4 places");
    // The megaphone in the common bag's first slot, the bag's first row open.
    STItemSlotInfo megaphone;
    megaphone.pos = {s.megaphoneBag, s.megaphoneSlot};
    megaphone.item.itemId = static_cast<std::int32_t>(s.megaphoneItemId);
    megaphone.item.serial = s.megaphoneSerial;
    megaphone.item.count = 1;
    megaphone.item.durability = 100;
    STItemInfoList bag;
    bag.items = {megaphone};
    _Send(8, 1, SocialFields(bag),
          "(8, 1) the megaphone in bag " + std::to_string(s.megaphoneBag) + " slot " + std::to_string(s.megaphoneSlot));
    // The entry names the same bag as the megaphone's position, so the two records must change
    // together if the script's bag does.
    STOpenSlotInfo open;
    open.entries = {{s.megaphoneBag, 48, 1}};
    _Send(8, 14, SocialFields(open), "(8, 14) the bag's open slots");
    _SendHelperList();
    _SendExpressions();
}

// The gesture load: the sample gesture owned and in slot 0, the voice ring
// owned; then the other user's voice ring.
void ScriptedSocial::_SendExpressions() {
    // The id has to appear as owned and also in a slot; the two lists are separate fields of the
    // load, for the gesture as well as for the voice ring.
    const Script& s = m_Script;
    STGestureLoad load;
    load.slots.gestureIds[0] = s.gestureId;
    load.lists.firstList = {s.gestureId};
    load.emoticons.secondOwned = {s.voiceRingId};
    load.emoticons.secondSlots[0] = s.voiceRingId;
    _Send(kGestureGroup, kGestureLoadSub, SocialFields(load),
          "(35, 2) gesture " + std::to_string(s.gestureId) + " in slot 0");
    STEmoticonShowInfo ring;
    ring.objectId = s.otherUserId;
    ring.name = s.otherUserName;
    ring.showByte = 1;
    // Type 2 goes with the voice ring here, as kind 2 does in the expression slot requests of
    // ScriptedSkills.
    ring.type = 2;
    ring.emoticonId = s.voiceRingId;
    _Send(kGestureGroup, kVoiceRingShowSub, SocialFields(ring),
          "(35, 16) voice ring " + std::to_string(s.voiceRingId) + " from " + std::to_string(s.otherUserId));
}

void ScriptedSocial::_SendHelperList() {
    STHelperList list;
    // The reference points into the list's own element, so the fields set through it are the ones
    // sent.
    STHelperInfo& helper = list.helpers.emplace_back();
    helper.helperId = m_Script.helperId;
    helper.order = 1;
    _Send(39, 1, SocialFields(list), "(39, 1) one helper " + std::to_string(m_Script.helperId));
}

// A summon brings the helper monster into view first, so that the summon
// record finds it; a recall only answers.
void ScriptedSocial::_AnswerSummon(const ReceivedFrame& request) {
    // A readable request for a helper other than the script's is noted and gets no answer. A
    // second summon while the helper is out sends the monster and the record again, since
    // m_bHelperOut is not checked.
    const Script& s = m_Script;
    XPacket view = request.View();
    STHelperSummonRequest summon;
    if (!Wire::ReadRecord(view, summon)) {
        _Note("(39, 2) summon: unreadable");
        return;
    }
    _Note(std::string("(39, 2) ") + (summon.summon ? "summon" : "recall") + " helper " +
          std::to_string(summon.helperId));
    if (summon.helperId != s.helperId) return;
    if (summon.summon) {
        STMonsterInList in;
        // The helper goes by two ids: objectId is this monster in the world, tableId is the
        // helper's own id. The summon record sent next refers to the same objectId, which ties the
        // two together.
        STMonsterInfo& m = in.monsters.emplace_back();
        m.objectId = s.helperObjectId;
        m.header.x = s.helperPosition[0];
        m.header.y = s.helperPosition[1];
        m.header.z = s.helperPosition[2];
        m.hp = m.maxHp = m.monsterHp = m.monsterMaxHp = 500;
        m.tableId = s.helperId;
        m.level = 1;
        m.ownerId = s.ownId;
        _Send(GetMainCmd(eSUB_CMD_IN_INFO_MONSTER), GetSubCmd(eSUB_CMD_IN_INFO_MONSTER), SocialFields(in),
              "the helper monster " + std::to_string(s.helperObjectId) + " in view");
    }
    _SendSummonRecord(summon.summon != 0);
}

// The summon record of the local player's helper: out as its object, or
// called back.
void ScriptedSocial::_SendSummonRecord(bool summon) {
    const Script& s = m_Script;
    // Set before the send and kept even if that fails. Release all reads it to decide whether
    // there is a helper to call back.
    m_bHelperOut = summon;
    STHelperSummonResult answer;
    answer.value = s.ownId;
    // The outer helperId takes the object id, while the nested helper takes the id from the helper
    // list. Swapping them would break the link to the monster sent before.
    answer.helperId = s.helperObjectId;
    answer.summon = summon ? 1 : 0;
    answer.helper.helperId = s.helperId;
    answer.helper.summoned = answer.summon;
    answer.helper.order = 1;
    _Send(39, GetSubCmd(eSUB_CMD_HELPER_SUMMON), SocialFields(answer),
          summon ? "(39, 2) the helper is out" : "(39, 2) called back");
}

// Returns true for a request it recognised, even when the body did not read and only a note was
// made. Apart from the start triggers, requests are answered whether or not the scene has been
// sent.
bool ScriptedSocial::OnRequest(const ReceivedFrame& request) {
    // The counter rises inside the condition, so the order of the tests matters: only channel
    // requests count, and none do when the start waits for the maze. With startAtChannelRequest at
    // 2 and a count from 0, the first request makes 1 and passes on, the second starts the scene,
    // and the third makes 3 and no longer matches.
    if (!m_Script.startAtMazeLoaded && MakeCommand(request.Main(), request.Sub()) == eSUB_CMD_CHANNEL_INFO &&
        ++m_iChannelRequests == m_Script.startAtChannelRequest) {
        _Start();
        return true;
    }
    // m_bStarted lets only the first (17, 34) start the scene; a later one falls through to the
    // checks below.
    if (m_Script.startAtMazeLoaded && !m_bStarted && request.Main() == 17 && request.Sub() == 34) {
        m_bStarted = true;
        _Start();
        return true;
    }
    // The whole helper group ends here, so a sub unknown to _OnHelperRequest returns false without
    // trying the branches below.
    if (request.Main() == GetMainCmd(eSUB_CMD_HELPER_SUPPORT_LIST)) return _OnHelperRequest(request);
    XPacket view = request.View();
    if (request.Main() == kGestureGroup && request.Sub() == kGestureShowSub) {
        STGestureInfo gesture;
        if (!Wire::ReadRecord(view, gesture)) {
            _Note("(35, 1) gesture: unreadable");
            return true;
        }
        _Note("(35, 1) gesture " + std::to_string(gesture.gestureId));
        // Shown to everyone, the own character included.
        STGestureShow show;
        show.objectId = m_Script.ownId;
        show.gesture = gesture;
        _Send(kGestureGroup, kGestureShowSub, SocialFields(show), "(35, 1) the gesture shown");
        return true;
    }
    if (request.Main() == kSocialGroup && request.Sub() == kSocialStopSub) {
        STValueBody<std::uint32_t> stop;
        if (!Wire::ReadRecord(view, stop)) {
            _Note("(45, 3) stop: unreadable");
            return true;
        }
        _Note("(45, 3) stop " + std::to_string(stop.value));
        // The object id in the request is noted but not compared with the script's. The info is
        // taken without the local player, leaving the other user in place until the record that
        // follows.
        STSocialItemStopResult answer;
        answer.userId = m_Script.ownId;
        answer.info = _Info(false);
        answer.x = 11.0f;
        answer.y = 10.0f;
        _Send(kSocialGroup, kSocialStopSub, SocialFields(answer), "(45, 3) the local player's use ends");
        // Then every user leaves; the object stays in the world.
        _Send(kSocialGroup, kSocialEndSub, SocialFields(_Info(false)),
              "(45, 4) the use of " + std::to_string(m_Script.objectId) + " ends for every user");
        // From here on a megaphone line or a use request brings the local player back onto the
        // object. Nothing in these methods clears the flag, so this holds for each later one as
        // well.
        m_bUseEnded = true;
        return true;
    }
    if (request.Main() == kChatGroup && request.Sub() == kMegaphoneSub) {
        STChatMegaphoneRequest line;
        if (!Wire::ReadRecord(view, line)) {
            _Note("(7, 6) megaphone: unreadable");
            return true;
        }
        // Each link is noted as start, size, type, id and quoted text, for example [0 5 1 77
        // "Sword"], so the journal shows exactly what the client attached.
        std::string links;
        for (const STChatLinkInfo& link : line.links)
            links += " [" + std::to_string(link.start) + " " + std::to_string(link.size) + " " +
                     std::to_string(link.type) + " " + std::to_string(link.linkId) + " \"" +
                     SocialNarrow(link.linkText) + "\"]";
        _Note("(7, 6) megaphone bag " + std::to_string(line.megaphone.megaphoneKind) + " slot " +
              std::to_string(line.megaphone.megaphoneValue) + " \"" + SocialNarrow(line.megaphone.text) + "\" " +
              std::to_string(line.links.size()) + " link(s)" + links);
        // Back to everyone from the local player, with its links.
        STChatMegaphoneNotice notice;
        // The copy has to come before the next two lines, which replace the id and name in it with
        // the local player's. Done the other way round, the request's own values would overwrite
        // them.
        notice.megaphone = line.megaphone;
        notice.megaphone.megaphoneId = m_Script.ownId;
        notice.megaphone.speakerName = m_Script.ownName;
        for (const STChatLinkInfo& link : line.links) {
            STChatLinkReceived received;
            // The received link extends the requested one, so only the shared base part is
            // assigned and the added fields keep their defaults.
            static_cast<STChatLinkInfo&>(received) = link;
            notice.links.push_back(received);
        }
        _Send(kChatGroup, kMegaphoneSub, SocialFields(notice), "(7, 6) the megaphone to everyone");
        if (m_bUseEnded) _SendUseAgain();
        return true;
    }
    if (request.Main() == kSocialGroup && request.Sub() == kSocialUseSub) {
        STSocialItemUseRequest asked;
        if (!Wire::ReadRecord(view, asked)) {
            _Note("(45, 2) use: unreadable");
            return true;
        }
        _Note("(45, 2) use " + std::to_string(asked.objectId));
        // A use of another object, or one before the stop, is noted but not answered.
        if (asked.objectId == m_Script.objectId && m_bUseEnded) _SendUseAgain();
        return true;
    }
    return false;
}

// The emptied object is still there: the local player uses it again.
void ScriptedSocial::_SendUseAgain() {
    // These values match the use record in _Start, so the player returns to the same place 1 at
    // the same position.
    STSocialItemUseResult use;
    use.userId = m_Script.ownId;
    use.info = _Info(true);
    use.x = 10.0f;
    use.y = 10.0f;
    use.slotIndex = 1;
    use.slotState = 1;
    _Send(kSocialGroup, kSocialUseSub, SocialFields(use), "(45, 2) the local player uses it again");
}

// The helper support orbs: two friends' orbs on offer, the use of one, the
// own registration (nothing at first; the registered orb after (39, 6),
// running for a day) and its reward.
bool ScriptedSocial::_OnHelperRequest(const ReceivedFrame& request) {
    // Answers go out under request.Sub(), the sub that was asked, except for summon and release,
    // which both end in the (39, 2) summon record.
    const Script& s = m_Script;
    XPacket view = request.View();
    const eSUB_CMD command = MakeCommand(request.Main(), request.Sub());
    if (command == eSUB_CMD_HELPER_SUMMON) {
        _AnswerSummon(request);
        return true;
    }
    if (command == eSUB_CMD_HELPER_ALL_RELEASE) {
        _Note(std::string("(39, 20) release all") + (m_bHelperOut ? "" : ": no helper out"));
        // Releasing is answered as a recall of the one helper. With no helper out, only the note
        // is made.
        if (m_bHelperOut) _SendSummonRecord(false);
        return true;
    }
    if (command == eSUB_CMD_HELPER_SUPPORT_LIST) {
        STHelperSupportList list;
        // The index doubles as the orb kind and sets the second value: orb 0 has 5.0 and orb 1 has
        // 6.0.
        for (int i = 0; i < 2; ++i) {
            STHelperSupportEntry entry;
            entry.ownerId = s.orbFriendIds[i];
            entry.orbKind = static_cast<std::uint8_t>(i);
            entry.valueA = 2.0f;
            entry.valueB = 5.0f + static_cast<float>(i);
            entry.ownerName = i == 0 ? L"Ash" : L"Rin";
            entry.displayNumber = 30;
            entry.characterClass = 1;
            list.entries.push_back(entry);
        }
        _Note("(39, 8) support list");
        _Send(39, request.Sub(), SocialFields(list), "(39, 8) two support orbs");
        return true;
    }
    if (command == eSUB_CMD_HELPER_SUPPORT_EQUIP) {
        STThreeU32 use;
        if (!Wire::ReadRecord(view, use)) {
            _Note("(39, 9) support equip: unreadable");
            return true;
        }
        _Note("(39, 9) support equip helper " + std::to_string(use.values[1]) + " orb of " +
              std::to_string(use.values[2]));
        // The first two values are echoed and the third, the friend's id, moves into the helper's
        // support data. The ids are not checked against the list offered before.
        STHelperSupportEquipResult answer;
        answer.values[0] = use.values[0];
        answer.values[1] = use.values[1];
        answer.helper.helperId = use.values[1];
        answer.helper.order = 1;
        answer.helper.support.supportFriendId = use.values[2];
        answer.helper.support.supportValue = 5.0f;
        _Send(39, request.Sub(), SocialFields(answer), "(39, 9) the orb is on the helper");
        return true;
    }
    if (command == eSUB_CMD_HELPER_EQUIP) {
        STHelperEquipRequest equip;
        if (!Wire::ReadRecord(view, equip)) {
            _Note("(39, 16) equip: unreadable");
            return true;
        }
        _Note("(39, 16) equip item " + std::to_string(equip.itemId) + " on helper " + std::to_string(equip.helperId) +
              " slot " + std::to_string(equip.helperSlot));
        STHelperEquipResult answer;
        answer.helper.helperId = equip.helperId;
        answer.helper.order = 1;
        // Guards the array write, as the slot number comes from the client. A slot out of range
        // still gets an answer, with no equipment filled in.
        if (equip.helperSlot < STHelperInfo::kEquipSlots) {
            answer.helper.equip[equip.helperSlot].itemId = static_cast<std::int32_t>(equip.itemId);
            answer.helper.equip[equip.helperSlot].serial = static_cast<std::int64_t>(equip.itemSerial);
        }
        _Send(39, request.Sub(), SocialFields(answer), "(39, 16) the helper's equipment");
        return true;
    }
    if (command == eSUB_CMD_HELPER_SUPPORT_INFO) {
        _Note("(39, 5) support info");
        _Send(39, request.Sub(), SocialFields(_SupportInfo()),
              m_iRegisteredOrb < 0 ? "(39, 5) nothing registered" : "(39, 5) the running orb");
        return true;
    }
    if (command == eSUB_CMD_HELPER_SUPPORT_REGISTER) {
        STValueBody<std::uint8_t> orb;
        // Only orbs 0 and 1 exist, matching the two kinds in the support list. A value of 2 is
        // noted as unreadable just like a broken body, and the earlier registration stays.
        if (!Wire::ReadRecord(view, orb) || orb.value > 1) {
            _Note("(39, 6) register: unreadable");
            return true;
        }
        _Note("(39, 6) register orb " + std::to_string(orb.value));
        // Must be set before _SupportInfo is called, which reads it to describe the running orb.
        m_iRegisteredOrb = orb.value;
        STHelperSupportRegister answer;
        answer.info = _SupportInfo();
        _Send(39, request.Sub(), SocialFields(answer), "(39, 6) registered");
        return true;
    }
    if (command == eSUB_CMD_HELPER_SUPPORT_REWARD) {
        _Note("(39, 7) reward");
        // A negative value stands for no orb, so the next (39, 5) reports nothing registered. The
        // reward is answered even if no orb was running.
        m_iRegisteredOrb = -1;
        _Send(39, request.Sub(), SocialFields(STValueBody<std::uint32_t>{0}), "(39, 7) reward given");
        return true;
    }
    return false;
}

// With nothing registered the info goes out with its defaults and the reward unlocked; with an orb
// it adds the id, the kind, the value and the reward time.
STHelperSupportInfo ScriptedSocial::_SupportInfo() const {
    STHelperSupportInfo info;
    info.rewardLocked = 0;
    if (m_iRegisteredOrb < 0) return info;
    // Falls back to 1 when the script has no own id, so that a registered orb never carries the id
    // 0.
    info.registeredId = m_Script.ownId != 0 ? m_Script.ownId : 1;
    info.orbKind = static_cast<std::uint8_t>(m_iRegisteredOrb);
    info.value = 5.0f;
    // A day in seconds after the script's fixed time: 1000 gives 1000 + 86400 = 87400. As
    // serverTime does not advance, asking again later yields the same moment.
    info.rewardTime = m_Script.serverTime + 24 * 3600;
    return info;
}

std::vector<std::string> ScriptedSocial::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

// The line is written after the send because it records the result. Callers get no return value,
// so a failure shows only as "(not sent)" in the journal.
void ScriptedSocial::_Send(std::uint8_t mainCmd, std::uint8_t subCmd, const Bytes& fields, const std::string& what) {
    const bool sent = m_Server.Send(MakeFrame(mainCmd, subCmd, fields));
    _Note(what + (sent ? "" : " (not sent)"));
}

// Locks for the append only. Neither _Send nor the handlers hold m_Lock when they call this, and
// they must not, since the mutex cannot be taken twice by one thread.
void ScriptedSocial::_Note(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back("social: " + line);
}

}  // namespace qmloop
