#pragma once
// The headless user: a short script that plays the movies' part in a run
// without a display. It watches the movie journal's lines and, when a line
// holds a rule's text, fires a movie callback (what a click or a finished
// effect of the movie would call) or quits the run.
//
// One rule per line, blank lines and lines starting with '#' ignored:
//
//   when  <text> => <movie> <callback> [<argument> ...]
//   every <text> => <movie> <callback> [<argument> ...]
//   at    <text> => <movie> <callback> [<argument> ...]
//   when  <text> => quit
//   after <seconds> => <action>
//   unless <text> => again <steps>
//   <action> one of: <movie> <callback> [<argument> ...], quit,
//                    key <code> press|release, mouse <button> press|release,
//                    mouse wheel <delta>,
//                    set <state> <value>, window <index>,
//                    npc league <function>, pick player,
//                    copydata <number> "<text>"
//
// `when` rules are steps taken in file order: each waits for a journal line
// recorded after the line that met the step before it. `after` rules are
// steps too: each acts once the engine clock has run <seconds> (0 to 3600)
// past the moment the step before it acted (the script's start for the
// first). `key` and `mouse` actions hand the engine an input event as the
// keyboard (engine key code 0 to 255) or the mouse (button 0 to 4) would:
// the timed input of a headless run. `mouse wheel <delta>` turns the wheel by
// that many notches (-10 to 10, positive away from the user): the main window
// receives WM_MOUSEWHEEL as from the mouse. `set` actions give the client a state
// that only a server or another player would bring about, for a run without
// them: `set arenamatching <0-3>` (the battle arena's matching state), and
// `set random <seed>` (0 to 32767) restarts the client's random sequence
// (Win32/CrtRandom.h) as if seeded so: an `at` rule on a line recorded just
// before a draw (a drop's landing spot) makes what is drawn the same in every
// run, however many numbers the frames before it took.
// `window <index>` toggles the in-game window of that index (0 to 255) as
// its window key does. `npc league <1|2|5>` uses a guild function of the
// NPC talk window (1 founding, 2 dissolution, 5 the guild list) with the NPC
// nearest the local player, as that function's button would. `pick player`
// picks the other player nearest the local player as a click with the menu
// button does (a pick's player menu). `copydata <number> "<text>"` sends the
// main window the WM_COPYDATA request of that number (0 to 255) with the text
// (UTF-16, terminated) from a window of another program, as a tool on the
// desktop would (request 1: a chat command).
// `every` rules act on
// each line that holds their text, as long as the script runs. `at` rules do
// the same at once, inside the call that records the line (as a movie answers
// a load before the load returns); a line recorded by such an answer may meet
// `at` rules again, up to kMaxAtDepth answers deep. A movie is
// named as in the journal (the file name without folder and extension); an
// argument is a text in double quotes (no quote inside), an integer, a
// decimal number, true, false, an array of scalars or of objects with scalar
// members, [3, 4] or [{start: 6, size: 7, id: "1001"}] (at most kMaxArrayElements elements, objects of
// kMaxObjectMembers members, made in the movie when fired), root (the movie's root clip, which a
// movie's load call hands over), or clip:<name> (the clip of that name below
// the root, made when missing: a window's part of the movie; clip:<a>/<b> is
// clip b inside clip a, at most kMaxClipDepth names deep). The run's QM_UI_SCRIPT environment variable
// names the script file (relative to the client root).
//
// The file is outside input: it is read whole up to kMaxBytes, and one line
// that does not follow the form refuses the whole script with a log line.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "UiMovie/ScaleformValue.h"
#include "UiMovie/UiMovieJournal.h"

// The members of an object argument, in order: names and scalar values.
using UiScriptObject = std::vector<std::pair<std::string, Scaleform::GFx::Value>>;

struct UiScriptArg {
    bool root = false;  // the fired movie's root clip
    std::string clip;   // else, when set: the clip of this name below the root
    bool array = false;  // else, when set: a new array of these objects
    std::vector<UiScriptObject> objects;
    Scaleform::GFx::Value value;
};

// The state a `set` action gives.
enum class UiScriptSetting : std::uint8_t {
    None,
    ArenaMatching,
    ToggleWindow,
    NpcLeagueFunction,
    Pointer,
    RandomSeed,
    NpcWindow,
    PickPlayer,
    PickSocial,  // a left click on the social item nearest the local player
    CopyData,  // another program's WM_COPYDATA to the main window: number (code), text (args[0])
    Member,  // a member given to a clip: movie, clip (args[0]), name (callback), value (args[1])
};

// The input event of a `key` or `mouse` action.
enum class UiScriptInput : std::uint8_t { None, KeyPress, KeyRelease, MousePress, MouseRelease, MouseWheel };

struct UiScriptRule {
    bool every = false;
    bool atOnce = false;   // an `at` rule (every is set too)
    std::string text;      // the text a journal line must hold
    float after = -1.0f;   // an `after` step: the seconds it waits (else < 0)
    int again = 0;         // an `unless` step: the steps it goes back (else 0)
    bool quit = false;     // quit instead of firing
    UiScriptInput input = UiScriptInput::None;  // an input event instead of firing
    int code = 0;          // its key code, mouse button or wheel notches, or the value set
    int code2 = 0;         // a pointer position's second coordinate, or a window's number
    UiScriptSetting setting = UiScriptSetting::None;  // a state set instead of firing
    std::string movie;     // the movie's journal name
    std::string callback;  // the callback name
    std::vector<UiScriptArg> args;
    int line = 0;  // line number in the file, for the log
};

namespace UiScript {

inline constexpr std::size_t kMaxBytes = 64 * 1024;
inline constexpr std::size_t kMaxLineBytes = 1024;
inline constexpr std::size_t kMaxRules = 256;
inline constexpr std::size_t kMaxArgs = 16;
inline constexpr std::size_t kMaxArrayElements = 64;
inline constexpr std::size_t kMaxObjectMembers = 8;
inline constexpr std::size_t kMaxNameBytes = 63;
inline constexpr int kMaxClipDepth = 4;
inline constexpr float kMaxAfterSeconds = 3600.0f;
inline constexpr int kMaxKeyCode = 255;
inline constexpr int kMaxMouseButton = 4;
inline constexpr int kMaxWheelNotches = 10;
inline constexpr int kMaxAtDepth = 8;
inline constexpr int kMaxAgainSteps = 64;
inline constexpr int kMaxRepeats = 1000;
inline constexpr int kMaxArenaMatching = 3;
inline constexpr int kMaxRandomSeed = 32767;
inline constexpr int kMaxWindowIndex = 255;
inline constexpr int kMaxCopyDataNumber = 255;
// The window that opens with a number (`window <index> <number>`): the
// cultivation window with its flowerpot, 1 to kMaxWindowNumber.
inline constexpr int kNumberedWindow = 75;
inline constexpr int kMaxWindowNumber = 6;
inline constexpr int kMaxPointerCoordinate = 16383;

// Reads a script. On a bad line: false, no rule, and `error` names the line
// and what is wrong with it.
[[nodiscard]] bool Parse(std::string_view text, std::vector<UiScriptRule>& rules, std::string& error);
// Reads a script file (at most kMaxBytes); false with a log line when it
// cannot be read or parsed.
[[nodiscard]] bool Load(const char* path, std::vector<UiScriptRule>& rules);

}  // namespace UiScript

class UiScriptRunner {
public:
    explicit UiScriptRunner(std::vector<UiScriptRule> rules);
    ~UiScriptRunner();
    UiScriptRunner(const UiScriptRunner&) = delete;
    UiScriptRunner& operator=(const UiScriptRunner&) = delete;

    // Walks the journal lines recorded since the last call (every line still
    // kept on the first call), then carries out the rules they met, in the
    // order of the lines, then every `after` step that is due on the engine
    // clock. Callbacks fired here are seen by the next call.
    void Poll();
    // Every `when` rule has acted.
    bool IsFinished() const { return m_uNextStep >= m_Rules.size(); }
    // The index of the `when` rule waited for (the number of rules when none).
    std::size_t GetNextStep() const { return m_uNextStep; }

private:
    void _SkipToStep(std::size_t from);
    // The `unless` step waited for, reached: back, or on past it.
    void _Repeat();
    // An `at` rule's answer to a line as it is recorded.
    void _OnRecorded(const UiMovie::JournalEntry& entry);
    void _Act(const UiScriptRule& rule) const;
    static float _Now();

    std::vector<UiScriptRule> m_Rules;
    std::size_t m_uNextStep = 0;
    std::uint64_t m_uLastSequence = 0;
    // The journal lines an `every` rule's own action wrote (the sequences
    // first to last): that rule does not fire on them, so a rule whose
    // action writes a line it matches does not feed itself.
    struct OwnLines {
        std::uint64_t first = 0, last = 0;
        std::size_t rule = 0;
    };
    std::vector<OwnLines> m_OwnLines;
    // Engine time the step before the one waited for acted (or the first
    // poll); negative until the first poll.
    float m_fStepTime = -1.0f;
    // Movie journal names and the files loaded under them, from the journal.
    std::map<std::string, std::string> m_MovieFiles;
    int m_iAtDepth = 0;
    bool m_bHasAtRules = false;
    // Per rule: an `unless` rule's text has been seen, and its repeats.
    std::vector<std::uint8_t> m_Seen;
    std::vector<int> m_Repeats;
    // The other program's window `copydata` sends from, made on first use.
    mutable void* m_pMessageSender = nullptr;
};

namespace UiScript {

// Starts the script named by QM_UI_SCRIPT, when set; false when it is set and
// the script cannot be read (the run goes on without it).
bool StartFromEnvironment();
// Polls the running script once (each frame); nothing without one.
void Poll();
void Stop();
UiScriptRunner* GetRunner();
// Names the file QM_MOVIE_JOURNAL gives (relative to the client root), when
// set, as the movie journal's file: it receives the whole run's lines in
// order, the entries kept so far among them; false when it cannot be written.
bool OpenMovieJournalFromEnvironment();
// Writes the journal's lines not yet in that file and closes it; false when
// they cannot be written.
bool WriteMovieJournalFromEnvironment();

}  // namespace UiScript
