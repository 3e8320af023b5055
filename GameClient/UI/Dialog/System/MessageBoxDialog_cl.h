#pragma once
// The common message box: one instance, created and owned by the UI manager
// from start-up to shutdown and reached through it. It has no movie of its
// own: a box is shown, updated and removed by calling "OpenMessageBox",
// "UpdateMessageBox" and "RemoveMessageBox" on the hosting movie value (the
// in-game panel's "InGamePanel" in play, else the current panel's root), and
// the movie answers a click through "onMessageBoxClick". The panels that host
// boxes add and erase the box's two callback names with their own.
//
// Boxes are opened by message id ("tb_UI_PopUp": title, body and up to three
// button labels, placeholders "{0}" to "{3}" in the body) or with ready texts.
// One box at a time is current; opening another removes it unanswered. An
// answer callback gets the chosen button's index once (0 confirms and is
// Enter's; the last button cancels and is Escape's); a box removed without
// an answer never calls back. Besides plain boxes: timed boxes that count
// and answer themselves, one box reserved for the next frame and an
// exclusive box after which every request is dropped until the reset.
//
// Every request writes one log line "MessageBoxDialog_cl::OpenMessageBox>> "
// with the box id, the outcome and the texts.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "UI/Framework/QuillmarchDialogBase_cl.h"

class VScaleformValue;

using MessageBoxCallback = std::function<void(int button)>;

// A box with ready texts. An empty label means that the button does not
// exist; an exclusive box cannot be replaced.
struct MessageBoxRequest {
    std::wstring m_sTitle;
    std::wstring m_sBody;
    int m_iBoxId = 0;
    MessageBoxCallback m_Callback;
    std::wstring m_sButton[3];
    bool m_bExclusive = false;
};

// A box waiting for its answer.
struct MessageBoxEntry {
    int m_iBoxId = 0;
    MessageBoxCallback m_Callback;
};

// A plain box reserved for the next frame: its message id (also the box id),
// three placeholder texts and the answer callback.
struct MessageBoxParam {
    int m_iMessageId = 0;
    std::wstring m_sText[3];
    MessageBoxCallback m_Callback;
};

// One timed box. Count-down: m_fTime is the remaining time; otherwise the
// elapsed time of m_fDuration.
struct MessageBoxTimedEntry {
    MessageBoxCallback m_Callback;
    float m_fTime = 0.0f;
    float m_fDuration = 0.0f;
    int m_iShownSeconds = 0;
    int m_iShownMinutes = 0;
    std::wstring m_sTemplate;  // the body with the timer placeholders still open
    int m_iTimeoutAnswer = 0;
    int m_iTimeFormat = 0;  // 1: minutes and seconds; otherwise seconds
    bool m_bCountDown = false;
};

class MessageBoxDialog_cl : public QuillmarchDialogBase_cl {
public:
    static constexpr const char* kClassName = "MessageBoxDialog_cl";
    static constexpr const char* kMovieBaseName = "message";
    // Box ids: 0 is no box; -1 is the id of most boxes with their own texts.
    static constexpr int kNoBox = 0;
    // A box the keyboard cannot answer.
    static constexpr int kKeyboardLockedBoxId = 52088;
    // Text limits in UTF-16 units (longer texts are cut and logged).
    static constexpr std::size_t kTitleUnits = 255;
    static constexpr std::size_t kBodyUnits = 1023;
    static constexpr std::size_t kLabelUnits = 127;
    static constexpr std::size_t kTemplateUnits = 511;

    MessageBoxDialog_cl();
    ~MessageBoxDialog_cl() override;
    const char* GetClassName() const override { return kClassName; }
    static std::span<const UICallbackEntry> CallbackTable();
    std::span<const UICallbackEntry> GetCallbackTable() const override { return CallbackTable(); }

    // Stores the movie folder followed by `fileName` as the movie file name.
    void SetMovieFile(const char* fileName);

    // The base's destroy, the reset, the unload of the box's own movie (when
    // loaded), the callback names and the unloaded bits.
    void Destroy() override;
    // The reserved box first, then the timed boxes; the scene manager calls
    // it once per frame.
    void Update(float seconds) override;
    void ResetContents() override { ResetState(); }
    bool OnEscKey() override { return OnEscapeEvent(); }

    // --- Opening
    // A box by message id; n is the position of the last given text.
    void ShowMessageBox(int messageId, int boxId, MessageBoxCallback callback, const wchar_t* text1 = nullptr,
                        const wchar_t* text2 = nullptr, const wchar_t* text3 = nullptr,
                        const wchar_t* text4 = nullptr);
    // A box with ready texts; false (nothing changed, logged) while an
    // exclusive box is shown, without a host or when the movie refuses it.
    bool OpenMessageBox(MessageBoxRequest request);
    // The texts of a message id, each cut to its limit; false without a row.
    static bool GetMessageText(std::uint16_t messageId, std::wstring& title, std::wstring& body,
                               std::wstring& button1, std::wstring& button2, std::wstring& button3);
    void UpdateMessageBox(int boxId, const wchar_t* text);
    // The notice of a typed text the name or word filter refused: title text
    // 49600, body text 49620, box id -1 and one button of text 1 ("OK"
    // without it); not exclusive. The answer does nothing unless one is
    // given.
    static constexpr std::uint32_t kBannedWordTitleText = 49600;
    static constexpr std::uint32_t kBannedWordBodyText = 49620;
    static constexpr std::uint32_t kBannedWordButtonText = 1;
    bool ShowBannedWordNotice(MessageBoxCallback answer = nullptr);

    // --- Timed boxes
    // From the message table; false when the row, its duration, its title or
    // body text or a label its button count needs is missing, or when the box
    // was not shown.
    bool ShowMessageBoxEx(int messageId, MessageBoxCallback callback, const wchar_t* text1, const wchar_t* text2,
                          int timeoutAnswer, float startTime, bool countDown);
    // From ready texts; false when the box was not shown.
    bool ShowNumberedMessage(const wchar_t* title, const wchar_t* bodyTemplate, int boxId,
                             MessageBoxCallback callback, int durationSeconds, const wchar_t* button1,
                             const wchar_t* button2, const wchar_t* button3, int timeoutAnswer, int timeFormat,
                             float startTime);
    // Drops a timer without calling its callback.
    void RemoveTimedEntry(int boxId);

    // --- The box of the next frame (one; a new one replaces it)
    void ReserveMessageBox(int messageId, MessageBoxCallback callback, bool timed, const wchar_t* text,
                           int timeoutAnswer);
    void ReserveMessageBoxRecord(const MessageBoxParam& param);

    // --- Answers and removal
    // Enter (confirm) or Escape; nothing for no box and for box 52088.
    void AnswerCurrent(bool confirm);
    // Escape while the box is the modal dialog: answers it with its last
    // button; true when the key was used.
    bool OnEscapeEvent();
    // Removes a box unanswered ("RemoveMessageBox" on the host).
    void RemoveMessageBox(int boxId);
    void CloseCurrentMessageBox();
    void RemoveIfOpen(int boxId);
    // Timers, reservation, exclusive flag and the current id go; the open
    // list and the modal dialog stay.
    void ResetState();

    // --- Queries
    bool IsMessageBoxOpen(int boxId) const;
    // One of the boxes during which invitations are declined at once.
    bool IsBlockingBoxOpen() const;
    int GetCurrentBoxId() const { return m_iCurrentBoxId; }
    int GetLastButtonIndex() const { return m_iLastButtonIndex; }
    // The ids of the open list, in opening order.
    std::vector<int> GetOpenBoxIds() const;
    bool IsExclusiveShown() const { return m_bExclusive; }
    bool IsReservationPending() const { return m_bReservePending; }
    const MessageBoxParam& GetReservation() const { return m_Reservation; }
    bool IsReservationTimed() const { return m_bReserveTimed; }
    const MessageBoxTimedEntry* FindTimedEntry(int boxId) const;
    std::size_t GetTimedEntryCount() const { return m_TimedBoxes.size(); }

private:
    ScaleformListenerResult_t* onMessageBoxClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* MessageBoxPoint(VOnExternalInterfaceCall* call);
    // The click rule: the first entry's callback, then the removal.
    void _Answer(int boxId, int button);
    void _EraseFirstEntry(int boxId);
    void _RunReservation();
    void _UpdateTimers(float seconds);
    // Fills the entry's shown values from its remaining time and returns the
    // body text.
    static std::wstring _TimedText(MessageBoxTimedEntry& entry);
    static VSmartPtr<VScaleformValue> _FindHost();
    static bool _InvokeOpen(VScaleformValue& host, const MessageBoxRequest& request);
    // Shows the current box's texts again (its entry and the modal dialog
    // back) after a same-id replacement the movie refused.
    void _RestoreShown(VScaleformValue& host, MessageBoxCallback callback);

    int m_iCurrentBoxId = kNoBox;
    int m_iLastButtonIndex = -1;
    std::vector<MessageBoxEntry> m_OpenBoxes;
    std::map<int, std::unique_ptr<MessageBoxTimedEntry>> m_TimedBoxes;
    MessageBoxParam m_Reservation;
    bool m_bReservePending = false;
    bool m_bReserveTimed = false;
    std::wstring m_sReservedText;
    int m_iReservedTimeoutAnswer = 0;
    bool m_bExclusive = false;
    // The texts of the current box as shown (its callback stays in the open
    // list).
    MessageBoxRequest m_CurrentShown;
};
