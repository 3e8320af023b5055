#pragma once
// The system's audio endpoints, as far as the client listens to them: the
// device enumerator created with CoCreateInstance and its endpoint
// notifications. Tests raise a default-device change from any thread.
#include "Win32/ComTypes.h"

extern const GUID IID_IMMNotificationClient;
extern const GUID IID_IMMDeviceEnumerator;
extern const GUID CLSID_MMDeviceEnumerator;

enum EDataFlow { eRender = 0, eCapture = 1, eAll = 2 };
enum ERole { eConsole = 0, eMultimedia = 1, eCommunications = 2 };
struct PROPERTYKEY {
    GUID fmtid;
    DWORD pid;
};

class IMMNotificationClient : public IUnknown {
public:
    virtual HRESULT OnDeviceStateChanged(LPCWSTR deviceId, DWORD newState) = 0;
    virtual HRESULT OnDeviceAdded(LPCWSTR deviceId) = 0;
    virtual HRESULT OnDeviceRemoved(LPCWSTR deviceId) = 0;
    virtual HRESULT OnDefaultDeviceChanged(EDataFlow flow, ERole role, LPCWSTR defaultDeviceId) = 0;
    virtual HRESULT OnPropertyValueChanged(LPCWSTR deviceId, const PROPERTYKEY key) = 0;

protected:
    ~IMMNotificationClient() = default;
};

class IMMDeviceEnumerator : public IUnknown {
public:
    virtual HRESULT RegisterEndpointNotificationCallback(IMMNotificationClient* client) = 0;
    virtual HRESULT UnregisterEndpointNotificationCallback(IMMNotificationClient* client) = 0;

protected:
    ~IMMDeviceEnumerator() = default;
};

// Creates the MMDevice enumerator (the only class this build knows).
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);

namespace MMDeviceStandIn {
// Makes CoCreateInstance fail.
void SetEnumeratorFailing(bool failing);
// Calls OnDefaultDeviceChanged of every registered client on the calling
// thread.
void RaiseDefaultDeviceChanged(EDataFlow flow, ERole role);
int GetRegisteredClientCount();
}  // namespace MMDeviceStandIn
