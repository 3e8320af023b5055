#pragma once
// The record codec's field descriptors: the building blocks of a QM_RECORD
// field list (numbers, texts, lists, maps, pairs, bases, inner records and
// hand-written parts). Part of the record codec; include
// Network/Records/RecordCodec.h, which describes it.
#include "Network/Records/RecordCodecLists.h"

namespace Wire {

// ---- field descriptors ----------------------------------------------------------

// A number member read or written by copy, so it may sit at any address.
template <class R, Number M>
inline M LoadMember(const R& r, M R::*member) {
    M value;
    std::memcpy(&value, &(r.*member), sizeof(M));
    return value;
}
template <class R, Number M>
inline void StoreMember(R& r, M R::*member, M value) {
    std::memcpy(&(r.*member), &value, sizeof(M));
}

template <class R, class M>
struct FieldDesc {
    M R::*member;
    static constexpr std::size_t kMin = Elem<M>::kMin;
    static constexpr bool kFixed = Elem<M>::kFixed;
    // Numbers go through a copy: in a record kept as its wire image (packed)
    // the member may sit at any address, where no reference may bind.
    template <class Out>
    void Write(Out& o, const R& r) const {
        if constexpr (Number<M>) {
            Elem<M>::Write(o, LoadMember(r, member));
        } else {
            Elem<M>::Write(o, r.*member);
        }
    }
    template <class In>
    void Read(In& in, R& r) const {
        if constexpr (Number<M>) {
            M value = LoadMember(r, member);
            Elem<M>::Read(in, value);
            StoreMember(r, member, value);
        } else {
            Elem<M>::Read(in, r.*member);
        }
    }
    // A nested record with strings or lists is read in one go with the
    // record around it when it can be itself.
    static constexpr bool IsFast() {
        if constexpr (Record<M> && !Elem<M>::kFixed) return Elem<M>::IsFast();
        else return false;
    }
    static constexpr std::size_t kHead = 0;
    template <bool kChecked = true>
    bool ReadFast(SpanIn& in, R& r) const {
        return Elem<M>::template ReadFast<kChecked>(in, r.*member);
    }
    static constexpr std::size_t MaxWire() {
        if constexpr (Elem<M>::kFixed) return kMin;
        else if constexpr (Record<M>) return Elem<M>::MaxWire();
        else return kUnbounded;
    }
};
template <class R, class M>
constexpr FieldDesc<R, M> Field(M R::*member) {
    return {member};
}

// A field whose place in the record is known (QM_FIELD): consecutive placed
// fields that lie in memory exactly as on the wire are copied as one block.
template <std::size_t Offset, class R, class M>
struct PlacedFieldDesc : FieldDesc<R, M> {
    using Member = M;
    static constexpr std::size_t kOffset = Offset;
};
template <std::size_t Offset, class R, class M>
constexpr PlacedFieldDesc<Offset, R, M> PlacedField(M R::*member) {
    return {{member}};
}

template <class W, class R, class M>
struct AsDesc {
    M R::*member;
    static constexpr std::size_t kMin = sizeof(W);
    static constexpr bool kFixed = true;
    template <class Out>
    void Write(Out& o, const R& r) const {
        Elem<W>::Write(o, static_cast<W>(LoadMember(r, member)));
    }
    template <class In>
    void Read(In& in, R& r) const {
        W w = static_cast<W>(LoadMember(r, member));
        Elem<W>::Read(in, w);
        StoreMember(r, member, static_cast<M>(w));
    }
};
template <Number W, class R, Number M>
constexpr AsDesc<W, R, M> As(M R::*member) {
    return {member};
}

template <std::size_t N, class R>
struct WStrDesc {
    std::wstring R::*member;
    static constexpr std::size_t kMin = 2;
    static constexpr bool kFixed = false;
    void Write(XPacket& p, const R& r) const {
        WriteWideText(p, r.*member, N);
    }
    void Read(XPacket& p, R& r) const {
        p.ReadPacketWString(r.*member, N);
    }
};
template <std::size_t N, class R>
constexpr WStrDesc<N, R> WStr(std::wstring R::*member) {
    return {member};
}

template <std::size_t N, class R>
struct NStrDesc {
    std::string R::*member;
    static constexpr std::size_t kMin = 2;
    static constexpr bool kFixed = false;
    void Write(XPacket& p, const R& r) const {
        WriteNarrowText(p, r.*member, N);
    }
    void Read(XPacket& p, R& r) const {
        p.ReadPacketString(r.*member, N);
    }
};
template <std::size_t N, class R>
constexpr NStrDesc<N, R> NStr(std::string R::*member) {
    return {member};
}

// A narrow text kept in a fixed buffer: the bytes up to the first NUL, the
// rest of the buffer zero, so that records with such buffers compare equal
// exactly when their texts do.
template <std::size_t N, class R>
struct NCharsDesc {
    char (R::*member)[N + 1];
    static constexpr std::size_t kMin = 2;
    static constexpr bool kFixed = false;
    void Write(XPacket& p, const R& r) const {
        const char* text = r.*member;
        WriteNarrowText(p, std::string_view(text, strnlen(text, N + 1)), N);
    }
    void Read(XPacket& p, R& r) const {
        const std::int16_t n = p.Read<std::int16_t>();
        if (n <= 0 || static_cast<std::size_t>(n) > N) {
            p.SetError(XPacket::kErrorField);
            return;
        }
        if (!Access::Check(p, static_cast<std::size_t>(n))) return;
        CopyText(Access::BeginRead(p).at, static_cast<std::size_t>(n), p.GetRemaining(), r.*member);
        Access::EndRead(p, static_cast<std::size_t>(n));
    }
    // In a record read in one go: the count (tested for by the caller), then
    // the bytes. A count outside 1 to N fails the attempt; the field-by-field
    // read then refuses the record with its error.
    static constexpr bool IsFast() { return true; }
    static constexpr std::size_t kHead = 2;
    static constexpr std::size_t MaxWire() { return kHead + N; }
    template <bool kChecked = true>
    bool ReadFast(SpanIn& in, R& r) const {
        std::int16_t n = 0;
        std::memcpy(&n, in.at, sizeof n);
        in.at += sizeof n;
        if (n <= 0 || static_cast<std::size_t>(n) > N) return false;
        if constexpr (kChecked) {
            if (!in.Has(static_cast<std::size_t>(n))) return false;
        }
        CopyText(in.at, static_cast<std::size_t>(n), in.Left(), r.*member);
        in.at += n;
        return true;
    }

private:
    // The text of n wire bytes (1 to N) into the buffer: the bytes up to the
    // first NUL among them, the rest of the N + 1 bytes zero. left is how many
    // bytes from in may be read (at least n). A short buffer with 16 bytes
    // readable is done as two words: a text of up to 15 bytes costs a few
    // masks instead of a test and a store per byte.
    static void CopyText(const std::uint8_t* in, std::size_t n, std::size_t left, char* out) {
        if constexpr (N < 16 && std::endian::native == std::endian::little) {
            if (left >= 16) {
                std::uint64_t lo = 0;
                std::uint64_t hi = 0;
                std::memcpy(&lo, in, 8);
                std::memcpy(&hi, in + 8, 8);
                constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
                constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
                // The lowest flagged byte is the first NUL (higher flags may be false).
                const std::uint64_t zeroLo = (lo - kOnes) & ~lo & kHighs;
                const std::uint64_t zeroHi = (hi - kOnes) & ~hi & kHighs;
                std::size_t length = zeroLo != 0   ? static_cast<std::size_t>(std::countr_zero(zeroLo)) / 8
                                     : zeroHi != 0 ? 8 + static_cast<std::size_t>(std::countr_zero(zeroHi)) / 8
                                                   : 16;
                if (length > n) length = n;
                const std::uint64_t keepLo = length >= 8 ? ~0ULL : (1ULL << (8 * length)) - 1;
                const std::uint64_t keepHi = length <= 8 ? 0 : (1ULL << (8 * (length - 8))) - 1;  // length <= 15
                lo &= keepLo;
                hi &= keepHi;
                unsigned char text[16];
                std::memcpy(text, &lo, 8);
                std::memcpy(text + 8, &hi, 8);
                std::memcpy(out, text, N + 1);
                return;
            }
        }
        std::size_t length = 0;
        while (length < n && in[length] != 0) {
            out[length] = static_cast<char>(in[length]);
            ++length;
        }
        for (std::size_t i = length; i <= N; ++i) out[i] = '\0';
    }
};
template <std::size_t N, class R, std::size_t M>
    requires(M == N + 1)
constexpr NCharsDesc<N, R> NStr(char (R::*member)[M]) {
    return {member};
}

template <class C, class R, class L, std::size_t kMax = static_cast<std::size_t>(-1)>
struct ListDesc {
    L R::*member;
    static constexpr std::size_t kMin = sizeof(C);
    static constexpr bool kFixed = false;
    void Write(XPacket& p, const R& r) const {
        WriteCounted<C>(p, r.*member, kMax);
    }
    void Read(XPacket& p, R& r) const {
        ReadCounted<C>(p, r.*member, kMax);
    }
    static constexpr bool IsFast() { return IsFastList<L>(); }
    static constexpr std::size_t kHead = sizeof(C);
    // The count (tested for by the caller), then the entries (a list is
    // never bounded, so always read checked).
    template <bool kChecked = true>
    bool ReadFast(SpanIn& in, R& r) const {
        static_assert(kChecked, "a list is read with its room tested");
        C raw{};
        std::memcpy(&raw, in.at, sizeof(C));
        in.at += sizeof(C);
        std::size_t n = CountValue<C>(raw);
        if (n > kMax) n = kMax;
        return ReadEntriesFast(in, r.*member, n);
    }
};
template <CountType C, class R, class L>
constexpr ListDesc<C, R, L> List(L R::*member) {
    return {member};
}
template <CountType C, std::size_t kMax, class R, class L>
constexpr ListDesc<C, R, L, kMax> ListUpTo(L R::*member) {
    return {member};
}

// The count, then the fields between it and the entries, then the entries.
template <class C, class R, class L, class... D>
struct SplitListDesc {
    L R::*member;
    FieldList<D...> between;
    static constexpr std::size_t kMin = sizeof(C) + (std::size_t{0} + ... + D::kMin);
    static constexpr bool kFixed = false;
    void Write(XPacket& p, const R& r) const {
        const bool counted = WriteCount<C>(p, (r.*member).size());
        between.Apply([&](const auto&... f) { (f.Write(p, r), ...); });
        if (counted) WriteEntries(p, r.*member);
    }
    void Read(XPacket& p, R& r) const {
        const C raw = p.Read<C>();
        between.Apply([&](const auto&... f) { (f.Read(p, r), ...); });
        const std::size_t n = CountValue<C>(raw);
        if (CheckCount(p, n, Elem<typename L::value_type>::kMin)) ReadEntries(p, r.*member, n);
    }
};
template <CountType C, class R, class L, class... D>
constexpr SplitListDesc<C, R, L, D...> SplitList(L R::*member, D... between) {
    return {member, FieldList<D...>(between...)};
}

template <class R, class A, class B>
struct PairsDesc {
    A R::*first;
    B R::*second;
    using EA = std::remove_extent_t<A>;
    using EB = std::remove_extent_t<B>;
    static constexpr std::size_t kCount = std::extent_v<A>;
    static_assert(std::rank_v<A> == 1 && std::rank_v<B> == 1 && std::extent_v<B> == kCount,
                  "Pairs takes two arrays of one length");
    static constexpr std::size_t kMin = kCount * (Elem<EA>::kMin + Elem<EB>::kMin);
    static constexpr bool kFixed = Elem<EA>::kFixed && Elem<EB>::kFixed;
    template <class Out>
    void Write(Out& o, const R& r) const {
        for (std::size_t i = 0; i < kCount; ++i) {
            Elem<EA>::Write(o, (r.*first)[i]);
            Elem<EB>::Write(o, (r.*second)[i]);
        }
    }
    template <class In>
    void Read(In& in, R& r) const {
        for (std::size_t i = 0; i < kCount; ++i) {
            Elem<EA>::Read(in, (r.*first)[i]);
            Elem<EB>::Read(in, (r.*second)[i]);
        }
    }
};
template <class R, class A, class B>
constexpr PairsDesc<R, A, B> Pairs(A R::*first, B R::*second) {
    return {first, second};
}

template <class C, bool kLastWins, class R, class M>
struct MapDesc {
    M R::*member;
    static constexpr std::size_t kMin = sizeof(C);
    static constexpr bool kFixed = false;
    void Write(XPacket& p, const R& r) const {
        WriteMapped<C>(p, r.*member);
    }
    void Read(XPacket& p, R& r) const {
        ReadMapped<C, kLastWins>(p, r.*member);
    }
};
template <CountType C, class R, class M>
constexpr MapDesc<C, false, R, M> MapFirst(M R::*member) {
    return {member};
}
template <CountType C, class R, class M>
constexpr MapDesc<C, true, R, M> MapLast(M R::*member) {
    return {member};
}

template <class B>
struct BaseDesc {
    static constexpr std::size_t kMin = Elem<B>::kMin;
    static constexpr bool kFixed = Elem<B>::kFixed;
    static constexpr bool IsFast() { return Elem<B>::IsFast(); }
    static constexpr std::size_t kHead = 0;
    template <bool kChecked = true, class R>
    bool ReadFast(SpanIn& in, R& r) const {
        return Elem<B>::template ReadFast<kChecked>(in, static_cast<B&>(r));
    }
    static constexpr std::size_t MaxWire() {
        if constexpr (Elem<B>::kFixed) return kMin;
        else return Elem<B>::MaxWire();
    }
    template <class Out, class R>
    void Write(Out& o, const R& r) const {
        Elem<B>::Write(o, static_cast<const B&>(r));
    }
    template <class In, class R>
    void Read(In& in, R& r) const {
        Elem<B>::Read(in, static_cast<B&>(r));
    }
};
template <Record B>
constexpr BaseDesc<B> Base() {
    return {};
}

// A member record whose fields travel in an order of their own (descriptors
// over the member's type).
template <class R, class M, class... D>
struct InnerDesc {
    M R::*member;
    FieldList<D...> fields;
    static constexpr std::size_t kMin = (std::size_t{0} + ... + D::kMin);
    static constexpr bool kFixed = (true && ... && D::kFixed);
    template <class Out>
    void Write(Out& o, const R& r) const {
        fields.Apply([&](const auto&... f) { (f.Write(o, r.*member), ...); });
    }
    template <class In>
    void Read(In& in, R& r) const {
        fields.Apply([&](const auto&... f) { (f.Read(in, r.*member), ...); });
    }
};
template <class R, class M, class... D>
constexpr InnerDesc<R, M, D...> Inner(M R::*member, D... fields) {
    return {member, FieldList<D...>(fields...)};
}

template <std::size_t MinBytes, class R>
struct CustomDesc {
    void (*write)(XPacket&, const R&);
    void (*read)(XPacket&, R&);
    static constexpr std::size_t kMin = MinBytes;
    static constexpr bool kFixed = false;
    void Write(XPacket& p, const R& r) const {
        write(p, r);
    }
    void Read(XPacket& p, R& r) const {
        read(p, r);
    }
};
template <std::size_t MinBytes, class R>
constexpr CustomDesc<MinBytes, R> Custom(void (*write)(XPacket&, const R&), void (*read)(XPacket&, R&)) {
    return {write, read};
}

}  // namespace Wire
