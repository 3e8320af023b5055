/*
 * Packs bits into 32-bit words, bit n at position n % 32 of word n / 32. Unused high bits of the
 * last word stay zero, which equality depends on because it compares whole words.
 */
#include "Engine/VBitmask.h"

VBitmask::VBitmask(int bitCount, bool allSet) {
    m_iBitCount = bitCount < 0 ? 0 : (bitCount > kMaxBits ? kMaxBits : bitCount);
    m_words.assign(static_cast<std::size_t>((m_iBitCount + 31) / 32), allSet ? 0xFFFFFFFFu : 0u);
    // Trims the last word to the size: 40 bits take two words, and the second becomes (1 << 8) - 1
    // = 0xFF.
    if (allSet && m_iBitCount % 32 != 0) m_words.back() = (1u << (m_iBitCount % 32)) - 1u;
}

void VBitmask::Set(int bit) {
    if (bit >= 0 && bit < m_iBitCount) m_words[static_cast<std::size_t>(bit / 32)] |= 1u << (bit % 32);
}

void VBitmask::Clear(int bit) {
    if (bit >= 0 && bit < m_iBitCount) m_words[static_cast<std::size_t>(bit / 32)] &= ~(1u << (bit % 32));
}

void VBitmask::Clear() {
    for (auto& w : m_words) w = 0;
}

bool VBitmask::IsSet(int bit) const {
    return bit >= 0 && bit < m_iBitCount && (m_words[static_cast<std::size_t>(bit / 32)] >> (bit % 32)) & 1u;
}

std::uint32_t VBitmask::Get(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < m_words.size() ? m_words[static_cast<std::size_t>(index)] : 0u;
}

void VBitmask::SetWord(int index, std::uint32_t value) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_words.size()) return;
    // A full last word needs no mask.
    if (static_cast<std::size_t>(index) + 1 == m_words.size() && m_iBitCount % 32 != 0)
        value &= (1u << (m_iBitCount % 32)) - 1u;
    m_words[static_cast<std::size_t>(index)] = value;
}
