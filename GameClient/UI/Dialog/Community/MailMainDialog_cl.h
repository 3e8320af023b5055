#pragma once
// The mail window (in-game window 28): the four mail lists of MailInfo
// records by box (0 received, 1 sent, 2 stored, 3 account; each keyed by
// mail id, an add with a known id replaces), a loaded flag per list, the character and
// account mail counters (their sum is the quick menu's mail alarm), the
// receive-all run and the movie's list of the current tab.
#include <cstdint>
#include <set>
#include <span>
#include <vector>

#include "Network/Records/MailRecords.h"
#include "UI/Dialog/Community/MailInfo.h"
#include "UI/Framework/InGameWindow_cl.h"

class MailMainDialog_cl : public InGameWindow_cl<MailMainDialog_cl, 28> {
public:
    static constexpr const char* kClassName = "MailMainDialog_cl";
    static constexpr const char* kValueName = "MailMainDialog";
    static std::span<const UICallbackEntry> CallbackTable();
    // Opening at an NPC keeps its id for every request; a loaded tab is
    // listed from memory, else its list is asked for.
    void Open(void* openData) override;
    void Close() override;
    std::uint32_t GetNpcId() const { return m_dwNpcID; }
    // "SetWriteBtnEnable"(enable).
    void SetWriteBtnEnable(bool enable);
    // Shows a mail of the current tab in the read window (opened first),
    // and asks for the read mark of an unread received or account mail.
    ScaleformListenerResult_t* onClickOpenMsgEvent(VOnExternalInterfaceCall* call);
    // Opens the write window at the mailbox's NPC.
    ScaleformListenerResult_t* onClickWriteMsgEvent(VOnExternalInterfaceCall* call);
    // While open: stores the tab (any number); a loaded box 0 to 3 is
    // listed from memory, an unloaded one asked for with the NPC's id.
    ScaleformListenerResult_t* onChangeMailTab(VOnExternalInterfaceCall* call);
    // Box 2261 (or 2262, whose answer does nothing, for a received or account
    // mail with attachments left); the answer looks the id up again in the
    // box current then.
    ScaleformListenerResult_t* onClickDeleteMsgEvent(VOnExternalInterfaceCall* call);
    // Box 2282 over a box with mails; the answer asks to delete the box
    // current then.
    ScaleformListenerResult_t* onClickAllDelMsgEvent(VOnExternalInterfaceCall* call);
    // Box 2280 over a non-empty received box, 2281 over a non-empty account
    // box; button 0 starts the receive-all run over that box.
    ScaleformListenerResult_t* onClickAllRecMsgEvent(VOnExternalInterfaceCall* call);
    // "onClickMailRefresh"(box): box 0 or 3 starts waiting for its refresh
    // and, while either waits, "SetMailRefreshEnabled"(box, false) and the
    // refresh request (32, 33) with the box.
    ScaleformListenerResult_t* onClickMailRefresh(VOnExternalInterfaceCall* call);
    // The refresh answer's list arrived: the waiting box is emptied first
    // and its cool-down starts at the engine timer's time.
    void EndRefreshWait(int box);
    // A refused refresh: every waiting box starts its cool-down as after an
    // answer.
    void OnRefreshRefused();
    // Base update, then the cool-downs: 10 s after the stamp the box's
    // button is enabled again (when open) and the stamp cleared.
    void Update(float seconds) override;
    static constexpr float kRefreshCoolDown = 10.0f;
    // Mails whose expiry (server seconds, 0 never) lies before the server's
    // time leave the four boxes, and the movie through one "DeleteMail" with
    // every id; nothing expires while the server time is unset. Runs every
    // frame while the window is open and loaded.
    void ExpireMails();
    bool IsRefreshWaiting(int box) const { return box == kAccount ? m_bRefreshWaitAccount : box == kReceived && m_bRefreshWaitRecv; }
    float GetRefreshTime(int box) const { return box == kAccount ? m_fRefreshTimeAccount : box == kReceived ? m_fRefreshTimeRecv : 0.0f; }
    static constexpr int kDeleteBox = 2261;
    static constexpr int kAttachmentsLeftBox = 2262;
    static constexpr int kDeleteAllBox = 2282;

    enum ListKind : int { kReceived = 0, kSent = 1, kStored = 2, kAccount = 3, kListKinds = 4 };
    enum ReceiveAllMode : int { kReceiveAllStopped = 0, kReceiveAllReceived = 1, kReceiveAllAccount = 2 };
    // The quick menu's content type of the mail alarm.
    static constexpr int kMailAlarm = 28;
    // Flag bit values of a mail.
    static constexpr std::uint8_t kReadFlag = 1;
    static constexpr std::uint8_t kTakenFlag = 2;
    // The receive-all run's refusals: the money limit, no room in the bag.
    static constexpr int kMoneyLimitBox = 52055;
    static constexpr int kNoRoomBox = 52051;
    // The receive-all questions over the received and the account box.
    static constexpr int kReceiveAllBox = 2280;
    static constexpr int kReceiveAllAccountBox = 2281;

    // An attachment slot holds an item when its id is above 0 (0 and the
    // records' empty id -1 are empty slots).
    static bool SlotHoldsItem(const STItemInfo& item) { return item.itemId > 0; }

    // ---- Counters
    // Stores both and sets the quick menu's mail alarm to their sum.
    void SetUnreadCounts(std::int16_t characterMails, std::uint16_t accountMails);
    std::int16_t GetCharacterMailCount() const { return m_nCharacterMails; }
    std::uint16_t GetAccountMailCount() const { return m_nAccountMails; }

    // ---- Lists
    // Each mail added with the list's single add, then the list's loaded flag.
    void AddSentMails(const std::vector<STMailInfo>& mails, std::uint8_t loaded);
    void AddReceivedMails(const std::vector<STMailInfo>& mails, std::uint8_t loaded);
    void AddStoredMails(const std::vector<STMailInfo>& mails, std::uint8_t loaded);
    void AddAccountMails(const std::vector<STAccountMailInfo>& mails, std::uint8_t loaded);
    // One mail, replacing the one of its id. A sent mail keeps its
    // attachments; a received, stored or account mail whose attachments were
    // taken (flag bit value 2) is kept without money, items and side records.
    void AddSentMail(const STMailInfo& mail) { _Insert(MailInfo::From(mail, kSent)); }
    // A sent-back notice (mail type 2) for a mail of the sent box also
    // marks that sent mail as sent back (its type and system row), shown
    // again when the read window shows it.
    void AddReceivedMail(const STMailInfo& mail);
    void AddStoredMail(const STMailInfo& mail) { _Insert(MailInfo::From(mail, kStored)); }
    void AddAccountMail(const STAccountMailInfo& mail) { _Insert(MailInfo::From(mail, kAccount)); }
    // The first mail of that id goes; false when there is none.
    bool RemoveSentMail(std::uint64_t mailId) { return _Remove(kSent, mailId); }
    bool RemoveReceivedMail(std::uint64_t mailId) { return _Remove(kReceived, mailId); }
    bool RemoveStoredMail(std::uint64_t mailId) { return _Remove(kStored, mailId); }
    bool RemoveAccountMail(std::uint64_t mailId) { return _Remove(kAccount, mailId); }
    // A received mail (its counter becomes the character counter), else an
    // account mail (the account counter) takes the flags and expiry; taken
    // attachments clear its money and items (the money as sent and the side
    // records stay). Nothing for another id.
    void UpdateMailState(std::uint64_t mailId, std::uint8_t flags, std::int64_t expiry, std::uint16_t counter);
    // The same without a counter.
    void UpdateMailReceipt(std::uint64_t mailId, std::uint8_t flags, std::int64_t expiry);
    // Moves a received mail into the stored list as a new record (attachments
    // dropped when taken; no expiry, prefix, money as sent, parameter or side
    // records) and refreshes the list; a read window showing it follows it.
    // False when it is not received.
    bool MoveMailToSaveBox(std::uint64_t mailId);
    bool IsListLoaded(int kind) const { return kind >= 0 && kind < kListKinds && m_bLoaded[kind]; }
    // The mail of that id in a box 0 to 3, or null.
    const MailInfo* FindMail(std::uint64_t mailId, int kind) const;
    const std::vector<MailInfo>& GetMails(int kind) const;
    // Newer first, equal send times by the smaller id; a box outside 0 to 3
    // is left alone.
    void SortMailList(int kind);
    // Empties the refreshed box: 0 the received, 3 the account list.
    void ClearRefreshedList(int kind);

    // ---- The movie's list
    // The tab the list shows (a list kind).
    void SetCurrentTab(int kind) { m_iCurrentTab = kind; }
    int GetCurrentTab() const { return m_iCurrentTab; }
    // "ClearList", one "AddMailInfoData"(id, other party, title) per mail of
    // the current tab, "ValidateList"; then the quick menu's mail alarm.
    void RefreshMailList();
    int GetRefreshCount() const { return m_iRefreshCount; }

    // ---- Receiving every mail's attachments
    // Starts a run over the received (1) or account (2) list.
    void StartReceiveAll(int mode);
    // Stores the mode (0 stops the run); "SetAllRecBtnEnable" and
    // "SetAlldelBtnEnable" with whether it is 0.
    void SetReceiveAllMode(int mode);
    int GetReceiveAllMode() const { return m_iReceiveAllMode; }
    // While a run is on and the inventory window exists: the next mail of
    // its list with money or an item and attachments not taken is checked
    // against the money limit (52055) and the bag's room (the inventory's
    // CheckRoomForItems message), then asked for (32, 32); no mail left or a
    // refused check stops the run. With reserveBoxes (inside a box's
    // answer) the bag's message waits for the next frame. Nothing while
    // stopped.
    void ReceiveAllStep(bool reserveBoxes);

    // The four lists, their loaded flags, the character counter and both
    // refresh waits and cool-downs go; the account counter, the tab and the
    // receive-all mode stay.
    void ResetMailLists();

private:
    MailInfo* _Find(std::uint64_t mailId, int kind);
    void _Insert(MailInfo mail);
    bool _Remove(int kind, std::uint64_t mailId);
    void _UpdateAlarm() const;
    // The open read window again when it shows this mail (an answer changed it).
    void _ReshowReadMail(const MailInfo& mail) const;
    void _RequestList(int box) const;
    // "AddMailInfoData" with the list row's eleven values.
    void _AddMailInfoData(const MailInfo& mail) const;
    bool _HasMail(std::uint64_t mailId, int box) const;
    bool _AttachmentsLeft(std::uint64_t mailId, int box) const;
    void _DeleteAnswered(std::uint64_t mailId, int button) const;

    std::vector<MailInfo> m_Lists[kListKinds];
    bool m_bLoaded[kListKinds] = {};
    std::int16_t m_nCharacterMails = 0;
    std::uint16_t m_nAccountMails = 0;
    int m_iCurrentTab = kReceived;
    int m_iReceiveAllMode = kReceiveAllStopped;
    std::set<std::uint64_t> m_ReceiveAllAsked;
    int m_iRefreshCount = 0;
    std::uint32_t m_dwNpcID = 0;
    bool m_bRefreshWaitRecv = false;
    float m_fRefreshTimeRecv = 0.0f;
    bool m_bRefreshWaitAccount = false;
    float m_fRefreshTimeAccount = 0.0f;
};
