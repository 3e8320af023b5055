#include "UiMovie/UiMovieJournal.h"

#include <algorithm>
#include <map>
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

struct Script {
    bool fail = false;
    bool hasResult = false;
    Value result;
    InvokeHandler handler;
};

struct JournalState {
    std::vector<JournalEntry> entries;
    std::map<std::string, Script> scripts;
    std::set<std::string> failingLoads;
    std::map<std::string, bool> hitTests;
    int objectNumber = 0;
};

JournalState& State() {
    static JournalState s;
    return s;
}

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
    Value child = ValueAccess::FromNode(movie->NewNode(kind, node->label + "/" + name, true));
    if (kind == Value::VT_Array) ValueAccess::Node(child)->elements.resize(size);
    Define(parent, name, child);
    return child;
}

}  // namespace

const std::vector<JournalEntry>& Journal() { return State().entries; }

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

void ClearJournal() { State().entries.clear(); }

void ResetAll() {
    VScaleformManager::GlobalManager().Reset();
    auto& s = State();
    s.entries.clear();
    s.scripts.clear();
    s.failingLoads.clear();
    s.hitTests.clear();
    s.objectNumber = 0;
}

std::size_t Append(EntryKind kind, const std::string& movie, std::string text) {
    auto& entries = State().entries;
    entries.push_back({kind, movie, std::move(text)});
    return entries.size() - 1;
}

void AppendToEntry(std::size_t index, const std::string& more) {
    auto& entries = State().entries;
    if (index < entries.size()) entries[index].text += more;
}

int NextObjectNumber() { return ++State().objectNumber; }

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
    s.handler = nullptr;
}

void FailInvoke(const char* target, bool fail) {
    if (!target) return;
    if (!fail) {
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
    s = Script{};
    s.handler = std::move(handler);
}

void ClearScripts() { State().scripts.clear(); }

bool RunScriptedInvoke(const Value& self, const std::string& path, const char* name, const Value* args,
                       unsigned count, Value* result) {
    auto& scripts = State().scripts;
    auto it = scripts.find(path + "." + name);
    if (it == scripts.end()) it = scripts.find(name);
    if (result) *result = Value();
    if (it == scripts.end()) return true;
    // Copy: a handler may change the scripts while it runs.
    Script script = it->second;
    if (script.handler) return script.handler(self, args, count, result);
    if (script.fail) return false;
    if (script.hasResult && result) *result = script.result;
    return true;
}

void SetHitTestResult(const char* movieName, bool hit) {
    if (movieName) State().hitTests[movieName] = hit;
}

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
    ValueNode* node = LiveNode(array);
    if (!node || node->kind != Value::VT_Array) return Value();
    auto movie = node->movie.lock();
    if (!movie) return Value();
    Value child = ValueAccess::FromNode(
        movie->NewNode(Value::VT_DisplayObject, node->label + "[" + std::to_string(index) + "]", true));
    DefineElement(array, index, child);
    return child;
}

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
    if (!node || node->kind != Value::VT_Array || index >= (1u << 20)) return false;
    if (index >= node->elements.size()) node->elements.resize(static_cast<size_t>(index) + 1);
    node->elements[index] = value;
    return true;
}

VScaleformDisplayInfo GetDisplay(const Value& clip) {
    VScaleformDisplayInfo info;
    clip.GetDisplayInfo(&info);
    return info;
}

void FireExternalInterface(VScaleformMovieInstance* movie, const char* name, const std::vector<Value>& args) {
    std::vector<VScaleformValueConst> values(args.begin(), args.end());
    std::string text = std::string("ExternalInterface ") + (movie ? movie->GetMovieName() : "") + " " +
                       (name ? name : "") + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) text += ", ";
        text += args[i].ToJournalText();
    }
    Append(EntryKind::Callback, movie ? movie->GetMovieName() : "", text + ")");
    VOnExternalInterfaceCall call(&VOnExternalInterfaceCall::OnExternalInterfaceCallback, movie, name,
                                  values.data(), static_cast<int>(values.size()));
    VOnExternalInterfaceCall::OnExternalInterfaceCallback.TriggerCallbacks(&call);
}

void FireFSCommand(VScaleformMovieInstance* movie, const char* command, const char* args) {
    Append(EntryKind::Callback, movie ? movie->GetMovieName() : "",
           std::string("FSCommand ") + (movie ? movie->GetMovieName() : "") + " " + (command ? command : "") + "(" +
               Value(args ? args : "").ToJournalText() + ")");
    VOnFSCommand call(&VOnFSCommand::OnFSCallback, movie, command, args);
    VOnFSCommand::OnFSCallback.TriggerCallbacks(&call);
}

}  // namespace UiMovie
