/*
 * Reads and changes script values, writes them as journal text, and makes the movies and objects
 * they belong to. A value that holds an object shares a ValueNode, so a change through one holder
 * shows in the others. The calls that change a node first refuse a dead or wrong-kind one, then do
 * the work and record or count a journal entry. Nodes come from Movie::NewNode, which takes them
 * from a per-thread store that released nodes go back to; the movie itself lists them only weakly.
 * Movie::Teardown marks the nodes dead and empties them, while values still held keep their memory
 * valid.
 */
#include "UiMovie/ScaleformValue.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cmath>
#include <cstdio>
#include <limits>
#include <tuple>
#include <type_traits>
#include <utility>

#include "Engine/TextConvert.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/ScaleformNode.h"
#include "UiMovie/UiMovieJournal.h"

namespace Scaleform::GFx {

namespace {

// Arrays never grow beyond this many elements (a client's runaway index
// must not exhaust memory).
constexpr std::uint32_t kMaxArraySize = 1u << 20;
// Objects made by a client are written with their contents to this depth.
constexpr int kMaxWriteDepth = 3;
// The member room an object gets with its first member.
constexpr std::size_t kFirstMemberRoom = 8;
// With these two steps and doubling after them, a member list grows to 8, 24, 48 and then 96. A
// list of up to 24 is also one that FindMember searches without its hash table.
constexpr std::size_t kSecondMemberRoom = 24;

// GetString and GetStringW return references, so the answer for a value without such text must
// outlive the call.
const std::string kEmpty;
const std::wstring kEmptyW;

// Null for a plain value and for an object of an unloaded movie, so callers refuse both alike. The
// pointer is borrowed: it is good only while some value still holds the object.
ValueNode* LiveNode(const Value& v) {
    ValueNode* node = ValueAccess::NodeOf(v);
    return node && !node->dead ? node : nullptr;
}

// Escapes quotes, backslashes and control characters, so that a line break in a text does not
// break the journal line. A byte 0x1B comes out as a backslash followed by x1B.
std::string Quote(const std::string& text) {
    std::string out = "\"";
    // Unsigned, so that the bytes of a UTF-8 sequence (0x80 and up) are not negative and do not
    // pass for control characters below.
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof(buf), "\\x%02X", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

// Declared ahead because the two writers call each other: the contents of a node are values, which
// may be nodes again.
void Write(const Value& v, std::string& out, int depth);

// An array writes its elements only; any other kind writes its members in the order they were
// first set. Each level passes depth + 1, which is what ends the writing of objects that contain
// each other.
void WriteContents(const ValueNode& node, std::string& out, int depth) {
    if (node.kind == Value::VT_Array) {
        out += '[';
        for (size_t i = 0; i < node.elements.size(); ++i) {
            if (i) out += ", ";
            Write(node.elements[i], out, depth + 1);
        }
        out += ']';
        return;
    }
    out += '{';
    bool first = true;
    for (const auto& [name, value] : node.members) {
        if (!first) out += ", ";
        first = false;
        out += name;
        out += ": ";
        Write(value, out, depth + 1);
    }
    out += '}';
}

void Write(const Value& v, std::string& out, int depth) {
    switch (v.GetType()) {
    case Value::VT_Undefined: out += "undefined"; return;
    case Value::VT_Boolean: out += v.GetBool() ? "true" : "false"; return;
    case Value::VT_Int: out += std::to_string(v.GetInt()); return;
    case Value::VT_Number: {
        const double d = v.GetNumber();
        if (std::isnan(d)) {
            out += "NaN";
        } else if (std::isinf(d)) {
            out += d > 0 ? "Infinity" : "-Infinity";
        } else {
            // Whole numbers in plain digits, others in their shortest form.
            char buf[64];
            // The shortest form alone would turn 100000 into 1e+05. Below 1e15 a whole number has
            // at most 15 digits, so it is exact and fits the buffer easily.
            auto res = std::trunc(d) == d && std::fabs(d) < 1e15
                           ? std::to_chars(buf, buf + sizeof(buf), d, std::chars_format::fixed)
                           : std::to_chars(buf, buf + sizeof(buf), d);
            out.append(buf, res.ptr);
        }
        return;
    }
    case Value::VT_String: out += Quote(v.GetString()); return;
    // The L tells wide text from narrow text with the same characters.
    case Value::VT_StringW: out += 'L' + Quote(TextConvert::WideToUtf8(v.GetStringW())); return;
    default: break;
    }
    // The kinds left are the ones held as a node.
    const auto& node = ValueAccess::Node(v);
    if (!node) {
        out += "undefined";
        return;
    }
    out += node->label;
    // The value asked for is at depth 0, so contents appear at depths 0, 1 and 2. Four arrays
    // nested in one another give Array#1[Array#2[Array#3[Array#4]]]: the fourth is at depth 3 and
    // stays a bare label.
    if (!node->inTree && !node->dead && depth < kMaxWriteDepth) WriteContents(*node, out, depth);
}

// The leading space lets fields be appended one after another: x with 12.5 gives " x=12.5".
std::string Field(const char* name, double value) {
    return std::string(" ") + name + "=" + Value(value).ToJournalText();
}

// A journal entry about a managed object of a movie.
UiMovie::JournalEntry ObjectEntry(UiMovie::EntryKind kind, const ValueNode& node, std::string function,
                                  std::string text) {
    UiMovie::JournalEntry e;
    e.kind = kind;
    // A node refers to its movie weakly, so the movie may be gone already; the entry then keeps
    // its default movie and instance.
    if (auto movie = node.movie.lock()) {
        e.movie = movie->GetName();
        e.instance = movie->GetInstanceNumber();
    }
    e.path = node.label;
    e.function = std::move(function);
    e.text = std::move(text);
    return e;
}

// Serves both SetMember overloads: V is a const reference when the value is to be copied and a
// plain Value when it may be moved from. A dead object, a null or empty name and a failure asked
// for by the journal side all answer false and leave the members as they were.
template <class V>
bool SetMemberOf(Value& self, const char* name, V&& value) {
    ValueNode* node = LiveNode(self);
    if (!node || !name || !*name) return false;
    bool failing = false;
    // The same call decides whether an entry is built and, through failing, whether the set is
    // refused, so a refusal takes effect even when no entry is built.
    if (UiMovie::BeginSetMember(node->label, name, failing)) {
        UiMovie::JournalEntry entry = ObjectEntry(UiMovie::EntryKind::SetMember, *node, name,
                                                  "SetMember " + node->label + "." + name + " = " + value.ToJournalText());
        // The entry takes its text and its copy here, before the value may be moved away below.
        entry.args = {value};
        entry.failed = failing;
        if (failing) entry.text += " failed";
        UiMovie::Record(std::move(entry));
    }
    if (failing) return false;
    const std::string_view key(name);
    // Replacing in place keeps the member's index, so the written order and the entries of the
    // node's hash table stay right.
    if (Value* existing = node->FindMember(key)) {
        if constexpr (std::is_rvalue_reference_v<V&&>)
            *existing = std::move(value);
        else
            ValueAccess::Assign(*existing, value);
    } else {
        // Rows of a list get their members one by one: room for a handful
        // at once, then for a row of a long list, then doubling (each growth
        // moves every member).
        std::vector<std::pair<std::string, Value>>& members = node->members;
        // A node handed out again brings its old room along: an empty list with a capacity of 24
        // takes 24 members before this runs.
        if (members.size() == members.capacity())
            members.reserve(members.empty()                        ? kFirstMemberRoom
                            : members.size() < kSecondMemberRoom ? kSecondMemberRoom
                                                                 : 2 * members.size());
        // Builds the name and the value inside the list; only here, for a new member, is the name
        // copied into a string.
        node->members.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                                   std::forward_as_tuple(std::forward<V>(value)));
    }
    return true;
}

// A list refreshed every frame makes and drops thousands of row objects.
// The objects dropped, with the room of their member and element lists, and
// the blocks of their reference counts are kept (each thread its own) and
// handed out again, instead of being returned to the system and asked for
// anew. Only objects of an ordinary size are kept, and only so many.
constexpr std::size_t kKeptNodes = 8192;
// Compared with the capacity of a list, not its size: an object that once held hundreds of members
// is freed even if it is nearly empty now, which bounds the memory the store can hold.
constexpr std::size_t kKeptListRoom = 64;
// Every single block gets this size, whatever the type, so that a kept block fits the next
// request.
constexpr std::size_t kCountBlockSize = 64;

// Owns the plain pointers it lists. Both lists work as stacks, so the object or block released
// last is the first to be used again.
struct NodeStore {
    std::vector<ValueNode*> nodes;
    std::vector<void*> blocks;
    // Full room from the start: keeping a released object never allocates.
    NodeStore() {
        nodes.reserve(kKeptNodes);
        blocks.reserve(kKeptNodes);
    }
    // A copy would free the same objects and blocks a second time.
    NodeStore(const NodeStore&) = delete;
    NodeStore& operator=(const NodeStore&) = delete;
    ~NodeStore();
};

// Set once the thread's store is gone (objects released later are freed).
thread_local bool t_storeGone = false;

// Made on a thread's first use. Check t_storeGone before calling: objects can be released while
// the thread ends, after the store's destructor has run.
NodeStore& Store() {
    thread_local NodeStore store;
    return store;
}

NodeStore::~NodeStore() {
    // Must come first. Deleting a node releases its members, which can bring further nodes to
    // KeepNode and blocks to deallocate; with the flag set these are freed at once instead of
    // being pushed onto the lists walked here.
    t_storeGone = true;
    for (ValueNode* n : nodes) delete n;
    // The blocks hold no object any more, so only their memory is given back.
    for (void* b : blocks) ::operator delete(b);
}

// Allocates the reference-count blocks from the kept ones.
template <class T>
struct CountBlockAllocator {
    using value_type = T;
    CountBlockAllocator() = default;
    // shared_ptr rebinds the allocator to its own count-block type and converts it on the way;
    // there is no state to carry over.
    template <class U>
    CountBlockAllocator(const CountBlockAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        // A kept block has one fixed size and only the default alignment of operator new, so a
        // type that needs more must not compile.
        static_assert(sizeof(T) <= kCountBlockSize && alignof(T) <= alignof(std::max_align_t));
        if (n == 1 && !t_storeGone) {
            NodeStore& store = Store();
            if (!store.blocks.empty()) {
                void* block = store.blocks.back();
                store.blocks.pop_back();
                return static_cast<T*>(block);
            }
        }
        // A single block is made at full size even for a smaller type, since deallocate may keep
        // it for another one.
        return static_cast<T*>(::operator new(n == 1 ? kCountBlockSize : n * sizeof(T)));
    }
    // The block joins the store of the thread that releases it, which need not be the one that
    // allocated it.
    void deallocate(T* p, std::size_t n) noexcept {
        // The same test as in allocate: only blocks asked for singly are sure to have the common
        // size.
        if (n == 1 && !t_storeGone) {
            NodeStore& store = Store();
            if (store.blocks.size() < kKeptNodes) {
                // The room is reserved, but an exception leaving a noexcept function would end the
                // program; a block that cannot be kept is freed instead.
                try {
                    store.blocks.push_back(p);
                    return;
                } catch (...) {
                }
            }
        }
        ::operator delete(p);
    }
    template <class U>
    bool operator==(const CountBlockAllocator<U>&) const noexcept {
        // Any instance can release what another allocated, because the memory comes from operator
        // new in every case.
        return true;
    }
};

// A kept object is emptied when it is handed out again, not when it is
// dropped: its member list is then read once, just before the new owner
// writes over the same memory, instead of once more when a long list lets
// go of its rows. Until then it holds what it held (texts and objects that
// nothing else can reach).
struct KeepNode {
    // Runs when the last strong reference goes. Since a kept node is not emptied yet, the objects
    // only it holds are still alive to the movie's weak list, and Teardown still finds and clears
    // them.
    void operator()(ValueNode* node) const noexcept {
        if (!t_storeGone && node->members.capacity() <= kKeptListRoom && node->elements.capacity() <= kKeptListRoom) {
            NodeStore& store = Store();
            if (store.nodes.size() < kKeptNodes) {
                try {
                    store.nodes.push_back(node);
                    return;
                } catch (...) {
                }
            }
        }
        // Reached when the store is gone or full, or a list of the node has too much room.
        delete node;
    }
};

std::shared_ptr<ValueNode> TakeNode() {
    ValueNode* node = nullptr;
    if (!t_storeGone && !Store().nodes.empty()) {
        node = Store().nodes.back();
        // Taken off the list before Reset, because Reset may push the nodes it releases onto this
        // very list; popping afterwards would remove one of those instead.
        Store().nodes.pop_back();
        // Releasing the members may drop other objects (kept in turn).
        node->Reset();
    } else {
        node = new ValueNode();
    }
    // Should the count block fail, the node goes to KeepNode.
    return std::shared_ptr<ValueNode>(node, KeepNode{}, CountBlockAllocator<ValueNode>{});
}

}  // namespace

Value::Value(const char* s) {
    if (s) {
        m_type = VT_String;
        // The storage is shared by text, wide text and node, so the string has to be constructed
        // in place. m_held says which of them is alive, m_type what the value counts as; both must
        // be kept in step.
        new (&m_u.text) std::string(s);
        m_held = Held::Text;
    }
}

Value::Value(const wchar_t* s) {
    if (s) {
        m_type = VT_StringW;
        new (&m_u.wtext) std::wstring(s);
        m_held = Held::WideText;
    }
}

void Value::SetStringW(std::wstring_view s) {
    m_scalar.d = 0.0;
    m_type = VT_StringW;
    // A wide string already held is reused with its room, so a text of similar length set every
    // frame need not allocate. The test is on m_held because it tells what the storage really
    // contains.
    if (m_held == Held::WideText) {
        m_u.wtext.assign(s);
        return;
    }
    // What the storage held before has to be released before a string is constructed over it.
    _Release();
    new (&m_u.wtext) std::wstring(s);
    m_held = Held::WideText;
}

// Leaves an empty wide text with room for the given number of characters. The empty SetStringW
// comes first, as it makes sure that a wide string is there to reserve in.
void Value::ReserveStringW(std::size_t units) {
    SetStringW(std::wstring_view());
    m_u.wtext.reserve(units);
}

void Value::SetStringW(const wchar_t* s) {
    m_scalar.d = 0.0;
    // Null makes the value undefined, whereas an empty string is still a wide text.
    m_type = s ? VT_StringW : VT_Undefined;
    if (!s) {
        _Release();
        return;
    }
    if (m_held == Held::WideText) {
        m_u.wtext.assign(s);
        return;
    }
    _Release();
    new (&m_u.wtext) std::wstring(s);
    m_held = Held::WideText;
}

// Converts without failing: true gives 1, -2.9 gives -2, 3e9 gives 2147483647, and texts and
// objects give 0.
std::int32_t Value::GetInt() const {
    switch (m_type) {
    case VT_Boolean: return m_scalar.b ? 1 : 0;
    case VT_Int: return m_scalar.i;
    case VT_Number: {
        // NaN would pass both limit checks below and reach the cast.
        if (std::isnan(m_scalar.d)) return 0;
        const double t = std::trunc(m_scalar.d);
        // The limits are checked before the cast, since casting a double that is out of range is
        // undefined in C++.
        if (t <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
        if (t >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
        return static_cast<std::int32_t>(t);
    }
    default: return 0;
    }
}

std::uint32_t Value::GetUInt() const {
    switch (m_type) {
    case VT_Boolean: return m_scalar.b ? 1u : 0u;
    case VT_Int: return static_cast<std::uint32_t>(m_scalar.i);
    case VT_Number: {
        if (std::isnan(m_scalar.d)) return 0;
        const double t = std::trunc(m_scalar.d);
        if (t <= 0.0) return 0;
        if (t >= 4294967295.0) return std::numeric_limits<std::uint32_t>::max();
        return static_cast<std::uint32_t>(t);
    }
    default: return 0;
    }
}

// Texts are not parsed: the string "12" answers 0.
double Value::GetNumber() const {
    switch (m_type) {
    case VT_Boolean: return m_scalar.b ? 1.0 : 0.0;
    case VT_Int: return m_scalar.i;
    case VT_Number: return m_scalar.d;
    default: return 0.0;
    }
}

// No conversion between narrow and wide text: each getter answers the empty string for the other
// kind. The reference is good until the value is changed or destroyed.
const std::string& Value::GetString() const {
    return m_type == VT_String && m_held == Held::Text ? m_u.text : kEmpty;
}
const std::wstring& Value::GetStringW() const {
    return m_type == VT_StringW && m_held == Held::WideText ? m_u.wtext : kEmptyW;
}

// A member that was set to undefined counts as present.
bool Value::HasMember(const char* name) const {
    ValueNode* node = LiveNode(*this);
    return node && name && node->FindMember(name) != nullptr;
}

// A missing member clears out, so that no earlier value is taken for the answer; only the result
// tells a missing member from one that holds undefined.
bool Value::GetMember(const char* name, Value* out) const {
    ValueNode* node = LiveNode(*this);
    const Value* found = node && name ? node->FindMember(name) : nullptr;
    if (out) {
        if (found)
            ValueAccess::Assign(*out, *found);
        else
            *out = Value();
    }
    return found != nullptr;
}

bool Value::SetMember(const char* name, const Value& value) { return SetMemberOf(*this, name, value); }

bool Value::SetMember(const char* name, Value&& value) { return SetMemberOf(*this, name, std::move(value)); }

// Anything but a live array answers 0, so a loop over the size simply does not run.
std::uint32_t Value::GetArraySize() const {
    ValueNode* node = LiveNode(*this);
    return node && node->kind == VT_Array ? static_cast<std::uint32_t>(node->elements.size()) : 0;
}

bool Value::GetElement(std::uint32_t index, Value* out) const {
    ValueNode* node = LiveNode(*this);
    const bool ok = node && node->kind == VT_Array && index < node->elements.size();
    // The conditional makes a temporary copy before out is written, so out may be the value that
    // is being read.
    if (out) *out = ok ? node->elements[index] : Value();
    return ok;
}

bool Value::SetElement(std::uint32_t index, const Value& value) {
    ValueNode* node = LiveNode(*this);
    if (!node || node->kind != VT_Array || index >= kMaxArraySize) return false;
    // Asked outside the recording branch, so that the failure happens with the journal off too.
    const bool failing = UiMovie::IsSetElementFailing(node->label, index);
    if (UiMovie::IsRecording()) {
        UiMovie::JournalEntry entry =
            ObjectEntry(UiMovie::EntryKind::SetElement, *node, "",
                        "SetElement " + node->label + "[" + std::to_string(index) + "] = " + value.ToJournalText());
        entry.args = {Value(index), value};
        entry.failed = failing;
        if (failing) entry.text += " failed";
        UiMovie::Record(std::move(entry));
    } else {
        UiMovie::SkipEntry();
    }
    if (failing) return false;
    // Writing past the end fills the gap with default values: index 4 on an array of two elements
    // makes its size 5. The index limit above bounds this growth.
    if (index >= node->elements.size()) node->elements.resize(static_cast<size_t>(index) + 1);
    node->elements[index] = value;
    return true;
}

// The current size is the index just past the end. Something that is no array gives 0 here and is
// then refused by SetElement, as is an array that is already at kMaxArraySize.
bool Value::PushBack(const Value& value) { return SetElement(GetArraySize(), value); }

// Clearing and removing share the entry kind of SetElement; their function name tells them apart,
// as an element write leaves it empty.
bool Value::ClearElements() {
    ValueNode* node = LiveNode(*this);
    if (!node || node->kind != VT_Array) return false;
    if (UiMovie::IsRecording())
        UiMovie::Record(ObjectEntry(UiMovie::EntryKind::SetElement, *node, "ClearElements", "ClearElements " + node->label));
    else
        UiMovie::SkipEntry();
    node->elements.clear();
    return true;
}

bool Value::RemoveElements(std::uint32_t index, int count) {
    ValueNode* node = LiveNode(*this);
    if (!node || node->kind != VT_Array || index >= node->elements.size()) return false;
    const std::size_t left = node->elements.size() - index;
    // A negative count means the rest of the array, and one too large is cut to it. With 10
    // elements and index 7, counts of -1 and 5 both remove 3; a count of 0 removes none and still
    // answers true.
    const std::size_t removed = count < 0 ? left : std::min<std::size_t>(left, static_cast<std::size_t>(count));
    if (UiMovie::IsRecording())
        UiMovie::Record(ObjectEntry(UiMovie::EntryKind::SetElement, *node, "RemoveElements",
                                    "RemoveElements " + node->label + "[" + std::to_string(index) + "] x" +
                                        std::to_string(removed)));
    else
        UiMovie::SkipEntry();
    const auto first = node->elements.begin() + static_cast<std::ptrdiff_t>(index);
    node->elements.erase(first, first + static_cast<std::ptrdiff_t>(removed));
    return true;
}

bool Value::Invoke(const char* name, Value* result, const Value* args, unsigned count) const {
    // Takes the node even when it is dead, unlike the other calls, so that a call on an unloaded
    // movie's object still reaches the journal before it fails.
    const auto& node = ValueAccess::Node(*this);
    if (!node || !name) return false;
    // Without an argument array the count means nothing, and the loops below must not read through
    // null.
    if (!args) count = 0;
    // Recorded before the call runs: calls a script handler makes follow it.
    // An entry nobody keeps is only counted, so that a call copies and
    // formats nothing while the journal is off.
    std::uint64_t entry = 0;
    if (UiMovie::IsRecording()) {
        std::string text = "Invoke " + node->label + "." + name + "(";
        for (unsigned i = 0; i < count; ++i) {
            if (i) text += ", ";
            text += args[i].ToJournalText();
        }
        text += ")";
        UiMovie::JournalEntry e = ObjectEntry(UiMovie::EntryKind::Invoke, *node, name, std::move(text));
        e.args.assign(args, args + count);
        entry = UiMovie::Record(std::move(e));
    } else {
        // The number is needed either way, because FinishEntry closes the entry by it.
        entry = UiMovie::SkipEntry();
    }
    if (node->dead) {
        UiMovie::FinishEntry(entry, true, nullptr);
        return false;
    }
    // A local result lets the journal have the answer when the caller wants none, and leaves the
    // caller's result untouched when the call fails.
    Value r;
    const bool ok = UiMovie::RunScriptedInvoke(*this, node->label, name, args, count, &r);
    UiMovie::FinishEntry(entry, !ok, &r);
    if (!ok) return false;
    if (result) *result = r;
    return true;
}

// With a null out this only tests for a live display object.
bool Value::GetDisplayInfo(VScaleformDisplayInfo* out) const {
    ValueNode* node = LiveNode(*this);
    if (!node || node->kind != VT_DisplayObject) return false;
    if (out) {
        *out = VScaleformDisplayInfo();
        out->SetPosition(node->x, node->y);
        out->SetRotation(node->rotation);
        out->SetAlpha(node->alpha);
        out->SetVisible(node->visible);
    }
    return true;
}

bool Value::SetDisplayInfo(const VScaleformDisplayInfo& info) {
    ValueNode* node = LiveNode(*this);
    if (!node || node->kind != VT_DisplayObject) return false;
    // Only the fields marked as set are applied, so a caller can fade a clip without knowing its
    // position.
    if (info.IsFieldSet(VScaleformDisplayInfo::kX)) node->x = info.GetX();
    if (info.IsFieldSet(VScaleformDisplayInfo::kY)) node->y = info.GetY();
    if (info.IsFieldSet(VScaleformDisplayInfo::kRotation)) node->rotation = info.GetRotation();
    if (info.IsFieldSet(VScaleformDisplayInfo::kAlpha)) node->alpha = info.GetAlpha();
    if (info.IsFieldSet(VScaleformDisplayInfo::kVisible)) node->visible = info.GetVisible();
    // A change nobody keeps is only counted (the map views set display info
    // every redraw).
    if (!UiMovie::IsRecording()) {
        UiMovie::SkipEntry();
        return true;
    }
    std::string text = "SetDisplayInfo " + node->label;
    // One fixed place per field, in the order x, y, rotation, alpha, visible. With only an alpha
    // of 50 set, the text ends in " alpha=50", fields[3] is 50 and the other four keep their
    // default.
    std::vector<Value> fields(5);
    // The comma operator keeps the text and the stored field together under one condition.
    if (info.IsFieldSet(VScaleformDisplayInfo::kX)) text += Field("x", info.GetX()), fields[0] = info.GetX();
    if (info.IsFieldSet(VScaleformDisplayInfo::kY)) text += Field("y", info.GetY()), fields[1] = info.GetY();
    if (info.IsFieldSet(VScaleformDisplayInfo::kRotation))
        text += Field("rotation", info.GetRotation()), fields[2] = info.GetRotation();
    if (info.IsFieldSet(VScaleformDisplayInfo::kAlpha))
        text += Field("alpha", info.GetAlpha()), fields[3] = info.GetAlpha();
    if (info.IsFieldSet(VScaleformDisplayInfo::kVisible)) {
        text += info.GetVisible() ? " visible=true" : " visible=false";
        fields[4] = info.GetVisible();
    }
    UiMovie::JournalEntry entry =
        ObjectEntry(UiMovie::EntryKind::SetDisplayInfo, *node, "SetDisplayInfo", std::move(text));
    entry.args = std::move(fields);
    UiMovie::Record(std::move(entry));
    return true;
}

bool Value::GetDisplayMatrix(Render::Matrix2F* out) const {
    ValueNode* node = LiveNode(*this);
    if (!node || node->kind != VT_DisplayObject) return false;
    if (out) *out = node->matrix;
    return true;
}

// The matrix is stored beside x, y, rotation and alpha; setting one does not update the others,
// and GetDisplayInfo does not reflect it.
bool Value::SetDisplayMatrix(const Render::Matrix2F& matrix) {
    ValueNode* node = LiveNode(*this);
    if (!node || node->kind != VT_DisplayObject) return false;
    node->matrix = matrix;
    if (!UiMovie::IsRecording()) {
        UiMovie::SkipEntry();
        return true;
    }
    // The four linear terms row by row, then the translation; the unused third column is left out.
    const float numbers[6] = {matrix.Sx(), matrix.Shx(), matrix.Shy(), matrix.Sy(), matrix.Tx(), matrix.Ty()};
    std::string text = "SetDisplayMatrix " + node->label;
    std::vector<Value> args;
    for (const float n : numbers) {
        // Widening to double shows the float's exact value in the text: 0.1f is written as
        // 0.10000000149011612.
        text += " " + Value(static_cast<double>(n)).ToJournalText();
        args.emplace_back(static_cast<double>(n));
    }
    // Shares the entry kind of SetDisplayInfo; the function name is what distinguishes the two.
    UiMovie::JournalEntry entry =
        ObjectEntry(UiMovie::EntryKind::SetDisplayInfo, *node, "SetDisplayMatrix", std::move(text));
    entry.args = std::move(args);
    UiMovie::Record(std::move(entry));
    return true;
}

// Makes a clip and hangs it into this display object under instanceName, with the clips declared
// for the symbol as its children.
bool Value::AttachMovie(Value* out, const char* symbol, const char* instanceName, int depth, const Value* init) {
    (void)depth;  // the stand-in keeps no stacking order
    // Cleared before anything is checked, so each failure below leaves out empty. For the same
    // reason out must not be this value itself.
    if (out) *out = Value();
    ValueNode* node = LiveNode(*this);
    if (!node || node->kind != VT_DisplayObject || !symbol || !*symbol || !instanceName || !*instanceName)
        return false;
    auto movie = node->movie.lock();
    if (!movie || !movie->IsAlive()) return false;
    const bool failing = UiMovie::IsAttachMovieFailing(node->label, symbol);
    std::string text = "AttachMovie " + node->label + " " + symbol + " as " + instanceName;
    UiMovie::JournalEntry entry = ObjectEntry(UiMovie::EntryKind::Attach, *node, "AttachMovie", text);
    entry.args = {Value(symbol), Value(instanceName), Value(depth)};
    entry.failed = failing;
    if (failing) {
        entry.text += " failed";
        UiMovie::Record(std::move(entry));
        return false;
    }
    // The label continues the parent's path: "Hud/Icons" with the instance name "icon3" gives
    // "Hud/Icons/icon3".
    Value clip = ValueAccess::FromNode(movie->NewNode(VT_DisplayObject, node->label + "/" + instanceName, true));
    ValueNode* made = ValueAccess::Node(clip).get();
    for (const std::string& child : UiMovie::SymbolClips(symbol))
        made->members.emplace_back(
            child, ValueAccess::FromNode(movie->NewNode(VT_DisplayObject, made->label + "/" + child, true)));
    // The members are copied one level deep; an object among them is shared with init, not
    // duplicated.
    if (init && init->IsObject())
        if (ValueNode* values = LiveNode(*init))
            for (const auto& m : values->members) made->members.push_back(m);
    // A name already in use gets the new clip in the old one's place. The old clip is not marked
    // dead and lives on in any value that still holds it.
    if (Value* existing = node->FindMember(instanceName))
        ValueAccess::Assign(*existing, clip);
    else
        node->members.emplace_back(instanceName, clip);
    // The entry was begun before the work but is recorded only now, so that it can carry the
    // finished clip.
    entry.result = clip;
    UiMovie::Record(std::move(entry));
    if (out) *out = clip;
    return true;
}

// The lock ends on return, so the pointer does not keep the movie alive; the caller needs its own
// hold on it for longer use.
Movie* Value::GetMovie() const {
    ValueNode* node = LiveNode(*this);
    if (!node) return nullptr;
    auto movie = node->movie.lock();
    return movie && movie->IsAlive() ? movie.get() : nullptr;
}

std::string Value::ToJournalText() const {
    std::string out;
    Write(*this, out, 0);
    return out;
}

// Still answers for a dead object, because Teardown leaves the label in place.
std::string Value::GetPath() const {
    const auto& node = ValueAccess::Node(*this);
    return node ? node->label : std::string();
}

// --- Movie ---------------------------------------------------------------------

Movie::Movie(std::string name, std::string fileName)
    : m_name(std::move(name)), m_fileName(std::move(fileName)), m_iInstance(UiMovie::NextInstanceNumber()) {}

UiMovie::JournalEntry Movie::_Entry(UiMovie::EntryKind kind, std::string function, std::string text,
                                    std::vector<Value> args) const {
    UiMovie::JournalEntry e;
    e.kind = kind;
    // A movie-wide entry concerns no single object, so the movie's name serves as its path.
    e.movie = e.path = m_name;
    e.instance = m_iInstance;
    e.function = std::move(function);
    e.args = std::move(args);
    e.text = std::move(text);
    return e;
}

std::shared_ptr<Movie> Movie::Make(const std::string& name, const std::string& fileName) {
    // The constructor is private, which rules out make_shared here.
    std::shared_ptr<Movie> movie(new Movie(name, fileName));
    // Cannot move into the constructor: NewNode uses weak_from_this, which is empty until a
    // shared_ptr owns the movie. The root's label is the movie's name, so paths of the tree begin
    // with it.
    movie->m_root = ValueAccess::FromNode(movie->NewNode(Value::VT_DisplayObject, name, true));
    return movie;
}

// Does nothing further when the movie was already torn down.
Movie::~Movie() { Teardown(); }

std::shared_ptr<ValueNode> Movie::NewNode(Value::ValueType kind, std::string label, bool inTree) {
    // A released object's count block goes back to the store only when its
    // entry here goes. The entries of objects released since they were made
    // last (a call's temporary arrays and objects) go at once, so that the
    // next object takes their blocks; the others when the list is full.
    while (!m_nodes.empty() && m_nodes.back().expired()) m_nodes.pop_back();
    // Swept only when the next push_back would have to reallocate, so that the whole list is not
    // scanned for each new object.
    if (m_nodes.size() >= 64 && m_nodes.size() == m_nodes.capacity())
        std::erase_if(m_nodes, [](const std::weak_ptr<ValueNode>& w) { return w.expired(); });
    std::shared_ptr<ValueNode> node = TakeNode();
    node->kind = kind;
    node->label = std::move(label);
    node->inTree = inTree;
    // An object made after the teardown is dead from the start, since no later Teardown would
    // reach it.
    node->dead = !m_bAlive;
    // Weak, because the movie holds its root strongly; a strong reference back would keep both
    // alive for good.
    node->movie = weak_from_this();
    // Also weak: the list lets Teardown find the objects but does not keep a client's dropped
    // object alive.
    m_nodes.push_back(node);
    return node;
}

void Movie::Teardown() {
    if (!m_bAlive) return;
    // Set before the work, so that a second call returns at once.
    m_bAlive = false;
    // Clearing members may free other objects of the movie: take every live
    // object first, then clear them (this also breaks reference cycles).
    std::vector<std::shared_ptr<ValueNode>> alive;
    for (auto& w : m_nodes)
        if (auto n = w.lock()) alive.push_back(std::move(n));
    m_nodes.clear();
    // A pass of its own: each object already counts as dead before the first one loses its
    // contents.
    for (auto& n : alive) n->dead = true;
    for (auto& n : alive) {
        n->members.clear();
        n->elements.clear();
    }
}

// Walks from the root one step at a time. "IconManager/s_aSlotList[2][5]" reads the member
// IconManager, its member s_aSlotList, element 2 of that and element 5 of the result. On failure
// out stays empty.
bool Movie::GetVariable(Value* out, const char* path) const {
    if (out) *out = Value();
    if (!path || !m_bAlive) return false;
    Value current = m_root;
    std::string p = path;
    if (p == "_root") {
        if (out) *out = current;
        return true;
    }
    size_t start = 0;
    // Start may equal the size, which gives one empty step that changes nothing: an empty path
    // answers the root, and "IconManager/" the same as "IconManager".
    while (start <= p.size()) {
        size_t end = p.find_first_of("/.", start);
        if (end == std::string::npos) end = p.size();
        std::string step = p.substr(start, end - start);
        // "name[2][5]": the member, then its elements.
        const size_t bracket = step.find('[');
        // Without a bracket the position is npos, and substr then takes the whole step.
        const std::string member = step.substr(0, bracket);
        if (!member.empty() && member != "_root") {
            // Read into a separate value, because current may be the holder that keeps the object
            // being read alive.
            Value next;
            if (!current.GetMember(member.c_str(), &next)) return false;
            current = next;
        }
        for (size_t at = bracket; at != std::string::npos && at < step.size();) {
            const size_t close = step.find(']', at);
            // Refuses empty brackets and more than nine digits; the largest index, 999999999,
            // cannot overflow the 32-bit sum below.
            if (close == std::string::npos || close == at + 1 || close - at > 10) return false;
            std::uint32_t index = 0;
            for (size_t i = at + 1; i < close; ++i) {
                if (step[i] < '0' || step[i] > '9') return false;
                index = index * 10 + static_cast<std::uint32_t>(step[i] - '0');
            }
            Value next;
            if (!current.GetElement(index, &next)) return false;
            current = next;
            at = close + 1;
            // After a closing bracket only another bracket or the end of the step may follow, so
            // "list[1]x" is refused.
            if (at < step.size() && step[at] != '[') return false;
        }
        start = end + 1;
    }
    if (out) *out = current;
    return true;
}

void Movie::CreateArray(Value* out) {
    if (!out) return;
    if (!m_bAlive || UiMovie::IsCreateArrayFailing(m_name)) {
        *out = Value();
        UiMovie::JournalEntry entry = _Entry(UiMovie::EntryKind::Create, "CreateArray", "CreateArray " + m_name + " failed");
        entry.failed = true;
        UiMovie::Record(std::move(entry));
        return;
    }
    // The number is drawn only once the array is sure to be made, so a failed call uses none up.
    const std::string label = "Array#" + std::to_string(UiMovie::NextObjectNumber());
    *out = ValueAccess::FromNode(NewNode(Value::VT_Array, label, false));
    if (!UiMovie::IsRecording()) {
        UiMovie::SkipEntry();
        return;
    }
    UiMovie::JournalEntry entry = _Entry(UiMovie::EntryKind::Create, "CreateArray", "CreateArray " + m_name + " -> " + label);
    entry.result = *out;
    UiMovie::Record(std::move(entry));
}

// The constructor arguments go into the journal only: no constructor runs, and the new object
// starts without members.
void Movie::CreateObject(Value* out, const char* className, const Value* args, unsigned count) {
    if (!out) return;
    // An object nobody records is only counted: a list of a thousand rows
    // formats no journal text (the label and its number stay the same).
    if (m_bAlive && !UiMovie::IsRecording()) {
        // Has to build the same label as the recording path further down, such as "Object#7", and
        // draw exactly one number, or labels would depend on whether the journal is on.
        std::string label = className && *className ? className : "Object";
        label += '#';
        char number[16];
        const auto end = std::to_chars(number, number + sizeof(number), UiMovie::NextObjectNumber()).ptr;
        label.append(number, end);
        *out = ValueAccess::FromNode(NewNode(Value::VT_Object, std::move(label), false));
        UiMovie::SkipEntry();
        return;
    }
    std::string text = "CreateObject " + m_name;
    if (className && *className) {
        text += std::string(" ") + className + "(";
        // A null args with a count writes empty brackets.
        for (unsigned i = 0; args && i < count; ++i) {
            if (i) text += ", ";
            text += args[i].ToJournalText();
        }
        text += ")";
    }
    std::vector<Value> ctorArgs;
    if (args) ctorArgs.assign(args, args + count);
    if (!m_bAlive) {
        *out = Value();
        UiMovie::JournalEntry entry = _Entry(UiMovie::EntryKind::Create, "CreateObject", text + " failed", ctorArgs);
        entry.failed = true;
        UiMovie::Record(std::move(entry));
        return;
    }
    const std::string label = std::string(className && *className ? className : "Object") + "#" +
                              std::to_string(UiMovie::NextObjectNumber());
    *out = ValueAccess::FromNode(NewNode(Value::VT_Object, label, false));
    UiMovie::JournalEntry entry = _Entry(UiMovie::EntryKind::Create, "CreateObject", text + " -> " + label, ctorArgs);
    entry.result = *out;
    UiMovie::Record(std::move(entry));
}

bool Movie::HitTest(float x, float y, int testType, unsigned controller) {
    (void)testType;
    (void)controller;
    // A movie that was torn down is never hit. The position and the test type do not affect the
    // answer; the position is only recorded.
    const bool hit = m_bAlive && UiMovie::GetHitTestResult(m_name);
    UiMovie::JournalEntry entry =
        _Entry(UiMovie::EntryKind::HitTest, "HitTest",
               "HitTest " + m_name + " " + Value(x).ToJournalText() + "," + Value(y).ToJournalText() + " -> " +
                   (hit ? "true" : "false"),
               {Value(x), Value(y)});
    entry.result = hit;
    UiMovie::Record(std::move(entry));
    return hit;
}

// Records the request and frees nothing: objects go when their last reference does.
void Movie::ForceCollectGarbage(unsigned flags) {
    UiMovie::Record(_Entry(UiMovie::EntryKind::Movie, "CollectGarbage",
                           "CollectGarbage " + m_name + " " + std::to_string(flags), {Value(flags)}));
}

// This and the alignment are kept for their getters and recorded; nothing here is laid out by
// them.
void Movie::SetViewScaleMode(int mode) {
    m_iScaleMode = mode;
    UiMovie::Record(_Entry(UiMovie::EntryKind::Movie, "SetViewScaleMode",
                           "SetViewScaleMode " + m_name + " " + std::to_string(mode), {Value(mode)}));
}

void Movie::SetViewAlignment(int alignment) {
    m_iAlignment = alignment;
    UiMovie::Record(_Entry(UiMovie::EntryKind::Movie, "SetViewAlignment",
                           "SetViewAlignment " + m_name + " " + std::to_string(alignment), {Value(alignment)}));
}

}  // namespace Scaleform::GFx
