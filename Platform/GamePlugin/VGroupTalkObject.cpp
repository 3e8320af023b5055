/*
 * Turns talk XML into lists of timed steps and plays one talk at a time against the engine clock.
 * A load must succeed, then Start, before Play accepts anything; each load, even a failed one,
 * drops the earlier talks and the started state. Play chooses a talk and hooks the scene update,
 * which feeds elapsed seconds to AdvanceTo. That raises due steps as callbacks and finally the
 * talk's end. Handlers run synchronously and may stop or replace the talk, so playing state is
 * updated before they are called.
 */
#include "GamePlugin/VGroupTalkObject.h"

#include <tinyxml2.h>

#include <cstring>
#include <limits>
#include <set>
#include <string_view>

#include "Engine/EngineClock.h"
#include "Engine/TextConvert.h"
#include "Engine/VisFile.h"
#include "Engine/VisXmlNumbers.h"
#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePluginCallbacks.h"
#include "Win32/CrtRandom.h"

namespace {

constexpr int kTalkIntMax = std::numeric_limits<std::int32_t>::max();

// An optional integer attribute: absent keeps the default; present must be
// a whole number within the bounds.
bool ReadTalkInt(const tinyxml2::XMLElement* e, const char* name, int& value, int low, int high,
                 bool required = false) {
    const char* text = e->Attribute(name);
    if (!text) return !required;
    return ReadXmlInt(text, value, low, high);
}

bool ReadTalkSeconds(const tinyxml2::XMLElement* e, const char* name, float& value) {
    const char* text = e->Attribute(name);
    if (!text) return true;
    float v = 0.0f;
    // Parsing into a local leaves the caller's default untouched when the number is malformed, too
    // large or negative.
    if (!ReadXmlFloats(text, &v, 1, VGroupTalkObject::kMaxSeconds) || v < 0.0f) return false;
    value = v;
    return true;
}

bool ReadTalkText(const tinyxml2::XMLElement* e, const char* name, std::string& value, bool required) {
    const char* text = e->Attribute(name);
    if (!text) return !required;
    const std::string_view view(text);
    // The limit counts bytes, not characters: 255 pass and 256 fail. An empty attribute is
    // accepted only where the text is optional.
    if (view.size() > VGroupTalkObject::kMaxText || (required && view.empty())) return false;
    value = view;
    return true;
}

// Reads the time shared by all kinds, then the attributes of the kind named by the element. Each
// failure uses the comma operator to set error and return false in one statement; the step may
// then be half filled, and LoadText discards it.
bool ReadTalkStep(const tinyxml2::XMLElement* e, VGroupTalkObject::Step& step, std::string& error) {
    using Kind = VGroupTalkObject::StepKind;
    const std::string_view name = e->Value() ? e->Value() : "";
    if (!ReadTalkSeconds(e, "at", step.at)) return error = "a step time out of range", false;
    if (name == "line") {
        step.kind = Kind::Line;
        if (!ReadTalkInt(e, "string", step.stringId, 0, 65535, true) ||
            !ReadTalkInt(e, "speaker", step.speakerKind, 0, 255) ||
            !ReadTalkInt(e, "speakerId", step.speakerId, 0, kTalkIntMax) ||
            !ReadTalkInt(e, "subtitle", step.subtitle, 0, 1) || !ReadTalkSeconds(e, "time", step.time))
            return error = "a line out of range", false;
        return true;
    }
    if (name == "call") {
        step.kind = Kind::Call;
        if (!ReadTalkText(e, "value", step.value, true) || !ReadTalkText(e, "function", step.function, true))
            return error = "a call without its value or function", false;
        for (const tinyxml2::XMLElement* a = e->FirstChildElement(); a; a = a->NextSiblingElement()) {
            if (std::strcmp(a->Value(), "arg") != 0) return error = "an unknown element in a call", false;
            // Tested before the argument is read, so a seventeenth arg fails the file.
            if (step.args.size() >= VGroupTalkObject::kMaxArgs) return error = "too many arguments", false;
            VScaleformCallArg_cl arg;
            std::string text;
            if (!ReadTalkInt(a, "type", arg.m_iType, 0, 15, true) || !ReadTalkText(a, "text", text, false))
                return error = "an argument out of range", false;
            arg.m_sText = VString(text);
            // Type 3 is sent as wide text, so it is converted once at load and not each time the
            // step is raised.
            if (arg.m_iType == 3) arg.m_wsText = TextConvert::Utf8ToWide(text);
            step.args.push_back(std::move(arg));
        }
        return true;
    }
    if (name == "quest") {
        step.kind = Kind::Quest;
        if (!ReadTalkInt(e, "episode", step.episode, 0, kTalkIntMax, true) ||
            !ReadTalkInt(e, "condition", step.condition, 0, kTalkIntMax))
            return error = "a quest question out of range", false;
        return true;
    }
    if (name == "table") {
        step.kind = Kind::Table;
        // Value and function are optional here, unlike in a call step: without both, _RaiseStep
        // makes the request but sends nothing to the movie.
        if (!ReadTalkText(e, "table", step.table, true) || !ReadTalkText(e, "column", step.column, true) ||
            !ReadTalkInt(e, "key", step.key, 0, kTalkIntMax, true) || !ReadTalkText(e, "value", step.value, false) ||
            !ReadTalkText(e, "function", step.function, false))
            return error = "a table text request out of range", false;
        return true;
    }
    error = "an unknown step element";
    return false;
}

}  // namespace

// The sender is OnScaleformCall even when the object is later handed to a CallFunction instead.
VScaleformCall_cl::VScaleformCall_cl(const char* valueName, const char* functionName)
    : IVisCallbackDataObject_cl(&GamePluginCallbacks::Callbacks().OnScaleformCall),
      m_sFunctionName(functionName),
      m_sValueName(valueName) {}

// Each argument has its own heap allocation, so the returned reference stays valid when later
// additions make the vector grow.
VScaleformCallArg_cl& VScaleformCall_cl::AddArgument(int type, const char* text, const std::wstring& wideText) {
    auto arg = std::make_unique<VScaleformCallArg_cl>();
    arg->m_iType = type;
    arg->m_sText = VString(text);
    arg->m_wsText = wideText;
    m_Arguments.push_back(std::move(arg));
    return *m_Arguments.back();
}

VGroupTalkObject::VGroupTalkObject(TextFunction textFunction, CallFunction callFunction)
    : m_pTextFunction(textFunction), m_pCallFunction(callFunction) {}

// Leaves the scene update's handler list, which would otherwise still point at the destroyed
// player.
VGroupTalkObject::~VGroupTalkObject() { _RegisterUpdate(false); }

void VGroupTalkObject::_Clear() {
    // Stopping comes first because m_iCurrent is an index into m_Talks and must not outlive the
    // list.
    Stop();
    m_Talks.clear();
    m_bLoaded = false;
    m_bStarted = false;
}

bool VGroupTalkObject::Load(const char* fileName) {
    _Clear();
    m_sFileName = fileName ? fileName : "";
    std::string content;
    if (m_sFileName.empty() || !VisFile_cl::LoadFile(m_sFileName.c_str(), content, kMaxFileBytes)) {
        CDebugLog::ShowLog(1, "VGroupTalkObject::Load>> \"%s\": missing or too large", m_sFileName.c_str());
        return false;
    }
    // LoadText assigns m_sFileName from the pointer it receives, so it is given a copy's buffer
    // and not the member's own.
    const std::string name = m_sFileName;
    const bool loaded = LoadText(content.data(), content.size(), name.c_str());
    m_sFileName = name;
    return loaded;
}

// Talks are gathered in a local vector and moved into m_Talks only when the whole file has passed.
// Since _Clear has already run, any error leaves the player empty and not loaded, never with part
// of a file.
bool VGroupTalkObject::LoadText(const char* text, std::size_t length, const char* name) {
    _Clear();
    m_sFileName = name ? name : "";
    std::string error;
    std::vector<Talk> talks;
    if (!text || length > kMaxFileBytes) {
        error = "too large";
    } else {
        tinyxml2::XMLDocument doc;
        const tinyxml2::XMLElement* root = ParseXmlRoot(doc, text, length, "cinematalk", error);
        std::set<int> ids;
        for (const tinyxml2::XMLElement* t = root ? root->FirstChildElement() : nullptr; t && error.empty();
             t = t->NextSiblingElement()) {
            if (std::strcmp(t->Value(), "talk") != 0) {
                error = "an unknown element";
                break;
            }
            if (talks.size() >= kMaxTalks) {
                error = "too many talks";
                break;
            }
            Talk talk;
            // Without a length attribute the talk grows to its latest step time: steps at 0.5, 2.0
            // and 1.0 give 2.0. A length that is given stays as written, even when a step lies
            // beyond it.
            const bool hasLength = t->Attribute("length") != nullptr;
            if (!ReadTalkInt(t, "id", talk.m_iId, 0, kTalkIntMax, true) ||
                !ReadTalkInt(t, "group", talk.m_iGroup, -1, kTalkIntMax) ||
                !ReadTalkInt(t, "operation", talk.m_iOperation, -1, kTalkIntMax) ||
                !ReadTalkSeconds(t, "length", talk.m_fLength)) {
                error = "a talk out of range";
                break;
            }
            // Play looks talks up by id, so a second talk with the same id fails the file.
            if (!ids.insert(talk.m_iId).second) {
                error = "a talk id given twice";
                break;
            }
            for (const tinyxml2::XMLElement* s = t->FirstChildElement(); s && error.empty();
                 s = s->NextSiblingElement()) {
                if (talk.m_Steps.size() >= kMaxSteps) {
                    error = "too many steps";
                    break;
                }
                Step step;
                if (!ReadTalkStep(s, step, error)) break;
                if (!hasLength && step.at > talk.m_fLength) talk.m_fLength = step.at;
                talk.m_Steps.push_back(std::move(step));
            }
            if (error.empty()) talks.push_back(std::move(talk));
        }
        // Covers a null root for which the parser left no message; otherwise the file would load
        // as one with no talks.
        if (error.empty() && !root) error = "no root";
    }
    if (!error.empty()) {
        CDebugLog::ShowLog(1, "VGroupTalkObject::Load>> \"%s\": %s", m_sFileName.c_str(), error.c_str());
        return false;
    }
    m_Talks = std::move(talks);
    m_bLoaded = true;
    return true;
}

// Only opens the gate for Play; no talk begins here and the clock is not read.
bool VGroupTalkObject::Start() {
    m_bStarted = m_bLoaded;
    return m_bStarted;
}

// With random set, id is a group id, otherwise a talk id. The lookup finishes before anything is
// changed, so a request that fails leaves the talk now playing undisturbed.
bool VGroupTalkObject::Play(VisBaseEntity_cl* player, int id, int characterClass, bool inDungeon, bool random) {
    if (!m_bStarted) {
        CDebugLog::ShowLog(1, "VGroupTalkObject::Play>> \"%s\" is not started: talk %d not played",
                           m_sFileName.c_str(), id);
        return false;
    }
    int chosen = -1;
    bool groupEnd = false;
    if (random) {
        std::vector<int> members;
        for (std::size_t i = 0; i < m_Talks.size(); ++i)
            if (m_Talks[i].m_iGroup == id) members.push_back(static_cast<int>(i));
        // The remainder turns the draw into an index: with 3 members a draw of 7 picks index 1. An
        // empty group takes no draw, which also avoids a division by zero.
        if (!members.empty()) chosen = members[static_cast<std::size_t>(QmRand()) % members.size()];
        groupEnd = true;
    } else {
        for (std::size_t i = 0; i < m_Talks.size(); ++i)
            if (m_Talks[i].m_iId == id) chosen = static_cast<int>(i);
        if (chosen >= 0) {
            // The flag holds only if no later talk in the file shares the group. With talks 1 and
            // 2 both in group 100, playing 1 gives false and playing 2 gives true; a talk without
            // a group gives false.
            groupEnd = m_Talks[chosen].m_iGroup != -1;
            for (std::size_t i = static_cast<std::size_t>(chosen) + 1; i < m_Talks.size(); ++i)
                if (m_Talks[i].m_iGroup == m_Talks[chosen].m_iGroup) groupEnd = false;
        }
    }
    if (chosen < 0) {
        CDebugLog::ShowLog(1, "VGroupTalkObject::Play>> \"%s\" has no %s %d", m_sFileName.c_str(),
                           random ? "group" : "talk", id);
        return false;
    }
    Stop();
    m_bHasPlayer = player != nullptr;
    m_bInDungeon = inDungeon;
    m_iCharacterClass = characterClass;
    m_iCurrent = chosen;
    m_bGroupEnd = groupEnd;
    m_uNextStep = 0;
    m_fStartTime = EngineClock::Now();
    _RegisterUpdate(true);
    // Raises the steps due at 0 before Play returns, so the state above must already be complete.
    // A talk of length 0 can also end here, so GetCurrentTalk may be null although Play returned
    // true.
    AdvanceTo(0.0f);
    return true;
}

const VGroupTalkObject::Talk* VGroupTalkObject::GetCurrentTalk() const {
    return m_iCurrent >= 0 ? &m_Talks[static_cast<std::size_t>(m_iCurrent)] : nullptr;
}

// Harmless when nothing is playing. The loaded talks and the started state remain, so Play can
// follow directly.
void VGroupTalkObject::Stop() {
    m_iCurrent = -1;
    m_uNextStep = 0;
    _RegisterUpdate(false);
}

void VGroupTalkObject::AdvanceTo(float seconds) {
    // A step's callback may stop or replace the talk: check after each one.
    while (m_iCurrent >= 0) {
        const int current = m_iCurrent;
        const Talk& talk = m_Talks[static_cast<std::size_t>(current)];
        if (m_uNextStep < talk.m_Steps.size()) {
            const Step& step = talk.m_Steps[m_uNextStep];
            // Steps go strictly in file order, so a later time holds back those behind it: with
            // steps at 2.0 and then 1.0, both are raised at 2.0.
            if (step.at > seconds) return;
            // Advanced before the step is raised, because its handler may call Play, which resets
            // the index, and a quest step may move it to the end. Incrementing afterwards would
            // spoil either value.
            ++m_uNextStep;
            _RaiseStep(step);
            continue;
        }
        // Checked only once no steps remain, so a talk of length 1.0 with a step at 2.0 lasts
        // until 2.0.
        if (talk.m_fLength > seconds) return;
        _EndCurrent();
        // Leaves the loop so that a talk started by an OnTalkEnd handler is not advanced with the
        // ended talk's seconds.
        return;
    }
}

void VGroupTalkObject::_RaiseStep(const Step& step) {
    GamePluginCallbacks& cb = GamePluginCallbacks::Callbacks();
    switch (step.kind) {
    case StepKind::Line: {
        VTalkLineDataObject_cl line(&cb.OnTalkLine);
        // The narrowing loses nothing, since the loader limits the id to 0..65535.
        line.m_uCinemaStringId = static_cast<std::uint16_t>(step.stringId);
        line.m_iSpeakerKind = step.speakerKind;
        line.m_iSpeakerId = step.speakerId;
        line.m_bySubtitle = static_cast<unsigned char>(step.subtitle);
        line.m_fSubtitleTime = step.time;
        cb.OnTalkLine.TriggerCallbacks(&line);
        return;
    }
    case StepKind::Call: {
        VScaleformCall_cl call(step.value.c_str(), step.function.c_str());
        for (const VScaleformCallArg_cl& arg : step.args) call.AddArgument(arg.m_iType, arg.m_sText, arg.m_wsText);
        // The function replaces the callback; a call never goes to both. The object lives on the
        // stack, so the receiver may use the pointer only until it returns.
        if (m_pCallFunction)
            m_pCallFunction(&call);
        else
            cb.OnScaleformCall.TriggerCallbacks(&call);
        return;
    }
    case StepKind::Quest: {
        VQuestStateQueryDataObject_cl query(&cb.OnQuestStateQuery);
        query.m_iEpisodeId = step.episode;
        query.m_iConditionId = step.condition;
        cb.OnQuestStateQuery.TriggerCallbacks(&query);
        // An unanswered query has an empty result and counts as a no. Skipping the steps does not
        // shorten the talk: with length 4.0 and a no at 1.0, OnTalkEnd still comes at 4.0. The
        // index test covers a handler that stopped the talk.
        if (!(query.m_sResult == "1") && m_iCurrent >= 0) {
            // The talk's condition does not hold: the rest of it is skipped.
            m_uNextStep = m_Talks[static_cast<std::size_t>(m_iCurrent)].m_Steps.size();
        }
        return;
    }
    case StepKind::Table: {
        VTalkTableTextDataObject_cl request(&cb.OnTalkTableText);
        request.m_sTableName = VString(step.table);
        request.m_iKey = step.key;
        request.m_sColumnName = VString(step.column);
        // The text function answers first, so handlers of OnTalkTableText see its text and may
        // overwrite it or add a file name.
        if (m_pTextFunction) request.m_wsResultText = m_pTextFunction(step.table.c_str(), step.key, step.column.c_str());
        cb.OnTalkTableText.TriggerCallbacks(&request);
        if (step.function.empty() || step.value.empty()) return;
        VScaleformCall_cl call(step.value.c_str(), step.function.c_str());
        // A file name takes precedence over the text, even when both were filled in.
        if (!request.m_sResultFileName.IsEmpty())
            call.AddArgument(2, request.m_sResultFileName);
        else
            call.AddArgument(3, "", request.m_wsResultText);
        if (m_pCallFunction)
            m_pCallFunction(&call);
        else
            cb.OnScaleformCall.TriggerCallbacks(&call);
        return;
    }
    }
}

void VGroupTalkObject::_EndCurrent() {
    const Talk& talk = m_Talks[static_cast<std::size_t>(m_iCurrent)];
    VTalkEndDataObject_cl end(&GamePluginCallbacks::Callbacks().OnTalkEnd);
    end.m_iGroupId = talk.m_iGroup;
    end.m_iOperationId = talk.m_iOperation;
    end.m_byGroupEnd = m_bGroupEnd ? 1 : 0;
    // The end data is copied out first because Stop clears m_iCurrent. Stopping before the trigger
    // lets a handler start the next talk without having it stopped here.
    Stop();
    GamePluginCallbacks::Callbacks().OnTalkEnd.TriggerCallbacks(&end);
}

// Checking the present registration makes repeated calls harmless, so Play and Stop need not track
// it.
void VGroupTalkObject::_RegisterUpdate(bool on) {
    VCallback& update = Vision::Callbacks().OnUpdateSceneBegin;
    if (on && !update.IsRegistered(this))
        update.RegisterCallback(this);
    else if (!on && update.IsRegistered(this))
        update.DeregisterCallback(this);
}

void VGroupTalkObject::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    // Elapsed time comes from the clock and not from summed frames, so after a long frame one call
    // raises all the steps that fell due.
    if (data && data->m_pSender == &Vision::Callbacks().OnUpdateSceneBegin)
        AdvanceTo(EngineClock::Now() - m_fStartTime);
}
