/*
 * Reads a line-based script of rules and plays it against the running game: each rule ties a text
 * in the movie journal, or a delay, to an input, a setting, a movie callback or quitting. Parsing
 * is strict and all-or-nothing, so a bad line yields no rules and an error with its line number.
 * One runner, owned by a function-local static, holds the rules. `Poll` reads the new journal
 * lines, collects the rules they meet, acts on them and then runs the due timed steps. `at` rules
 * bypass the poll and act from the journal's record listener while a line is being recorded.
 */
#include "System/UiScript.h"

#include <algorithm>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string_view>
#include <utility>

#include "Engine/EngineClock.h"
#include "Engine/IVTimer.h"
#include "Engine/TextConvert.h"
#include "Engine/VInputCallbacks.h"
#include "Engine/VInputManager.h"
#include "Engine/Vision.h"
#include "Engine/VisionApp.h"
#include "GamePlugin/CDebugLog.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Objects/CSocialItemObject.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CBattleArenaManager.h"
#include "Scene/GameCommonScene.h"
#include "Scene/SceneManager.h"
#include "System/CKeyboardBuffer.h"
#include "UI/Dialog/Quest/NPCTalkDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "Win32/CrtRandom.h"
#include "Win32/Window.h"

namespace {

using Scaleform::GFx::Value;

// Only space and tab separate words. A '\r' is dropped by Trim at the ends of a text, so files
// with CRLF and LF line ends parse alike.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The one of these objects nearest the local player, the local player
// itself left out; null without a local player or another object.
template <class T>
T* NearestToLocalPlayer(const std::vector<T*>& objects) {
    const CMyPlayer* me = GetMyPlayer();
    if (!me) return nullptr;
    const hkvVec3 at = me->GetPosition();
    T* nearest = nullptr;
    float best = 0.0f;
    for (T* object : objects) {
        if (!object || static_cast<const void*>(object) == static_cast<const void*>(me)) continue;
        const hkvVec3 p = object->GetPosition();
        // The squared distance gives the same order as the distance itself, so no root is taken.
        const float d = (p.x - at.x) * (p.x - at.x) + (p.y - at.y) * (p.y - at.y) + (p.z - at.z) * (p.z - at.z);
        // The test for a null `nearest` lets the first candidate win whatever `best` starts as. On
        // a tie the earlier object in the list stays.
        if (!nearest || d < best) {
            nearest = object;
            best = d;
        }
    }
    return nearest;
}

// The NPC nearest the local player (the one a user would be talking to).
CNpc* NearestNpcOfLocalPlayer() { return g_pObjectMng ? NearestToLocalPlayer(g_pObjectMng->GetNpcs()) : nullptr; }

// The other player nearest the local player (the one a user would click).
CPlayer* NearestOtherPlayerOfLocalPlayer() {
    return g_pObjectMng ? NearestToLocalPlayer(g_pObjectMng->GetPlayers()) : nullptr;
}

// The social item nearest the local player, in reach or not.
CSocialItemObject* NearestSocialItemOfLocalPlayer() {
    return g_pObjectMng ? NearestToLocalPlayer(g_pObjectMng->GetSocialItemObjects()) : nullptr;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (IsBlank(s.front()) || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The next blank-separated word, taken off the front of `rest`.
std::string_view NextWord(std::string_view& rest) {
    // With nothing left the word is empty. The number and name checks refuse an empty word, so a
    // missing word gets the same error as a bad one.
    rest = Trim(rest);
    std::size_t end = 0;
    while (end < rest.size() && !IsBlank(rest[end])) ++end;
    const std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    return word;
}

// A movie or callback name: letters, digits and '_', at most kMaxNameBytes.
bool IsName(std::string_view s) {
    // Fixed ASCII ranges keep the result independent of the locale. An empty text is refused
    // first, which is what lets callers look at the first character of an accepted name.
    if (s.empty() || s.size() > UiScript::kMaxNameBytes) return false;
    for (char c : s) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

// A number or true / false as a whole word; false when it is none.
bool ScalarWord(std::string_view word, Value& value) {
    if (word == "true" || word == "false") {
        value = Value(word == "true");
        return true;
    }
    if (word.empty()) return false;
    const char* first = word.data();
    const char* last = word.data() + word.size();
    // The spelling decides the type the movie receives: "5" becomes an integer and "5.0" a double.
    // A whole number beyond 32 bits, such as 2147483648, is refused and not turned into a double.
    if (word.find_first_of(".eE") == std::string_view::npos) {
        std::int32_t number = 0;
        const auto [end, ec] = std::from_chars(first, last, number);
        if (ec != std::errc() || end != last) return false;
        value = Value(number);
        return true;
    }
    double number = 0.0;
    // The fixed format stops at an exponent, so "1e5" reads as 1 with "e5" left over and the end
    // check refuses it.
    const auto [end, ec] = std::from_chars(first, last, number, std::chars_format::fixed);
    if (ec != std::errc() || end != last) return false;
    value = Value(number);
    return true;
}

// A text in double quotes off the front of `rest` (which starts with the
// quote); false without the closing quote.
bool QuotedText(std::string_view& rest, Value& value) {
    // The search starts behind the opening quote. There is no escape character, so a text cannot
    // contain a double quote; two quotes in a row give an empty text.
    const std::size_t close = rest.find('"', 1);
    if (close == std::string_view::npos) return false;
    // For "ab" in quotes the closing quote is at index 3, so two bytes are taken from index 1.
    // Script bytes are read as UTF-8 and kept as a wide string.
    value = Value(TextConvert::Utf8ToWide(rest.substr(1, close - 1)));
    rest.remove_prefix(close + 1);
    return true;
}

// The next character that is not blank, taken off the front; 0 at the end.
char NextMark(std::string_view& rest) {
    // The 0 for the end matches none of the marks that callers test for, so a list cut off in the
    // middle is refused without a separate check.
    rest = Trim(rest);
    if (rest.empty()) return 0;
    const char c = rest.front();
    rest.remove_prefix(1);
    return c;
}

// An array off the front of `rest` (which starts with '['): its elements are
// scalars or objects with scalar members, [1, "a", {name: value, ...}, ...],
// at most kMaxArrayElements elements, objects of at most kMaxObjectMembers
// members; false when it is not one. A scalar element is kept as an object
// of one member without a name.
bool ObjectArray(std::string_view& rest, std::vector<UiScriptObject>& objects) {
    // On false, `objects` may hold the elements read so far. The caller passes the failure up and
    // Parse discards the whole rule, so no cleanup is done here.
    rest.remove_prefix(1);
    rest = Trim(rest);
    if (!rest.empty() && rest.front() == ']') {
        rest.remove_prefix(1);
        return true;
    }
    for (;;) {
        // Tested before an element is added, so a list of exactly the maximum length passes and
        // the next element fails.
        if (objects.size() >= UiScript::kMaxArrayElements) return false;
        rest = Trim(rest);
        // An empty `rest` goes past this branch to the test for '{' below, which fails on it.
        if (!rest.empty() && rest.front() != '{') {
            // A scalar element: one member without a name.
            Value value;
            if (rest.front() == '"') {
                if (!QuotedText(rest, value)) return false;
            } else {
                // The word ends at a comma, the closing bracket or a blank, so [1,2] gives "1" and
                // "2". In [1,] the second word is empty and ScalarWord refuses it, so a trailing
                // comma is an error.
                std::size_t stop = 0;
                while (stop < rest.size() && rest[stop] != ',' && rest[stop] != ']' && !IsBlank(rest[stop])) ++stop;
                if (!ScalarWord(rest.substr(0, stop), value)) return false;
                rest.remove_prefix(stop);
            }
            // The empty name marks a scalar for ObjectArrayIn. It cannot be confused with a real
            // object of one member, since IsName refuses an empty member name.
            objects.emplace_back().emplace_back(std::string(), std::move(value));
            const char mark = NextMark(rest);
            if (mark == ']') return true;
            if (mark != ',') return false;
            continue;
        }
        if (NextMark(rest) != '{') return false;
        // The reference stays valid through the member loop because `objects` does not grow until
        // this object is finished.
        UiScriptObject& object = objects.emplace_back();
        rest = Trim(rest);
        // "{}" is accepted and gives an object without members.
        if (!rest.empty() && rest.front() == '}') {
            rest.remove_prefix(1);
        } else {
            for (;;) {
                rest = Trim(rest);
                std::size_t end = 0;
                while (end < rest.size() && rest[end] != ':' && !IsBlank(rest[end])) ++end;
                const std::string_view name = rest.substr(0, end);
                rest.remove_prefix(end);
                // A member name is a name that does not start with a digit.
                if (!IsName(name) || (name.front() >= '0' && name.front() <= '9') ||
                    object.size() >= UiScript::kMaxObjectMembers || NextMark(rest) != ':')
                    return false;
                // A repeated name is refused, so one value cannot silently replace another. The
                // plain search is bounded by the member limit.
                for (const auto& member : object)
                    if (member.first == name) return false;
                Value value;
                rest = Trim(rest);
                if (!rest.empty() && rest.front() == '"') {
                    if (!QuotedText(rest, value)) return false;
                } else {
                    // Nesting is not supported: in {a: {b: 1}} the value starts with '{', which
                    // ScalarWord does not accept.
                    std::size_t stop = 0;
                    while (stop < rest.size() && rest[stop] != ',' && rest[stop] != '}' && !IsBlank(rest[stop])) ++stop;
                    if (!ScalarWord(rest.substr(0, stop), value)) return false;
                    rest.remove_prefix(stop);
                }
                object.emplace_back(std::string(name), std::move(value));
                const char mark = NextMark(rest);
                if (mark == '}') break;
                if (mark != ',') return false;
            }
        }
        // Reached after the object's closing brace has been taken, so the mark read here belongs
        // to the array.
        const char mark = NextMark(rest);
        if (mark == ']') return true;
        if (mark != ',') return false;
    }
}

// One argument off the front of `rest`; false when it is not one.
bool NextArg(std::string_view& rest, UiScriptArg& arg) {
    // Fills one of four forms of argument: the root, a clip path, an array or a plain value. The
    // flags and texts set here are what `_Act` later turns into movie values.
    rest = Trim(rest);
    Value& value = arg.value;
    if (rest.front() == '"') {
        if (!QuotedText(rest, value)) return false;
        // A blank or the end has to follow the closing quote, so a text with letters stuck to it
        // is an error and not two arguments.
        return rest.empty() || IsBlank(rest.front());
    }
    if (rest.front() == '[') {
        arg.array = true;
        if (!ObjectArray(rest, arg.objects)) return false;
        return rest.empty() || IsBlank(rest.front());
    }
    const std::string_view word = NextWord(rest);
    if (word == "root") {
        arg.root = true;
        return true;
    }
    if (word.starts_with("clip:")) {
        // A clip or a clip inside one: names joined by '/', each a name.
        std::string_view path = word.substr(5);
        // For "clip:a/b" the first pass checks "a" and the second "b". An empty part, as in "a//b"
        // or "a/", fails IsName, and the depth test limits the number of names to kMaxClipDepth.
        for (int depth = 0;; ++depth) {
            const std::size_t slash = path.find('/');
            if (depth >= UiScript::kMaxClipDepth || !IsName(path.substr(0, slash))) return false;
            if (slash == std::string_view::npos) break;
            path.remove_prefix(slash + 1);
        }
        // The loop consumed `path` while `word` stayed whole, so the full path with its slashes is
        // stored for ClipBelowRoot to split again.
        arg.clip.assign(word.substr(5));
        return true;
    }
    return ScalarWord(word, value);
}

// A whole number in [0, max] or -1.
int SmallNumber(std::string_view word, int max) {
    int number = -1;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), number);
    // The end test refuses words such as "12x", and a number too large for an int fails through
    // `ec`. As negative input is refused too, -1 cannot be mistaken for a value read.
    return ec == std::errc() && end == word.data() + word.size() && number >= 0 && number <= max ? number : -1;
}

// A whole number in [-max, max]; false when the word is not one.
bool SignedNumber(std::string_view word, int max, int& number) {
    // A number that parses but lies out of range has already been written to `number`, so the
    // caller may use it only when the result is true.
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), number);
    return ec == std::errc() && end == word.data() + word.size() && number >= -max && number <= max;
}

// A cursor coordinate as a window message carries it (a signed 16-bit
// number); what lies outside (or is not a number) is held at the edge.
std::int16_t WindowCoordinate(float value) {
    // The negated comparisons also catch NaN, which ends up at -32768. Both edges must be dealt
    // with before the cast, because converting a float outside the 16-bit range is undefined.
    if (!(value > -32768.0f)) return -32768;
    if (!(value < 32767.0f)) return 32767;
    return static_cast<std::int16_t>(value);
}

// A mouse position (client-area pixels) after "pointer" or "mouse move".
std::string ParsePointer(std::string_view rest, UiScriptRule& rule, const char* extra) {
    // Two separate statements fix the order of reading, x before y. `extra` is the error text for
    // leftover words, which differs between the two commands that share this function.
    const int x = SmallNumber(NextWord(rest), UiScript::kMaxPointerCoordinate);
    const int y = SmallNumber(NextWord(rest), UiScript::kMaxPointerCoordinate);
    if (x < 0 || y < 0) return "a pointer position is two numbers 0 to 16383";
    if (!Trim(rest).empty()) return extra;
    rule.setting = UiScriptSetting::Pointer;
    rule.code = x;
    rule.code2 = y;
    return {};
}

// The action after "=>"; an empty text when it is one, else what is wrong.
std::string ParseAction(std::string_view rest, UiScriptRule& rule) {
    // The first word selects the action. The command words are tested before the movie form at the
    // end, so a movie named like one of them, such as "key" or "window", cannot be addressed. On
    // an error `rule` may be partly filled, and Parse drops it.
    const std::string_view movie = NextWord(rest);
    if (movie == "mouse") {
        // Works on a copy, so that "mouse 0 press" still has both its words in `rest` when the
        // common key and mouse branch further down reads them.
        std::string_view after = rest;
        const std::string_view what = NextWord(after);
        if (what == "move") return ParsePointer(after, rule, "\"mouse move\" takes two numbers");
        if (what == "wheel") {
            int notches = 0;
            if (!SignedNumber(NextWord(after), UiScript::kMaxWheelNotches, notches))
                return "a wheel turn is -10 to 10 notches";
            if (!Trim(after).empty()) return "\"mouse wheel\" takes one number";
            rule.input = UiScriptInput::MouseWheel;
            rule.code = notches;
            return {};
        }
    }
    if (movie == "quit") {
        if (!Trim(rest).empty()) return "\"quit\" takes nothing after it";
        rule.quit = true;
        return {};
    }
    // Keys and mouse buttons share one form, "<code> press" or "<code> release". A press and its
    // release are separate rules, so a script can hold a key down over other steps.
    if (movie == "key" || movie == "mouse") {
        const bool key = movie == "key";
        const int code = SmallNumber(NextWord(rest), key ? UiScript::kMaxKeyCode : UiScript::kMaxMouseButton);
        if (code < 0) return key ? "a key code is 0 to 255" : "a mouse button is 0 to 4";
        const std::string_view how = NextWord(rest);
        if (how != "press" && how != "release") return "an input is \"press\" or \"release\"";
        if (!Trim(rest).empty()) return "an input takes nothing after press or release";
        const bool press = how == "press";
        rule.input = key ? (press ? UiScriptInput::KeyPress : UiScriptInput::KeyRelease)
                         : (press ? UiScriptInput::MousePress : UiScriptInput::MouseRelease);
        rule.code = code;
        return {};
    }
    if (movie == "set") {
        const std::string_view name = NextWord(rest);
        if (name == "random") {
            const int seed = SmallNumber(NextWord(rest), UiScript::kMaxRandomSeed);
            if (seed < 0) return "a random seed is 0 to 32767";
            if (!Trim(rest).empty()) return "\"set\" takes one value";
            rule.setting = UiScriptSetting::RandomSeed;
            rule.code = seed;
            return {};
        }
        if (name != "arenamatching") return "\"set\" knows only \"arenamatching\" and \"random\"";
        const int value = SmallNumber(NextWord(rest), UiScript::kMaxArenaMatching);
        if (value < 0) return "the arena matching state is 0 to 3";
        if (!Trim(rest).empty()) return "\"set\" takes one value";
        rule.setting = UiScriptSetting::ArenaMatching;
        rule.code = value;
        return {};
    }
    if (movie == "window") {
        const int index = SmallNumber(NextWord(rest), UiScript::kMaxWindowIndex);
        if (index < 0) return "a window index is 0 to 255";
        rule.setting = UiScriptSetting::ToggleWindow;
        rule.code = index;
        if (Trim(rest).empty()) return {};
        // A number the window opens with, only where its open data is one:
        // the cultivation window's flowerpot.
        if (index != UiScript::kNumberedWindow) return "\"window\" takes one index";
        const int number = SmallNumber(NextWord(rest), UiScript::kMaxWindowNumber);
        // This refuses 0 as well as the -1 of a failed read. `_Act` takes a `code2` above 0 as a
        // number to pass on, so 0 has to keep the meaning "none".
        if (number < 1) return "the cultivation window's flowerpot is 1 to 6";
        if (!Trim(rest).empty()) return "\"window\" takes an index and a flowerpot";
        rule.code2 = number;
        return {};
    }
    if (movie == "pointer") return ParsePointer(rest, rule, "\"pointer\" takes two numbers");
    if (movie == "member") {
        // member <movie> clip:<path> <name> <value>
        const std::string_view owner = NextWord(rest);
        if (!IsName(owner)) return "\"member\" takes a movie name first";
        UiScriptArg clip;
        // NextArg looks at the first character at once, so the test for remaining text comes
        // first. An argument of another form leaves the clip path empty and is refused here.
        if (Trim(rest).empty() || !NextArg(rest, clip) || clip.clip.empty()) return "\"member\" takes a clip";
        const std::string_view name = NextWord(rest);
        if (!IsName(name)) return "\"member\" takes a member name";
        UiScriptArg value;
        // A clip or an array is allowed as the value, but the movie's root is not.
        if (Trim(rest).empty() || !NextArg(rest, value) || value.root) return "\"member\" takes a value";
        if (!Trim(rest).empty()) return "\"member\" takes one value";
        rule.setting = UiScriptSetting::Member;
        rule.movie.assign(owner);
        rule.callback.assign(name);
        // `_Act` relies on this order: the clip is argument 0 and the value argument 1.
        rule.args.push_back(std::move(clip));
        rule.args.push_back(std::move(value));
        return {};
    }
    if (movie == "pick") {
        const std::string_view what = NextWord(rest);
        if (what != "player" && what != "social") return "\"pick\" knows only \"player\" and \"social\"";
        if (!Trim(rest).empty())
            return what == "player" ? "\"pick player\" takes nothing after it" : "\"pick social\" takes nothing after it";
        rule.setting = what == "player" ? UiScriptSetting::PickPlayer : UiScriptSetting::PickSocial;
        return {};
    }
    if (movie == "npc") {
        const std::string_view what = NextWord(rest);
        if (what == "window") {
            const int index = SmallNumber(NextWord(rest), UiScript::kMaxWindowIndex);
            if (index < 0) return "a window index is 0 to 255";
            if (!Trim(rest).empty()) return "\"npc window\" takes one index";
            rule.setting = UiScriptSetting::NpcWindow;
            rule.code = index;
            return {};
        }
        if (what != "league") return "\"npc\" knows only \"league\" and \"window\"";
        // The upper bound of 5 only narrows the range; the next test picks the three accepted
        // functions, so 0, 3 and 4 are refused too.
        const int function = SmallNumber(NextWord(rest), 5);
        if (function != 1 && function != 2 && function != 5) return "a guild function is 1, 2 or 5";
        if (!Trim(rest).empty()) return "\"npc league\" takes one function";
        rule.setting = UiScriptSetting::NpcLeagueFunction;
        rule.code = function;
        return {};
    }
    if (movie == "copydata") {
        const int number = SmallNumber(NextWord(rest), UiScript::kMaxCopyDataNumber);
        if (number < 0) return "a window-message request is 0 to 255";
        UiScriptArg text;
        if (!NextArg(rest, text) || !(text.value.IsStringW() || text.value.IsString()))
            return "\"copydata\" takes a number and a text in quotes";
        if (!Trim(rest).empty()) return "\"copydata\" takes a number and one text";
        rule.setting = UiScriptSetting::CopyData;
        rule.code = number;
        rule.args.push_back(std::move(text));
        return {};
    }
    // The general form is a movie, a callback and its arguments. An action left empty after "=>"
    // also ends here, as an empty movie name.
    if (!IsName(movie)) return "no movie name";
    const std::string_view callback = NextWord(rest);
    if (!IsName(callback)) return "no callback name";
    rule.movie.assign(movie);
    rule.callback.assign(callback);
    while (!Trim(rest).empty()) {
        // Tested before reading, so the argument past the limit is reported as too many, whether
        // or not it is well formed.
        if (rule.args.size() >= UiScript::kMaxArgs) return "too many arguments";
        UiScriptArg arg;
        if (!NextArg(rest, arg)) return "a bad argument";
        rule.args.push_back(std::move(arg));
    }
    return {};
}

// One rule line (not blank, not a comment); an empty text when it is one,
// else what is wrong with it.
std::string ParseRule(std::string_view line, UiScriptRule& rule) {
    // The first word selects the kind of rule, and the first "=>" separates the condition from the
    // action. A text to wait for can therefore not contain "=>" itself.
    std::string_view rest = line;
    const std::string_view kind = NextWord(rest);
    if (kind == "after") {
        const std::size_t arrow = rest.find("=>");
        if (arrow == std::string_view::npos) return "no \"=>\"";
        const std::string_view seconds = Trim(rest.substr(0, arrow));
        double value = -1.0;
        const auto [end, ec] =
            std::from_chars(seconds.data(), seconds.data() + seconds.size(), value, std::chars_format::fixed);
        // Written as a negated comparison so that "nan", which from_chars accepts, is refused;
        // "inf" fails the upper limit.
        if (seconds.empty() || ec != std::errc() || end != seconds.data() + seconds.size() || !(value >= 0.0) ||
            value > UiScript::kMaxAfterSeconds)
            return "\"after\" takes seconds from 0 to 3600";
        rule.after = static_cast<float>(value);
        rest.remove_prefix(arrow + 2);
        return ParseAction(rest, rule);
    }
    if (kind == "unless") {
        const std::size_t arrow = rest.find("=>");
        if (arrow == std::string_view::npos) return "no \"=>\"";
        const std::string_view text = Trim(rest.substr(0, arrow));
        if (text.empty()) return "no text to wait for";
        rule.text.assign(text);
        rest.remove_prefix(arrow + 2);
        if (NextWord(rest) != "again") return "\"unless\" takes \"again <steps>\"";
        // A positive `again` is what marks a rule as a repeat in Parse and Poll, so 0 is refused
        // along with the -1 of a failed read. Such a rule has no action of its own.
        rule.again = SmallNumber(NextWord(rest), UiScript::kMaxAgainSteps);
        if (rule.again < 1) return "\"again\" takes 1 to 64 steps";
        if (!Trim(rest).empty()) return "\"again\" takes one number";
        return {};
    }
    if (kind == "when") {
        rule.every = false;
    } else if (kind == "every") {
        rule.every = true;
    } else if (kind == "at") {
        // `every` keeps an `at` rule out of the sequence of steps, while `atOnce` makes Poll pass
        // over it and leaves it to the record listener.
        rule.every = true;
        rule.atOnce = true;
    } else {
        return "a rule starts with \"when\", \"every\", \"at\", \"after\" or \"unless\"";
    }
    const std::size_t arrow = rest.find("=>");
    if (arrow == std::string_view::npos) return "no \"=>\"";
    const std::string_view text = Trim(rest.substr(0, arrow));
    if (text.empty()) return "no text to wait for";
    rule.text.assign(text);
    rest.remove_prefix(arrow + 2);
    return ParseAction(rest, rule);
}

// The clip of that path below the movie's root ("a" or "a/b"), each clip
// made when missing.
Value ClipBelowRoot(VScaleformMovieInstance* movie, const std::string& path) {
    // For "a/b" the first pass finds or makes "a" under the root and the second finds or makes "b"
    // under "a" and returns it. The parser has already refused empty parts, so each name here is
    // usable.
    Value parent = UiMovie::Root(movie);
    std::size_t from = 0;
    while (true) {
        const std::size_t slash = path.find('/', from);
        const std::string name = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        Value clip;
        // A member of that name which is not a display object counts as missing, so a clip is
        // added under the name.
        if (!parent.GetMember(name.c_str(), &clip) || !clip.IsDisplayObject()) clip = UiMovie::AddClip(parent, name.c_str());
        if (slash == std::string::npos) return clip;
        parent = clip;
        from = slash + 1;
    }
}

// A new array of new objects in the movie, with the members in order.
Value ObjectArrayIn(VScaleformMovieInstance* movie, const std::vector<UiScriptObject>& objects) {
    Value array;
    Scaleform::GFx::Movie* owner = UiMovie::Root(movie).GetMovie();
    // Without an owning movie nothing can be created, and the result stays an unset value.
    if (!owner) return array;
    owner->CreateArray(&array);
    for (const UiScriptObject& members : objects) {
        // The unnamed single member that ObjectArray stores for a scalar goes in as the bare
        // value, so [1, {a: 2}] becomes a number followed by an object.
        if (members.size() == 1 && members[0].first.empty()) {
            array.PushBack(members[0].second);
            continue;
        }
        Value object;
        owner->CreateObject(&object);
        for (const auto& [name, value] : members) object.SetMember(name.c_str(), value);
        array.PushBack(object);
    }
    return array;
}

// The runner whose `at` rules the journal tells of its lines.
const UiScriptRunner*& Listening() {
    // Returned by reference so that the runner's constructor and destructor can change it. The
    // pointer does not own the runner.
    static const UiScriptRunner* runner = nullptr;
    return runner;
}

std::unique_ptr<UiScriptRunner>& Running() {
    static std::unique_ptr<UiScriptRunner> runner;
    return runner;
}

}  // namespace

bool UiScript::Parse(std::string_view text, std::vector<UiScriptRule>& rules, std::string& error) {
    rules.clear();
    error.clear();
    // Rules are gathered here and handed over only when the whole text has passed, so after a
    // failure `rules` is empty and not half filled.
    std::vector<UiScriptRule> read;
    if (text.size() > kMaxBytes) {
        error = "the script is longer than " + std::to_string(kMaxBytes) + " bytes";
        return false;
    }
    int number = 0;
    while (!text.empty()) {
        // Blank and comment lines count too, so the number in an error is the one an editor shows.
        ++number;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack its '\n'; the rest of the text is then taken whole, which ends
        // the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        std::string problem;
        // Measured before trimming, so leading blanks and a trailing '\r' count towards the limit.
        if (line.size() > kMaxLineBytes) {
            problem = "longer than " + std::to_string(kMaxLineBytes) + " bytes";
        } else if (line.find('\0') != std::string_view::npos) {
            problem = "a zero byte";
        } else {
            line = Trim(line);
            if (line.empty() || line.front() == '#') continue;
            if (read.size() >= kMaxRules) {
                problem = "more than " + std::to_string(kMaxRules) + " rules";
            } else {
                UiScriptRule rule;
                rule.line = number;
                problem = ParseRule(line, rule);
                if (problem.empty() && rule.again > 0) {
                    int steps = 0;
                    // Counts the earlier rules that belong to the sequence, in the same way as
                    // `_Repeat` does when it walks back. With two steps before it, "again 3" is
                    // refused, so the walk cannot run out of steps.
                    for (const UiScriptRule& before : read) steps += before.every ? 0 : 1;
                    if (steps < rule.again) problem = "\"again\" goes back past the first step";
                }
                if (problem.empty()) read.push_back(std::move(rule));
            }
        }
        if (!problem.empty()) {
            error = "line " + std::to_string(number) + ": " + problem;
            return false;
        }
    }
    rules = std::move(read);
    return true;
}

bool UiScript::Load(const char* path, std::vector<UiScriptRule>& rules) {
    rules.clear();
    std::FILE* file = path ? std::fopen(path, "rb") : nullptr;
    if (!file) {
        CDebugLog::ShowLog(0, "UiScript>> cannot open %s", path ? path : "");
        return false;
    }
    // One byte more than the limit is read, so a file that is too long reaches Parse as too long
    // and is refused, not cut off and run in part.
    std::string text(kMaxBytes + 1, '\0');
    const std::size_t size = std::fread(text.data(), 1, text.size(), file);
    std::fclose(file);
    text.resize(size);
    std::string error;
    if (!Parse(text, rules, error)) {
        CDebugLog::ShowLog(0, "UiScript>> %s refused: %s", path, error.c_str());
        return false;
    }
    CDebugLog::ShowLog(1, "UiScript>> %s: %d rules", path, static_cast<int>(rules.size()));
    return true;
}

UiScriptRunner::UiScriptRunner(std::vector<UiScriptRule> rules)
    : m_Rules(std::move(rules)), m_Seen(m_Rules.size(), 0), m_Repeats(m_Rules.size(), 0) {
    // `m_Seen` and `m_Repeats` take their sizes from `m_Rules`, since the parameter has been moved
    // from. `m_Rules` must therefore stay declared before them in the class.
    _SkipToStep(0);
    for (const UiScriptRule& rule : m_Rules) m_bHasAtRules = m_bHasAtRules || rule.atOnce;
    if (!m_bHasAtRules) return;
    // The listener holds a plain `this`, so the runner must stay at its address until its
    // destructor removes the listener. A runner without `at` rules does not register one.
    UiMovie::SetRecordListener([this](const UiMovie::JournalEntry& entry) { _OnRecorded(entry); });
    Listening() = this;
}

// A runner that replaced this one keeps its own listener.
UiScriptRunner::~UiScriptRunner() {
    if (Listening() != this) return;
    UiMovie::SetRecordListener({});
    Listening() = nullptr;
}

void UiScriptRunner::_OnRecorded(const UiMovie::JournalEntry& entry) {
    // Noted here as well as in Poll, because an `at` rule may address a movie on the very line
    // that reports its load. It comes before the depth test, so a load is noted even at the limit.
    if (entry.kind == UiMovie::EntryKind::Load && !entry.failed) m_MovieFiles[entry.movie] = entry.path;
    // An action can record new lines and so call this function again from inside itself. The limit
    // ends an `at` rule whose action keeps producing the text it waits for.
    if (m_iAtDepth >= UiScript::kMaxAtDepth) return;
    ++m_iAtDepth;
    for (const UiScriptRule& rule : m_Rules)
        if (rule.atOnce && entry.text.find(rule.text) != std::string::npos) _Act(rule);
    --m_iAtDepth;
}

void UiScriptRunner::_SkipToStep(std::size_t from) {
    // When no step is left, `m_uNextStep` ends equal to the number of rules, which matches no rule
    // and stops the timed loop in Poll.
    m_uNextStep = from;
    while (m_uNextStep < m_Rules.size() && m_Rules[m_uNextStep].every) ++m_uNextStep;
}

void UiScriptRunner::_Repeat() {
    const std::size_t at = m_uNextStep;
    const UiScriptRule& rule = m_Rules[at];
    // `m_Seen` is set by Poll whenever the text appears, even before this rule is reached, and is
    // not cleared. Once the text was seen, or the repeats are used up, the sequence goes on behind
    // this rule.
    if (m_Seen[at] || m_Repeats[at] >= UiScript::kMaxRepeats) {
        if (!m_Seen[at])
            CDebugLog::ShowLog(0, "UiScript>> line %d: \"%s\" not seen after %d repeats", rule.line, rule.text.c_str(),
                               m_Repeats[at]);
        _SkipToStep(at + 1);
        return;
    }
    ++m_Repeats[at];
    // Back over `again` steps (the parse made sure there are that many).
    std::size_t to = at;
    // Rules outside the sequence are passed without being counted. With steps at 0 and 2, an
    // `every` rule at 1 and "again 2" at 3, the walk counts 2, passes 1, counts 0 and restarts
    // there.
    for (int steps = 0; steps < rule.again && to > 0;) {
        --to;
        if (!m_Rules[to].every) ++steps;
    }
    m_uNextStep = to;
}

float UiScriptRunner::_Now() {
    return EngineClock::Now();
}

void UiScriptRunner::Poll() {
    // One reading of the clock serves the whole poll, so the steps handled in it are measured
    // against the same time.
    const float now = _Now();
    // A negative step time means that the clock has not started. An `after` at the head of the
    // script counts from the first poll, not from when the runner was built.
    if (m_fStepTime < 0.0f) m_fStepTime = now;
    // The rules met, in the order of the lines; carried out after the walk,
    // since firing a callback adds to the journal being walked.
    std::vector<const UiScriptRule*> met;
    // The journal is in sequence order: the walk starts past the last line
    // read (a frame reads its new lines only, not the whole ring again).
    const std::deque<UiMovie::JournalEntry>& journal = UiMovie::Journal();
    // Finds the first entry whose sequence number is above the last one read. This depends on the
    // journal staying sorted by sequence.
    const auto unread = std::upper_bound(
        journal.begin(), journal.end(), m_uLastSequence,
        [](std::uint64_t read, const UiMovie::JournalEntry& entry) { return read < entry.sequence; });
    for (auto it = unread; it != journal.end(); ++it) {
        const UiMovie::JournalEntry& entry = *it;
        if (entry.sequence <= m_uLastSequence) continue;
        m_uLastSequence = entry.sequence;
        if (entry.kind == UiMovie::EntryKind::Load && !entry.failed) m_MovieFiles[entry.movie] = entry.path;
        // The rules a line meets act in file order: the `every` rules and
        // the step waited for (an `after` step waits for the clock only).
        bool stepMet = false;
        // `m_uNextStep` does not move inside this loop, so one line meets at most one step. Two
        // steps waiting for the same text need two lines.
        for (std::size_t i = 0; i < m_Rules.size(); ++i) {
            const UiScriptRule& rule = m_Rules[i];
            if (rule.again > 0) {
                // Only the sighting is noted here; what follows from it is decided in `_Repeat`
                // when the sequence arrives at the rule.
                if (entry.text.find(rule.text) != std::string::npos) m_Seen[i] = 1;
                continue;
            }
            if (rule.atOnce || (!rule.every && (i != m_uNextStep || rule.after >= 0.0f))) continue;
            if (entry.text.find(rule.text) == std::string::npos) continue;
            // An `every` rule passes over lines recorded during its own action, as it would
            // otherwise set itself off again at each poll. Other rules may still react to those
            // lines.
            if (rule.every && std::any_of(m_OwnLines.begin(), m_OwnLines.end(), [&](const OwnLines& own) {
                    return own.rule == i && entry.sequence >= own.first && entry.sequence <= own.last;
                }))
                continue;
            // Pointers into `m_Rules` stay valid because the vector is not changed after
            // construction.
            met.push_back(&rule);
            if (!rule.every) stepMet = true;
        }
        if (stepMet) {
            // A delay that follows a text step counts from the poll that read the line, not from
            // the moment the line was recorded.
            m_fStepTime = now;
            _SkipToStep(m_uNextStep + 1);
        }
    }
    // Ranges that have been read to their end cannot match again, so dropping them keeps the list
    // short.
    std::erase_if(m_OwnLines, [this](const OwnLines& own) { return own.last <= m_uLastSequence; });
    const auto newest = [this] {
        const std::deque<UiMovie::JournalEntry>& journal = UiMovie::Journal();
        // The journal may be empty, and the last number read then stands in for the newest one.
        return journal.empty() ? m_uLastSequence : std::max(m_uLastSequence, journal.back().sequence);
    };
    for (const UiScriptRule* rule : met) {
        const std::uint64_t before = newest();
        _Act(*rule);
        const std::uint64_t after = newest();
        if (rule->every && after > before)
            m_OwnLines.push_back({before + 1, after, static_cast<std::size_t>(rule - m_Rules.data())});
    }
    // Timed steps that are due, and the repeats reached; each timed step
    // counts from the time the one before was due, so a sequence keeps its
    // spacing whatever the frame length. Repeats over steps that are all due
    // at once go on at the next poll past kMaxRepeats in one.
    int repeats = 0;
    while (m_uNextStep < m_Rules.size()) {
        const UiScriptRule& rule = m_Rules[m_uNextStep];
        if (rule.again > 0) {
            // The limit applies to one poll; the limit on a single rule's repeats is kept in
            // `_Repeat`.
            if (++repeats > UiScript::kMaxRepeats) break;
            _Repeat();
            continue;
        }
        // A negative `after` marks a step that waits for a text, which the timed loop must not
        // pass.
        if (rule.after < 0.0f || now < m_fStepTime + rule.after) break;
        // With a step time of 10.0, two steps of "after 0.5" and a poll at 11.2, the steps are due
        // at 10.5 and 11.0. Both act in this poll, and the step time ends at 11.0, not 11.2.
        m_fStepTime += rule.after;
        _SkipToStep(m_uNextStep + 1);
        _Act(rule);
    }
}

void UiScriptRunner::_Act(const UiScriptRule& rule) const {
    // The branches are tested in turn and each returns, so a rule does one thing. The movie
    // callback comes last, for rules without an input, a setting or `quit`. An action that finds
    // no target is logged and dropped, and the script goes on.
    if (rule.input == UiScriptInput::MouseWheel) {
        HWND main = Win32Window::MainWindow();
        if (!main) {
            CDebugLog::ShowLog(0, "UiScript>> line %d: mouse wheel %d: no main window", rule.line, rule.code);
            return;
        }
        CDebugLog::ShowLog(1, "UiScript>> line %d: mouse wheel %d", rule.line, rule.code);
        // The wheel's message: the turn in WHEEL_DELTA units in the high word
        // of wParam, the cursor's position in lParam.
        const auto turn = static_cast<std::uint16_t>(static_cast<std::int16_t>(rule.code * WHEEL_DELTA));
        const VMousePC& mouse = VInputManagerPC::GetMouse();
        // Passing through an unsigned 16-bit type keeps a negative x, such as -1 as 0xFFFF, from
        // overwriting the half that holds y.
        const auto x = static_cast<std::uint16_t>(WindowCoordinate(mouse.GetX()));
        const auto y = static_cast<std::uint16_t>(WindowCoordinate(mouse.GetY()));
        SendMessageA(main, WM_MOUSEWHEEL, static_cast<WPARAM>(turn) << 16,
                     static_cast<LPARAM>((static_cast<std::uint32_t>(y) << 16) | x));
        return;
    }
    if (rule.input != UiScriptInput::None) {
        const bool press = rule.input == UiScriptInput::KeyPress || rule.input == UiScriptInput::MousePress;
        CDebugLog::ShowLog(1, "UiScript>> line %d: %s %d %s", rule.line,
                           rule.input == UiScriptInput::KeyPress || rule.input == UiScriptInput::KeyRelease ? "key"
                                                                                                           : "mouse",
                           rule.code, press ? "press" : "release");
        if (rule.input == UiScriptInput::KeyPress || rule.input == UiScriptInput::KeyRelease) {
            VCallback& callback = press ? VInputCallbacks::OnKeyDown : VInputCallbacks::OnKeyUp;
            VInputKeyDataObject data(&callback, rule.code);
            // The input goes straight to the engine's callbacks, with no window message involved.
            // Handlers run before this call returns.
            callback.TriggerCallbacks(&data);
        } else {
            VCallback& callback = press ? VInputCallbacks::OnMouseButtonDown : VInputCallbacks::OnMouseButtonUp;
            VInputMouseButtonDataObject data(&callback, rule.code);
            callback.TriggerCallbacks(&data);
        }
        return;
    }
    if (rule.setting == UiScriptSetting::ArenaMatching) {
        CDebugLog::ShowLog(1, "UiScript>> line %d: arena matching state %d", rule.line, rule.code);
        CBattleArenaManager::GetInstance().SetMatchingState(rule.code);
        return;
    }
    if (rule.setting == UiScriptSetting::RandomSeed) {
        CDebugLog::ShowLog(1, "UiScript>> line %d: random seed %d", rule.line, rule.code);
        QmSrand(static_cast<unsigned>(rule.code));
        return;
    }
    if (rule.setting == UiScriptSetting::Pointer) {
        CDebugLog::ShowLog(1, "UiScript>> line %d: pointer %d %d", rule.line, rule.code, rule.code2);
        VInputManagerPC::GetMouse().SetPosition(static_cast<float>(rule.code), static_cast<float>(rule.code2));
        return;
    }
    if (rule.setting == UiScriptSetting::ToggleWindow) {
        InGamePanel_cl* panel = GetInGamePanel();
        if (!panel) {
            CDebugLog::ShowLog(0, "UiScript>> line %d: window %d: no in-game panel", rule.line, rule.code);
            return;
        }
        CDebugLog::ShowLog(1, "UiScript>> line %d: window %d", rule.line, rule.code);
        // The flowerpot number travels inside the pointer argument. It is not an address, so the
        // receiver must convert it back and not follow it.
        panel->Toggle(rule.code, rule.code2 > 0 ? reinterpret_cast<void*>(static_cast<std::intptr_t>(rule.code2)) : nullptr);
        return;
    }
    if (rule.setting == UiScriptSetting::NpcWindow) {
        InGamePanel_cl* panel = GetInGamePanel();
        CNpc* npc = NearestNpcOfLocalPlayer();
        if (!panel || !npc) {
            CDebugLog::ShowLog(0, "UiScript>> line %d: npc window %d: no NPC", rule.line, rule.code);
            return;
        }
        CDebugLog::ShowLog(1, "UiScript>> line %d: npc window %d", rule.line, rule.code);
        panel->Toggle(rule.code, npc);
        return;
    }
    if (rule.setting == UiScriptSetting::PickPlayer) {
        CPlayer* player = NearestOtherPlayerOfLocalPlayer();
        if (!player) {
            CDebugLog::ShowLog(0, "UiScript>> line %d: pick player: no other player", rule.line);
            return;
        }
        CDebugLog::ShowLog(1, "UiScript>> line %d: pick player %u", rule.line, static_cast<unsigned>(player->GetID()));
        player->OnPicked(CPlayer::kPickKindMenu);
        return;
    }
    if (rule.setting == UiScriptSetting::PickSocial) {
        CSocialItemObject* item = NearestSocialItemOfLocalPlayer();
        // The cast gives null when there is no current scene or when it is of another kind. Both
        // cases share the log line for a missing item.
        auto* scene = dynamic_cast<GameCommonScene*>(SceneManager::GetInstance().GetCurrentScene());
        if (!item || !scene) {
            CDebugLog::ShowLog(0, "UiScript>> line %d: pick social: no social item", rule.line);
            return;
        }
        CDebugLog::ShowLog(1, "UiScript>> line %d: pick social %u", rule.line, static_cast<unsigned>(item->GetID()));
        // Pressed and released on the item with the left button, as the
        // scene's picking hands a click over.
        (void)scene->SetPickedObject(item, true, CKeyboardBuffer::MouseButtonCode(0));
        (void)scene->SetPickedObject(item, false, CKeyboardBuffer::MouseButtonCode(0));
        return;
    }
    if (rule.setting == UiScriptSetting::CopyData) {
        HWND main = Win32Window::MainWindow();
        // Created by the first rule that needs it and then reused for later requests.
        if (!m_pMessageSender) m_pMessageSender = Win32Window::CreateForeignWindow("UiScript");
        if (!main) {
            CDebugLog::ShowLog(0, "UiScript>> line %d: copydata %d: no main window", rule.line, rule.code);
            return;
        }
        std::string bytes;
        TextConvert::AppendWideAsUtf16Le(rule.args[0].value.GetStringW(), bytes);
        // The two zero bytes end the UTF-16 text and count towards the size sent: "ab" makes 4 + 2
        // = 6 bytes.
        bytes.append(2, '\0');
        CDebugLog::ShowLog(1, "UiScript>> line %d: copydata %d", rule.line, rule.code);
        Win32Window::SendCopyData(main, static_cast<HWND>(m_pMessageSender), static_cast<ULONG_PTR>(rule.code),
                                  bytes.data(), static_cast<DWORD>(bytes.size()));
        return;
    }
    if (rule.setting == UiScriptSetting::NpcLeagueFunction) {
        CNpc* npc = NearestNpcOfLocalPlayer();
        if (!npc) {
            CDebugLog::ShowLog(0, "UiScript>> line %d: npc league %d: no NPC", rule.line, rule.code);
            return;
        }
        CDebugLog::ShowLog(1, "UiScript>> line %d: npc league %d", rule.line, rule.code);
        NPCTalkDialog_cl::RunLeagueFunction(rule.code, *npc);
        return;
    }
    if (rule.quit) {
        CDebugLog::ShowLog(0, "UiScript>> line %d: quit", rule.line);
        if (IVisApp_cl* app = Vision::GetApplication()) app->Quit();
        return;
    }
    // Scripts use the movie's name, while the manager looks up by file path. The map comes from
    // the load lines in the journal, so a later successful load under the same name replaces the
    // path.
    const auto file = m_MovieFiles.find(rule.movie);
    VScaleformMovieInstance* movie =
        file == m_MovieFiles.end() ? nullptr : VScaleformManager::GlobalManager().GetMovie(file->second.c_str());
    if (!movie) {
        CDebugLog::ShowLog(0, "UiScript>> line %d: no movie %s", rule.line, rule.movie.c_str());
        return;
    }
    // Values are built when the rule acts, because clips, arrays and objects belong to the movie
    // instance. A rule that acts again gets a new array, and a clip argument creates a clip that
    // is missing.
    const auto valueOf = [movie](const UiScriptArg& arg) {
        if (arg.root) return UiMovie::Root(movie);
        if (!arg.clip.empty()) return ClipBelowRoot(movie, arg.clip);
        if (arg.array) return ObjectArrayIn(movie, arg.objects);
        return arg.value;
    };
    if (rule.setting == UiScriptSetting::Member) {
        CDebugLog::ShowLog(1, "UiScript>> line %d: member %s %s", rule.line, rule.movie.c_str(), rule.callback.c_str());
        Value clip = ClipBelowRoot(movie, rule.args[0].clip);
        clip.SetMember(rule.callback.c_str(), valueOf(rule.args[1]));
        return;
    }
    // The arguments stay out of the log: a script may carry a password.
    CDebugLog::ShowLog(1, "UiScript>> line %d: %s %s", rule.line, rule.movie.c_str(), rule.callback.c_str());
    std::vector<Value> args;
    args.reserve(rule.args.size());
    for (const UiScriptArg& arg : rule.args) args.push_back(valueOf(arg));
    UiMovie::FireExternalInterface(movie, rule.callback.c_str(), args);
}

bool UiScript::StartFromEnvironment() {
    const char* path = std::getenv("QM_UI_SCRIPT");
    // No script named counts as success; false is kept for a script that was named but could not
    // be loaded. A runner already at work is left alone in that case.
    if (!path || !*path) return true;
    std::vector<UiScriptRule> rules;
    if (!Load(path, rules)) return false;
    // The new runner is built before the old one is destroyed. The old destructor then finds
    // another runner listening, if the new one has `at` rules, and leaves that listener in place.
    Running() = std::make_unique<UiScriptRunner>(std::move(rules));
    return true;
}

void UiScript::Poll() {
    if (Running()) Running()->Poll();
}

// Destroying the runner also removes its record listener. Doing this without a runner has no
// effect.
void UiScript::Stop() { Running().reset(); }

bool UiScript::OpenMovieJournalFromEnvironment() {
    const char* path = std::getenv("QM_MOVIE_JOURNAL");
    if (!path || !*path) return true;
    // QM_MOVIE_JOURNAL_TIMES=1: each line starts with the engine time of
    // its entry, for checks of how long one line came after another.
    const char* times = std::getenv("QM_MOVIE_JOURNAL_TIMES");
    // Any value other than exactly "1" leaves the times out.
    const bool withTimes = times && std::string_view(times) == "1";
    if (UiMovie::SetJournalFile(path, withTimes ? &EngineClock::Now : nullptr)) return true;
    CDebugLog::ShowLog(0, "UiScript>> cannot write the movie journal to %s", path);
    return false;
}

bool UiScript::WriteMovieJournalFromEnvironment() {
    const char* path = std::getenv("QM_MOVIE_JOURNAL");
    if (!path || !*path) return true;
    // The flush comes before the file is detached, and its result is kept across that call so the
    // caller learns whether the journal was written.
    const bool ok = UiMovie::FlushJournalFile();
    UiMovie::SetJournalFile(nullptr);
    return ok;
}

// The runner remains owned here. The pointer is null without a script and must not be kept past
// Stop or another start.
UiScriptRunner* UiScript::GetRunner() { return Running().get(); }
