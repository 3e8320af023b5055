// Decoding the record families' larger bodies from a received view: a damage
// message with 16 targets, an item list of 100 items and a monster in-view
// notice (4, 21) of 127 monsters with 10 stats and 5 buffs each, each against a plain
// memcpy of the same body bytes timed in the same run. The counter
// "vs_memcpy" is the decode rate over the memcpy rate (target: at least 0.1).
//
// Budgets (scripts/bench.sh checks them):
// budget: BM_DecodeDamageMessage16 vs_memcpy >= 0.1
// budget: BM_DecodeItemList100 vs_memcpy >= 0.1
// budget: BM_DecodeMonsterIn127 vs_memcpy >= 0.1
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/NpcRecordLayouts.h"
#include "Network/Records/SkillRecordLayouts.h"
#include "Network/XPacket.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The received frame of a record as the body of (main, sub).
template <class T>
Bytes FrameOf(std::uint8_t mainCmd, std::uint8_t subCmd, const T& record) {
    auto packet = std::make_unique<XPacket>(mainCmd, subCmd);
    Wire::WriteRecord(*packet, record);
    Bytes frame(XPacket::kMaxFrameSize);
    std::size_t length = 0;
    if (!packet->Serialize(frame.data(), frame.size(), length)) return {};
    frame.resize(length);
    return frame;
}

STDamageMessage SampleDamage() {
    STDamageMessage message;
    for (std::uint32_t i = 0; i < 16; ++i) {
        STDamageInfo target;
        target.targetId = 1000 + i;
        target.damage = 500 * i;
        target.damageValue = 1ULL << 33;
        target.extraMove[0] = 0.5f * static_cast<float>(i);
        target.curSuperArmour = 12.5;
        message.targets.push_back(target);
    }
    message.hit.attackerId = 7;
    message.hit.skillId = 90001;
    return message;
}

STItemInfoList SampleItems() {
    STItemInfoList list;
    for (std::int32_t i = 0; i < 100; ++i) {
        STItemSlotInfo slot;
        slot.pos = {2, static_cast<std::uint16_t>(i)};
        slot.item.itemId = 300000 + i;
        slot.item.serial = 0x1000000000LL + i;
        slot.item.count = 1;
        slot.item.options[0] = {5, 120};
        slot.item.SetBroachState("010203040506070");
        list.items.push_back(slot);
    }
    list.trailer = 1;
    return list;
}

STMonsterInList SampleMonsters() {
    STMonsterInList list;
    for (std::uint32_t i = 0; i < 127; ++i) {
        STMonsterInfo monster;
        monster.objectId = 50000 + i;
        monster.header.x = static_cast<float>(i);
        monster.tableId = 2001;
        monster.hp = monster.monsterHp = monster.monsterMaxHp = 12000;
        monster.superArmor = monster.maxSuperArmor = 300.0;
        for (std::uint8_t s = 0; s < 10; ++s) monster.stats.push_back({s, 1.5f * s});
        for (std::uint32_t b = 0; b < 5; ++b) monster.buffs.push_back({7000 + b, 12.5f, 1, 9, 1});
        list.monsters.push_back(monster);
    }
    return list;
}

// Decodes the frame's body state.iterations() times, then copies the same
// body bytes as often, and reports the ratio of the two rates.
template <class T>
void DecodeAgainstMemcpy(benchmark::State& state, const Bytes& frame) {
    const std::span<const std::uint8_t> view(frame);
    const auto decodeStart = std::chrono::steady_clock::now();
    for (auto _ : state) {
        XPacket packet{view};
        T record;
        if (!Wire::ReadRecord(packet, record)) state.SkipWithError("not decoded");
        benchmark::DoNotOptimize(record);
    }
    const double decodeSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - decodeStart).count();

    const std::size_t bodyBytes = frame.size() - XPacket::kHeaderSize;
    Bytes target(bodyBytes);
    std::size_t length = bodyBytes;
    benchmark::DoNotOptimize(length);
    const auto copyStart = std::chrono::steady_clock::now();
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) {
        benchmark::DoNotOptimize(frame.data());
        std::memcpy(target.data(), frame.data() + XPacket::kHeaderSize, length);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    const double copySeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - copyStart).count();

    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bodyBytes));
    state.counters["body_bytes"] = static_cast<double>(bodyBytes);
    state.counters["vs_memcpy"] = decodeSeconds > 0.0 ? copySeconds / decodeSeconds : 0.0;
}

void BM_DecodeDamageMessage16(benchmark::State& state) {
    static const Bytes frame = FrameOf(6, 19, SampleDamage());
    DecodeAgainstMemcpy<STDamageMessage>(state, frame);
}
BENCHMARK(BM_DecodeDamageMessage16);

void BM_DecodeItemList100(benchmark::State& state) {
    static const Bytes frame = FrameOf(8, 1, SampleItems());
    DecodeAgainstMemcpy<STItemInfoList>(state, frame);
}
BENCHMARK(BM_DecodeItemList100);

void BM_DecodeMonsterIn127(benchmark::State& state) {
    static const Bytes frame = FrameOf(4, 21, SampleMonsters());
    DecodeAgainstMemcpy<STMonsterInList>(state, frame);
}
BENCHMARK(BM_DecodeMonsterIn127);

}  // namespace

BENCHMARK_MAIN();
