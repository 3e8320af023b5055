#pragma once
// Request bodies that are a run of parts rather than one record of a family:
// the parts are records, numbers or arrays of numbers, glued in wire order by
// STSeq; a text or a counted list standing alone in such a run is one of the
// small records below. So every request still goes out through the record
// encoders, with their limits:
//
//   STSeq<std::uint32_t, STItemPos>{npcId, pos}   // uint32, then the position
//   STWideText<20>{name}                           // a wide text of at most 20 units
#include <cstdint>
#include <string>
#include <vector>

#include "Network/Records/RecordCodec.h"

template <class... Parts>
struct STSeq;

template <class A, class B>
struct STSeq<A, B> {
    A a{};
    B b{};
    bool operator==(const STSeq&) const = default;
};
template <class A, class B, class C>
struct STSeq<A, B, C> {
    A a{};
    B b{};
    C c{};
    bool operator==(const STSeq&) const = default;
};
template <class A, class B, class C, class D>
struct STSeq<A, B, C, D> {
    A a{};
    B b{};
    C c{};
    D d{};
    bool operator==(const STSeq&) const = default;
};
template <class A, class B, class C, class D, class E>
struct STSeq<A, B, C, D, E> {
    A a{};
    B b{};
    C c{};
    D d{};
    E e{};
    bool operator==(const STSeq&) const = default;
};
template <class A, class B, class C, class D, class E, class F>
struct STSeq<A, B, C, D, E, F> {
    A a{};
    B b{};
    C c{};
    D d{};
    E e{};
    F f{};
    bool operator==(const STSeq&) const = default;
};

// A wide text field of at most N UTF-16 units (the empty text is the count 0).
template <std::size_t N>
struct STWideText {
    std::wstring text;
    bool operator==(const STWideText&) const = default;
};

// A narrow text field of 1 to N bytes (an empty text writes the count 0 and
// marks the packet's field error; the frame still goes out).
template <std::size_t N>
struct STNarrowText {
    std::string text;
    bool operator==(const STNarrowText&) const = default;
};

// A list with a count of type C in front of its entries.
template <class C, class T>
struct STCountedList {
    std::vector<T> entries;
    bool operator==(const STCountedList&) const = default;
};

template <class A, class B>
struct Wire::RecordLayout<STSeq<A, B>> {
    using R = STSeq<A, B>;
    static constexpr const char* kName = "STSeq";
    static constexpr auto kFields = ::Wire::MakeFields(Field(&R::a), Field(&R::b));
};
template <class A, class B, class C>
struct Wire::RecordLayout<STSeq<A, B, C>> {
    using R = STSeq<A, B, C>;
    static constexpr const char* kName = "STSeq";
    static constexpr auto kFields = ::Wire::MakeFields(Field(&R::a), Field(&R::b), Field(&R::c));
};
template <class A, class B, class C, class D>
struct Wire::RecordLayout<STSeq<A, B, C, D>> {
    using R = STSeq<A, B, C, D>;
    static constexpr const char* kName = "STSeq";
    static constexpr auto kFields = ::Wire::MakeFields(Field(&R::a), Field(&R::b), Field(&R::c), Field(&R::d));
};
template <class A, class B, class C, class D, class E>
struct Wire::RecordLayout<STSeq<A, B, C, D, E>> {
    using R = STSeq<A, B, C, D, E>;
    static constexpr const char* kName = "STSeq";
    static constexpr auto kFields =
        ::Wire::MakeFields(Field(&R::a), Field(&R::b), Field(&R::c), Field(&R::d), Field(&R::e));
};
template <class A, class B, class C, class D, class E, class F>
struct Wire::RecordLayout<STSeq<A, B, C, D, E, F>> {
    using R = STSeq<A, B, C, D, E, F>;
    static constexpr const char* kName = "STSeq";
    static constexpr auto kFields =
        ::Wire::MakeFields(Field(&R::a), Field(&R::b), Field(&R::c), Field(&R::d), Field(&R::e), Field(&R::f));
};
template <std::size_t N>
struct Wire::RecordLayout<STWideText<N>> {
    using R = STWideText<N>;
    static constexpr const char* kName = "STWideText";
    static constexpr auto kFields = ::Wire::MakeFields(WStr<N>(&R::text));
};
template <std::size_t N>
struct Wire::RecordLayout<STNarrowText<N>> {
    using R = STNarrowText<N>;
    static constexpr const char* kName = "STNarrowText";
    static constexpr auto kFields = ::Wire::MakeFields(NStr<N>(&R::text));
};
template <class C, class T>
struct Wire::RecordLayout<STCountedList<C, T>> {
    using R = STCountedList<C, T>;
    static constexpr const char* kName = "STCountedList";
    static constexpr auto kFields = ::Wire::MakeFields(List<C>(&R::entries));
};

// The most units a wide field carries, for texts the protocol bounds by
// nothing narrower.
inline constexpr std::size_t kWideFieldUnits = 16383;
// The most bytes a narrow field carries.
inline constexpr std::size_t kNarrowFieldBytes = 32767;

// A text argument as the wide text of a body (a null text is empty).
inline std::wstring TextOf(const wchar_t* text) { return text ? std::wstring(text) : std::wstring(); }
