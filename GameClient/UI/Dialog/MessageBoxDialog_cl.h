#pragma once
// The common message box: one instance, created and owned by the UI manager
// from start-up to shutdown and reached through it. This holds the class, its
// members and the request record; opening, answering, reserving and removing
// boxes is the message box service's.
#include <functional>
#include <list>
#include <map>
#include <string>

#include "UI/QuillmarchDialogBase_cl.h"

class VScaleformValue;

// A request for a box: kind or id, three texts, the answer callback (it gets
// the pressed button's index) and a flag.
struct MessageBoxParam {
    int m_iKind = 0;
    std::wstring m_sTitle;
    std::wstring m_sText;
    std::wstring m_sExtra;
    std::function<void(int)> m_Callback;
    int m_iFlag = 0;
};

// A box waiting for its answer.
struct MessageBoxEntry {
    int m_iBoxId = -1;
    std::function<void(int)> m_Callback;
};

class MessageBoxDialog_cl : public QuillmarchDialogBase_cl {
public:
    static constexpr const char* kClassName = "MessageBoxDialog_cl";
    static constexpr const char* kMovieBaseName = "message";

    MessageBoxDialog_cl();
    ~MessageBoxDialog_cl() override;
    const char* GetClassName() const override { return kClassName; }

    // Stores the movie folder followed by `fileName` as the movie file name.
    void SetMovieFile(const char* fileName);

    // Opens a box with a wide title and body and the non-empty buttons; the
    // callback later gets the pressed button's number (0 for the first).
    bool OpenMessageBox(const std::wstring& title, const std::wstring& body, int boxId,
                        std::function<void(int)> callback, const std::wstring& button1,
                        const std::wstring& button2 = L"", const std::wstring& button3 = L"", int exclusive = 0);

    int GetCurrentBoxId() const { return m_iCurrentBoxId; }
    const std::list<MessageBoxEntry>& GetOpenBoxes() const { return m_OpenBoxes; }
    bool IsReservedPending() const { return m_bReservedPending; }
    const MessageBoxParam& GetReservedBox() const { return m_ReservedBox; }

protected:
    VSmartPtr<VScaleformValue> m_spCachedValue;
    int m_iCurrentBoxId = -1;
    std::list<MessageBoxEntry> m_OpenBoxes;
    std::multimap<float, int> m_TimedBoxes;  // closing time -> box id
    MessageBoxParam m_ReservedBox;
    bool m_bReservedPending = false;
    bool m_bReservedOption = false;
    std::wstring m_sReservedText;
    int m_iReservedValue = 0;
};
