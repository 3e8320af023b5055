/*
 * Fill walks a record's declared field list and hands each descriptor to the matching FillField,
 * which recurses into nested records, lists and bases until it reaches numbers and texts. Numbers
 * come from one running counter, and texts are also stored with the bytes expected on the wire.
 * Both go on across Fill calls, so a reused filler continues its text indexes instead of starting
 * again at 0. TargetText and SetListSize must be called before the Fill they are meant to affect.
 */
#pragma once
// Fills any declared record with values of its own by walking its field
// list: every number differs from its default, every list holds two
// entries, every text is as long as its field allows (or, for one chosen
// text, one unit too long or empty). Hand-written (Custom) fields keep their
// values.
#include <algorithm>
#include <array>
#include <cstring>
#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "Network/Records/RecordCodec.h"

namespace nettest {

class RecordFiller {
public:
    enum class TextMode { kLongest, kOneTooLong, kEmpty };
    struct TextField {
        bool wide;
        // Counts characters, not bytes; a wide one takes two bytes on the wire.
        std::size_t limit;
        std::vector<std::uint8_t> wire;  // the field as written: count word, then the text
    };

    // The text with this running index (in fill order) gets mode; the others
    // are filled to their limit.
    void TargetText(int index, TextMode mode) {
        m_iTarget = index;
        m_Mode = mode;
    }
    // Lists with a declared maximum are still capped there; split lists and maps take the size as
    // given.
    void SetListSize(std::size_t size) { m_ListSize = size; }
    // The texts met so far, in fill order.
    const std::vector<TextField>& Texts() const { return m_Texts; }

    template <class T>
    void Fill(T& value) {
        if constexpr (Wire::Record<T>) {
            // The comma fold visits the fields in declared order, which makes numbers and text
            // indexes repeatable.
            Wire::RecordLayout<T>::kFields.Apply([&](const auto&... field) { (FillField(field, value), ...); });
        } else if constexpr (std::is_same_v<T, bool>) {
            // Must be tested before the arithmetic branch, since bool counts as arithmetic too.
            value = true;
        } else if constexpr (std::is_arithmetic_v<T>) {
            value = NextNumber<T>();
        } else if constexpr (std::is_array_v<T>) {
            for (auto& e : value) Fill(e);
        } else {
            for (auto& e : value) Fill(e);  // std::array
        }
    }

private:
    template <class T>
    T NextNumber() {
        const std::uint32_t n = m_uCounter++;
        if constexpr (std::is_floating_point_v<T>) {
            // The quarter is exact in binary, so 3.25 survives a round trip unchanged, and it
            // exposes a float sent as an integer.
            return static_cast<T>(n) + static_cast<T>(0.25);
        } else {
            // Values that use the high bits too, never 0.
            const std::uint64_t wide = 0x0102030405060708ULL * n + n;
            // For n = 1 a byte becomes 0x09, 16 bits 0x0709 and 32 bits 0x05060709.
            T v = static_cast<T>(wide);
            // A narrow type can lose all set bits: for n = 256 the low byte is 0, and 1 is used
            // instead.
            return v == T{} ? T{1} : v;
        }
    }

    static void PutCount(std::vector<std::uint8_t>& wire, std::size_t bytes) {
        // Low byte first: 300 becomes 2C 01.
        wire.push_back(static_cast<std::uint8_t>(bytes & 0xFF));
        wire.push_back(static_cast<std::uint8_t>(bytes >> 8));
    }

    std::size_t TextLength(bool wide, std::size_t limit) {
        const int index = static_cast<int>(m_Texts.size());
        // Registers the text before its content exists. The callers then fill in wire through
        // m_Texts.back(), so they must call this first.
        m_Texts.push_back({wide, limit, {}});
        if (index != m_iTarget) return limit;
        return m_Mode == TextMode::kOneTooLong ? limit + 1 : m_Mode == TextMode::kEmpty ? 0 : limit;
    }

    template <class R, class M>
    void FillField(const Wire::FieldDesc<R, M>& d, R& r) {
        if constexpr (Wire::Number<M>) {
            // Through a copy: a packed record's member may be misaligned.
            M value = Wire::LoadMember(r, d.member);
            Fill(value);
            Wire::StoreMember(r, d.member, value);
        } else {
            Fill(r.*d.member);
        }
    }
    template <class W, class R, class M>
    void FillField(const Wire::AsDesc<W, R, M>& d, R& r) {
        // Draws the number in the wire type W, so that it fits the wire even when the member is
        // wider.
        Wire::StoreMember(r, d.member, static_cast<M>(NextNumber<W>()));
    }
    template <std::size_t N, class R>
    void FillField(const Wire::WStrDesc<N, R>& d, R& r) {
        const std::size_t length = TextLength(true, N);
        std::wstring text;
        for (std::size_t i = 0; i < length; ++i)
            text.push_back(i == 0 ? L'\u00e9' : static_cast<wchar_t>(L'A' + (i + m_uCounter) % 26));
        std::vector<std::uint8_t>& wire = m_Texts.back().wire;
        // The count is in bytes, twice the number of units.
        PutCount(wire, 2 * text.size());
        for (wchar_t unit : text) {
            wire.push_back(static_cast<std::uint8_t>(unit & 0xFF));
            wire.push_back(static_cast<std::uint8_t>(unit >> 8));
        }
        r.*d.member = text;
    }
    template <std::size_t N, class R>
    void FillField(const Wire::NStrDesc<N, R>& d, R& r) {
        const std::size_t length = TextLength(false, N);
        std::string text;
        // The letters start from the counter, which texts do not advance, so texts with no number
        // between them begin alike.
        for (std::size_t i = 0; i < length; ++i) text.push_back(static_cast<char>('a' + (i + m_uCounter) % 26));
        std::vector<std::uint8_t>& wire = m_Texts.back().wire;
        PutCount(wire, text.size());
        wire.insert(wire.end(), text.begin(), text.end());
        r.*d.member = text;
    }
    template <std::size_t N, class R>
    void FillField(const Wire::NCharsDesc<N, R>& d, R& r) {
        const std::size_t length = TextLength(false, N);
        char* out = r.*d.member;
        // Clears N + 1 characters, which the member must have; this also terminates a text of N.
        std::memset(out, 0, N + 1);
        // One too long cannot be held: the buffer is then full and unterminated.
        for (std::size_t i = 0; i < length && i <= N; ++i) out[i] = static_cast<char>('a' + (i + m_uCounter) % 26);
        // The bounded length stops at N + 1, so a full buffer is not read past its end.
        const std::string_view text(out, strnlen(out, N + 1));
        std::vector<std::uint8_t>& wire = m_Texts.back().wire;
        PutCount(wire, text.size());
        wire.insert(wire.end(), text.begin(), text.end());
    }
    template <class C, class R, class L, std::size_t kMax>
    void FillField(const Wire::ListDesc<C, R, L, kMax>& d, R& r) {
        FillList(r.*d.member, std::min(m_ListSize, kMax));
    }
    template <class C, class R, class L, class... D>
    void FillField(const Wire::SplitListDesc<C, R, L, D...>& d, R& r) {
        // The entries take their numbers and text indexes before the fields in between do.
        FillList(r.*d.member, m_ListSize);
        d.between.Apply([&](const auto&... field) { (FillField(field, r), ...); });
    }
    template <class R, class M, class... D>
    void FillField(const Wire::InnerDesc<R, M, D...>& d, R& r) {
        d.fields.Apply([&](const auto&... field) { (FillField(field, r.*d.member), ...); });
    }
    template <class L>
    void FillList(L& list, std::size_t size) {
        // Drops earlier entries, so filling a record twice does not lengthen its lists.
        list.clear();
        for (std::size_t i = 0; i < size; ++i) {
            list.emplace_back();
            Fill(list.back());
        }
    }
    template <class R, class A, class B>
    void FillField(const Wire::PairsDesc<R, A, B>& d, R& r) {
        Fill(r.*d.first);
        Fill(r.*d.second);
    }
    template <class C, bool kLastWins, class R, class M>
    void FillField(const Wire::MapDesc<C, kLastWins, R, M>& d, R& r) {
        M& map = r.*d.member;
        map.clear();
        for (std::size_t i = 0; i < m_ListSize; ++i) {
            typename M::key_type key{};
            typename M::mapped_type value{};
            Fill(key);
            Fill(value);
            // An equal key would be ignored and leave the map smaller than asked; the running
            // counter keeps a few number keys apart.
            map.emplace(key, value);
        }
    }
    template <class B, class R>
    void FillField(const Wire::BaseDesc<B>&, R& r) {
        Fill(static_cast<B&>(r));
    }
    // Draws no number and registers no text, so such a field does not shift the text indexes.
    template <std::size_t MinBytes, class R>
    void FillField(const Wire::CustomDesc<MinBytes, R>&, R&) {}

    std::uint32_t m_uCounter = 1;
    std::size_t m_ListSize = 2;
    // Matches no text, so every text gets its full length until one is chosen.
    int m_iTarget = -1;
    TextMode m_Mode = TextMode::kLongest;
    std::vector<TextField> m_Texts;
};

}  // namespace nettest
