/*
 * Gives the one-number body a layout for seven number types, taking 1, 2, 4 or 8 bytes by type; a
 * further type needs its own line here before it can be coded.
 */
#pragma once
// Wire layouts of the one-number bodies.
#include "Network/Records/RecordCodec.h"
#include "Network/Records/ValueBodies.h"

QM_RECORD(STValueBody<std::uint8_t>, Field(&R::value));
QM_RECORD(STValueBody<std::uint16_t>, Field(&R::value));
QM_RECORD(STValueBody<std::int16_t>, Field(&R::value));
QM_RECORD(STValueBody<std::uint32_t>, Field(&R::value));
QM_RECORD(STValueBody<std::uint64_t>, Field(&R::value));
QM_RECORD(STValueBody<std::int64_t>, Field(&R::value));
QM_RECORD(STValueBody<float>, Field(&R::value));
