#pragma once
// Bodies of the requests the connection itself sends (server list,
// keep-alive answer, ping, client log, revival, motion state), with their
// wire layouts. Included by the request files only. The server and
// game-server entry bodies are those of the login and world-entry families.
#include <cstdint>
#include <string>

#include "Network/Records/RecordCodec.h"

// (2, 3): the account number.
struct STServerListRequest {
    std::uint32_t accountNumber = 0;

    bool operator==(const STServerListRequest&) const = default;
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
QM_RECORD(STKeepAliveAnswer,
          Field(&R::tick), Field(&R::number), Field(&R::contextsInUse), Field(&R::contextsFree),
          Field(&R::contextsCreated), NStr<32>(&R::proof));
QM_RECORD(STPingReport, Field(&R::tick), Field(&R::roundTrip), Field(&R::framesPerSecond));
QM_RECORD(STClientLog, Field(&R::kind), NStr<127>(&R::text));
QM_RECORD(STRevivalRequest, Field(&R::characterId), Field(&R::kind));
QM_RECORD(STMotionStateReport, Field(&R::first), Field(&R::second));
