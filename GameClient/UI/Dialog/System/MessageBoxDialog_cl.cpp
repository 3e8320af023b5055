/*
 * Shows popup boxes through the current panel's movie, keeps their callbacks until they are
 * answered and runs the clocks of timed boxes. Every way of opening builds a MessageBoxRequest and
 * ends in OpenMessageBox, which records a box only once the movie has accepted it. Clicks and keys
 * lead to _Answer, while an expired timer calls its own copy of the callback from _UpdateTimers.
 * Callbacks may open, reserve or remove boxes, so the code around them works by box id instead of
 * holding on to list entries. Reservations and timers advance only in Update.
 */
#include "UI/Dialog/System/MessageBoxDialog_cl.h"

#include <algorithm>
#include <cmath>

#include "Engine/TextConvert.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CUISoundManager.h"
#include "System/CStringUtil.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_TIME.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Framework/UIConfig.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"
#include "UI/Framework/UIRegistry.h"

QM_REGISTER_UI_CLASS(MessageBoxDialog_cl);

namespace {

// Boxes during which invitations are declined at once, tested in this order.
constexpr int kBlockingBoxIds[] = {511, 21020, 3012, 3011, 2124, 60203};
constexpr int kMinutesFormat = 1;
constexpr const char* kLogPrefix = "MessageBoxDialog_cl::OpenMessageBox>> ";

// The request's outcome in its log line.
// (A box without its tb_UI_PopUp row is not requested: the lookup's
// "MissingRow>>" line says so.)
enum class Outcome { Shown, NoHost, Refused, Exclusive };

const char* OutcomeText(Outcome outcome) {
    switch (outcome) {
    case Outcome::Shown: return "shown";
    case Outcome::NoHost: return "no host";
    case Outcome::Refused: return "refused by the movie";
    case Outcome::Exclusive: return "exclusive box shown";
    }
    // Reached only by a value outside the enum; the empty string still gives the log's %s
    // something valid to print.
    return "";
}

void LogRequest(Outcome outcome, int boxId, const std::wstring& title, const std::wstring& body,
                const std::wstring (&labels)[3]) {
    CDebugLog::ShowLog(1, "%sbox %d %s: \"%s\" \"%s\" [%s|%s|%s]", kLogPrefix, boxId, OutcomeText(outcome),
                       TextConvert::WideToUtf8(title).c_str(), TextConvert::WideToUtf8(body).c_str(),
                       TextConvert::WideToUtf8(labels[0]).c_str(), TextConvert::WideToUtf8(labels[1]).c_str(),
                       TextConvert::WideToUtf8(labels[2]).c_str());
}

// Copies a text into a bounded field, cut at a character boundary.
std::wstring Bounded(std::wstring text, std::size_t maxUnits, const char* what, int id) {
    // CutToUtf16Units changes the text in place and its result tells whether anything was cut, so
    // the log line appears only for texts over the limit.
    if (TextConvert::CutToUtf16Units(text, maxUnits))
        CDebugLog::ShowLog(1, "MessageBoxDialog_cl>> the %s of box %d is longer than %zu characters; cut", what, id,
                           maxUnits);
    return text;
}

// The text of an id, when the row exists.
bool FindText(std::uint32_t id, std::wstring& out) {
    const TB_UI_STRING* row = CTableManager::FindUIString(id);
    // A missing row leaves out untouched, which lets GetMessageText keep the caller's own text as
    // the default.
    if (!row) return false;
    out = row->text;
    return true;
}

int TruncToInt(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0f) return 2147483647;
    if (value <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<int>(value);
}

}  // namespace

MessageBoxDialog_cl::MessageBoxDialog_cl() : QuillmarchDialogBase_cl(0) {}

MessageBoxDialog_cl::~MessageBoxDialog_cl() = default;

std::span<const UICallbackEntry> MessageBoxDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UICallback<&MessageBoxDialog_cl::onMessageBoxClick>("onMessageBoxClick", "nn*"),
        UICallback<&MessageBoxDialog_cl::MessageBoxPoint>("MessageBoxPoint", "*"),
    };
    return kTable;
}

void MessageBoxDialog_cl::SetMovieFile(const char* fileName) {
    m_sMovieFileName = UIConfig::MakeMoviePath(fileName).c_str();
}

// Timers and a pending reservation are dropped without running their callbacks. The movie is
// looked up by its file name and unloaded only if it exists, so a dialog that never had
// SetMovieFile called skips that step.
void MessageBoxDialog_cl::Destroy() {
    QuillmarchDialogBase_cl::Destroy();
    ResetState();
    VScaleformManager& movies = VScaleformManager::GlobalManager();
    if (!m_sMovieFileName.IsEmpty())
        if (VScaleformMovieInstance* movie = movies.GetMovie(m_sMovieFileName)) movies.UnloadMovie(movie);
    UnregisterCallbacks();
    OnUnload();
}

// Looked up anew for each call and not cached, so opening, updating and removing all address the
// panel that is current at that moment. The result can be null, and callers check it.
VSmartPtr<VScaleformValue> MessageBoxDialog_cl::_FindHost() {
    return IsInGamePanelCurrent() ? GetInGamePanelValue() : GetCurrentPanelRootValue();
}

// --- Opening -------------------------------------------------------------------------

bool MessageBoxDialog_cl::GetMessageText(std::uint16_t messageId, std::wstring& title, std::wstring& body,
                                         std::wstring& button1, std::wstring& button2, std::wstring& button3) {
    // Only a missing popup row makes this fail. A missing title, body or label text leaves that
    // output as the caller passed it, unlike ShowMessageBoxEx, which refuses the box.
    const TB_UI_POPUP* row = CTableManager::FindUIPopUp(messageId);
    if (!row) return false;
    const int id = messageId;
    std::wstring text;
    if (FindText(row->titleTextId, text)) title = Bounded(std::move(text), kTitleUnits, "title", id);
    if (FindText(row->bodyTextId, text)) body = Bounded(std::move(text), kBodyUnits, "body", id);
    std::wstring* buttons[] = {&button1, &button2, &button3};
    for (int i = 0; i < 3; ++i)
        if (FindText(row->buttonTextId[i], text)) *buttons[i] = Bounded(std::move(text), kLabelUnits, "label", id);
    return true;
}

void MessageBoxDialog_cl::ShowMessageBox(int messageId, int boxId, MessageBoxCallback callback,
                                         const wchar_t* text1, const wchar_t* text2, const wchar_t* text3,
                                         const wchar_t* text4) {
    MessageBoxRequest request;
    // The message id is cut to 16 bits for the table lookup, so 65537 finds row 1, while boxId is
    // used as given. Without a row nothing is opened and the callback is never called.
    if (!GetMessageText(static_cast<std::uint16_t>(messageId), request.m_sTitle, request.m_sBody,
                        request.m_sButton[0], request.m_sButton[1], request.m_sButton[2]))
        return;
    const wchar_t* texts[] = {text1, text2, text3, text4};
    // Only trailing nulls are dropped: texts (a, null, c, null) give n = 3 and the null in the
    // middle is passed on. With no texts at all the body is left unformatted.
    int n = 4;
    while (n > 0 && !texts[n - 1]) --n;
    if (n > 0) request.m_sBody = FormatTextW(request.m_sBody, n, texts);
    request.m_iBoxId = boxId;
    request.m_Callback = std::move(callback);
    OpenMessageBox(std::move(request));
}

bool MessageBoxDialog_cl::_InvokeOpen(VScaleformValue& host, const MessageBoxRequest& request) {
    const double id = request.m_iBoxId;
    return host.Invoke("OpenMessageBox", {request.m_sTitle, request.m_sBody, id, request.m_sButton[0],
                                          request.m_sButton[1], request.m_sButton[2], id});
}

bool MessageBoxDialog_cl::OpenMessageBox(MessageBoxRequest request) {
    // An exclusive box blocks every later request before the movie is asked, until the flag is
    // cleared; ResetState does that.
    if (m_bExclusive) {
        LogRequest(Outcome::Exclusive, request.m_iBoxId, request.m_sTitle, request.m_sBody, request.m_sButton);
        return false;
    }
    VSmartPtr<VScaleformValue> host = _FindHost();
    if (!host) {
        LogRequest(Outcome::NoHost, request.m_iBoxId, request.m_sTitle, request.m_sBody, request.m_sButton);
        return false;
    }
    // The current box goes unanswered when the new one is shown, and only
    // then: a box the movie refuses leaves the current one as it was. The
    // movie is asked first; a current box of the same id is taken off first
    // (the movie shows one box per id) and shown again when the new one is
    // refused.
    const int previousId = m_iCurrentBoxId;
    bool shown = false;
    // Removing the old box must come after a successful open but before the new state is written
    // below, because RemoveMessageBox clears m_iCurrentBoxId and the modal dialog. Done later, it
    // would leave no modal dialog.
    if (previousId == kNoBox || previousId != request.m_iBoxId) {
        shown = _InvokeOpen(*host, request);
        if (shown) RemoveMessageBox(previousId);
    } else {
        const auto previous = std::find_if(m_OpenBoxes.begin(), m_OpenBoxes.end(),
                                           [&](const auto& e) { return e.m_iBoxId == previousId; });
        // The callback is copied before the removal erases its entry. m_CurrentShown can't supply
        // it, since its callback is emptied when a box is stored there.
        MessageBoxCallback previousCallback = previous != m_OpenBoxes.end() ? previous->m_Callback : nullptr;
        RemoveMessageBox(previousId);
        shown = _InvokeOpen(*host, request);
        // If the removal itself failed, m_iCurrentBoxId is still set and the old box is still
        // recorded, so there is nothing to restore.
        if (!shown && m_iCurrentBoxId == kNoBox) _RestoreShown(*host, std::move(previousCallback));
    }
    if (!shown) {
        LogRequest(Outcome::Refused, request.m_iBoxId, request.m_sTitle, request.m_sBody, request.m_sButton);
        return false;
    }
    const int labels = static_cast<int>(
        std::count_if(std::begin(request.m_sButton), std::end(request.m_sButton), [](const auto& l) { return !l.empty(); }));
    m_bExclusive = request.m_bExclusive;
    // The index that a cancel answers with. Two labels give 1, so escape acts as the second
    // button; one label gives 0, the same answer as confirm; no labels give -1.
    m_iLastButtonIndex = labels - 1;
    m_iCurrentBoxId = request.m_iBoxId;
    m_OpenBoxes.push_back({request.m_iBoxId, request.m_Callback});
    SetModal(this);
    CUISoundManager::PlayInSound("System_Popup", 0);
    LogRequest(Outcome::Shown, request.m_iBoxId, request.m_sTitle, request.m_sBody, request.m_sButton);
    // The callback now lives in m_OpenBoxes. m_CurrentShown keeps only the texts and id that
    // _RestoreShown needs to show this box once more.
    request.m_Callback = nullptr;
    m_CurrentShown = std::move(request);
    return true;
}

// Puts the former box back after a box of the same id was refused. m_iLastButtonIndex and
// m_bExclusive need no restoring, as OpenMessageBox changes them only on success. If the movie
// refuses this call too, no box is current and the callback is dropped.
void MessageBoxDialog_cl::_RestoreShown(VScaleformValue& host, MessageBoxCallback callback) {
    if (!_InvokeOpen(host, m_CurrentShown)) {
        CDebugLog::ShowLog(0, "%sbox %d could not be shown again", kLogPrefix, m_CurrentShown.m_iBoxId);
        return;
    }
    m_iCurrentBoxId = m_CurrentShown.m_iBoxId;
    m_OpenBoxes.push_back({m_CurrentShown.m_iBoxId, std::move(callback)});
    SetModal(this);
}

void MessageBoxDialog_cl::UpdateMessageBox(int boxId, const wchar_t* text) {
    if (VSmartPtr<VScaleformValue> host = _FindHost())
        host->Invoke("UpdateMessageBox", {static_cast<double>(boxId), std::wstring(text ? text : L"")});
}

// --- Answers and removal ---------------------------------------------------------------

ScaleformListenerResult_t* MessageBoxDialog_cl::onMessageBoxClick(VOnExternalInterfaceCall* call) {
    // The movie passes the box id first and the button index second.
    _Answer(UIArgInt(call, 0), UIArgInt(call, 1));
    return nullptr;
}

ScaleformListenerResult_t* MessageBoxDialog_cl::MessageBoxPoint(VOnExternalInterfaceCall*) { return nullptr; }

void MessageBoxDialog_cl::_EraseFirstEntry(int boxId) {
    auto it = std::find_if(m_OpenBoxes.begin(), m_OpenBoxes.end(), [&](const auto& e) { return e.m_iBoxId == boxId; });
    if (it != m_OpenBoxes.end()) m_OpenBoxes.erase(it);
}

// Runs the callback of an open box and then takes the box off. A box id without an entry runs no
// callback, so an answer that arrives after the removal has no effect on the game.
void MessageBoxDialog_cl::_Answer(int boxId, int button) {
    auto it = std::find_if(m_OpenBoxes.begin(), m_OpenBoxes.end(), [&](const auto& e) { return e.m_iBoxId == boxId; });
    if (it != m_OpenBoxes.end()) {
        // The callback may open, reserve or remove boxes: it runs on a copy
        // while its entry stays in the list.
        MessageBoxCallback callback = it->m_Callback;
        // The timer goes first, so it can't give a second answer to a box the player has already
        // answered.
        RemoveTimedEntry(boxId);
        if (callback) callback(button);
    }
    // The current id is read again after the callback. If the callback opened a box with another
    // id, OpenMessageBox has already removed this one and the new box must stay, so only a
    // leftover entry is erased below.
    if (boxId == m_iCurrentBoxId) {
        if (GetModalDialog() == this) RemoveMessageBox(boxId);
        return;
    }
    // The movie has closed that box itself.
    _EraseFirstEntry(boxId);
}

void MessageBoxDialog_cl::AnswerCurrent(bool confirm) {
    // The keyboard-locked box can't be answered by key; a click still reaches _Answer through
    // onMessageBoxClick.
    if (m_iCurrentBoxId == kNoBox || m_iCurrentBoxId == kKeyboardLockedBoxId) return;
    _Answer(m_iCurrentBoxId, confirm ? 0 : m_iLastButtonIndex);
}

// Returns true whenever this dialog is modal, even if AnswerCurrent ignored the key for the
// keyboard-locked box.
bool MessageBoxDialog_cl::OnEscapeEvent() {
    if (GetModalDialog() != this) return false;
    AnswerCurrent(false);
    return true;
}

void MessageBoxDialog_cl::RemoveMessageBox(int boxId) {
    if (boxId == kNoBox) return;
    VSmartPtr<VScaleformValue> host = _FindHost();
    // When there is no host or the movie refuses, nothing is changed here: the entry, the current
    // id and the modal dialog all stay as they were.
    if (!host || !host->Invoke("RemoveMessageBox", {static_cast<double>(boxId)})) {
        CDebugLog::ShowLog(0, "MessageBox (%d) is not exist.", boxId);
        return;
    }
    _EraseFirstEntry(boxId);
    if (boxId == m_iCurrentBoxId) {
        m_iCurrentBoxId = kNoBox;
        SetModal(nullptr);
    }
}

// Takes the box off without running its callback; use AnswerCurrent when the opener must hear of
// it.
void MessageBoxDialog_cl::CloseCurrentMessageBox() {
    if (m_iCurrentBoxId != kNoBox) RemoveMessageBox(m_iCurrentBoxId);
}

void MessageBoxDialog_cl::RemoveIfOpen(int boxId) {
    // The check avoids the "is not exist" log line for boxes that were never opened or are already
    // gone.
    if (IsMessageBoxOpen(boxId)) RemoveMessageBox(boxId);
}

bool MessageBoxDialog_cl::IsMessageBoxOpen(int boxId) const {
    // A box still counts as open while its own callback runs from _Answer, because the entry is
    // erased only afterwards.
    return std::any_of(m_OpenBoxes.begin(), m_OpenBoxes.end(), [&](const auto& e) { return e.m_iBoxId == boxId; });
}

bool MessageBoxDialog_cl::IsBlockingBoxOpen() const {
    // Searches all open entries, not just the current box.
    return std::any_of(std::begin(kBlockingBoxIds), std::end(kBlockingBoxIds),
                       [&](int id) { return IsMessageBoxOpen(id); });
}

std::vector<int> MessageBoxDialog_cl::GetOpenBoxIds() const {
    std::vector<int> ids;
    for (const auto& entry : m_OpenBoxes) ids.push_back(entry.m_iBoxId);
    return ids;
}

// --- Timed boxes --------------------------------------------------------------------------

std::wstring MessageBoxDialog_cl::_TimedText(MessageBoxTimedEntry& entry) {
    // When counting down, m_fTime is the time left and m_fDuration plays no part; otherwise
    // m_fTime is the time passed. A duration of 30 with 10 passed leaves 20.
    const float remaining = entry.m_bCountDown ? entry.m_fTime : entry.m_fDuration - entry.m_fTime;
    if (entry.m_iTimeFormat == kMinutesFormat) {
        // 90.5 seconds left are shown as 1 and 30. The shown numbers are stored in the entry so
        // that _UpdateTimers can tell when the text has to change.
        entry.m_iShownMinutes = TruncToInt(remaining / 60.0f);
        entry.m_iShownSeconds = TruncToInt(std::fmod(remaining, 60.0f));
        const std::wstring minutes = CStringUtil::GetInstance()->IntToWString(entry.m_iShownMinutes);
        const std::wstring seconds = CStringUtil::GetInstance()->IntToWString(entry.m_iShownSeconds);
        return FormatTextW(entry.m_sTemplate, {minutes.c_str(), seconds.c_str()});
    }
    entry.m_iShownSeconds = TruncToInt(remaining);
    const std::wstring seconds = CStringUtil::GetInstance()->IntToWString(entry.m_iShownSeconds);
    return FormatTextW(entry.m_sTemplate, {seconds.c_str()});
}

bool MessageBoxDialog_cl::ShowMessageBoxEx(int messageId, MessageBoxCallback callback, const wchar_t* text1,
                                           const wchar_t* text2, int timeoutAnswer, float startTime,
                                           bool countDown) {
    const auto key = static_cast<std::uint16_t>(messageId);
    const int boxId = key;
    const TB_UI_POPUP* row = CTableManager::FindUIPopUp(key);
    if (!row) return false;
    float duration = row->time;
    // The popup row's own time wins. Only a zero there leads to the time table, and with no row
    // there either the box is refused, since it would have no end.
    if (row->time == 0) {
        const TB_TIME* time = row->timeKey != 0 ? CTableManager::FindTime(static_cast<std::int32_t>(row->timeKey)) : nullptr;
        if (!time) {
            CDebugLog::ShowLog(1, "MessageBoxDialog_cl::ShowMessageBoxEx>> message %d has no duration", boxId);
            return false;
        }
        duration = time->length;
    }
    MessageBoxRequest request;
    if (!FindText(row->titleTextId, request.m_sTitle) || !FindText(row->bodyTextId, request.m_sBody)) {
        CDebugLog::ShowLog(1, "MessageBoxDialog_cl::ShowMessageBoxEx>> message %d has no title or body text", boxId);
        return false;
    }
    request.m_sTitle = Bounded(std::move(request.m_sTitle), kTitleUnits, "title", boxId);
    // The cap matches the three label slots of the request; a larger count in the table would
    // write past them.
    const int buttons = std::min<int>(row->buttonCount, 3);
    for (int i = 0; i < buttons; ++i) {
        if (!FindText(row->buttonTextId[i], request.m_sButton[i])) {
            CDebugLog::ShowLog(1, "MessageBoxDialog_cl::ShowMessageBoxEx>> message %d has no label %d", boxId, i + 1);
            return false;
        }
        request.m_sButton[i] = Bounded(std::move(request.m_sButton[i]), kLabelUnits, "label", boxId);
    }

    auto entry = std::make_unique<MessageBoxTimedEntry>();
    entry->m_bCountDown = countDown;
    entry->m_fTime = startTime;
    entry->m_Callback = callback;
    entry->m_iTimeoutAnswer = timeoutAnswer;
    entry->m_iTimeFormat = row->timeFormat;
    entry->m_fDuration = duration;
    std::wstring body = request.m_sBody;
    // The caller's texts are filled in once, before the cut, and the result is kept as the
    // template. Only the time is filled in again later. A text2 without text1 is ignored.
    if (text1) body = text2 ? FormatTextWEx(body, 4, {text1, text2}) : FormatTextWEx(body, 3, {text1});
    entry->m_sTemplate = Bounded(std::move(body), kTemplateUnits, "template", boxId);

    // Besides building the first body, this call stores the shown numbers in the entry, so the
    // next update doesn't resend the same text.
    request.m_sBody = _TimedText(*entry);
    request.m_iBoxId = boxId;
    request.m_Callback = std::move(callback);
    // The timer is stored only after the box is shown. A refused box therefore gets no timer, and
    // an older timer under the same id keeps running.
    if (!OpenMessageBox(std::move(request))) return false;
    RemoveTimedEntry(boxId);
    m_TimedBoxes[boxId] = std::move(entry);
    return true;
}

bool MessageBoxDialog_cl::ShowNumberedMessage(const wchar_t* title, const wchar_t* bodyTemplate, int boxId,
                                              MessageBoxCallback callback, int durationSeconds,
                                              const wchar_t* button1, const wchar_t* button2,
                                              const wchar_t* button3, int timeoutAnswer, int timeFormat,
                                              float startTime) {
    auto entry = std::make_unique<MessageBoxTimedEntry>();
    entry->m_fTime = startTime;
    entry->m_fDuration = static_cast<float>(durationSeconds);
    entry->m_Callback = callback;
    entry->m_iTimeoutAnswer = timeoutAnswer;
    entry->m_iTimeFormat = timeFormat;
    // Null texts become empty strings here and below, and an empty label isn't counted as a button
    // when the cancel answer is chosen.
    entry->m_sTemplate = Bounded(bodyTemplate ? bodyTemplate : L"", kTemplateUnits, "template", boxId);

    MessageBoxRequest request;
    request.m_sTitle = title ? title : L"";
    request.m_sBody = _TimedText(*entry);
    request.m_iBoxId = boxId;
    request.m_Callback = std::move(callback);
    const wchar_t* labels[] = {button1, button2, button3};
    for (int i = 0; i < 3; ++i) request.m_sButton[i] = labels[i] ? labels[i] : L"";
    if (!OpenMessageBox(std::move(request))) return false;
    RemoveTimedEntry(boxId);
    m_TimedBoxes[boxId] = std::move(entry);
    return true;
}

// Stops the clock only: the box stays on screen and its entry stays in m_OpenBoxes.
void MessageBoxDialog_cl::RemoveTimedEntry(int boxId) { m_TimedBoxes.erase(boxId); }

const MessageBoxTimedEntry* MessageBoxDialog_cl::FindTimedEntry(int boxId) const {
    auto it = m_TimedBoxes.find(boxId);
    return it == m_TimedBoxes.end() ? nullptr : it->second.get();
}

void MessageBoxDialog_cl::_UpdateTimers(float seconds) {
    // Callbacks may add or drop timers: walk a list of the ids and look each
    // one up again.
    std::vector<int> ids;
    ids.reserve(m_TimedBoxes.size());
    for (const auto& [id, entry] : m_TimedBoxes) ids.push_back(id);
    for (int id : ids) {
        auto it = m_TimedBoxes.find(id);
        if (it == m_TimedBoxes.end()) continue;
        MessageBoxTimedEntry& entry = *it->second;
        float remaining;
        if (entry.m_bCountDown) {
            entry.m_fTime -= seconds;
            remaining = entry.m_fTime;
        } else {
            entry.m_fTime += seconds;
            remaining = entry.m_fDuration - entry.m_fTime;
        }
        if (remaining <= 0.0f) {
            // The entry is moved out of the map before its callback runs. The callback can then
            // add or drop timers freely without destroying the function being executed, and this
            // timer can't expire twice.
            std::unique_ptr<MessageBoxTimedEntry> done = std::move(it->second);
            m_TimedBoxes.erase(it);
            if (done->m_Callback) done->m_Callback(done->m_iTimeoutAnswer);
            RemoveMessageBox(id);
            continue;
        }
        const int shownMinutes = entry.m_iShownMinutes;
        const int shownSeconds = entry.m_iShownSeconds;
        // The text is built on a copy, so the old and new numbers can be compared. Going from 9.4
        // to 9.1 seconds still shows 9 and makes no movie call; reaching 8.9 shows 8 and does.
        MessageBoxTimedEntry next = entry;
        const std::wstring text = _TimedText(next);
        const bool changed = entry.m_iTimeFormat == kMinutesFormat
                                 ? next.m_iShownMinutes != shownMinutes || next.m_iShownSeconds != shownSeconds
                                 : next.m_iShownSeconds != shownSeconds;
        if (!changed) continue;
        entry.m_iShownMinutes = next.m_iShownMinutes;
        entry.m_iShownSeconds = next.m_iShownSeconds;
        UpdateMessageBox(id, text.c_str());
    }
}

// --- Reservation and frame ------------------------------------------------------------------

void MessageBoxDialog_cl::ReserveMessageBox(int messageId, MessageBoxCallback callback, bool timed,
                                            const wchar_t* text, int timeoutAnswer) {
    // There is one reservation slot: reserving again before the next Update replaces the earlier
    // request, whose callback is then never called.
    m_Reservation = MessageBoxParam{};
    m_Reservation.m_iMessageId = static_cast<std::uint16_t>(messageId);
    m_Reservation.m_Callback = std::move(callback);
    m_bReservePending = true;
    m_bReserveTimed = timed;
    m_sReservedText = Bounded(text ? text : L"", kTemplateUnits, "reserved text", m_Reservation.m_iMessageId);
    m_iReservedTimeoutAnswer = timeoutAnswer;
}

void MessageBoxDialog_cl::ReserveMessageBoxRecord(const MessageBoxParam& param) {
    m_Reservation = param;
    m_bReservePending = true;
    m_bReserveTimed = false;
    m_sReservedText.clear();
    m_iReservedTimeoutAnswer = 0;
}

void MessageBoxDialog_cl::_RunReservation() {
    if (!m_bReservePending) return;
    // Taken out first: a box shown now may reserve the next one.
    MessageBoxParam reserved = std::move(m_Reservation);
    m_Reservation = MessageBoxParam{};
    const bool timed = m_bReserveTimed;
    const std::wstring text = std::move(m_sReservedText);
    m_sReservedText.clear();
    // Cleared before the box is shown, so that a reservation made during that call stays pending
    // for the next Update.
    m_bReservePending = false;
    const int id = reserved.m_iMessageId;
    if (timed) {
        // An empty text is passed as null, which makes ShowMessageBoxEx use the table's body
        // without filling it in.
        ShowMessageBoxEx(id, std::move(reserved.m_Callback), text.empty() ? nullptr : text.c_str(), nullptr,
                         m_iReservedTimeoutAnswer, 0.0f, false);
        return;
    }
    ShowMessageBox(id, id, std::move(reserved.m_Callback), reserved.m_sText[0].c_str(), reserved.m_sText[1].c_str(),
                   reserved.m_sText[2].c_str(), nullptr);
}

void MessageBoxDialog_cl::Update(float seconds) {
    // Reservations run first, so a timed box shown here already has this frame's seconds taken off
    // its time.
    _RunReservation();
    _UpdateTimers(seconds);
}

void MessageBoxDialog_cl::ResetState() {
    m_TimedBoxes.clear();
    m_bReservePending = false;
    m_bReserveTimed = false;
    m_Reservation = MessageBoxParam{};
    m_bExclusive = false;
    m_iReservedTimeoutAnswer = 0;
    m_iCurrentBoxId = kNoBox;
    m_sReservedText.clear();
}

bool MessageBoxDialog_cl::ShowBannedWordNotice(MessageBoxCallback answer) {
    MessageBoxRequest request;
    request.m_sTitle = GetUITextW(kBannedWordTitleText);
    request.m_sBody = GetUITextW(kBannedWordBodyText);
    request.m_iBoxId = -1;
    // A missing label row falls back to "OK", so the box doesn't lose its button for want of a
    // table row.
    request.m_sButton[0] =
        CTableManager::FindUIString(kBannedWordButtonText) ? GetUITextW(kBannedWordButtonText) : std::wstring(L"OK");
    request.m_Callback = answer ? std::move(answer) : MessageBoxCallback([](int) {});
    return OpenMessageBox(std::move(request));
}
