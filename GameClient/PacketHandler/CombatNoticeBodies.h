#pragma once
// The bodies of the skill notices (main 6) and the monster state messages
// (main 23) that the play scene's handlers read, with their wire layouts in
// wire order. Each is read whole before anything is applied.
#include <cstdint>

#include "Network/Records/LoginRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SkillRecordLayouts.h"
#include "Network/Records/SkillRecords.h"

// A refused move action (6, 7): the text to show (0: none).
struct STMoveActionResult {
    std::uint16_t textId = 0;

    bool operator==(const STMoveActionResult&) const = default;
};

// A bare timing echo (6, 18): a value the client does not read, then the
// timing record to answer.
struct STSkillTimingEcho {
    std::uint16_t value = 0;
    STPacketTimeInfo timing;

    bool operator==(const STSkillTimingEcho&) const = default;
};

// The answer to the local player's card use (6, 33): the refusal text (0:
// accepted), the card-use record (card id, user, position block), the
// timing record.
struct STAkashicUseResult {
    std::uint16_t messageId = 0;
    STSkillPairPosInfo use;  // first: card id, second: the user's mover id
    STPacketTimeInfo timing;

    bool operator==(const STAkashicUseResult&) const = default;
};

// An HP change that came from no skill hit (6, 23).
struct STSkillHpChange {
    std::uint32_t objectId = 0;
    std::int16_t unused = 0;
    std::int64_t amount = 0;  // the damage to show
    std::int64_t hp = 0;      // the HP after the change
    std::uint32_t sourceId = 0;

    bool operator==(const STSkillHpChange&) const = default;
};

// A mover's cool-down rate (6, 124): the percent the running cool-downs
// are rescaled to.
struct STCoolTimeRate {
    std::uint32_t objectId = 0;
    float percent = 0.0f;

    bool operator==(const STCoolTimeRate&) const = default;
};

// A cool-down the server starts (6, 126).
struct STCoolTimeStart {
    std::uint32_t objectId = 0;
    std::uint32_t skillId = 0;

    bool operator==(const STCoolTimeStart&) const = default;
};

// A mover's stealth (23, 50): the kind and three values the stealth reads.
struct STMonsterStealth {
    std::uint32_t objectId = 0;
    std::uint8_t kind = 0;
    std::uint32_t values[3] = {};

    bool operator==(const STMonsterStealth&) const = default;
};

// A mover's hit status (23, 51).
struct STMonsterHitStatus {
    std::uint32_t objectId = 0;
    std::int16_t status = 0;
    std::int16_t value = 0;

    bool operator==(const STMonsterHitStatus&) const = default;
};

// A mover's immunity (23, 52): one kind for a number of seconds.
struct STMonsterImmunity {
    std::uint32_t objectId = 0;
    std::uint8_t kind = 0;
    float seconds = 0.0f;

    bool operator==(const STMonsterImmunity&) const = default;
};

// A player's transformation into a monster, or its end (23, 81).
struct STMonsterTransform {
    std::uint32_t playerId = 0;
    std::uint32_t creationValue = 0;
    float position[4] = {};  // x, y, z and a fourth value
    std::uint32_t monsterId = 0;  // 0: the transformation ends
    float fade[2] = {};
    std::uint32_t animationIndex = 0;
    std::uint8_t flag = 0;

    bool operator==(const STMonsterTransform&) const = default;
};

// A mover's super-armour gauge (23, 83).
struct STMonsterSuperArmour {
    std::uint32_t objectId = 0;
    std::uint64_t current = 0;
    double maximum = 0.0;

    bool operator==(const STMonsterSuperArmour&) const = default;
};

QM_RECORD(STMoveActionResult, Field(&R::textId));
QM_RECORD(STSkillTimingEcho, Field(&R::value), Field(&R::timing));
QM_RECORD(STAkashicUseResult, Field(&R::messageId), Field(&R::use), Field(&R::timing));
QM_RECORD(STSkillHpChange, Field(&R::objectId), Field(&R::unused), Field(&R::amount), Field(&R::hp),
          Field(&R::sourceId));
QM_RECORD(STCoolTimeRate, Field(&R::objectId), Field(&R::percent));
QM_RECORD(STCoolTimeStart, Field(&R::objectId), Field(&R::skillId));
QM_RECORD(STMonsterStealth, Field(&R::objectId), Field(&R::kind), Field(&R::values));
QM_RECORD(STMonsterHitStatus, Field(&R::objectId), Field(&R::status), Field(&R::value));
QM_RECORD(STMonsterImmunity, Field(&R::objectId), Field(&R::kind), Field(&R::seconds));
QM_RECORD(STMonsterTransform, Field(&R::playerId), Field(&R::creationValue), Field(&R::position),
          Field(&R::monsterId), Field(&R::fade), Field(&R::animationIndex), Field(&R::flag));
QM_RECORD(STMonsterSuperArmour, Field(&R::objectId), Field(&R::current), Field(&R::maximum));
