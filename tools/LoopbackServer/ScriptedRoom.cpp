/*
 * Plays the server side of a personal room: it announces the own room, moves the client into the
 * room's world, sends the room with its furniture and answers the edit requests. Entering takes
 * two steps: the enter request (38, 17) sets m_bEntering and m_bVisiting, and the load report (17,
 * 34) reads them to choose between _SendRoom and _SendVisitedRoom. m_Lock guards these flags, the
 * channel count and both journals. It is not recursive and _Note takes it, so it must be released
 * before _Note is called.
 */
#include "ScriptedRoom.h"

#include <string>

#include "Network/Commands/CommandIds.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/MyRoomRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/Records/WorldEntryRecordLayouts.h"
#include "ScriptedLogin.h"
#include "ScriptedRoomBoard.h"

namespace qmloop {

namespace {
constexpr std::uint8_t kRoom = 38;
constexpr std::int64_t kRipeBefore = 10;
constexpr std::uint8_t kRoomWorldGroup = 17, kRoomWorldEntry = 68, kRoomWorldLoaded = 34;
}  // namespace

ScriptedRoom::ScriptedRoom(LoopbackServer& server, Script script) : m_Server(server), m_Script(script) {}

// The room number is the script's account number, the same one OnRequest compares with to tell the
// own room from a visit.
STMyRoomInfo ScriptedRoom::Room() const {
    STMyRoomInfo room;
    room.roomValue = m_Script.accountNumber;
    room.values16[1] = 1;
    room.value = 1;
    room.setupValue = 1;
    room.setupText = L"Nook";
    room.values[0] = 3;
    room.values[1] = 1;
    return room;
}

STMyRoomInfo ScriptedRoom::VisitedRoom() {
    STMyRoomInfo room;
    room.roomValue = kVisitedAccount;
    room.values16[1] = 1;
    room.value = 1;
    room.setupValue = 1;
    room.setupText = L"Den";
    return room;
}

std::vector<STFurniture> ScriptedRoom::VisitedItems() {
    return {STFurniture{0x301, 40003, 0, 1}, STFurniture{0x302, 40007, 0, 0}};
}

Bytes ScriptedRoom::IndexFrame() const {
    STMyRoomIndex index;
    index.room = Room();
    STPollenInfo pot;
    pot.values[0] = 1;     // the pot and its plant
    pot.values[1] = 5001;  // the seed
    // Made signed so that it can be offset both ways. The four times ascend around it: 600 s and
    // 10 s ago, then 600 s and 1200 s ahead, so the second has just passed and the third is still
    // to come.
    const auto now = static_cast<std::int64_t>(m_Script.serverTime);
    pot.times[0] = now - 600;
    pot.times[1] = now - kRipeBefore;  // ripe
    pot.times[2] = now + 600;
    pot.times[3] = now + 1200;
    index.pollens = {pot};
    return ScriptedLogin::RecordFrame(kRoom, 18, index);
}

Bytes ScriptedRoom::RoomWorldEntryFrame() const {
    // At the room's start box, in the middle of its floor.
    STObjectInfoHeader entry;
    entry.mapId = m_Script.roomWorld;
    entry.x = 0.0f;
    entry.y = 0.0f;
    entry.z = 10.0f;
    entry.direction = 0.0f;
    return ScriptedLogin::RecordFrame(kRoomWorldGroup, kRoomWorldEntry, entry);
}

std::vector<STFurniture> ScriptedRoom::Items() {
    // Items of the sample tables: the table over floor cells 5 to 7, the
    // small item on its middle, a wall piece and a wallpaper.
    return {STFurniture{0x101, 40001, 0, 5}, STFurniture{0x102, 40002, 0, 6}, STFurniture{0x103, 40005, 0, 1000001},
            STFurniture{0x104, 40007, 0, 0}};
}

std::vector<Bytes> ScriptedRoom::RoomStateFrames() const {
    STDoorStates doors;
    doors.states = {1};
    STPollenList pots;
    // Pot 1 grows the moon seed in its first stage; Ann and Bob helped.
    const STPollenInfo pot = ScriptedRoomBoard::PotAt(m_Script.serverTime, false, false);
    pots.pollens = {pot};
    return {ScriptedLogin::RecordFrame(kRoom, 39, doors), ScriptedLogin::RecordFrame(kRoom, 48, pots)};
}

std::vector<Bytes> ScriptedRoom::RoomItemFrames() {
    // Takes plain ints and narrows them to the record's widths: the bag must fit in 8 bits and the
    // slot in 16.
    const auto item = [](int bag, int slot, std::int32_t id, std::int64_t serial, std::uint16_t count) {
        STItemInfo info;
        info.itemId = id;
        info.serial = serial;
        info.count = count;
        info.durability = 100;
        return STItemSlotInfo{STItemPos{static_cast<std::uint8_t>(bag), static_cast<std::uint16_t>(slot)}, info};
    };
    STItemInfoList care;
    care.items = {item(2, 20, 890012050, 0x202, 3)};
    care.trailer = 17;
    STItemInfoList cube;
    cube.items = {item(11, 0, 40003, kCubePieceSerial, 1)};
    STOpenSlotInfo open;
    open.entries = {{11, 32, 0}};  // the cube's 32 slots
    // The cube's slots are opened before the piece for slot 0 is sent. _SendRoom labels these
    // frames by position, so a new order here needs its label list changed too.
    return {ScriptedLogin::RecordFrame(8, 6, care), ScriptedLogin::RecordFrame(8, 14, open),
            ScriptedLogin::RecordFrame(8, 74, cube)};
}

std::vector<Bytes> ScriptedRoom::EnterFrames() const {
    STFurnitureList items;
    items.furniture = Items();
    const Bytes enter = ScriptedLogin::RecordFrame(kRoom, 17, Room());
    const Bytes load = ScriptedLogin::RecordFrame(kRoom, 1, items);
    if (m_Script.loadFirst) return {load, enter};
    return {enter, load};
}

bool ScriptedRoom::OnRequest(const ReceivedFrame& request) {
    if (MakeCommand(request.Main(), request.Sub()) == eSUB_CMD_CHANNEL_INFO) {
        bool start = false;
        {
            std::lock_guard<std::mutex> guard(m_Lock);
            // Counted under the lock, while the sending waits until it is released. The equality
            // makes this fire once, at the second channel request by default; the others return
            // false without a journal line.
            start = ++m_iChannelRequests == m_Script.startAtChannelRequest;
        }
        if (!start) return false;
        const bool sent = m_Server.Send(IndexFrame());
        _Note(std::string("sent (38, 18) the own room with a ripe pot") + (sent ? "" : " (not sent)"));
        return true;
    }
    if (request.Main() == kRoomWorldGroup && request.Sub() == kRoomWorldLoaded) {
        {
            std::lock_guard<std::mutex> guard(m_Lock);
            // A load report counts only after an enter request was answered. Clearing the flag
            // makes a second report return false.
            if (!m_bEntering) return false;
            m_bEntering = false;
        }
        _Note("request (17, 34) the room's world loaded");
        bool visiting = false;
        {
            std::lock_guard<std::mutex> guard(m_Lock);
            visiting = m_bVisiting;
        }
        if (visiting)
            _SendVisitedRoom();
        else
            _SendRoom();
        return true;
    }
    if (request.Main() != kRoom) return false;
    // Every request of group 38 is noted and claimed, also those _AnswerEdit has no case for, so
    // true does not mean that an answer went out.
    _Note("request (38, " + std::to_string(request.Sub()) + ")");
    if (request.Sub() == 17) {
        // (owner account, character): another owner's room is a visit.
        STTwoU32 enter;
        XPacket view = request.View();
        // An unreadable request, owner 0 and the own account all lead to the own room. With the
        // default script 70001 is no visit and 70002 is one; any other account is a visit too and
        // gets the same VisitedRoom, whose number stays kVisitedAccount.
        const bool visit = Wire::ReadRecord(view, enter) && enter.first != 0 && enter.first != m_Script.accountNumber;
        const bool sent = m_Server.Send(RoomWorldEntryFrame());
        {
            std::lock_guard<std::mutex> guard(m_Lock);
            // A failed send leaves m_bEntering false, so the next world load is not taken for the
            // room's.
            m_bEntering = sent;
            m_bVisiting = visit;
        }
        if (visit) _Note("request (38, 17) is a visit of account " + std::to_string(enter.first));
        _Note("sent (17, 68) into the room's world " + std::to_string(m_Script.roomWorld) + (sent ? "" : " (not sent)"));
        return true;
    }
    _AnswerEdit(request);
    return true;
}

void ScriptedRoom::_SendRoom() {
    const std::vector<Bytes> frames = EnterFrames();
    // The labels follow the order EnterFrames takes from the same loadFirst flag. If only one of
    // the two changed, the journal would name the wrong frame.
    const char* what[] = {m_Script.loadFirst ? "(38, 1) four items" : "(38, 17) the room of account 70001",
                          m_Script.loadFirst ? "(38, 17) the room of account 70001" : "(38, 1) four items"};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const bool sent = m_Server.Send(frames[i]);
        _Note(std::string("sent ") + what[i] + (sent ? "" : " (not sent)"));
    }
    // One label for each frame: two from RoomStateFrames, then three from RoomItemFrames. The loop
    // below runs over the frames, so an added frame without a label would read past this array.
    const char* state[] = {"(38, 39) the open doors {1}", "(38, 48) one planted pot",
                           "(8, 6) a care item in bag 2", "(8, 14) the cube's 32 slots",
                           "(8, 74) the cube with the 3 x 1 piece"};
    std::vector<Bytes> after = RoomStateFrames();
    // The returned vector lives until the loop ends, so its frames can be moved out instead of
    // copied.
    for (Bytes& frame : RoomItemFrames()) after.push_back(std::move(frame));
    for (std::size_t i = 0; i < after.size(); ++i) {
        const bool sent = m_Server.Send(after[i]);
        _Note(std::string("sent ") + state[i] + (sent ? "" : " (not sent)"));
    }
}

void ScriptedRoom::_SendVisitedRoom() {
    // The order is fixed here: loadFirst does not apply to a visit, and no door, pot or item
    // frames follow.
    STFurnitureList items;
    items.furniture = VisitedItems();
    const bool room = m_Server.Send(ScriptedLogin::RecordFrame(kRoom, 17, VisitedRoom()));
    _Note(std::string("sent (38, 17) the room of account ") + std::to_string(kVisitedAccount) + (room ? "" : " (not sent)"));
    const bool load = m_Server.Send(ScriptedLogin::RecordFrame(kRoom, 1, items));
    _Note(std::string("sent (38, 1) two items") + (load ? "" : " (not sent)"));
}

// Edits are echoed, not stored: Items() is the same at the next entry, whatever was added, moved
// or deleted. Each case sets a journal line and, if the request could be read, an answer; an
// answer left empty is not sent.
void ScriptedRoom::_AnswerEdit(const ReceivedFrame& request) {
    XPacket view = request.View();
    std::string line;
    Bytes answer;
    switch (request.Sub()) {
        case 5:
            line = "edit start (38, 5)";
            answer = ScriptedLogin::RecordFrame(kRoom, 5, STNoFields{});
            break;
        case 32: {
            STFurniture placement;
            if (!Wire::ReadRecord(view, placement)) {
                line = "item add (38, 32) unreadable";
                break;
            }
            line = "item add (38, 32) serial " + std::to_string(placement.serial) + " item " +
                   std::to_string(placement.itemId) + " direction " + std::to_string(placement.placementByte) +
                   " cell " + std::to_string(placement.placementValue);
            answer = ScriptedLogin::RecordFrame(kRoom, 32, placement);
            break;
        }
        case 33: {
            STValueBody<std::int64_t> serial;
            if (!Wire::ReadRecord(view, serial)) {
                line = "item delete (38, 33) unreadable";
                break;
            }
            line = "item delete (38, 33) serial " + std::to_string(serial.value);
            answer = ScriptedLogin::RecordFrame(kRoom, 33, serial);
            break;
        }
        case 6: {
            STFurnitureList list;
            if (!Wire::ReadRecord(view, list)) {
                line = "edit end (38, 6) unreadable";
                break;
            }
            line = "edit end (38, 6) " + std::to_string(list.furniture.size()) + " moved";
            // A piece with serial 0x101, item 40001, direction 0 and cell 5 is added as "(257
            // 40001 0 5)".
            for (const STFurniture& f : list.furniture)
                line += " (" + std::to_string(f.serial) + " " + std::to_string(f.itemId) + " " +
                        std::to_string(f.placementByte) + " " + std::to_string(f.placementValue) + ")";
            answer = ScriptedLogin::RecordFrame(kRoom, 6, STNoFields{});
            break;
        }
        case 38: {
            STIdTwoBytes door;
            if (!Wire::ReadRecord(view, door)) {
                line = "door (38, 38) unreadable";
                break;
            }
            line = "door (38, 38) character " + std::to_string(door.id) + " door " + std::to_string(door.first) +
                   " state " + std::to_string(door.second);
            answer = ScriptedLogin::RecordFrame(kRoom, 38, door);
            break;
        }
        default:
            // Returns before the push below, so a sub number without a case leaves only the line
            // OnRequest noted.
            return;
    }
    if (!answer.empty() && !m_Server.Send(answer)) line += " (answer not sent)";
    // Taken only now, so the lock is not held during Send; the line enters the journal after its
    // answer was sent and can tell whether that failed.
    std::lock_guard<std::mutex> guard(m_Lock);
    m_EditJournal.push_back(line);
}

std::vector<std::string> ScriptedRoom::GetEditJournal() const {
    std::lock_guard<std::mutex> guard(m_Lock);
    return m_EditJournal;
}

void ScriptedRoom::_Note(const std::string& line) {
    std::lock_guard<std::mutex> guard(m_Lock);
    m_Journal.push_back(line);
}

std::vector<std::string> ScriptedRoom::GetJournal() const {
    std::lock_guard<std::mutex> guard(m_Lock);
    return m_Journal;
}

}  // namespace qmloop
