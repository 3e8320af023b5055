#pragma once
// Skill records (main 6) and the bodies of the combat-action requests of the
// skill and monster groups: skill starts, targeting, aiming, damage, the own
// skill list and the skill window's settings. Positions are world
// coordinates, angles degrees. Wire layouts: SkillRecordLayouts.h.
#include <cstdint>
#include <string>
#include <vector>

#include "Network/Records/InventoryRecords.h"
#include "Network/Records/ItemRecords.h"
#include "Network/Records/LoginRecords.h"

class XPacket;

// Where and how a skill starts (20 bytes). Flag C is kept before flag B in
// memory; the wire carries B, then C.
struct STSkillPosInfo {
    static constexpr std::uint16_t kNoMotionClass = 0xFFFF;
    float position[3] = {};
    float yaw = 0.0f;  // requests send 0 to 360
    std::uint16_t motionClass = 0;
    std::uint8_t flagC = 0;
    std::uint8_t flagB = 0;

    bool operator==(const STSkillPosInfo&) const = default;
};

// A skill start (42 bytes; the position part at 8, flag A at 36).
struct STSkillUseInfo {
    std::uint32_t skillId = 0;
    std::uint32_t objectId = 0;
    STSkillPosInfo pos;
    std::uint32_t targetId = 0;
    std::uint32_t skillValue = 0;  // 0 in requests
    std::uint8_t flagA = 0;
    std::uint32_t randomTrapIndex = 0;
    std::uint8_t skillByte = 0;  // 0 in requests

    bool operator==(const STSkillUseInfo&) const = default;
};

// A stamped request: its record, then the request stamp.
template <class T>
struct STStamped {
    T body;
    STRequestStamp stamp;

    bool operator==(const STStamped&) const = default;
};

// An answer that echoes a timing record before its own body.
template <class T>
struct STTimed {
    STPacketTimeInfo timing;
    T body;

    bool operator==(const STTimed&) const = default;
};

// One target hit by a skill (48 bytes).
struct STDamageInfo {
    std::uint32_t targetId = 0;
    std::uint8_t reactionType = 0;
    std::uint8_t damageFlag = 0;
    std::uint32_t damage = 0;
    std::uint32_t attrDamage = 0;
    std::uint64_t damageValue = 0;
    float extraMove[3] = {};
    float flySpeed = 0.0f;
    std::uint8_t defenceType = 0;
    double curSuperArmour = 0.0;
    std::uint8_t hitPart = 0;

    bool operator==(const STDamageInfo&) const = default;
};

// The attacker's part of a damage message.
struct STSkillHitInfo {
    std::uint32_t attackerId = 0;
    STSkillPosInfo pos;
    std::uint32_t skillId = 0;
    std::int16_t hitValue1 = 0;
    std::int16_t hitValue2 = 0;
    std::uint8_t hitByte1 = 0;
    std::uint8_t hitByte2 = 0;

    bool operator==(const STSkillHitInfo&) const = default;
};

// The damage message (main 6, sub 19): the targets, then the attacker.
struct STDamageMessage {
    std::vector<STDamageInfo> targets;  // a count byte taken as signed
    STSkillHitInfo hit;

    bool operator==(const STDamageMessage&) const = default;
};

// The answer to the local player's skill use (main 6, sub 9): the refusal
// text (0: accepted), the divergence the server chose, whether a special-mode
// charge was used, then the timing record to answer.
struct STSkillUseResult {
    std::uint16_t messageId = 0;
    std::uint32_t divergenceId = 0;
    std::uint8_t chargeUsed = 0;
    STPacketTimeInfo timing;

    bool operator==(const STSkillUseResult&) const = default;
};

// The answer to a forced skill use (main 6, sub 27).
struct STSkillForcedUseResult {
    std::uint16_t messageId = 0;
    STPacketTimeInfo timing;

    bool operator==(const STSkillForcedUseResult&) const = default;
};

// A monster's death (main 23, sub 17): the motion to die with, and a flag
// (0: play the death).
struct STMonsterDeath {
    std::uint32_t objectId = 0;
    std::uint16_t motion = 0;
    std::uint8_t flag = 0;

    bool operator==(const STMonsterDeath&) const = default;
};

// A skill's target search result (62 bytes).
struct STSkillTargetInfo {
    std::uint32_t skillId = 0;
    std::uint16_t triggerNumber = 0;
    float firstVector[3] = {};
    float secondVector[3] = {};
    float thirdVector[3] = {};
    float firstFloat = 0.0f;
    float secondFloat = 0.0f;
    std::uint16_t firstValue16 = 0;
    std::uint16_t secondValue16 = 0;
    std::uint32_t targetValue = 0;  // 0 in requests
    std::uint32_t targetId = 0;

    bool operator==(const STSkillTargetInfo&) const = default;
};

// (18 bytes)
struct STSkillMarkerInfo {
    std::uint32_t skillId = 0;
    std::uint16_t triggerNumber = 0;
    float markerPosition[3] = {};

    bool operator==(const STSkillMarkerInfo&) const = default;
};

// (38 bytes)
struct STSkillAimInfo {
    std::uint32_t skillId = 0;
    std::uint16_t triggerNumber = 0;
    float aimVector[3] = {};  // sent as 0
    float cameraOrientation[3] = {};
    std::uint32_t aimValue = 0;  // sent as 0
    std::uint32_t targetId = 0;

    bool operator==(const STSkillAimInfo&) const = default;
};

// A record of another mover: its object id, then the record.
template <class T>
struct STOfObject {
    std::uint32_t objectId = 0;
    T body;

    bool operator==(const STOfObject&) const = default;
};

// A skill facing (main 6, sub 32): a value and a position part.
struct STSkillFacingInfo {
    std::uint8_t value = 0;
    STSkillPosInfo pos;

    bool operator==(const STSkillFacingInfo&) const = default;
};

// Two ids and a position part (main 6, subs 33 and 34).
struct STSkillPairPosInfo {
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    STSkillPosInfo pos;

    bool operator==(const STSkillPairPosInfo&) const = default;
};

// (10 bytes)
struct STSkillLearnInfo {
    std::uint32_t skillId = 0;
    std::uint32_t value = 0;
    std::uint8_t learnByte = 0;
    std::uint8_t classForm = 0;

    bool operator==(const STSkillLearnInfo&) const = default;
};

// (12 bytes)
struct STSkillLearnResult {
    std::uint32_t skillId = 0;
    std::uint32_t value = 0;
    std::uint8_t resultBytes[4] = {};

    bool operator==(const STSkillLearnResult&) const = default;
};

// (18 bytes)
struct STSkillQuickSlotEntry {
    std::uint16_t slotKey = 0;
    std::uint32_t values[4] = {};

    bool operator==(const STSkillQuickSlotEntry&) const = default;
};
struct STSkillQuickSlotList {
    std::vector<STSkillQuickSlotEntry> entries;  // a count byte taken as signed

    bool operator==(const STSkillQuickSlotList&) const = default;
};

struct STSkillPageEntry {
    std::uint8_t pageIndex = 0;
    std::wstring pageName;  // at most 12 units
    std::int16_t pageValues[4] = {};

    bool operator==(const STSkillPageEntry&) const = default;
};
struct STSkillPageList {
    std::uint8_t currentPage = 0;
    std::vector<STSkillPageEntry> pages;

    bool operator==(const STSkillPageList&) const = default;
};

struct STSkillLearned {
    std::uint32_t skillId = 0;
    std::uint32_t skillValue = 0;
    std::uint8_t skillByte = 0;

    bool operator==(const STSkillLearned&) const = default;
};

// The own skill list (main 6, subs 112 and 114).
struct STSkillListInfo {
    std::uint32_t listValue = 0;
    std::int16_t listValues[5] = {};
    std::vector<STSkillLearned> learned;  // int16-counted
    std::vector<STSkillLearned> second;   // int16-counted
    std::vector<STSkillQuickSlotEntry> quickSlots;
    STSkillPageList pages;

    bool operator==(const STSkillListInfo&) const = default;
};

struct STSkillSpotEntry {
    std::uint32_t spotId = 0;
    float position[3] = {};
    std::uint32_t spotValue1 = 0;
    std::uint32_t spotValue2 = 0;

    bool operator==(const STSkillSpotEntry&) const = default;
};
struct STSkillSpotList {
    std::vector<STSkillSpotEntry> spots;

    bool operator==(const STSkillSpotList&) const = default;
};

struct STSkillFourValues {
    std::int16_t values[4] = {};

    bool operator==(const STSkillFourValues&) const = default;
};

struct STSkillChangeResult {
    std::uint32_t values[3] = {};
    std::uint8_t result = 0;

    bool operator==(const STSkillChangeResult&) const = default;
};

struct STSkillPageDeck {
    std::uint8_t page = 0;
    std::uint16_t values[4] = {};

    bool operator==(const STSkillPageDeck&) const = default;
};
struct STSkillPageDeckList {
    std::vector<STSkillPageDeck> decks;

    bool operator==(const STSkillPageDeckList&) const = default;
};

struct STSkillFiveValues {
    std::uint32_t values[5] = {};
    std::uint8_t valueByte = 0;

    bool operator==(const STSkillFiveValues&) const = default;
};

struct STSkillPageSelect {
    std::uint8_t first = 0;
    std::uint8_t second = 0;

    bool operator==(const STSkillPageSelect&) const = default;
};

struct STSkillPageName {
    std::uint8_t pageIndex = 0;
    std::wstring name;  // at most 12 units

    bool operator==(const STSkillPageName&) const = default;
};
struct STSkillPageNames {
    std::uint8_t currentPage = 0;
    std::vector<STSkillPageName> names;

    bool operator==(const STSkillPageNames&) const = default;
};
// The answer adds a trailing value.
struct STSkillPageNamesAnswer {
    STSkillPageNames names;
    std::uint32_t trailer = 0;

    bool operator==(const STSkillPageNamesAnswer&) const = default;
};

struct STSkillIdList {
    std::uint8_t value = 0;
    std::vector<std::uint32_t> skillIds;  // int32-counted

    bool operator==(const STSkillIdList&) const = default;
};

// The skill reset request (main 6, sub 122).
struct STSkillResetRequest {
    std::uint32_t firstValue = 0;
    std::uint32_t secondValue = 0;
    std::uint8_t classForm = 0;
    STItemPos itemPos;
    STRequestStamp stamp;

    bool operator==(const STSkillResetRequest&) const = default;
};

// The skill item request (main 6, sub 114): the stamp sits between the
// position and the byte.
struct STSkillItemRequest {
    STItemPos itemPos;
    STRequestStamp stamp;
    std::uint8_t value = 0;

    bool operator==(const STSkillItemRequest&) const = default;
};

// Action states and synchronisation (main 6).
struct STMoverActionState {
    std::uint32_t objectId = 0;
    std::uint8_t state = 0;
    float yaw = 0.0f;

    bool operator==(const STMoverActionState&) const = default;
};
struct STMyPlayerActionSync {
    float position[3] = {};
    float yaw = 0.0f;
    float cameraOrientation[3] = {};

    bool operator==(const STMyPlayerActionSync&) const = default;
};
struct STActionPose {
    std::uint32_t value = 0;
    float yaw = 0.0f;
    float position[3] = {};

    bool operator==(const STActionPose&) const = default;
};
struct STActionPoint {
    float point[3] = {};

    bool operator==(const STActionPoint&) const = default;
};
// Object ids with a count byte of 0 to 255.
struct STLockOnTargets {
    std::vector<std::uint32_t> objectIds;

    bool operator==(const STLockOnTargets&) const = default;
};

// A projectile attached to a mover (main 6, sub 53): the session id, three
// values the client does not use, the mover id (20 bytes).
struct STProjectileAttach {
    std::uint32_t sessionId = 0;
    std::uint32_t unused[3] = {};
    std::uint32_t moverId = 0;

    bool operator==(const STProjectileAttach&) const = default;
};
// A chain's next target (main 6, sub 57): the session id, the flag that
// chooses the chain's target operation, the mover id (9 bytes).
struct STChainTargetInfo {
    std::uint32_t sessionId = 0;
    std::uint8_t flag = 0;
    std::uint32_t moverId = 0;

    bool operator==(const STChainTargetInfo&) const = default;
};

// A monster's corrected position (main 23, sub 85).
struct STMonsterWrongPosition {
    std::uint32_t objectId = 0;
    std::uint32_t value = 0;
    std::int16_t value16 = 0;
    float position[3] = {};

    bool operator==(const STMonsterWrongPosition&) const = default;
};

// A buff added to or renewed on a mover (main 6, sub 20).
struct STBuffAddNotice {
    std::uint32_t moverId = 0;
    std::uint16_t buffId = 0;
    float seconds = 0.0f;
    std::uint8_t overlap = 0;
    std::uint32_t casterId = 0;
    std::uint8_t showEffect = 0;

    bool operator==(const STBuffAddNotice&) const = default;
};

// A buff removed from a mover (main 6, sub 21); the byte goes to the mover
// unchanged.
struct STBuffRemoveNotice {
    std::uint32_t moverId = 0;
    std::uint16_t buffId = 0;
    std::uint8_t notifyOwner = 0;
    std::uint32_t casterId = 0;

    bool operator==(const STBuffRemoveNotice&) const = default;
};

// A buff replaced by another on a mover (main 6, sub 22).
struct STBuffChangeNotice {
    std::uint32_t moverId = 0;
    std::uint16_t oldBuffId = 0;
    std::uint16_t newBuffId = 0;
    float seconds = 0.0f;
    std::uint8_t overlap = 0;
    std::uint32_t casterId = 0;

    bool operator==(const STBuffChangeNotice&) const = default;
};

// A mover's aura (main 6, sub 24; 0: none).
struct STAuraNotice {
    std::uint32_t moverId = 0;
    std::uint16_t auraId = 0;

    bool operator==(const STAuraNotice&) const = default;
};

// A mover stopped at a place (main 6, sub 72).
struct STMoverStopAt {
    std::uint32_t moverId = 0;
    float position[3] = {};
    float yaw = 0.0f;

    bool operator==(const STMoverStopAt&) const = default;
};

// A mover's extra move (main 6, sub 73): vector, push value, yaw.
struct STExtraMovePush {
    std::uint32_t moverId = 0;
    float vector[3] = {};
    float push = 0.0f;
    float yaw = 0.0f;

    bool operator==(const STExtraMovePush&) const = default;
};

// One push of the extra-move list (24 bytes): vector, yaw, push value.
struct STExtraMoveListEntry {
    std::uint32_t moverId = 0;
    float vector[3] = {};
    float yaw = 0.0f;
    float push = 0.0f;

    bool operator==(const STExtraMoveListEntry&) const = default;
};

// The extra-move list (main 6, sub 83): a value, then a count byte.
struct STExtraMoveList {
    std::uint32_t value = 0;
    std::vector<STExtraMoveListEntry> pushes;

    bool operator==(const STExtraMoveList&) const = default;
};

// A player's special weapon mode (main 6, sub 60): the mode, its time in
// seconds and its charges (255: unlimited).
struct STSpecialModeNotice {
    std::uint32_t playerId = 0;
    std::uint32_t mode = 0;
    float seconds = 0.0f;
    std::uint8_t charges = 0;

    bool operator==(const STSpecialModeNotice&) const = default;
};

// A combo motion the server orders (main 6, sub 75): the motion key and the
// yaw the mover takes first.
struct STComboMotionNotice {
    std::uint32_t moverId = 0;
    std::uint32_t motionKey = 0;
    float yaw = 0.0f;

    bool operator==(const STComboMotionNotice&) const = default;
};

// The world's slow motion around a player (main 6, sub 97).
struct STSlowMotionStart {
    std::uint32_t playerId = 0;
    float scale = 1.0f;

    bool operator==(const STSlowMotionStart&) const = default;
};

// The server's answer to a page change (main 6, sub 84): a message id (above
// 0: the box to show), the page kind (0 skill page, 1 card page) and the
// page.
struct STSkillPageChangeAnswer {
    std::uint32_t messageId = 0;
    std::uint8_t kind = 0;
    std::uint8_t page = 0;

    bool operator==(const STSkillPageChangeAnswer&) const = default;
};

// A skill's slot byte (main 6, sub 106): with a message id above 0 the byte
// was refused and the box of that id is shown.
struct STSkillSlotByteAnswer {
    std::uint32_t skillId = 0;
    std::uint8_t form = 0;
    std::uint8_t slotByte = 0;
    std::uint32_t messageId = 0;

    bool operator==(const STSkillSlotByteAnswer&) const = default;
};

// A card's monster summoned beside a mover (main 6, sub 123): the object id
// (0: the client's next own id), the fade-in, the offset before it is turned
// by the yaw, and the card.
struct STCardSummon {
    std::uint32_t moverId = 0;
    std::uint32_t objectId = 0;
    float fadeValue = 0.0f;
    float fadeTime = 0.0f;
    float offset[3] = {};
    std::uint8_t unused = 0;
    float yaw = 0.0f;
    std::uint32_t cardId = 0;

    bool operator==(const STCardSummon&) const = default;
};

// Codecs (decoders fill only whole records, else log and return false; list
// decoders append).
bool WriteSkillPosInfo(XPacket& packet, const STSkillPosInfo& pos);
[[nodiscard]] bool ReadSkillPosInfo(XPacket& packet, STSkillPosInfo& pos);
bool WriteSkillUseInfo(XPacket& packet, const STSkillUseInfo& info);
[[nodiscard]] bool ReadSkillUseInfo(XPacket& packet, STSkillUseInfo& info);
[[nodiscard]] bool ReadSkillPosUpdate(XPacket& packet, STOfObject<STSkillPosInfo>& update);
bool WriteSkillFacingInfo(XPacket& packet, const STSkillFacingInfo& info);
[[nodiscard]] bool ReadSkillPairPosInfo(XPacket& packet, STSkillPairPosInfo& info);
[[nodiscard]] bool ReadDamageInfoList(XPacket& packet, std::vector<STDamageInfo>& targets);
[[nodiscard]] bool ReadSkillHitInfo(XPacket& packet, STSkillHitInfo& hit);
[[nodiscard]] bool ReadDamageMessage(XPacket& packet, STDamageMessage& message);
bool WriteSkillTargetInfo(XPacket& packet, const STSkillTargetInfo& info);
[[nodiscard]] bool ReadSkillTargetInfo(XPacket& packet, STSkillTargetInfo& info);
bool WriteSkillMarkerInfo(XPacket& packet, const STSkillMarkerInfo& info);
[[nodiscard]] bool ReadSkillMarkerInfo(XPacket& packet, STSkillMarkerInfo& info);
bool WriteSkillAimInfo(XPacket& packet, const STSkillAimInfo& info);
[[nodiscard]] bool ReadSkillAimInfo(XPacket& packet, STSkillAimInfo& info);
bool WriteSkillLearnInfo(XPacket& packet, const STSkillLearnInfo& info);
[[nodiscard]] bool ReadSkillLearnResult(XPacket& packet, STSkillLearnResult& result);
// A count byte of at most 127 entries.
bool WriteSkillQuickSlotList(XPacket& packet, const std::vector<STSkillQuickSlotEntry>& entries);
[[nodiscard]] bool ReadSkillQuickSlotList(XPacket& packet, std::vector<STSkillQuickSlotEntry>& entries);
[[nodiscard]] bool ReadSkillListInfo(XPacket& packet, STSkillListInfo& info);
[[nodiscard]] bool ReadSkillFourValues(XPacket& packet, STSkillFourValues& values);
[[nodiscard]] bool ReadSkillChangeResult(XPacket& packet, STSkillChangeResult& result);
bool WriteSkillPageDecks(XPacket& packet, const std::vector<STSkillPageDeck>& decks);
[[nodiscard]] bool ReadSkillPageDecks(XPacket& packet, std::vector<STSkillPageDeck>& decks);
[[nodiscard]] bool ReadSkillFiveValues(XPacket& packet, STSkillFiveValues& values);
[[nodiscard]] bool ReadSkillSpotList(XPacket& packet, std::vector<STSkillSpotEntry>& spots);
bool WriteSkillPageSelect(XPacket& packet, const STSkillPageSelect& select);
[[nodiscard]] bool ReadSkillPageSelect(XPacket& packet, STSkillPageSelect& select);
bool WriteSkillPageNames(XPacket& packet, const STSkillPageNames& names);
[[nodiscard]] bool ReadSkillPageNames(XPacket& packet, STSkillPageNamesAnswer& answer);
[[nodiscard]] bool ReadSkillIdList(XPacket& packet, STSkillIdList& list);
