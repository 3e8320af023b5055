#pragma once
// The content records' wire cases, shared by the files that hold the table
// (ContentRecordsTest.cpp and ContentRecordsMoreTest.cpp): a case names the
// field bytes, the decoder with its checks, whether the body is accepted and
// how far the decoder reads. The table is split over two files so that
// neither compiles every record's codec.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "Network/Records/MessageBodyLayouts.h"
#include "NetworkTestUtil.h"

namespace nettest::content {

using Span = std::span<const std::uint8_t>;

template <class T>
inline Bytes FieldsOf(const T& record) {
    auto packet = std::make_unique<XPacket>(1, 2);
    EXPECT_TRUE(Wire::WriteRecord(*packet, record));
    return nettest::Fields(*packet);
}

inline Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

inline Bytes Zeros(std::size_t n) { return Bytes(n, 0); }

struct WireCase {
    const char* name;
    std::function<Bytes()> fields;               // the field bytes behind main and sub
    std::function<bool(XPacket&)> decode;        // decodes and checks the record
    bool accepted;
    std::size_t consumed;  // field bytes read; for a refused text, where the cursor stops
};

// The checks are plain functions (captureless lambdas), not std::function:
// one fewer wrapper to compile per record type.
template <class T>
std::function<bool(XPacket&)> Decodes(void (*check)(const T&) = nullptr) {
    return [check](XPacket& p) {
        T record{};
        const bool ok = Wire::ReadRecord(p, record);
        if (ok && check) check(record);
        return ok;
    };
}

// Encoded records: their size is what the decoder consumes.
template <class T>
std::function<Bytes()> Encoded(void (*fill)(T&) = nullptr) {
    return [fill] {
        T record{};
        if (fill) fill(record);
        return FieldsOf(record);
    };
}

inline std::function<Bytes()> Raw(const char* hex) {
    return [hex] { return Hex(hex); };
}

inline STTradeItemInfo PackageOfTwo() {
    STTradeItemInfo package;
    package.serial = 9;
    package.entries = {{1, 2, 3}, {4, 5, 6}};
    return package;
}

inline STMonsterInfo MonsterWith(std::size_t stats, std::size_t buffs) {
    STMonsterInfo monster;
    monster.stats.assign(stats, {7, 1.5f});
    monster.buffs.assign(buffs, STBuffInfo{});
    return monster;
}

class WireCaseTest : public ::testing::TestWithParam<WireCase> {
protected:
    void SetUp() override { CDebugLog::ClearAll(); }
};

}  // namespace nettest::content
