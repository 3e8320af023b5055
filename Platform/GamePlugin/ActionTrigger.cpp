#include "GamePlugin/ActionTrigger.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstring>
#include <span>
#include <type_traits>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "Engine/VChunkFile.h"

namespace {

using namespace qm_trigger;

enum class Op : std::uint8_t { Field, ZeroFirst, Discard, Duration, End };
enum class Type : std::uint8_t { S16, I32, U32, F32, BYTE, STR128, STR260 };

// One row of a kind's table.
struct Row {
    Op op;
    Type type;
    std::uint16_t offset;  // of the member in the kind's fields
    double defaultValue;
    int first;  // the row is in files of versions first..last
    int last;
    const char* name;  // the member's name (text form of the files)
};

template <class T>
constexpr Type TypeOf() {
    if constexpr (std::is_same_v<T, S16>) return Type::S16;
    else if constexpr (std::is_same_v<T, I32>) return Type::I32;
    else if constexpr (std::is_same_v<T, U32>) return Type::U32;
    else if constexpr (std::is_same_v<T, F32>) return Type::F32;
    else if constexpr (std::is_same_v<T, BYTE>) return Type::BYTE;
    else if constexpr (std::is_same_v<T, STR128>) return Type::STR128;
    else return Type::STR260;
}

#define QM_ROW_F(type, member, def, first, last) \
    Row{Op::Field, Type::type, static_cast<std::uint16_t>(offsetof(Fields, member)), double(def), first, last, #member},
#define QM_ROW_Z(type, member, def, first, last) \
    Row{Op::ZeroFirst, Type::type, static_cast<std::uint16_t>(offsetof(Fields, member)), double(def), first, last, #member},
#define QM_ROW_D(type, first, last) Row{Op::Discard, Type::type, 0, 0.0, first, last, ""},
#define QM_ROW_C(member) \
    Row{Op::Duration, Type::F32, static_cast<std::uint16_t>(offsetof(Fields, member)), 0.0, 0, kAnyVersion, #member},
#define QM_ROW_END(last) Row{Op::End, Type::BYTE, 0, 0.0, 0, last, ""},

#define QM_TRIGGER_TABLE(kindNumber, Class, LIST)                                     \
    struct Class##Table {                                                             \
        using Fields = Class##Fields;                                                 \
        static constexpr Row rows[] = {LIST(QM_ROW_F, QM_ROW_Z, QM_ROW_D, QM_ROW_C, QM_ROW_END) \
                                           Row{Op::End, Type::BYTE, 0, 0.0, 0, -1, ""}};  \
    };
QM_TRIGGER_KINDS(QM_TRIGGER_TABLE)

// Each row's member has the row's type.
#define QM_CHECK_F(type, member, def, first, last) \
    static_assert(std::is_same_v<decltype(Fields::member), qm_trigger::type>);
#define QM_CHECK_NONE(...)
#define QM_TRIGGER_CHECK(kindNumber, Class, LIST)                                          \
    namespace check_##kindNumber {                                                         \
    using Fields = Class##Fields;                                                          \
    LIST(QM_CHECK_F, QM_CHECK_F, QM_CHECK_NONE, QM_CHECK_NONE, QM_CHECK_NONE)              \
    static_assert(std::is_standard_layout_v<Fields> && sizeof(Fields) < 65536);            \
    }
QM_TRIGGER_KINDS(QM_TRIGGER_CHECK)

// The tables by kind (the last row of each is the closing End).
#define QM_TRIGGER_SPAN(kindNumber, Class, LIST) std::span<const Row>(Class##Table::rows),
const std::span<const Row> kTables[ActionTrigger::KIND_COUNT] = {QM_TRIGGER_KINDS(QM_TRIGGER_SPAN)};

// A first version of 0 or less is no lower bound: the row is in every file
// up to its last version, also in one whose version reads as negative.
bool InVersion(const Row& row, int version) { return (row.first <= 0 || version >= row.first) && version <= row.last; }

void Store(char* at, Type type, double value) {
    switch (type) {
        case Type::S16: { const auto v = static_cast<S16>(value); std::memcpy(at, &v, sizeof v); break; }
        case Type::I32: { const auto v = static_cast<I32>(value); std::memcpy(at, &v, sizeof v); break; }
        case Type::U32: {
            const auto v = static_cast<U32>(static_cast<std::int64_t>(value));
            std::memcpy(at, &v, sizeof v);
            break;
        }
        case Type::F32: { const auto v = static_cast<F32>(value); std::memcpy(at, &v, sizeof v); break; }
        case Type::BYTE: *reinterpret_cast<BYTE*>(at) = static_cast<BYTE>(value); break;
        case Type::STR128: std::memset(at, 0, sizeof(STR128)); break;
        case Type::STR260: std::memset(at, 0, sizeof(STR260)); break;
    }
}

// Walks the values of one trigger over the chunk's bytes (little-endian).
class ValueReader {
public:
    explicit ValueReader(VChunkFile& file) : m_File(file), m_Bytes(file.Peek()), m_Left(file.GetBytesLeft()) {}
    ~ValueReader() { m_File.Advance(m_Used); }
    ValueReader(const ValueReader&) = delete;
    ValueReader& operator=(const ValueReader&) = delete;

    // Reads one value into the member. A value cut by the end of the chunk
    // is not read and leaves the member as it was.
    template <class T>
    [[gnu::always_inline]] void Take(T& member) {
        if constexpr (std::is_array_v<T>) Text(member, sizeof member);
        else Fixed(reinterpret_cast<char*>(&member), sizeof(T), std::is_same_v<T, S16>);
    }
    // Reads one value of the type and drops it.
    template <class T>
    [[gnu::always_inline]] void Drop() {
        if constexpr (std::is_array_v<T>) Text(nullptr, sizeof(T));
        else Fixed(nullptr, sizeof(T), std::is_same_v<T, S16>);
    }

private:
    // A value cut by the chunk's end is not stored; a cut 16-bit value still
    // uses up the bytes left (as the file's plain read does), a cut 32-bit one
    // uses none (as its 32-bit read does).
    // Inline at every row of the kinds' readers, where the width is known.
    [[gnu::always_inline]] void Fixed(char* at, std::size_t width, bool cutUsesRest) {
        if (m_Left - m_Used < width) {
            if (cutUsesRest) m_Used = m_Left;
            return;
        }
        if (at) std::memcpy(at, m_Bytes + m_Used, width);  // little-endian host
        m_Used += width;
    }
    // A length and that many bytes; the member keeps at most capacity - 1 of
    // them, zero-terminated. A string longer than the chunk is not read.
    void Text(char* at, std::size_t capacity) {
        if (m_Left - m_Used < 4) return;
        std::uint32_t length = 0;
        std::memcpy(&length, m_Bytes + m_Used, 4);
        if (length > m_Left - m_Used - 4) return;
        if (at) {
            const std::size_t kept = std::min<std::size_t>(length, capacity - 1);
            std::memcpy(at, m_Bytes + m_Used + 4, kept);
            at[kept] = '\0';
        }
        m_Used += 4 + std::size_t(length);
    }

    VChunkFile& m_File;
    const unsigned char* m_Bytes;
    std::size_t m_Left;
    std::size_t m_Used = 0;
};
static_assert(std::endian::native == std::endian::little, "trigger values are copied as stored");

void WriteValue(VChunkFileWriter& w, Type type, const char* at) {
    switch (type) {
        case Type::S16: { S16 v = 0; if (at) std::memcpy(&v, at, 2); w.WriteShort(v); break; }
        case Type::I32:
        case Type::U32:
        case Type::F32: { U32 v = 0; if (at) std::memcpy(&v, at, 4); w.WriteDWord(v); break; }
        case Type::BYTE: w.WriteByte(at ? static_cast<BYTE>(*at) : 0); break;
        case Type::STR128: w.WriteString(at ? std::string(at, strnlen(at, sizeof(STR128))) : std::string()); break;
        case Type::STR260: w.WriteString(at ? std::string(at, strnlen(at, sizeof(STR260))) : std::string()); break;
    }
}

void* FieldsOf(ActionTrigger& trigger) {
    switch (trigger.m_byKind) {
#define QM_TRIGGER_FIELDS_OF(kindNumber, Class, LIST) \
    case kindNumber: return static_cast<Class##Fields*>(static_cast<Class*>(&trigger));
        QM_TRIGGER_KINDS(QM_TRIGGER_FIELDS_OF)
        default: return nullptr;
    }
}

bool ParseInto(char* at, Type type, std::string_view text) {
    const std::string s(text);
    char* end = nullptr;
    switch (type) {
        case Type::STR128:
        case Type::STR260: {
            const std::size_t cap = type == Type::STR128 ? sizeof(STR128) : sizeof(STR260);
            if (s.size() >= cap) return false;
            std::memcpy(at, s.c_str(), s.size() + 1);
            return true;
        }
        case Type::F32: {
            const float v = std::strtof(s.c_str(), &end);
            if (s.empty() || *end) return false;
            std::memcpy(at, &v, 4);
            return true;
        }
        default: {
            const long long v = std::strtoll(s.c_str(), &end, 0);
            if (s.empty() || *end) return false;
            Store(at, type, static_cast<double>(v));
            return true;
        }
    }
}

}  // namespace

void WriteActionTrigger(const ActionTrigger& trigger, VChunkFileWriter& w, int version) {
    w.WriteShort(trigger.m_byKind);
    w.WriteString(std::string(trigger.m_szName, strnlen(trigger.m_szName, sizeof trigger.m_szName)));
    w.WriteDWord(trigger.m_wID);
    w.WriteFloat(trigger.m_fStartTime);
    w.WriteFloat(trigger.m_fEndTime);
    if (version >= 204) {
        w.WriteDWord(trigger.m_dwFilterMask1);
        w.WriteDWord(trigger.m_dwFilterMask2);
    }
    if (version >= 254) w.WriteDWord(trigger.m_dwFilterMask3);
    const char* fields = static_cast<const char*>(FieldsOf(const_cast<ActionTrigger&>(trigger)));
    if (!fields) return;
    for (const Row& row : kTables[trigger.m_byKind]) {
        if (row.op == Op::End) {
            if (version <= row.last) return;
            continue;
        }
        if (row.op == Op::Duration || !InVersion(row, version)) continue;
        WriteValue(w, row.type, row.op == Op::Discard ? nullptr : fields + row.offset);
    }
}

bool SetActionTriggerField(ActionTrigger& trigger, std::string_view member, std::string_view value) {
    const std::string text(value);
    char* end = nullptr;
    if (member == "label") {
        if (text.size() >= sizeof trigger.m_szName) return false;
        std::memcpy(trigger.m_szName, text.c_str(), text.size() + 1);
        return true;
    }
    if (member == "id" || member == "filterMask1" || member == "filterMask2" || member == "filterMask3") {
        const unsigned long long v = std::strtoull(text.c_str(), &end, 0);
        if (text.empty() || *end || v > 0xFFFFFFFFull) return false;
        if (member == "id") trigger.m_wID = static_cast<std::uint16_t>(v);
        else if (member == "filterMask1") trigger.m_dwFilterMask1 = static_cast<std::uint32_t>(v);
        else if (member == "filterMask2") trigger.m_dwFilterMask2 = static_cast<std::uint32_t>(v);
        else trigger.m_dwFilterMask3 = static_cast<std::uint32_t>(v);
        return true;
    }
    if (member == "start" || member == "end") {
        const float v = std::strtof(text.c_str(), &end);
        if (text.empty() || *end) return false;
        (member == "start" ? trigger.m_fStartTime : trigger.m_fEndTime) = v;
        return true;
    }
    char* fields = static_cast<char*>(FieldsOf(trigger));
    if (!fields) return false;
    for (const Row& row : kTables[trigger.m_byKind])
        if ((row.op == Op::Field || row.op == Op::ZeroFirst) && member == row.name)
            return ParseInto(fields + row.offset, row.type, value);
    return false;
}

namespace {

#define QM_TRIGGER_SIZE(kindNumber, Class, LIST) sizeof(Class##Fields),
constexpr std::size_t kFieldSizes[ActionTrigger::KIND_COUNT] = {QM_TRIGGER_KINDS(QM_TRIGGER_SIZE)};
#undef QM_TRIGGER_SIZE
#define QM_TRIGGER_COPYABLE(kindNumber, Class, LIST) static_assert(std::is_trivially_copyable_v<Class##Fields>);
QM_TRIGGER_KINDS(QM_TRIGGER_COPYABLE)
#undef QM_TRIGGER_COPYABLE

// Every kind's fields with each member at its default, made once: new
// triggers copy their kind's image instead of walking the kind's rows.
const std::vector<std::vector<char>>& DefaultImages() {
    static const std::vector<std::vector<char>> images = [] {
        std::vector<std::vector<char>> made(ActionTrigger::KIND_COUNT);
        for (int kind = 0; kind < ActionTrigger::KIND_COUNT; ++kind) {
            // operator new's alignment covers every kind's fields.
            static_assert(alignof(std::max_align_t) >= 8);
            made[kind].assign(kFieldSizes[kind], 0);
            for (const Row& row : kTables[kind])
                if (row.op == Op::Field || row.op == Op::ZeroFirst)
                    Store(made[kind].data() + row.offset, row.type, row.defaultValue);
        }
        return made;
    }();
    return images;
}

}  // namespace

const void* TriggerDefaultImage(int kind) {
    if (kind < 0 || kind >= ActionTrigger::KIND_COUNT) return nullptr;
    return DefaultImages()[kind].data();
}

void ApplyTriggerDefaults(int kind, void* fields) {
    if (kind < 0 || kind >= ActionTrigger::KIND_COUNT || !fields) return;
    const std::vector<char>& image = DefaultImages()[kind];
    std::memcpy(fields, image.data(), image.size());
}

namespace {

// Whether a row of versions First..Last is in a file of `version` (a 16-bit
// value, so at most kAnyVersion). A First of 0 or less is no lower bound:
// most rows are in every version, and their test is no test at all.
template <int First, int Last>
[[gnu::always_inline]] inline bool InVersion(int version) {
    if constexpr (First <= 0 && Last >= kAnyVersion) return true;
    else if constexpr (First <= 0) return version <= Last;
    else return version >= First && version <= Last;
}

// Each kind's reader, made from its list: the rows of the file's version in
// list order, each value read on its own with its own width, so that a value
// cut by the end of the chunk leaves the members from it on as they were.
// Inlined where the reader is made, so that its position stays in a register
// instead of being stored and loaded again around every member written.
#define QM_READ_F(type, member, def, first, last) \
    if (InVersion<(first), (last)>(version)) values.Take(fields.member);
#define QM_READ_Z(type, member, def, first, last)                \
    if (InVersion<(first), (last)>(version)) {                  \
        fields.member = 0;                                       \
        values.Take(fields.member);                              \
    }
#define QM_READ_D(type, first, last) \
    if (InVersion<(first), (last)>(version)) values.Drop<type>();
#define QM_READ_C(member) fields.member = base.m_fEndTime - base.m_fStartTime;
#define QM_READ_END(last) \
    if (version <= (last)) return;
#define QM_TRIGGER_READER(kindNumber, Class, LIST)                                                             \
    [[gnu::always_inline]] inline void Read##Class##Fields([[maybe_unused]] Class##Fields& fields,            \
                                                           [[maybe_unused]] ValueReader& values,              \
                                                           [[maybe_unused]] const ActionTrigger& base,        \
                                                           [[maybe_unused]] int version) {                    \
        LIST(QM_READ_F, QM_READ_Z, QM_READ_D, QM_READ_C, QM_READ_END)                                         \
    }
QM_TRIGGER_KINDS(QM_TRIGGER_READER)
#undef QM_TRIGGER_READER
#undef QM_READ_END
#undef QM_READ_C
#undef QM_READ_D
#undef QM_READ_Z
#undef QM_READ_F

// The common fields; the filter masks exist from version 204 (masks 1 and 2)
// and 254 (mask 3).
[[gnu::always_inline]] inline void ReadCommonFields(ActionTrigger& trigger, ValueReader& values, int version) {
    static_assert(sizeof trigger.m_szName == sizeof(STR128));
    values.Take(trigger.m_szName);
    // An id that is not there leaves the member as it was.
    std::uint32_t id = trigger.m_wID;
    values.Take(id);
    trigger.m_wID = static_cast<std::uint16_t>(id & 0xFFFFu);
    values.Take(trigger.m_fStartTime);
    values.Take(trigger.m_fEndTime);
    if (version >= 204) {
        values.Take(trigger.m_dwFilterMask1);
        values.Take(trigger.m_dwFilterMask2);
    }
    if (version >= 254) values.Take(trigger.m_dwFilterMask3);
}

}  // namespace

bool ActionTrigger::ReadBase(VChunkFile& file, int version) {
    ValueReader values(file);
    ReadCommonFields(*this, values, version);
    return true;
}

// The common fields and the kind's in one walk over the chunk's bytes.
#define QM_TRIGGER_READ_CHUNK(kindNumber, Class, LIST)                                                \
    void ReadTriggerChunk(Class##Fields& fields, ActionTrigger& base, VChunkFile& file, int version) { \
        ValueReader values(file);                                                                     \
        ReadCommonFields(base, values, version);                                                      \
        Read##Class##Fields(fields, values, base, version);                                           \
    }
QM_TRIGGER_KINDS(QM_TRIGGER_READ_CHUNK)
#undef QM_TRIGGER_READ_CHUNK

bool ActionTrigger::ReadFromChunk(VChunkFile& file, int version) { return ReadBase(file, version); }

namespace {

// A trigger of the kind made by `make` (a template call operator taking the
// kind's class), with its kind and one reference; null for an unknown kind.
template <class Make>
ActionTrigger* MakeActionTrigger(int kind, Make&& make) {
    ActionTrigger* trigger = nullptr;
    switch (kind) {
#define QM_TRIGGER_NEW(kindNumber, Class, LIST) \
    case kindNumber: trigger = make.template operator()<Class>(); break;
        QM_TRIGGER_KINDS(QM_TRIGGER_NEW)
#undef QM_TRIGGER_NEW
        default: return nullptr;
    }
    trigger->m_byKind = static_cast<std::uint8_t>(kind);
    trigger->AddRef();
    return trigger;
}

}  // namespace

// Default-initialised, not value-initialised ("new Class()" would zero the
// whole object, a few kilobytes for some kinds, before the constructor copies
// the defaults over it): every member has its initialiser, and the fields
// come from the kind's default image.
ActionTrigger* NewActionTrigger(int kind) {
    return MakeActionTrigger(kind, []<class T>() -> ActionTrigger* { return new T; });
}

ActionTrigger* CreateActionTrigger(VChunkFile& file, ActionTriggerArena* arena) {
    // As the file's plain 16-bit read: a cut kind uses up the byte left.
    const std::size_t left = file.GetBytesLeft();
    if (left < 2) {
        file.Advance(left);
        return nullptr;
    }
    std::int16_t kind = 0;
    std::memcpy(&kind, file.Peek(), 2);  // little-endian host
    file.Advance(2);
    return arena ? arena->New(kind) : NewActionTrigger(kind);
}

// ---- Trigger arena ------------------------------------------------------------

void ActionTrigger::DeleteThis() {
    BlockArena::Block* block = m_Block.block;
    if (!block) {
        delete this;
        return;
    }
    this->~ActionTrigger();  // the kind's destructor (virtual)
    BlockArena::Release(block);
}

template <class T>
T* ActionTriggerArena::Place() {
    BlockArena::Block* block = nullptr;
    void* where = m_Blocks.Take(sizeof(T), alignof(T), block);
    if (!where) return new T;
    T* trigger = new (where) T;
    static_cast<ActionTrigger*>(trigger)->m_Block.block = block;
    return trigger;
}

ActionTrigger* ActionTriggerArena::New(int kind) {
    return MakeActionTrigger(kind, [this]<class T>() -> ActionTrigger* { return Place<T>(); });
}
