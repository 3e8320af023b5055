#include "GamePlugin/ActionTrigger.h"

#include <cstddef>
#include <cstring>
#include <span>
#include <type_traits>

#include <cstdlib>
#include <string>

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

bool InVersion(const Row& row, int version) { return version >= row.first && version <= row.last; }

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

// Reads one value into `at` (null: read and drop). A failed read leaves the
// member as it was.
void ReadValue(VChunkFile& file, Type type, char* at) {
    switch (type) {
        case Type::S16: {
            S16 v = 0;
            if (file.Read(&v, 2, "s") == 2 && at) std::memcpy(at, &v, 2);
            break;
        }
        case Type::I32:
        case Type::U32:
        case Type::F32: {
            U32 v = 0;
            if (file.ReadDWord(&v) == 4 && at) std::memcpy(at, &v, 4);
            break;
        }
        case Type::BYTE: {
            BYTE v = 0;
            if (file.Read(&v, 1) == 1 && at) *reinterpret_cast<BYTE*>(at) = v;
            break;
        }
        case Type::STR128:
        case Type::STR260: {
            const int capacity = type == Type::STR128 ? int(sizeof(STR128)) : int(sizeof(STR260));
            char text[sizeof(STR260)];
            if (file.ReadString(text, capacity) > 0 && at) std::memcpy(at, text, std::strlen(text) + 1);
            break;
        }
    }
}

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

void ApplyTriggerDefaults(int kind, void* fields) {
    if (kind < 0 || kind >= ActionTrigger::KIND_COUNT || !fields) return;
    for (const Row& row : kTables[kind])
        if (row.op == Op::Field || row.op == Op::ZeroFirst)
            Store(static_cast<char*>(fields) + row.offset, row.type, row.defaultValue);
}

void ReadTriggerFields(int kind, void* fields, VChunkFile& file, const ActionTrigger& base, int version) {
    if (kind < 0 || kind >= ActionTrigger::KIND_COUNT || !fields) return;
    char* const record = static_cast<char*>(fields);
    for (const Row& row : kTables[kind]) {
        switch (row.op) {
            case Op::End:
                if (version <= row.last) return;
                break;
            case Op::Duration: {
                const float duration = base.m_fEndTime - base.m_fStartTime;
                std::memcpy(record + row.offset, &duration, sizeof duration);
                break;
            }
            case Op::ZeroFirst:
                Store(record + row.offset, row.type, 0.0);
                [[fallthrough]];
            case Op::Field:
                if (InVersion(row, version)) ReadValue(file, row.type, record + row.offset);
                break;
            case Op::Discard:
                if (InVersion(row, version)) ReadValue(file, row.type, nullptr);
                break;
        }
    }
}

bool ActionTrigger::ReadBase(VChunkFile& file, int version) {
    char name[sizeof m_szName];
    if (file.ReadString(name, sizeof name) > 0) std::memcpy(m_szName, name, sizeof name);
    std::uint32_t id = 0;
    if (file.ReadDWord(&id) == 4) m_wID = static_cast<std::uint16_t>(id & 0xFFFFu);
    file.ReadDWord(&m_fStartTime);
    file.ReadDWord(&m_fEndTime);
    if (version >= 204) {
        file.ReadDWord(&m_dwFilterMask1);
        file.ReadDWord(&m_dwFilterMask2);
    }
    if (version >= 254) file.ReadDWord(&m_dwFilterMask3);
    return true;
}

bool ActionTrigger::ReadFromChunk(VChunkFile& file, int version) { return ReadBase(file, version); }

ActionTrigger* NewActionTrigger(int kind) {
    ActionTrigger* trigger = nullptr;
    switch (kind) {
#define QM_TRIGGER_NEW(kindNumber, Class, LIST) \
    case kindNumber: trigger = new Class(); break;
        QM_TRIGGER_KINDS(QM_TRIGGER_NEW)
        default: return nullptr;
    }
    trigger->m_byKind = static_cast<std::uint8_t>(kind);
    trigger->AddRef();
    return trigger;
}

ActionTrigger* CreateActionTrigger(VChunkFile& file) {
    std::int16_t kind = 0;
    if (file.Read(&kind, 2, "s") != 2) return nullptr;
    return NewActionTrigger(kind);
}
