#pragma once
// The movie journal and the controls tests use to play the movies' part.
//
// Every operation a client performs on a movie is appended, in order, as one
// line of readable text:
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
//   ExternalInterface GameContainer onLoadGameContainer(GameContainer/InGamePanel)
//   FSCommand GameContainer quit("")
//
// Values are written as: undefined, true/false, integers and numbers as
// decimals (shortest form), "narrow text", L"wide text", objects of the movie
// tree by their path (members joined with "/", elements as "[i]"), objects a
// client made by their label with their members or elements.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "UiMovie/ScaleformValue.h"

class VScaleformMovieInstance;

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
    SetDisplayInfo,
    Callback,    // ExternalInterface and FSCommand calls fired by the movie
};

struct JournalEntry {
    EntryKind kind;
    std::string movie;  // journal name of the movie ("GameContainer"); empty for manager settings
    std::string text;
};

const std::vector<JournalEntry>& Journal();
// The text of every entry, or of the entries of the given kinds.
std::vector<std::string> JournalLines();
std::vector<std::string> JournalLines(std::initializer_list<EntryKind> kinds);
void ClearJournal();

// Unloads every movie without journal lines, then clears the journal, the
// scripted results and failures and the object counters.
void ResetAll();

// Internal: appends one line; returns its index.
std::size_t Append(EntryKind kind, const std::string& movie, std::string text);
// Internal: appends text to an existing line.
void AppendToEntry(std::size_t index, const std::string& more);
// Internal: the next number for a label such as "Object#3".
int NextObjectNumber();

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
// Puts a display object at element `index` of an array (growing it).
Scaleform::GFx::Value AddElementClip(const Scaleform::GFx::Value& array, unsigned index);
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
