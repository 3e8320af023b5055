/*
 * Plays the server's side of a client's session, from log-in through character selection to a
 * short scene in the district. OnRequest journals each frame, tells the watcher, and answers with
 * either a replacement from m_Answers or ScriptedAnswer's standard reply; UseVariation fills that
 * map from a table of named rows. The district scene depends on order: counters and flags decide
 * which request releases the next batch. m_Lock guards the journal, the answers and the watcher,
 * and is never held while one of those callbacks runs.
 */
#include "ScriptedLogin.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "Manager/COptionManager.h"

#include "Network/Commands/CommandIds.h"
#include "Network/Records/CharacterRecordLayouts.h"
#include "Network/Records/ConnectionRecords.h"
#include "Network/Records/LoginRecordLayouts.h"
#include "Network/Records/NpcRecordLayouts.h"
#include "Network/Records/SkillRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/WorldEntryRecordLayouts.h"
#include "Network/XKeepAliveSecret.h"

namespace qmloop {

namespace {

// Packs the pair into one map key, main command in the upper byte: (3, 20) gives 3 * 256 + 20 =
// 788. Both are single bytes, so no two pairs share a key.
std::uint16_t Key(std::uint8_t mainCmd, std::uint8_t subCmd) { return static_cast<std::uint16_t>(mainCmd << 8 | subCmd); }

// The fields of a request, or a default record when they do not decode.
template <class R>
R Decode(const ReceivedFrame& request) {
    XPacket view = request.View();
    R record{};
    // A fresh record is returned on failure, not the one already begun, so callers never see
    // half-read fields. They get no sign of the failure and must cope with the defaults.
    if (!Wire::ReadRecord(view, record)) return R{};
    return record;
}

// Stands in when the script names no characters. The first one also becomes the representative
// character and lends its class to the other player.
std::vector<STCharInfo> SampleCharacters() {
    std::vector<STCharInfo> characters(2);
    characters[0].objectId = 0x00C0FFEE;
    characters[0].base.name = L"Aldra";
    characters[0].base.charClass = 1;
    characters[0].level = 42;
    characters[0].creationByte = 1;  // the slot, 1-based
    characters[1].objectId = 0x00C0FFEF;
    characters[1].base.name = L"Brennik";
    characters[1].base.charClass = 3;
    characters[1].level = 7;
    characters[1].creationByte = 2;
    return characters;
}

// The variations: a refusal, an error reply, silence or a kick-out where the
// conversation would go on.
template <class R>
std::vector<Bytes> One(std::uint8_t mainCmd, std::uint8_t subCmd, const R& record) {
    return {ScriptedLogin::RecordFrame(mainCmd, subCmd, record)};
}

// Carries just the code and the log switch. Unlike LoginAnswerFrames it leaves account and session
// at their defaults and sends no option answer after it.
std::vector<Bytes> LoginResult(std::uint32_t code) {
    STLoginAnswer answer;
    answer.result.resultCode = code;
    answer.result.logSwitch = 1;
    return One(2, 2, answer);
}

std::vector<Bytes> SelectResult(std::uint32_t code) {
    STWorldEnterAnswer answer;
    answer.head.serverAddress = "127.0.0.1";
    answer.result = code;
    return One(3, 20, answer);
}

// Sends (3, 34) on its own. The standard answer adds an empty (3, 48) frame, so even code 0 from
// here leaves the client waiting for it, which is what "entry-silent" is for.
std::vector<Bytes> EntryResult(std::uint32_t code) {
    STEnterGameServerResult result;
    result.result = code;
    return One(3, 34, result);
}

// The selected character's information in a world of the given type and id,
// followed by the own skill list: the client enters the world when it arrives.
// Armed: the character comes with its hit points and gauge full and the
// sample's class-1 weapon in hand, ready for a fight.
std::vector<Bytes> CharacterInfoFrames(const ScriptedLogin::Script& s, const ReceivedFrame& request,
                                       std::uint8_t worldType, std::uint16_t worldId, bool armed = false) {
    // The request names the character by object id. If no character in the script has that id, the
    // answer keeps a default character and is sent all the same.
    const std::uint32_t id = Decode<STIdBytePair>(request).id;
    STCharacterInfoAnswer answer;
    for (const STCharInfo& c : s.characters) {
        // The cast assigns only the STCharInfo part of the larger record, so its other fields keep
        // their defaults until they are set below.
        if (c.objectId == id) static_cast<STCharInfo&>(answer.character) = c;
    }
    if (armed) {
        constexpr std::uint32_t kSampleWeapon = 111000001;
        // Current and maximum are set together, 1000 for the first pair and 100 for the second,
        // which is what makes both full.
        answer.character.points.current[0] = answer.character.points.maximum[0] = 1000;
        answer.character.points.current[1] = answer.character.points.maximum[1] = 100;
        answer.character.slot0ItemId = kSampleWeapon;
    }
    answer.character.header.mapId = static_cast<std::int16_t>(worldId);
    // Only world type 1 gets its place from here; with type 0 the header carries the map id and no
    // position from the script.
    if (worldType == 1) {
        answer.character.header.x = s.mazeEntryPosition[0];
        answer.character.header.y = s.mazeEntryPosition[1];
        answer.character.header.z = s.mazeEntryPosition[2];
        answer.character.header.direction = s.mazeEntryPosition[3];
    }
    answer.character.money = s.money;
    answer.character.soulPoints = s.soulPoints;
    answer.character.ownText = s.serverName;  // a narrow text of 1 to 20 bytes
    answer.worldType = worldType;
    // The information goes first and an empty skill list follows it.
    return {ScriptedLogin::RecordFrame(3, 50, answer), ScriptedLogin::RecordFrame(6, 112, STSkillListInfo{})};
}

// The code the mobile authentication answer carries.
constexpr std::uint64_t kMobileAuthCode = 77309411380;  // both halves of the 64 bits
// The queue number the server entry's wait check carries.
constexpr std::uint32_t kEnterWaitNumber = 17;
// The object id the server gives a character the client creates.
constexpr std::uint32_t kCreatedCharacterId = 0x00C0FFF0;

// The character list after a creation: the script's characters and the new
// one, in the slot, of the class and with the name the request asked for, at
// level 1.
std::vector<Bytes> CreationAnswer(const ScriptedLogin& script, const ReceivedFrame& request) {
    const ScriptedLogin::Script& s = script.GetScript();
    // If the request doesn't decode, the new character comes out with an empty name and default
    // class and slot, still at level 1.
    const STCreateCharacterRequest asked = Decode<STCreateCharacterRequest>(request);
    STCharacterList list;
    // The script's list is copied and the new character is added to the copy. A later plain
    // character list request therefore shows the script's characters without it.
    list.characters = s.characters;
    STCharInfo created;
    created.objectId = kCreatedCharacterId;
    created.base.name = asked.character.base.name;
    created.base.charClass = asked.character.base.charClass;
    // The parts are a fixed array, which can't be assigned whole, so they are copied element by
    // element.
    std::copy(std::begin(asked.character.base.parts), std::end(asked.character.base.parts), created.base.parts);
    created.level = 1;
    created.creationByte = asked.character.creationByte;
    list.characters.push_back(created);
    // The representative stays the first scripted character, not the new one. The list is never
    // empty here, because the constructor fills it in.
    list.representativeCharId = s.characters.front().objectId;
    list.listByte1 = 2;
    list.listByte2 = s.tradePasswordState;
    return One(3, 18, list);
}

// The sample maze.
constexpr std::uint16_t kSampleMazeId = 20001;
constexpr std::uint16_t kRevivalMazeId = 20008;

// The error code of the selection's error reply.
constexpr std::uint16_t kSelectErrorCode = 55106;
// A text id of the sample client root's text table.
constexpr std::uint32_t kSampleTextId = 5001;
constexpr std::uint32_t kKickOutReason = 5;

// ---- The login-time option answer (2, 49)

// The client's own option digits and key bindings as a fresh account has
// them, built once by the client's option manager; the key string carries
// MazeRetry on F without Ctrl, the lock-on (SetTarget) on T and the
// print-screen key for screenshots.
struct LoginOptionTexts {
    // The digits are addressed by index, one per option, while the keys are one text of name=value
    // entries.
    std::string options;
    std::string keys;
};

const LoginOptionTexts& DefaultLoginOptionTexts() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Later calls only read it.
    static const LoginOptionTexts texts = [] {
        LoginOptionTexts built;
        const COptionManager options;
        COptionManager::ServerOptionBlock block;
        options.BuildServerOptionString(block);
        // The block is a fixed array that may be filled to its end without a zero byte; strnlen
        // stops at the first zero or at the block's size, so the read never leaves it.
        built.options.assign(reinterpret_cast<const char*>(block.data()),
                             strnlen(reinterpret_cast<const char*>(block.data()), block.size()));
        built.keys = options.BuildServerKeyString();
        // Changes the first match only, and leaves the text alone when the entry isn't there, so a
        // changed default binding passes through unaltered instead of failing.
        const auto replace = [&built](const std::string& from, const std::string& to) {
            const std::size_t at = built.keys.find(from);
            if (at != std::string::npos) built.keys.replace(at, from.size(), to);
        };
        replace("MazeRetry=131+197", "MazeRetry=197");
        replace("SetTarget=127", "SetTarget=211");
        // Replaces everything from the last "ScreenShot=" to the end of the text. This relies on
        // that entry standing last; anything placed after it would be cut off.
        const std::size_t shot = built.keys.rfind("ScreenShot=");
        if (shot != std::string::npos) built.keys.replace(shot, std::string::npos, "ScreenShot=188");
        return built;
    }();
    return texts;
}

// The option answer: the option digits, the fifteen switches (off but for
// the script's), marker 1 and the key text (empty: the client sends its own
// later).
Bytes OptionLoadFrame(const ScriptedLogin::Script& s, const std::string& keyText, const std::string* optionDigits) {
    STOptionLoad load;
    // Switch numbers outside 0 to 14 are skipped, so 14 sets the last switch while 15 or -1 does
    // nothing.
    for (int on : s.switchesOn)
        if (on >= 0 && on < 15) load.switches[on] = 1;
    // A null pointer means the fresh account's digits; an own set replaces them as a whole and
    // isn't merged.
    const std::string& digits = optionDigits ? *optionDigits : DefaultLoginOptionTexts().options;
    // Copies no more than the field holds: longer digits are cut, and with shorter ones the rest
    // of the field keeps its initial bytes.
    std::memcpy(load.options.bytes.data(), digits.data(), std::min(digits.size(), load.options.bytes.size()));
    load.keyOptions.marker = 1;
    // One byte is held back, so the key text never reaches the last byte of the field, however
    // long it is.
    std::memcpy(load.keyOptions.keys.data(), keyText.data(), std::min(keyText.size(), load.keyOptions.keys.size() - 1));
    return ScriptedLogin::RecordFrame(2, 49, load);
}

// The log-in answer followed by the option answer (its digits, when given,
// instead of the fresh account's).
std::vector<Bytes> LoginAnswerFrames(const ScriptedLogin::Script& s, const std::string& keyText,
                                     const std::string* optionDigits = nullptr) {
    // Each of the account's values comes from the script. The option answer must come second in
    // the returned list, as the frames are sent in that order.
    STLoginAnswer answer;
    answer.result.accountNumber = s.accountNumber;
    answer.result.accountOption = s.accountOption;
    answer.result.loginSession[0] = s.loginSession[0];
    answer.result.loginSession[1] = s.loginSession[1];
    answer.result.logSwitch = 1;
    answer.auth.authText = s.authText;
    return {ScriptedLogin::RecordFrame(2, 2, answer), OptionLoadFrame(s, keyText, optionDigits)};
}

// The fresh account's option digits with "CharacterName Show" (index 4) and
// "ChattingBubble Show" (index 10) at 1: names and bubbles of the own circle
// only.
const std::string& OwnCircleOptionDigits() {
    // Works on a copy of the default digits, so the plain log-in answer keeps its own. Like the
    // defaults it is built once and then only read.
    static const std::string digits = [] {
        std::string text = DefaultLoginOptionTexts().options;
        // Indexes count from 0, so 4 is the fifth digit and 10 the eleventh. The length check
        // below leaves a shorter text as it is.
        for (std::size_t index : {std::size_t{4}, std::size_t{10}})
            if (index < text.size()) text[index] = '1';
        return text;
    }();
    return digits;
}

// The two numbers of a row name the request to replace, not the answer: "login-refused" waits for
// (2, 1) and sends (2, 2). Several rows share a request, and there the one chosen last wins. Rows
// for different requests can be used together.
const ScriptedLogin::Variation kVariations[] = {
    {"login-refused", 2, 1, [](const ScriptedLogin&, const ReceivedFrame&) { return LoginResult(1); },
     "log-in result 1"},
    {"login-blocked", 2, 1, [](const ScriptedLogin&, const ReceivedFrame&) { return LoginResult(2); },
     "log-in result 2"},
    {"no-key-string", 2, 1,
     [](const ScriptedLogin& script, const ReceivedFrame&) { return LoginAnswerFrames(script.GetScript(), ""); },
     "the option answer without a key string (the client sends its own at the play start)"},
    {"own-circle-names", 2, 1,
     [](const ScriptedLogin& script, const ReceivedFrame&) {
         return LoginAnswerFrames(script.GetScript(), DefaultLoginOptionTexts().keys, &OwnCircleOptionDigits());
     },
     "the option answer shows names and speech bubbles for the own circle only (CharacterName Show and ChattingBubble Show 1)"},
    {"server-entry-refused", 2, 19,
     [](const ScriptedLogin&, const ReceivedFrame&) {
         // The account key stays at its default here; the standard answer fills it in and leaves
         // the result alone.
         STEnterServerResult result;
         result.result = 1;
         return One(2, 20, result);
     },
     "server entry result 1"},
    {"select-error-7", 3, 19, [](const ScriptedLogin&, const ReceivedFrame&) { return SelectResult(7); },
     "character selection error 7 (no text)"},
    {"select-error-text", 3, 19,
     [](const ScriptedLogin&, const ReceivedFrame&) { return SelectResult(kSampleTextId); },
     "character selection error with a text of the sample text table"},
    {"select-error-reply", 3, 19,
     [](const ScriptedLogin&, const ReceivedFrame&) {
         return std::vector<Bytes>{ScriptedLogin::ErrorReply(3, 19, kSelectErrorCode)};
     },
     "error reply to the character selection"},
    {"entry-refused", 3, 33, [](const ScriptedLogin&, const ReceivedFrame&) { return EntryResult(1); },
     "game-server entry result 1"},
    {"entry-silent", 3, 33, [](const ScriptedLogin&, const ReceivedFrame&) { return EntryResult(0); },
     "game-server entry without the load sync"},
    {"kick-out", 3, 17,
     [](const ScriptedLogin&, const ReceivedFrame&) {
         STKickOutInfo info;
         info.reason = kKickOutReason;
         return One(3, 4, info);
     },
     "kick-out instead of the character list"},
    {"maze-entry", 3, 49,
     [](const ScriptedLogin& script, const ReceivedFrame& request) {
         // World type 1 makes the character start at the script's maze entry position, so
         // SetMazeEntryPosition has its effect here.
         return CharacterInfoFrames(script.GetScript(), request, 1, kSampleMazeId, true);
     },
     "the character enters the sample maze 20001, armed with the sample weapon and full HP"},
    {"roguelike-entry", 3, 49,
     [](const ScriptedLogin& script, const ReceivedFrame& request) {
         return CharacterInfoFrames(script.GetScript(), request, 1, static_cast<std::uint16_t>(sample::kRoguelikeMaze),
                                    true);
     },
     "the character enters the sample roguelike maze 20015 straight away, armed"},
    {"revival-maze-entry", 3, 49,
     [](const ScriptedLogin& script, const ReceivedFrame& request) {
         return CharacterInfoFrames(script.GetScript(), request, 1, kRevivalMazeId, true);
     },
     "the character enters the sample revival maze 20008 (a death opens the revival window), armed"},
    {"armed", 3, 49,
     [](const ScriptedLogin& script, const ReceivedFrame& request) {
         // Differs from the standard answer only in the armed flag: same world, same type 0.
         const ScriptedLogin::Script& s = script.GetScript();
         return CharacterInfoFrames(s, request, 0, s.worldId, true);
     },
     "the character enters the district armed with the sample weapon and full HP"},
    {"prologue", 3, 19,
     [](const ScriptedLogin& script, const ReceivedFrame&) {
         // Only the sub command differs from the standard (3, 20); the fields are built by the
         // same method.
         return std::vector<Bytes>{script.SelectionAnswerFrame(21)};
     },
     "the selection answered as a new character's prologue (the same world entry under (3, 21))"},
    {"mobile-auth", 2, 51,
     [](const ScriptedLogin&, const ReceivedFrame&) {
         XPacket answer(2, 51);
         // The code needs all 64 bits: it is 18 * 4294967296 + 52, so a reader that keeps only the
         // lower half would show 52.
         answer.Write<std::uint64_t>(kMobileAuthCode);
         return std::vector<Bytes>{ScriptedLogin::PacketFrame(answer)};
     },
     "the mobile authentication answered with the code 77309411380"},
    {"enter-wait", 2, 19,
     [](const ScriptedLogin& script, const ReceivedFrame&) {
         // The wait check has to stand first in the returned list, since OnRequest sends the
         // frames one after another in list order. The entry result then follows at once, without
         // a further request.
         XPacket wait(2, 52);
         wait.Write<std::uint32_t>(kEnterWaitNumber);
         STEnterServerResult entered;
         entered.accountKey = script.GetScript().accountNumber;
         return std::vector<Bytes>{ScriptedLogin::PacketFrame(wait), ScriptedLogin::RecordFrame(2, 20, entered)};
     },
     "a wait check (2, 52) before the server entry's answer"},
    {"representative-refused", 3, 13,
     [](const ScriptedLogin&, const ReceivedFrame&) {
         XPacket refused(3, 13);
         refused.Write<std::int32_t>(1);
         return std::vector<Bytes>{ScriptedLogin::PacketFrame(refused)};
     },
     "the representative character check answered with result 1 (no change now)"},
    {"character-creation", 3, 1, CreationAnswer,
     "the new character's creation answered by the list holding it at level 1"},
    {"room-money-short", 3, 49,
     [](const ScriptedLogin& script, const ReceivedFrame& request) {
         // Works on a copy, so the money is short in this answer only and the script itself keeps
         // its amount.
         ScriptedLogin::Script s = script.GetScript();
         // One less than the script's money, but never below 0: 1000 becomes 999 and 0 stays 0.
         s.money = s.money > 0 ? s.money - 1 : 0;
         return CharacterInfoFrames(s, request, 0, s.worldId);
     },
     "the character has one coin less than the sample's personal room costs"},
};

}  // namespace

std::span<const ScriptedLogin::Variation> ScriptedLogin::GetVariations() { return kVariations; }

// Returns false for an unknown name and changes nothing. A known one replaces whatever answer was
// set before for the same request.
bool ScriptedLogin::UseVariation(const std::string& name) {
    for (const Variation& v : kVariations) {
        if (name != v.name) continue;
        // Capturing the row by reference holds because the table is static and outlives each login
        // object. The answer gets this object, so it reads the script as it is when the request
        // arrives.
        SetAnswer(v.mainCmd, v.subCmd, [this, &v](const ReceivedFrame& request) { return v.answer(*this, request); });
        return true;
    }
    return false;
}

// A packet's body begins with its main and sub command. They are taken off and given to MakeFrame
// separately, with the rest as the fields; leaving them in would put them into the frame twice.
Bytes ScriptedLogin::PacketFrame(const XPacket& packet) {
    const std::uint8_t* body = packet.GetBody();
    return MakeFrame(body[0], body[1], Bytes(body + 2, body + packet.GetBodyLength()));
}

// The position is read when a maze entry is answered, so it must be set before the client asks for
// its character's information. No lock is taken here.
void ScriptedLogin::SetMazeEntryPosition(float x, float y, float z, float yaw) {
    m_Script.mazeEntryPosition[0] = x;
    m_Script.mazeEntryPosition[1] = y;
    m_Script.mazeEntryPosition[2] = z;
    m_Script.mazeEntryPosition[3] = yaw;
}

// The client is sent on to this same server: address from the script, port from the running
// server. Of the position only the map id is filled in.
Bytes ScriptedLogin::SelectionAnswerFrame(std::uint8_t subCmd) const {
    const Script& s = m_Script;
    STWorldEnterAnswer answer;
    answer.head.enterKey = GetEnterKey();
    answer.head.serverAddress = s.address;
    // The record keeps the port in a signed 16-bit field. A port above 32767 turns negative there,
    // but its bits are unchanged: 50000 is stored as -15536 and goes out as the same two bytes.
    answer.head.serverPort = static_cast<std::int16_t>(m_Server.GetPort());
    answer.head.position.mapId = static_cast<std::int16_t>(s.worldId);
    return RecordFrame(3, subCmd, answer);
}

Bytes ScriptedLogin::WorldEntryFrame(std::uint16_t worldId, const float* place) const {
    const Script& s = m_Script;
    // A null place means the script's entry position. Otherwise it must point to at least three
    // floats; the direction is taken from the script in both cases, so a fourth is never read.
    const float* at = place ? place : s.entryPosition;
    STWorldEnterAnswer answer;
    answer.head.enterKey = GetEnterKey(worldId);
    answer.head.serverAddress = s.address;
    answer.head.serverPort = static_cast<std::int16_t>(m_Server.GetPort());
    answer.head.position.mapId = static_cast<std::int16_t>(worldId);
    answer.head.position.x = at[0];
    answer.head.position.y = at[1];
    answer.head.position.z = at[2];
    answer.head.position.direction = s.entryPosition[3];
    // The record is the one the selection answer uses, but (4, 2) has two more bytes behind it.
    // That is why the packet is written by hand instead of through RecordFrame.
    XPacket packet(4, 2);
    Wire::WriteRecord(packet, answer);
    packet.Write<std::uint8_t>(0);  // challenge
    packet.Write<std::uint8_t>(0);  // versus mode
    return PacketFrame(packet);
}

Bytes ScriptedLogin::PlayerEnterFrame() const {
    const Script& s = m_Script;
    STCharInfoEx info;
    info.objectId = s.otherPlayerId;
    info.base.name = L"Corvel";
    // The other player borrows the class of the first scripted character, which the constructor
    // guarantees to exist.
    info.base.charClass = s.characters.front().base.charClass;
    info.level = 12;
    info.header.mapId = static_cast<std::int16_t>(s.worldId);
    info.header.x = s.otherPosition[0];
    info.header.y = s.otherPosition[1];
    info.header.z = s.otherPosition[2];
    XPacket packet(4, 17);
    Wire::WriteRecord(packet, info);
    return PacketFrame(packet);
}

// The walk always starts at the script's otherPosition, also when an earlier frame has already
// sent the player elsewhere. Only the target differs between the two uses.
Bytes ScriptedLogin::MoveFrame(float targetX, float targetY) const {
    const Script& s = m_Script;
    XPacket packet(5, 2);
    packet.Write<std::uint32_t>(s.otherPlayerId);
    packet.Write<std::uint64_t>(0);
    // Six floats in a fixed order: the start's x, y and z, a zero, then the target's x and y. The
    // target has no height of its own.
    for (float v : {s.otherPosition[0], s.otherPosition[1], s.otherPosition[2], 0.0f, targetX, targetY})
        packet.Write<float>(v);
    packet.Write<std::uint8_t>(0);  // kind: walk
    packet.Write<float>(0.0f);      // pitch
    packet.Write<float>(300.0f);    // speed
    packet.Write<std::uint8_t>(0);  // motion refresh
    packet.Write<std::uint8_t>(0);  // snap
    return PacketFrame(packet);
}

Bytes ScriptedLogin::StopFrame() const {
    const Script& s = m_Script;
    XPacket packet(5, 4);
    packet.Write<std::uint32_t>(s.otherPlayerId);
    packet.Write<std::uint64_t>(0);
    // The stop lies at walkTarget, the place WalkAndLeaveOnce has just sent the player to, with
    // the height of the starting position. Changing one without the other would make the player
    // end somewhere it didn't walk to.
    for (float v : {s.walkTarget[0], s.walkTarget[1], s.otherPosition[2], 90.0f, 0.0f}) packet.Write<float>(v);
    packet.Write<std::uint8_t>(0);
    return PacketFrame(packet);
}

Bytes ScriptedLogin::PlayerLeaveFrame() const {
    XPacket packet(4, 18);
    packet.Write<std::int8_t>(1);
    packet.Write<std::uint32_t>(m_Script.otherPlayerId);
    return PacketFrame(packet);
}

// Takes all its values as arguments and none from the script, so any NPC in any world can be shown
// with it; NpcEnterFrame is the scripted case.
Bytes ScriptedLogin::NpcInSightFrame(std::uint32_t objectId, std::uint32_t tableId, std::uint16_t worldId, float x,
                                     float y, float z) {
    STNpcInfo npc;
    npc.objectId = objectId;
    npc.header.mapId = static_cast<std::int16_t>(worldId);
    npc.header.x = x;
    npc.header.y = y;
    npc.header.z = z;
    npc.tableId = tableId;
    // The inner braces make a list of one NPC, the outer ones the record that holds it.
    return RecordFrame(4, 19, STNpcInList{{npc}});
}

Bytes ScriptedLogin::NpcEnterFrame() const {
    const Script& s = m_Script;
    return NpcInSightFrame(s.npcId, s.npcTableId, s.worldId, s.npcPosition[0], s.npcPosition[1], s.npcPosition[2]);
}

Bytes ScriptedLogin::NpcLeaveFrame() const {
    XPacket packet(4, 20);
    // Leaving takes a list as well, here with the one id that NpcEnterFrame used.
    Wire::WriteRecord(packet, STObjectIdList{{m_Script.npcId}});
    return PacketFrame(packet);
}

// The reply's sub command is derived from the request's through GetErrorReplySub, and the two-byte
// code is the whole body. Callers pass the sub command of the request that failed.
Bytes ScriptedLogin::ErrorReply(std::uint8_t mainCmd, std::uint8_t subCmd, std::uint16_t code) {
    Bytes fields;
    Put<std::uint16_t>(fields, code);
    return MakeFrame(mainCmd, GetErrorReplySub(subCmd), fields);
}

ScriptedLogin::ScriptedLogin(LoopbackServer& server) : ScriptedLogin(server, Script{}) {}

ScriptedLogin::ScriptedLogin(LoopbackServer& server, Script script) : m_Server(server), m_Script(std::move(script)) {
    // Built here, on the caller's thread, before the server thread answers.
    (void)DefaultLoginOptionTexts();
    // From here on the list has at least one character, which the later calls of front() depend
    // on.
    if (m_Script.characters.empty()) m_Script.characters = SampleCharacters();
    // If the file can't be read, m_bHasSecret tells VerifyKeepAlive, and each proof is then
    // refused rather than waved through.
    if (!m_Script.keepAliveSecretFile.empty())
        m_bHasSecret = XKeepAliveSecret::ReadFile(m_Script.keepAliveSecretFile.c_str(), m_strSecret);
    // Comes last, because frames can be answered from this moment and need the finished script,
    // texts and secret.
    m_Server.SetOnFrame([this](const ReceivedFrame& request) { OnRequest(request); });
}

// The handler captures this object, so it is taken off the server before the members go. The
// server must still exist at that point.
ScriptedLogin::~ScriptedLogin() { m_Server.SetOnFrame({}); }

// There is one watcher at a time, and a new one replaces the old. A request already under way
// finishes with the copy it took.
void ScriptedLogin::SetWatcher(std::function<void(const ReceivedFrame&)> watcher) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Watcher = std::move(watcher);
}

void ScriptedLogin::SetAnswer(std::uint8_t mainCmd, std::uint8_t subCmd, Answer answer) {
    std::lock_guard<std::mutex> lock(m_Lock);
    // A later answer for the same command pair replaces the earlier one. Setting an empty answer
    // brings the standard reply back, since OnRequest tests it before the call.
    m_Answers[Key(mainCmd, subCmd)] = std::move(answer);
}

std::int64_t ScriptedLogin::GetEnterKey(std::uint16_t worldId) const {
    // World id from bit 32 up, channel from bit 24, and the low 24 bits from the script: world
    // 20001 (0x4E21), channel 1 and low bits 5 give 0x4E2101000005. The values are widened before
    // the shifts, which would otherwise not fit, and the mask keeps the low bits out of the
    // channel.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(worldId) << 32 |
                                     static_cast<std::uint64_t>(m_Script.channel) << 24 |
                                     (m_Script.keyLowBits & 0xFFFFFF));
}

std::vector<std::string> ScriptedLogin::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

// Runs for each frame the server hands over. The request is in the journal before the watcher or
// an answer sees it, so both can already find it there.
void ScriptedLogin::OnRequest(const ReceivedFrame& request) {
    Answer replaced;
    std::function<void(const ReceivedFrame&)> watcher;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        // Watcher and answer are copied under the lock and called after it is released. They may
        // then call SetAnswer or GetJournal themselves, and VerifyKeepAlive can lock again; with
        // the lock still held, each of these would deadlock.
        watcher = m_Watcher;
        m_Journal.push_back("(" + std::to_string(request.Main()) + ", " + std::to_string(request.Sub()) + ")");
        const auto it = m_Answers.find(Key(request.Main(), request.Sub()));
        if (it != m_Answers.end()) replaced = it->second;
    }
    if (watcher) watcher(request);
    // A replacement takes over completely: the standard answer isn't run, so its counters and
    // flags don't move either. Replacing the channel answer, for example, would leave
    // m_iPlayStarts at its old value.
    const std::vector<Bytes> frames = replaced ? replaced(request) : ScriptedAnswer(request);
    // Each element is sent on its own. Frames that belong in one send must already be joined into
    // a single element.
    for (const Bytes& frame : frames) m_Server.Send(frame);
}

// Without a secret file each answer passes and neither counter moves. With one, each answer is
// counted as verified or refused, and a refusal also leaves a journal line.
bool ScriptedLogin::VerifyKeepAlive(const ReceivedFrame& request) {
    if (m_Script.keepAliveSecretFile.empty()) return true;
    // An answer that doesn't decode is checked as a default record, so it goes through the same
    // comparison as any other.
    const STKeepAliveAnswer answer = Decode<STKeepAliveAnswer>(request);
    // The proof the client's one implementation makes with the server's secret.
    if (m_bHasSecret && answer.proof == XKeepAliveSecret::MakeProof(m_strSecret, answer.number)) {
        ++m_iKeepAliveVerified;
        return true;
    }
    ++m_iKeepAliveRefused;
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back("keep-alive proof refused");
    return false;
}

std::vector<Bytes> ScriptedLogin::WalkAndLeaveOnce() {
    // Two events must have come, in either order: the keep-alive's answer and the sign that the
    // client built the other player. Both cases call this method, and whichever arrives first gets
    // an empty list back.
    if (m_bWalkSent || !m_bKeepAliveAnswered || !m_bOtherPlayerBuilt) return {};
    // Set before anything is built, so further keep-alives or option requests don't send the scene
    // again.
    m_bWalkSent = true;
    // Walk, stop and leave are appended to one buffer in the order they happen, so the client gets
    // them in a single send.
    Bytes batch = MoveFrame(m_Script.walkTarget[0], m_Script.walkTarget[1]);
    for (const Bytes& frame : {StopFrame(), PlayerLeaveFrame()}) batch.insert(batch.end(), frame.begin(), frame.end());
    // The NPC leaves with the other player unless it is to be kept for what comes after the walk.
    if (!m_bKeepNpc) {
        const Bytes leave = NpcLeaveFrame();
        batch.insert(batch.end(), leave.begin(), leave.end());
    }
    return {batch};
}

// The standard conversation. An empty list means that the request was journaled but gets no reply.
std::vector<Bytes> ScriptedLogin::ScriptedAnswer(const ReceivedFrame& request) {
    const Script& s = m_Script;
    switch (MakeCommand(request.Main(), request.Sub())) {
        case eSUB_CMD_LOGIN_REQ:
            return LoginAnswerFrames(s, DefaultLoginOptionTexts().keys);
        // The list has one server, this one, so the client's next step comes back to the same
        // script.
        case eSUB_CMD_SERVER_LIST_REQ: {
            STServerList list;
            STServerListEntry entry;
            entry.server.serverId = s.serverId;
            entry.server.serverPort = static_cast<std::int16_t>(m_Server.GetPort());
            entry.server.serverName = s.serverName;
            entry.server.serverAddress = s.address;
            entry.server.loadLevel = s.loadLevel;
            list.servers.push_back(entry);
            return {RecordFrame(2, 4, list)};
        }
        case eSUB_CMD_SERVER_CONNECT_REQ:
            return {RecordFrame(2, 17, STEnterServerNotice{s.serverName, s.serverId})};
        case eSUB_CMD_ENTER_SERVER_REQ: {
            STEnterServerResult result;
            result.accountKey = s.accountNumber;
            return {RecordFrame(2, 20, result)};
        }
        case eSUB_CMD_CHARACTER_LIST_REQ: {
            STCharacterList list;
            list.characters = s.characters;
            list.representativeCharId = s.characters.front().objectId;
            list.listByte1 = 2;  // the second password is settled: the start goes straight on
            list.listByte2 = s.tradePasswordState;
            return {RecordFrame(3, 18, list)};
        }
        case eSUB_CMD_SELECT_CHARACTER_REQ:
            return {SelectionAnswerFrame(20)};
        case eSUB_CMD_ENTER_GAMESERVER_REQ:
            // Two frames: a default result first, then an empty (3, 48). The "entry-silent"
            // variation shows the same step without the second.
            return {RecordFrame(3, 34, STEnterGameServerResult{}), MakeFrame(3, 48)};
        case eSUB_CMD_CHARACTER_INFO_REQ: {
            return CharacterInfoFrames(s, request, 0, s.worldId);
        }
        case eSUB_CMD_CHANNEL_INFO: {
            // The play scene asks for the channels each time it starts in a
            // district. Frames the client must read in one pass go out in
            // one send.
            // The first answer also sets the client's server clock.
            if (++m_iPlayStarts == 1) return {DistrictEntryFrame(), MakeFrame(4, 3, WorldDateFields(s.serverTime))};
            // Counts on from the check above: the first start brought the world entry and the
            // clock, the second brings the scene, and the third and later ones get nothing.
            if (m_iPlayStarts != 2) return {};
            Bytes batch = PlayerEnterFrame();
            // This first walk goes to parkedTarget. The walk to walkTarget waits until both signs
            // have come back from the client.
            const Bytes move = MoveFrame(s.parkedTarget[0], s.parkedTarget[1]);
            const Bytes npc = NpcEnterFrame();
            Bytes keepAlive;
            // The keep-alive case below compares the client's answer with this same number, which
            // is how it tells this ping from others.
            Put<std::int32_t>(keepAlive, s.keepAliveNumber);
            const Bytes ping = MakeFrame(1, 5, keepAlive);
            // The order is kept: the player's entry is already in the batch, then come its move,
            // the NPC and the ping. The move would have nobody to move if it went before the
            // entry.
            for (const Bytes* frame : {&move, &npc, &ping}) batch.insert(batch.end(), frame->begin(), frame->end());
            return {batch};
        }
        case eSUB_CMD_SYSTEM_KEEP_ALIVE: {
            // Only a proved answer to the play part's own keep-alive goes on.
            if (!VerifyKeepAlive(request) || Decode<STKeepAliveAnswer>(request).number != s.keepAliveNumber)
                return {};
            // Reached only when the proof passed and the number matched, so a refused or foreign
            // keep-alive can't release the scene.
            m_bKeepAliveAnswered = true;
            return WalkAndLeaveOnce();
        }
        case eSUB_CMD_SYSTEM_LATENCY: {
            // The ping's tick goes back at once: the client's round trip.
            Bytes echo;
            // The tick is returned exactly as received. A report that doesn't decode is echoed
            // with the record's default tick.
            Put<std::uint64_t>(echo, Decode<STPingReport>(request).tick);
            return {MakeFrame(1, 6, echo)};
        }
        case eSUB_CMD_CHARACTER_UPDATE_SPECIAL_OPTION_LIST: {
            // Counts only from the second play start on, when the other player has been sent, and
            // only if the request is about that player. The client's request for its own or any
            // other id changes nothing.
            if (m_iPlayStarts < 2 || Decode<STOneU32>(request).value != s.otherPlayerId) return {};
            m_bOtherPlayerBuilt = true;
            return WalkAndLeaveOnce();
        }
        default:
            return {};
    }
}

}  // namespace qmloop
