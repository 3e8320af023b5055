#pragma once
// Bodies of the requests the connection itself sends (server list, server and
// game-server entry, keep-alive answer, ping, client log, revival, motion
// state), with their wire layouts. Included by the request files only.
#include <cstdint>
#include <string>

#include "Network/Records/RecordCodec.h"

// (2, 3): the account number.
struct STServerListRequest {
    std::uint32_t accountNumber = 0;

    bool operator==(const STServerListRequest&) const = default;
};

// (2, 19): account, chosen server, the login session pair, the entry flag.
struct STEnterServerRequest {
    std::uint32_t accountNumber = 0;
    std::int16_t serverNumber = 0;
    std::uint32_t loginSession[2] = {};
    std::uint8_t entryFlag = 0;  // 1 when the connection's entry flag is set

    bool operator==(const STEnterServerRequest&) const = default;
};

// (3, 33): account, selected character, the entry session pair as one 64-bit
// key (its first value low), the prologue-entry flag and the login session
// pair as one 64-bit value.
struct STGameServerEnter {
    std::uint32_t accountNumber = 0;
    std::uint32_t characterId = 0;
    std::uint32_t entrySession[2] = {};
    std::uint8_t prologueEntry = 0;
    std::uint32_t loginSession[2] = {};

    bool operator==(const STGameServerEnter&) const = default;
};

// (1, 5): the answer to a keep-alive.
struct STKeepAliveAnswer {
    std::uint64_t tick = 0;  // ms
    std::int32_t number = 0;
    std::int32_t contextsInUse = 0;
    std::int32_t contextsFree = 0;
    std::int32_t contextsCreated = 0;
    std::string proof;  // 32 hexadecimal digits

    bool operator==(const STKeepAliveAnswer&) const = default;
};

// (1, 6): the ping.
struct STPingReport {
    std::uint64_t tick = 0;       // ms
    std::uint64_t roundTrip = 0;  // ms, the last one measured
    std::int32_t framesPerSecond = 0;

    bool operator==(const STPingReport&) const = default;
};

// (1, 8): a client-side observation.
struct STClientLog {
    std::uint8_t kind = 0;
    std::string text;  // at most 127 characters

    bool operator==(const STClientLog&) const = default;
};

// (3, 66): the selected character and the revival kind.
struct STRevivalRequest {
    std::uint32_t characterId = 0;
    std::uint8_t kind = 0;

    bool operator==(const STRevivalRequest&) const = default;
};

// (3, 69): the own player's pair of motion values.
struct STMotionStateReport {
    std::int16_t first = 0;
    std::int16_t second = 0;

    bool operator==(const STMotionStateReport&) const = default;
};

QM_RECORD(STServerListRequest, Field(&R::accountNumber));
QM_RECORD(STEnterServerRequest,
          Field(&R::accountNumber), Field(&R::serverNumber), Field(&R::loginSession), Field(&R::entryFlag));
QM_RECORD(STGameServerEnter,
          Field(&R::accountNumber), Field(&R::characterId), Field(&R::entrySession), Field(&R::prologueEntry),
          Field(&R::loginSession));
QM_RECORD(STKeepAliveAnswer,
          Field(&R::tick), Field(&R::number), Field(&R::contextsInUse), Field(&R::contextsFree),
          Field(&R::contextsCreated), NStr<32>(&R::proof));
QM_RECORD(STPingReport, Field(&R::tick), Field(&R::roundTrip), Field(&R::framesPerSecond));
QM_RECORD(STClientLog, Field(&R::kind), NStr<127>(&R::text));
QM_RECORD(STRevivalRequest, Field(&R::characterId), Field(&R::kind));
QM_RECORD(STMotionStateReport, Field(&R::first), Field(&R::second));

static_assert(Wire::kWireSize<STEnterServerRequest> == 15);
static_assert(Wire::kWireSize<STGameServerEnter> == 25);
