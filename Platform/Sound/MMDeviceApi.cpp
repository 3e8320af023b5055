#include "Sound/MMDeviceApi.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include "Win32/Shell.h"

const GUID IID_IMMNotificationClient = {0x7991EEC9, 0x7E89, 0x4D85, {0x83, 0x90, 0x6C, 0x70, 0x3C, 0xEC, 0x60, 0xC0}};
const GUID IID_IMMDeviceEnumerator = {0xA95664D2, 0x9614, 0x4F35, {0xA7, 0x46, 0xDE, 0x8D, 0xB6, 0x36, 0x17, 0xE6}};
const GUID CLSID_MMDeviceEnumerator = {0xBCDE0395, 0xE52F, 0x467C, {0x8E, 0x3D, 0xC4, 0x57, 0x92, 0x91, 0x69, 0x2E}};

namespace {

std::atomic<bool> g_failing{false};

class Enumerator final : public IMMDeviceEnumerator {
public:
    HRESULT QueryInterface(REFIID riid, void** object) override {
        if (!object) return E_NOINTERFACE;
        if (riid == IID_IUnknown || riid == IID_IMMDeviceEnumerator) {
            *object = this;
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    unsigned long AddRef() override { return ++m_refs; }
    unsigned long Release() override { return m_refs > 0 ? --m_refs : 0; }  // one object for the process
    HRESULT RegisterEndpointNotificationCallback(IMMNotificationClient* client) override {
        if (!client) return E_FAIL;
        std::lock_guard lock(m_mutex);
        if (std::find(m_clients.begin(), m_clients.end(), client) == m_clients.end()) m_clients.push_back(client);
        return S_OK;
    }
    HRESULT UnregisterEndpointNotificationCallback(IMMNotificationClient* client) override {
        std::lock_guard lock(m_mutex);
        const auto before = m_clients.size();
        std::erase(m_clients, client);
        return before != m_clients.size() ? S_OK : E_FAIL;
    }
    void Raise(EDataFlow flow, ERole role) {
        std::lock_guard lock(m_mutex);
        for (IMMNotificationClient* c : m_clients) c->OnDefaultDeviceChanged(flow, role, L"{stand-in device}");
    }
    int Count() {
        std::lock_guard lock(m_mutex);
        return static_cast<int>(m_clients.size());
    }

private:
    std::atomic<unsigned long> m_refs{0};
    std::mutex m_mutex;
    std::vector<IMMNotificationClient*> m_clients;
};

// Kept for the whole process, like the system's own enumerator.
Enumerator& TheEnumerator() {
    static Enumerator* e = new Enumerator;
    return *e;
}

}  // namespace

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD, REFIID iid, void** object) {
    if (!object) return E_FAIL;
    *object = nullptr;
    if (!outer && clsid == CLSID_ShellWindows) return Win32Shell::CreateShellWindows(iid, object);
    if (outer || g_failing.load() || !(clsid == CLSID_MMDeviceEnumerator)) return REGDB_E_CLASSNOTREG;
    return TheEnumerator().QueryInterface(iid, object);
}

void MMDeviceStandIn::SetEnumeratorFailing(bool failing) { g_failing = failing; }
void MMDeviceStandIn::RaiseDefaultDeviceChanged(EDataFlow flow, ERole role) { TheEnumerator().Raise(flow, role); }
int MMDeviceStandIn::GetRegisteredClientCount() { return TheEnumerator().Count(); }
