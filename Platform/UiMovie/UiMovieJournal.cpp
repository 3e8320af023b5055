/*
 * Keeps a bounded log of what happens to UI movies and holds the scripted answers that steer how
 * those movies behave. Log entries go through Record, which numbers them, shows them to an
 * optional listener and drops the oldest when the log is full; FinishEntry later adds the outcome
 * to an entry by its number. An optional file receives a line when its entry is pushed out or the
 * log is flushed. The script setters fill tables that the matching query functions read, and the
 * Add and Define helpers build a movie's object tree without logging. The log, the tables and the
 * counters share the single State() object, which ResetAll puts back to its defaults except for
 * the numbering, the file and its clock.
 */
#include "UiMovie/UiMovieJournal.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/ScaleformNode.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

namespace UiMovie {

namespace {

using Scaleform::GFx::Value;
using Scaleform::GFx::ValueAccess;
using Scaleform::GFx::ValueNode;

// The scripted answer for one invoke target. RunScriptedInvoke looks at the handler first, then at
// fail, then at the result, so a Script left at its defaults means success with an undefined
// result.
struct Script {
    bool fail = false;
    bool hasResult = false;
    Value result;
    InvokeHandler handler;
};

struct JournalState {
    // Oldest first, with rising sequence numbers; eviction, the file and FinishEntry rely on this
    // order.
    std::deque<JournalEntry> entries;
    std::size_t capacity = kDefaultJournalCapacity;
    std::uint64_t sequence = 0;
    // Counts entries evicted, skipped or recorded at capacity 0, whether or not their line reached
    // the file.
    std::uint64_t dropped = 0;
    // The transparent comparison lets RunScriptedInvoke look up a plain name as a string_view
    // without building a string.
    std::map<std::string, Script, std::less<>> scripts;
    std::set<std::string> failingLoads;
    std::set<std::string> failingMembers;
    std::set<std::string> failingElements;
    std::set<std::string> failingArrays;
    std::set<std::string> failingAttaches;
    std::map<std::string, std::vector<std::string>> symbolClips;
    std::map<std::string, bool> hitTests;
    int objectNumber = 0;
    int instanceNumber = 0;
    // The journal file (SetJournalFile) and the last entry written to it.
    std::FILE* file = nullptr;
    std::uint64_t writtenThrough = 0;
    // The file's clock: each entry's time, written before its line.
    float (*clock)() = nullptr;
};

// Built on first use, so it can be called at any time during start-up. No lock is taken, so calls
// must not overlap between threads.
JournalState& State() {
    static JournalState s;
    return s;
}

// Null when the value holds no node or its node is marked dead. The pointer is borrowed: it lasts
// only while some value still holds the node.
ValueNode* LiveNode(const Value& v) {
    const auto& node = ValueAccess::Node(v);
    return node && !node->dead ? node.get() : nullptr;
}

// Adds a member object of the movie tree below `parent`, without a journal line.
Value AddTreeMember(const Value& parent, const char* name, Value::ValueType kind, unsigned size) {
    ValueNode* node = LiveNode(parent);
    if (!node || !name || !*name) return Value();
    auto movie = node->movie.lock();
    if (!movie) return Value();
    // The label extends the parent's: a member "title" below "menu" becomes "menu/title".
    Value child = ValueAccess::FromNode(movie->NewNode(kind, node->label + "/" + name, true));
    if (kind == Value::VT_Array) ValueAccess::Node(child)->elements.resize(size);
    // The result needs no check: the live parent and the name that is not empty, which Define asks
    // for, were tested above.
    Define(parent, name, child);
    return child;
}

// The same at element `index` of an array.
Value AddTreeElement(const Value& array, unsigned index, Value::ValueType kind, unsigned size) {
    ValueNode* node = LiveNode(array);
    if (!node || node->kind != Value::VT_Array) return Value();
    auto movie = node->movie.lock();
    if (!movie) return Value();
    // The label carries the index in brackets: element 2 of "menu/rows" becomes "menu/rows[2]".
    Value child =
        ValueAccess::FromNode(movie->NewNode(kind, node->label + "[" + std::to_string(index) + "]", true));
    if (kind == Value::VT_Array) ValueAccess::Node(child)->elements.resize(size);
    // This fails for an index beyond DefineElement's limit; the new node is then given up and the
    // caller gets an undefined value.
    if (!DefineElement(array, index, child)) return Value();
    return child;
}

// Arg returns a reference, so an index past the end needs a lasting object to refer to.
const Value kUndefined;

}  // namespace

const Value& JournalEntry::Arg(std::size_t index) const { return index < args.size() ? args[index] : kUndefined; }

// The live log, not a copy: recording, clearing or changing the capacity alters it under a caller
// that is iterating.
const std::deque<JournalEntry>& Journal() { return State().entries; }

std::vector<std::string> JournalLines() {
    std::vector<std::string> lines;
    for (const auto& e : State().entries) lines.push_back(e.text);
    return lines;
}

std::vector<std::string> JournalLines(std::initializer_list<EntryKind> kinds) {
    std::vector<std::string> lines;
    for (const auto& e : State().entries)
        if (std::find(kinds.begin(), kinds.end(), e.kind) != kinds.end()) lines.push_back(e.text);
    return lines;
}

void ClearJournal() {
    // Flushed before clearing, since lines not yet written exist only in the entries. The sequence
    // goes on counting afterwards.
    FlushJournalFile();
    State().entries.clear();
    State().dropped = 0;
}

// Filters that are null or empty match everything. The result holds copies, so it stays valid when
// the log later evicts or clears the originals.
std::vector<JournalEntry> Find(EntryKind kind, const VScaleformMovieInstance* movie, std::string_view function,
                               std::string_view path) {
    const int instance = InstanceOf(movie);
    std::vector<JournalEntry> found;
    for (const auto& e : State().entries) {
        if (e.kind != kind || (movie && e.instance != instance)) continue;
        if (!function.empty() && e.function != function) continue;
        if (!path.empty() && e.path != path) continue;
        found.push_back(e);
    }
    return found;
}

std::vector<JournalEntry> Calls(const VScaleformMovieInstance* movie, std::string_view function,
                                std::string_view path) {
    return Find(EntryKind::Invoke, movie, function, path);
}

// Gives 0 for a null movie or one without a GFx movie; NextInstanceNumber starts at 1, so it does
// not hand out 0.
int InstanceOf(const VScaleformMovieInstance* movie) {
    return movie && movie->GetGFxMovieInstance() ? movie->GetGFxMovieInstance()->GetInstanceNumber() : 0;
}

// Trims the oldest entries at once, so the log is never longer than its capacity and Record has to
// evict one entry at most.
void SetJournalCapacity(std::size_t entries) {
    auto& s = State();
    s.capacity = entries;
    while (s.entries.size() > s.capacity) {
        s.entries.pop_front();
        ++s.dropped;
    }
}

std::size_t GetJournalCapacity() { return State().capacity; }
std::uint64_t DroppedEntries() { return State().dropped; }

void ResetAll() {
    // Done first, so that entries recorded while the manager resets are cleared below with the
    // rest.
    VScaleformManager::GlobalManager().Reset();
    auto& s = State();
    s.entries.clear();
    s.capacity = kDefaultJournalCapacity;
    s.dropped = 0;
    s.scripts.clear();
    s.failingLoads.clear();
    s.failingMembers.clear();
    s.failingElements.clear();
    s.failingArrays.clear();
    s.failingAttaches.clear();
    s.symbolClips.clear();
    s.hitTests.clear();
    // The object and instance counters restart, so the next numbers are 1 again. The entry
    // sequence does not: writtenThrough is compared with it, and new entries numbered from 1 would
    // count as already written.
    s.objectNumber = 0;
    s.instanceNumber = 0;
}

// Writes an entry's line to the journal file unless it is there already.
static void WriteToJournalFile(const JournalEntry& entry) {
    auto& s = State();
    // One number is enough to tell what is written, because lines go out in rising sequence. With
    // writtenThrough at 7, entry 7 is skipped and entry 8 is written.
    if (!s.file || entry.sequence <= s.writtenThrough) return;
    if (s.clock)
        std::fprintf(s.file, "@%.3f\t%s\n", static_cast<double>(entry.time), entry.text.c_str());
    else
        std::fprintf(s.file, "%s\n", entry.text.c_str());
    s.writtenThrough = entry.sequence;
}

// Closes the current file after flushing it, then opens the new one, replacing its contents. A
// null or empty path only closes and counts as success; if opening fails, no file and no clock are
// set.
bool SetJournalFile(const char* path, float (*clock)()) {
    auto& s = State();
    if (s.file) {
        FlushJournalFile();
        std::fclose(s.file);
        s.file = nullptr;
    }
    s.clock = nullptr;
    if (!path || !*path) return true;
    s.file = std::fopen(path, "w");
    // With entries 8 to 10 kept, this gives 7, so the next flush or eviction starts at 8. With
    // none kept, only entries recorded from now on are written.
    if (s.file) s.clock = clock;
    // The entries still kept from before the file was named go to it too.
    s.writtenThrough = s.entries.empty() ? s.sequence : s.entries.front().sequence - 1;
    return s.file != nullptr;
}

// Writes the kept entries that are not in the file yet, leaving them in the log. False without a
// file or when the stream cannot be flushed.
bool FlushJournalFile() {
    auto& s = State();
    if (!s.file) return false;
    for (const JournalEntry& entry : s.entries) WriteToJournalFile(entry);
    return std::fflush(s.file) == 0;
}

// Held apart from JournalState, so ResetAll leaves the listener in place.
static RecordListener& Listener() {
    static RecordListener listener;
    return listener;
}

void SetRecordListener(RecordListener listener) { Listener() = std::move(listener); }

// Numbers and stores the entry, then tells the listener, and returns the number that FinishEntry
// takes. The listener sees the entry as it was recorded, without the outcome added later.
std::uint64_t Record(JournalEntry entry) {
    auto& s = State();
    entry.sequence = ++s.sequence;
    if (s.clock) entry.time = s.clock();
    // Kept aside because the entry is moved into the log below, and a listener that records
    // advances s.sequence.
    const std::uint64_t sequence = entry.sequence;
    // The listener may record entries itself: it gets a copy taken before.
    std::optional<JournalEntry> told;
    if (Listener()) told = entry;
    // With no log there is nothing to finish later, so the line is written right away.
    if (s.capacity == 0) {
        if (s.file) WriteToJournalFile(entry);
        ++s.dropped;
    } else {
        // The line is written only on eviction, which leaves FinishEntry time to complete it. At
        // capacity 3 with entries 5, 6 and 7 kept, recording 8 writes and drops 5.
        if (s.entries.size() >= s.capacity) {
            if (s.file) WriteToJournalFile(s.entries.front());
            s.entries.pop_front();
            ++s.dropped;
        }
        s.entries.push_back(std::move(entry));
    }
    if (told) {
        const RecordListener listener = Listener();  // it may remove itself
        listener(*told);
    }
    return sequence;
}

bool IsRecording() { return State().capacity != 0 || State().file || static_cast<bool>(Listener()); }

// Uses up a number and counts a drop without building an entry, so numbering advances just as if
// the entry had been recorded.
std::uint64_t SkipEntry() {
    auto& s = State();
    ++s.dropped;
    return ++s.sequence;
}

// Logs an entry about a whole movie, whose name serves as the path too. For a null movie the name,
// path and instance keep their defaults.
std::uint64_t RecordMovieEntry(EntryKind kind, const Scaleform::GFx::Movie* movie, std::string function,
                               std::string text, std::vector<Value> args) {
    JournalEntry e;
    e.kind = kind;
    if (movie) {
        e.movie = e.path = movie->GetName();
        e.instance = movie->GetInstanceNumber();
    }
    e.function = std::move(function);
    e.args = std::move(args);
    e.text = std::move(text);
    return Record(std::move(e));
}

std::uint64_t Append(EntryKind kind, const std::string& movie, std::string text) {
    JournalEntry e;
    e.kind = kind;
    e.movie = e.path = movie;
    // The function is the first word of the text: "Load menu" gives "Load", and a text without a
    // space is taken whole. It must be read before the text is moved away.
    e.function = text.substr(0, text.find(' '));
    e.text = std::move(text);
    return Record(std::move(e));
}

// Adds " failed" or " -> " and the result to the entry's text; failure takes precedence, and an
// undefined result adds nothing. If the entry was evicted or never stored, nothing happens.
void FinishEntry(std::uint64_t sequence, bool failed, const Value* result) {
    auto& entries = State().entries;
    // Searched from the newest end, which finds recent entries quickly. The entry need not be the
    // last, as others may have been recorded since.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->sequence != sequence) continue;
        if (failed) {
            it->failed = true;
            it->text += " failed";
        } else if (result && result->IsDefined()) {
            it->result = *result;
            it->text += " -> " + result->ToJournalText();
        }
        return;
    }
}

int NextObjectNumber() { return ++State().objectNumber; }
int NextInstanceNumber() { return ++State().instanceNumber; }

void FailLoad(const char* fileName, bool fail) {
    if (!fileName) return;
    if (fail)
        State().failingLoads.insert(fileName);
    else
        State().failingLoads.erase(fileName);
}

bool IsLoadFailing(const char* fileName) { return fileName && State().failingLoads.count(fileName) != 0; }

VScaleformMovieInstance* CreateMovie(const char* fileName) {
    return VScaleformManager::GlobalManager().LoadWithoutFile(fileName, 0, 0, -1, -1);
}

void SetInvokeResult(const char* target, const Value& result) {
    if (!target) return;
    Script& s = State().scripts[target];
    s.fail = false;
    s.hasResult = true;
    s.result = result;
    // The handler must go, because RunScriptedInvoke would otherwise use it instead of this
    // result.
    s.handler = nullptr;
}

void FailInvoke(const char* target, bool fail) {
    if (!target) return;
    if (!fail) {
        // Turning failure off erases the target's whole script, including a result or handler set
        // for it.
        State().scripts.erase(target);
        return;
    }
    Script& s = State().scripts[target];
    s = Script{};
    s.fail = true;
}

void SetInvokeHandler(const char* target, InvokeHandler handler) {
    if (!target) return;
    Script& s = State().scripts[target];
    // Starts from a blank script, so no earlier failure or result remains beside the handler.
    s = Script{};
    s.handler = std::move(handler);
}

void ClearScripts() { State().scripts.clear(); }

// Returns whether the call succeeds. Without a matching script it succeeds and the result is
// undefined.
bool RunScriptedInvoke(const Value& self, const std::string& path, const char* name, const Value* args,
                       unsigned count, Value* result) {
    auto& scripts = State().scripts;
    if (result) *result = Value();
    if (scripts.empty() || !name) return true;
    // The path form first; its key is built in a buffer that keeps its room,
    // so that a call allocates nothing once the buffer has grown.
    static std::string key;
    key.assign(path).append(".").append(name);
    auto it = scripts.find(key);
    // For path "menu" and name "open", the key "menu.open" is tried before plain "open", so a
    // script for one object overrides the general one.
    if (it == scripts.end()) it = scripts.find(std::string_view(name));
    if (it == scripts.end()) return true;
    // Copy: a handler may change the scripts while it runs.
    Script script = it->second;
    if (script.handler) return script.handler(self, args, count, result);
    if (script.fail) return false;
    if (script.hasResult && result) *result = script.result;
    return true;
}

namespace {
void SetFailing(std::set<std::string>& targets, const char* target, bool fail) {
    if (!target) return;
    if (fail)
        targets.insert(target);
    else
        targets.erase(target);
}
}  // namespace

void FailSetMember(const char* target, bool fail) { SetFailing(State().failingMembers, target, fail); }
void FailSetElement(const char* target, bool fail) { SetFailing(State().failingElements, target, fail); }
void FailCreateArray(const char* movieName, bool fail) { SetFailing(State().failingArrays, movieName, fail); }

bool BeginSetMember(const std::string& path, const char* name, bool& failing) {
    auto& s = State();
    const auto& targets = s.failingMembers;
    // A target matches by member name alone or by path and name, such as "text" or "menu.text".
    // This is worked out before the early exit, so the caller learns of a failure even when no
    // entry is wanted.
    failing = !targets.empty() && name && (targets.count(name) || targets.count(path + "." + name));
    if (s.capacity != 0 || static_cast<bool>(Listener())) return true;
    ++s.dropped;  // as SkipEntry
    ++s.sequence;
    return false;
}

// A target may name the whole array, as "rows", or a single element, as "rows[3]".
bool IsSetElementFailing(const std::string& path, std::uint32_t index) {
    const auto& targets = State().failingElements;
    return !targets.empty() && (targets.count(path) || targets.count(path + "[" + std::to_string(index) + "]"));
}

bool IsCreateArrayFailing(const std::string& movieName) { return State().failingArrays.count(movieName) != 0; }

void FailAttachMovie(const char* target, bool fail) { SetFailing(State().failingAttaches, target, fail); }

bool IsAttachMovieFailing(const std::string& path, const char* symbol) {
    const auto& targets = State().failingAttaches;
    return !targets.empty() && symbol && (targets.count(symbol) || targets.count(path + "." + symbol));
}

// Names are appended in call order, and a name added twice is listed twice.
void AddSymbolClip(const char* symbol, const char* member) {
    if (symbol && member && *member) State().symbolClips[symbol].emplace_back(member);
}

// The reference points into the shared table, or to a lasting empty list for an unknown symbol;
// ResetAll ends the life of the former.
const std::vector<std::string>& SymbolClips(const std::string& symbol) {
    static const std::vector<std::string> kNone;
    const auto& clips = State().symbolClips;
    if (clips.empty()) return kNone;
    const auto it = clips.find(symbol);
    return it == clips.end() ? kNone : it->second;
}

void SetHitTestResult(const char* movieName, bool hit) {
    if (movieName) State().hitTests[movieName] = hit;
}

// A movie with no scripted result counts as not hit.
bool GetHitTestResult(const std::string& movieName) {
    auto it = State().hitTests.find(movieName);
    return it != State().hitTests.end() && it->second;
}

Value Root(VScaleformMovieInstance* movie) {
    if (!movie || !movie->GetGFxMovieInstance()) return Value();
    return movie->GetGFxMovieInstance()->GetRoot();
}

Value AddClip(const Value& parent, const char* name) {
    return AddTreeMember(parent, name, Value::VT_DisplayObject, 0);
}

Value AddArray(const Value& parent, const char* name, unsigned size) {
    return AddTreeMember(parent, name, Value::VT_Array, size);
}

Value AddObject(const Value& parent, const char* name) { return AddTreeMember(parent, name, Value::VT_Object, 0); }

Value AddElementClip(const Value& array, unsigned index) {
    return AddTreeElement(array, index, Value::VT_DisplayObject, 0);
}

Value AddElementArray(const Value& array, unsigned index, unsigned size) {
    return AddTreeElement(array, index, Value::VT_Array, size);
}

Value AddElementObject(const Value& array, unsigned index) { return AddTreeElement(array, index, Value::VT_Object, 0); }

// Replaces the member of that name or adds it at the end, so a name is not entered twice. No entry
// is recorded.
bool Define(const Value& parent, const char* name, const Value& value) {
    ValueNode* node = LiveNode(parent);
    if (!node || !name || !*name) return false;
    if (Value* existing = node->FindMember(name))
        *existing = value;
    else
        node->members.emplace_back(name, value);
    return true;
}

bool DefineElement(const Value& array, unsigned index, const Value& value) {
    ValueNode* node = LiveNode(array);
    // The limit of 1048576 elements keeps a stray index from forcing a huge resize.
    if (!node || node->kind != Value::VT_Array || index >= (1u << 20)) return false;
    // Setting index 5 of a two-element array makes it six long, with elements 2 to 4 undefined.
    if (index >= node->elements.size()) node->elements.resize(static_cast<size_t>(index) + 1);
    node->elements[index] = value;
    return true;
}

VScaleformDisplayInfo GetDisplay(const Value& clip) {
    // Starts at position 0, 0 with alpha 100, visible and no field marked; the answer of
    // GetDisplayInfo is not checked.
    VScaleformDisplayInfo info;
    clip.GetDisplayInfo(&info);
    return info;
}

void FireExternalInterface(VScaleformMovieInstance* movie, const char* name, const std::vector<Value>& args) {
    // The call below is given a pointer into this vector, so it has to live until the callbacks
    // have run.
    std::vector<VScaleformValueConst> values(args.begin(), args.end());
    const std::string movieName = movie ? movie->GetMovieName() : "";
    std::string text = "ExternalInterface " + movieName + " " + (name ? name : "") + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) text += ", ";
        text += args[i].ToJournalText();
    }
    JournalEntry entry;
    entry.kind = EntryKind::Callback;
    entry.movie = entry.path = movieName;
    entry.instance = InstanceOf(movie);
    entry.function = name ? name : "";
    entry.args = args;
    entry.text = text + ")";
    // Recorded before the callbacks run, so whatever they record follows this entry. Movie "hud"
    // and name "open" without arguments give "ExternalInterface hud open()".
    Record(std::move(entry));
    VOnExternalInterfaceCall call(&VOnExternalInterfaceCall::OnExternalInterfaceCallback, movie, name,
                                  values.data(), static_cast<int>(values.size()));
    VOnExternalInterfaceCall::OnExternalInterfaceCallback.TriggerCallbacks(&call);
}

void FireFSCommand(VScaleformMovieInstance* movie, const char* command, const char* args) {
    const std::string movieName = movie ? movie->GetMovieName() : "";
    JournalEntry entry;
    entry.kind = EntryKind::Callback;
    entry.movie = entry.path = movieName;
    entry.instance = InstanceOf(movie);
    entry.function = command ? command : "";
    // A null argument is logged as an empty text, since a Value made from null would be undefined.
    // The callbacks still get the original pointer.
    entry.args = {Value(args ? args : "")};
    entry.text = "FSCommand " + movieName + " " + entry.function + "(" + entry.args[0].ToJournalText() + ")";
    Record(std::move(entry));
    VOnFSCommand call(&VOnFSCommand::OnFSCallback, movie, command, args);
    VOnFSCommand::OnFSCallback.TriggerCallbacks(&call);
}

}  // namespace UiMovie
