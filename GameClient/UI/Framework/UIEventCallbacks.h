#pragma once
// The UI event callbacks and their data. Every data object names its source
// UI object and, optionally, the one target UI object that is to handle it
// (no target: every panel and its children are offered the event).
#include "Engine/VCallback.h"
#include "Engine/VString.h"

class QuillmarchUIBase_cl;

class VOnUserInterfaceCallback : public IVisCallbackDataObject_cl {
public:
    VOnUserInterfaceCallback(VCallback* sender, QuillmarchUIBase_cl* source, QuillmarchUIBase_cl* target)
        : IVisCallbackDataObject_cl(sender), m_pSource(source), m_pTarget(target) {}
    QuillmarchUIBase_cl* m_pSource;
    QuillmarchUIBase_cl* m_pTarget;
};

// A window was opened (status 1) or closed (status 0).
class DialogStatusDataObject_cl : public VOnUserInterfaceCallback {
public:
    DialogStatusDataObject_cl(VCallback* sender, QuillmarchUIBase_cl* source, QuillmarchUIBase_cl* target,
                              int status, const char* className)
        : VOnUserInterfaceCallback(sender, source, target), m_iStatus(status), m_sClassName(className) {}
    int m_iStatus;
    VString m_sClassName;
};

class CursorChangeDataObject_cl : public VOnUserInterfaceCallback {
public:
    CursorChangeDataObject_cl(VCallback* sender, QuillmarchUIBase_cl* source, QuillmarchUIBase_cl* target,
                              int cursor)
        : VOnUserInterfaceCallback(sender, source, target), m_iCursorIndex(cursor) {}
    int m_iCursorIndex;
};

class UIModeChangeDataObject_cl : public VOnUserInterfaceCallback {
public:
    UIModeChangeDataObject_cl(VCallback* sender, QuillmarchUIBase_cl* source, QuillmarchUIBase_cl* target,
                              bool uiMode)
        : VOnUserInterfaceCallback(sender, source, target), m_bUIMode(uiMode) {}
    bool m_bUIMode;
};

// The equipment window's weapon change, with the slot record that was drawn
// or changed (null: none) and its container and index.
class WeaponChangeDataObject_cl : public VOnUserInterfaceCallback {
public:
    using VOnUserInterfaceCallback::VOnUserInterfaceCallback;
    WeaponChangeDataObject_cl(VCallback* sender, QuillmarchUIBase_cl* source, QuillmarchUIBase_cl* target,
                              const void* record, int container, int index)
        : VOnUserInterfaceCallback(sender, source, target), m_pRecord(record), m_iContainer(container),
          m_iIndex(index) {}
    const void* m_pRecord = nullptr;
    int m_iContainer = -1;
    int m_iIndex = -1;
};

// The callbacks, each with its identifying number.
class UIEventCallbacks {
public:
    enum ECallbackId {
        eUIModeChanged = 1002,
        eDialogOpened = 1003,
        eDialogClosed = 1004,
        eCursorChanged = 1005,
        eWeaponChanged = 1006,
    };
    static VCallback OnUIModeChanged;
    static VCallback OnDialogOpened;
    static VCallback OnDialogClosed;
    static VCallback OnCursorChanged;
    static VCallback OnWeaponChanged;
    // The number of one of the callbacks above, 0 for any other.
    static int GetCallbackId(const VCallback* callback);
};
