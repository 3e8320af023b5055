#pragma once
// The engine's bit set of a fixed size chosen at construction. Bits outside
// the size read as clear and are not written.
#include <cstdint>
#include <vector>

class VBitmask {
public:
    VBitmask() = default;
    // `bitCount` is capped at kMaxBits.
    explicit VBitmask(int bitCount, bool allSet = false);

    static constexpr int kMaxBits = 1 << 16;

    int GetSize() const { return m_iBitCount; }
    void Set(int bit);
    void Clear(int bit);
    void Clear();  // every bit
    bool IsSet(int bit) const;
    // The 32-bit word at `index` (bits index*32 .. index*32+31); 0 outside.
    std::uint32_t Get(int index) const;
    void SetWord(int index, std::uint32_t value);
    bool operator==(const VBitmask& o) const { return m_iBitCount == o.m_iBitCount && m_words == o.m_words; }
    bool operator!=(const VBitmask& o) const { return !(*this == o); }

private:
    int m_iBitCount = 0;
    std::vector<std::uint32_t> m_words;
};
