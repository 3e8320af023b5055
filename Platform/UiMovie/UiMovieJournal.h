#pragma once
// The movie journal and the controls tests use to play the movies' part.
//
// Every operation a client performs on a movie is appended, in order, as one
// entry: its kind, the movie and movie instance it concerns, the object (its
// path in the movie tree, or the label of an object the client made), the
// function or setting, the typed arguments, the result and whether it failed,
// and the same as one line of readable text:
//
//   LoadMovie GUI\loginScene.gfx                    a movie was loaded
//   LoadMovie GUI\missing.gfx failed                the file is missing or the load was made to fail
//   UnloadMovie GUI\loginScene.gfx
//   UnloadAllMovies
//   SetVisible loginScene false                     movie instance settings: SetVisible, SetPaused,
//   SetDimensions GameContainer 0,0,1916,1065       SetHandleInput, SetDimensions, SetViewScaleMode,
//   SetViewScaleMode GameContainer 1                SetViewAlignment, CollectGarbage
//   HitTest GameContainer 100,200 -> true
//   ShowAll false                                   manager settings: ShowAll, EnableMultithreadedAdvance,
//   ApplyFontToTheLoader GameEtc\fc.txt Japanese    ApplyFontToTheLoader, SetHandleWindowsInput,
//                                                   SetAbsoluteCursorPositioning
//   CreateArray GameContainer -> Array#1
//   CreateObject GameContainer -> Object#2
//   CreateObject GameContainer Point(1, 2) -> Point#3
//   Invoke GameContainer/IconManager/s_aSlotList[2][5].SetSlotInfo(Object#2{nType: 2, bShow: true})
//   Invoke GameContainer/InGamePanel.GetWindowWidth() -> 640
//   Invoke GameContainer/InGamePanel.SetSize(800, 600) failed
//   SetMember GameContainer/InGamePanel.EnableScaleMode = true
//   SetElement Array#1[0] = L"text"
//   SetDisplayInfo GameContainer/InGamePanel x=10 y=20 visible=false
//   SetDisplayMatrix minimap/MiniMap/map 2 0 0 2 -10 4
//   AttachMovie minimap/MiniMap/icons_party_layer party_icon as party_icon0
//   ExternalInterface GameContainer onLoadGameContainer(GameContainer/InGamePanel)
//   FSCommand GameContainer quit("")
//
// Values are written as: undefined, true/false, integers and numbers as
// decimals (shortest form), "narrow text", L"wide text", objects of the movie
// tree by their path (members joined with "/", elements as "[i]"), objects a
// client made by their label with their members or elements.
//
// A test checks one argument of one call on one movie instance with Calls:
//   const auto calls = UiMovie::Calls(movie, "SetSlotInfo");
//   ASSERT_EQ(calls.size(), 1u);
//   EXPECT_EQ(calls[0].Arg(0).GetInt(), 2);
//
// The journal keeps the latest entries only (a ring; see SetJournalCapacity),
// so that a long run does not grow.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "UiMovie/ScaleformValue.h"

class VScaleformMovieInstance;
namespace Scaleform::GFx {
class Movie;
}

namespace UiMovie {

enum class EntryKind {
    Manager,     // manager settings
    Load,        // LoadMovie
    Unload,      // UnloadMovie, UnloadAllMovies
    Movie,       // movie instance and view settings, garbage collection
    HitTest,
    Create,      // CreateArray, CreateObject
    Invoke,
    SetMember,
    SetElement,
    SetDisplayInfo,  // SetDisplayInfo, SetDisplayMatrix
    Attach,          // AttachMovie
    Callback,    // ExternalInterface and FSCommand calls fired by the movie
};

struct JournalEntry {
    EntryKind kind = EntryKind::Manager;
    // Journal name of the movie ("GameContainer"); empty for manager settings.
    std::string movie;
    // The movie instance (UiMovie::InstanceOf); 0 for manager settings and
    // failed loads. Two loads of one file are two instances.
    int instance = 0;
    // The object: its path ("GameContainer/InGamePanel") or label
    // ("Array#1"); the movie name for movie settings, creations, hit tests
    // and callbacks; the file name for loads and unloads.
    std::string path;
    // The function (Invoke), member (SetMember), setting (Movie, Manager,
    // SetDisplayInfo), operation (LoadMovie, UnloadMovie, UnloadAllMovies,
    // CreateArray, CreateObject, HitTest) or call name (Callback); empty for
    // SetElement.
    std::string function;
    // Invoke and Callback: the arguments. SetMember: the value. SetElement:
    // the index and the value. Settings: their values. CreateObject: the
    // constructor's arguments. HitTest: x and y. SetDisplayInfo: x, y,
    // rotation, alpha and visibility, undefined where not set.
    std::vector<Scaleform::GFx::Value> args;
    // Invoke: the result; Create: the object made; HitTest: the answer.
    Scaleform::GFx::Value result;
    bool failed = false;
    std::string text;
    std::uint64_t sequence = 0;
    // The journal file's clock when the entry was recorded (0 without one).
    float time = 0.0f;

    // An argument, or undefined past the end.
    const Scaleform::GFx::Value& Arg(std::size_t index) const;
};

// The journal, oldest entry first.
const std::deque<JournalEntry>& Journal();
// The text of every entry, or of the entries of the given kinds.
std::vector<std::string> JournalLines();
std::vector<std::string> JournalLines(std::initializer_list<EntryKind> kinds);
void ClearJournal();
// A function told of each entry as it is recorded (a headless user that
// answers a line at once, as a movie answers inside the call). It gets a copy
// and may record entries itself. One at a time; an empty function removes it.
using RecordListener = std::function<void(const JournalEntry&)>;
void SetRecordListener(RecordListener listener);

// The entries of one kind for one movie instance (every instance when
// `movie` is null), naming the function (any when empty) on the object at
// `path` (any when empty), oldest first.
std::vector<JournalEntry> Find(EntryKind kind, const VScaleformMovieInstance* movie = nullptr,
                               std::string_view function = {}, std::string_view path = {});
// The Invoke entries of a function on one movie instance.
std::vector<JournalEntry> Calls(const VScaleformMovieInstance* movie, std::string_view function,
                                std::string_view path = {});
// The number of a movie instance in the journal (0 for null).
int InstanceOf(const VScaleformMovieInstance* movie);

// How many entries the journal keeps (0: none); the oldest go first. The
// default keeps kDefaultJournalCapacity.
inline constexpr std::size_t kDefaultJournalCapacity = 4096;
void SetJournalCapacity(std::size_t entries);
std::size_t GetJournalCapacity();
// Entries dropped from the front since the journal was cleared.
std::uint64_t DroppedEntries();

// A file that receives every entry's line in order: an entry as it leaves
// the journal (the oldest, once the journal is full; at once when it keeps
// none), the entries still kept at FlushJournalFile and before a clear. So
// the file holds the whole run whatever the capacity, each line with its
// result. A null or empty path closes the file (flushed first). False when
// it cannot be written. With a clock, each entry takes the clock's time
// when it is recorded and its line in the file starts with that time in
// seconds and a tab ("@12.345\t...").
bool SetJournalFile(const char* path, float (*clock)() = nullptr);
// Writes the kept entries not yet in the file and flushes it (false without
// a file).
bool FlushJournalFile();

// Unloads every movie without journal lines, then clears the journal, the
// scripted results and failures, the object and instance counters and the
// capacity.
void ResetAll();

// Internal: records an entry (its sequence is set here) and returns its
// sequence; FinishEntry marks it failed or sets its result later (an entry
// no longer kept is left alone).
std::uint64_t Record(JournalEntry entry);
// Internal: whether an entry recorded now would be kept or told to a
// listener. When it would not (a journal that keeps none, no listener), a
// caller counts the operation with SkipEntry instead of building its entry:
// the sequence and the dropped count move on exactly as Record would move
// them, and nothing is copied or formatted.
bool IsRecording();
std::uint64_t SkipEntry();
// Internal: records an operation on a movie (its name, instance and path).
std::uint64_t RecordMovieEntry(EntryKind kind, const Scaleform::GFx::Movie* movie, std::string function,
                               std::string text, std::vector<Scaleform::GFx::Value> args = {});
// Internal: records a line with only its kind and movie name; the function is
// the line's first word.
std::uint64_t Append(EntryKind kind, const std::string& movie, std::string text);
void FinishEntry(std::uint64_t sequence, bool failed, const Scaleform::GFx::Value* result);
// Internal: the next number for a label such as "Object#3", and for a movie
// instance.
int NextObjectNumber();
int NextInstanceNumber();

// --- Loading -----------------------------------------------------------------
// Makes every later load of the file fail (or succeed again).
void FailLoad(const char* fileName, bool fail = true);
bool IsLoadFailing(const char* fileName);
// Loads a movie without looking for its file (fuzzers and tests that need a
// movie without a client root). Journalled and notified like a normal load.
VScaleformMovieInstance* CreateMovie(const char* fileName);

// --- Script functions ---------------------------------------------------------
// `target` is a function name ("GetWindowWidth") or a path and a function
// name ("GameContainer/InGamePanel.GetWindowWidth"); the path form wins.
// Unscripted functions succeed with an undefined result.
void SetInvokeResult(const char* target, const Scaleform::GFx::Value& result);
void FailInvoke(const char* target, bool fail = true);
using InvokeHandler = std::function<bool(const Scaleform::GFx::Value& self, const Scaleform::GFx::Value* args,
                                         unsigned count, Scaleform::GFx::Value* result)>;
void SetInvokeHandler(const char* target, InvokeHandler handler);
void ClearScripts();
// Internal: runs a call through the scripts; true when it succeeded.
bool RunScriptedInvoke(const Scaleform::GFx::Value& self, const std::string& path, const char* name,
                       const Scaleform::GFx::Value* args, unsigned count, Scaleform::GFx::Value* result);

// --- Failures of the client's changes ---------------------------------------------
// SetMember fails for a member name ("EnableScaleMode") or a path and a
// member ("GameContainer/InGamePanel.EnableScaleMode"); SetElement for an
// array (its path or label, "Array#1") or one element of it ("Array#1[2]");
// CreateArray in a movie (its journal name, "GameContainer"). A failed call
// changes nothing, answers false (CreateArray: an undefined value) and is
// journalled with "failed".
void FailSetMember(const char* target, bool fail = true);
void FailSetElement(const char* target, bool fail = true);
void FailCreateArray(const char* movieName, bool fail = true);
// Internal: whether such a call is made to fail.
bool IsSetElementFailing(const std::string& path, std::uint32_t index);
bool IsCreateArrayFailing(const std::string& movieName);
// Internal: the journal's part of a SetMember, in one call (a row of a long
// list sets many members): whether the call is made to fail, and whether its
// entry is to be recorded (true: the caller builds and records it; false: the
// operation was counted as SkipEntry counts it).
bool BeginSetMember(const std::string& path, const char* name, bool& failing);
// AttachMovie fails for a library symbol ("party_icon") or a layer path and
// a symbol ("minimap/MiniMap/icons_party_layer.party_icon").
void FailAttachMovie(const char* target, bool fail = true);
bool IsAttachMovieFailing(const std::string& path, const char* symbol);
// Every clip attached from the symbol from now on carries a child display
// object of this name (as the symbol's own timeline would).
void AddSymbolClip(const char* symbol, const char* member);
const std::vector<std::string>& SymbolClips(const std::string& symbol);

// Hit-test answers by movie journal name.
void SetHitTestResult(const char* movieName, bool hit);
bool GetHitTestResult(const std::string& movieName);

// --- The movie's own content (not journalled) -----------------------------------
Scaleform::GFx::Value Root(VScaleformMovieInstance* movie);
// Adds a member display object, array or plain object below `parent` and
// returns it; the path is the parent's path, "/" and the name.
Scaleform::GFx::Value AddClip(const Scaleform::GFx::Value& parent, const char* name);
Scaleform::GFx::Value AddArray(const Scaleform::GFx::Value& parent, const char* name, unsigned size = 0);
Scaleform::GFx::Value AddObject(const Scaleform::GFx::Value& parent, const char* name);
// Puts a display object, an array or a plain object at element `index` of an
// array (growing it); the path is the array's path and "[index]", so arrays
// of arrays give paths such as "GameContainer/IconManager/s_aSlotList[2][5]".
Scaleform::GFx::Value AddElementClip(const Scaleform::GFx::Value& array, unsigned index);
Scaleform::GFx::Value AddElementArray(const Scaleform::GFx::Value& array, unsigned index, unsigned size = 0);
Scaleform::GFx::Value AddElementObject(const Scaleform::GFx::Value& array, unsigned index);
// Sets a member or an element as the movie itself would.
bool Define(const Scaleform::GFx::Value& parent, const char* name, const Scaleform::GFx::Value& value);
bool DefineElement(const Scaleform::GFx::Value& array, unsigned index, const Scaleform::GFx::Value& value);
// Reads a display object's properties.
VScaleformDisplayInfo GetDisplay(const Scaleform::GFx::Value& clip);

// --- Calls from the movie ---------------------------------------------------
// Fires an ExternalInterface call of the movie with these arguments.
void FireExternalInterface(VScaleformMovieInstance* movie, const char* name,
                           const std::vector<Scaleform::GFx::Value>& args = {});
void FireFSCommand(VScaleformMovieInstance* movie, const char* command, const char* args = "");

}  // namespace UiMovie
