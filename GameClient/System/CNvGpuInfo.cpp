/*
 * Reads the total and free memory of NVIDIA devices through the driver's management library,
 * loaded at run time so the client also starts where it is missing. Init loads the library,
 * resolves its calls and collects the device handles. QueryDisplay then fetches fresh figures and
 * stores them per device. FormatMemoryText writes the stored figures, while DrawMemoryOverlay
 * queries again on each call.
 */
#include "System/CNvGpuInfo.h"

#include <dlfcn.h>

#include "Engine/VisMessage.h"
#include "System/SafeText.h"

namespace {
// The management library's calls used here (its own C interface).
struct MemoryFigures {
    // The library fills this struct through a pointer, so the order and width of the fields must
    // match its own. The figures are in bytes.
    unsigned long long total;
    unsigned long long free;
    unsigned long long used;
};
using InitFn = int (*)();
using ShutdownFn = int (*)();
using CountFn = int (*)(unsigned int*);
using HandleFn = int (*)(unsigned int, void**);
using MemoryFn = int (*)(void*, MemoryFigures*);
constexpr const char* kLibrary = "libnvidia-ml.so.1";
}  // namespace

struct CNvGpuInfo::Api {
    InitFn init;
    ShutdownFn shutdown;
    CountFn count;
    HandleFn handle;
    MemoryFn memory;
};

CNvGpuInfo& CNvGpuInfo::GetInstance() {
    static CNvGpuInfo instance;
    return instance;
}

CNvGpuInfo::~CNvGpuInfo() { Release(); }

bool CNvGpuInfo::Init() {
    if (m_bInitialized) return true;
    // The system's library directories only: never a copy beside the client.
    m_hLibrary = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!m_hLibrary) return false;
    Api api{reinterpret_cast<InitFn>(dlsym(m_hLibrary, "nvmlInit_v2")),
            reinterpret_cast<ShutdownFn>(dlsym(m_hLibrary, "nvmlShutdown")),
            reinterpret_cast<CountFn>(dlsym(m_hLibrary, "nvmlDeviceGetCount_v2")),
            reinterpret_cast<HandleFn>(dlsym(m_hLibrary, "nvmlDeviceGetHandleByIndex_v2")),
            reinterpret_cast<MemoryFn>(dlsym(m_hLibrary, "nvmlDeviceGetMemoryInfo"))};
    // init runs last, once every call is known to be found. If it fails there is nothing to shut
    // down, so unloading the library is enough.
    if (!api.init || !api.shutdown || !api.count || !api.handle || !api.memory || api.init() != 0) {
        dlclose(m_hLibrary);
        m_hLibrary = nullptr;
        return false;
    }
    // From here on m_pApi being set means init succeeded, and Release can undo everything.
    m_pApi = new Api(api);
    unsigned int count = 0;
    if (api.count(&count) != 0) {
        Release();
        return false;
    }
    m_iDisplayCount = 0;
    for (unsigned int i = 0; i < count && m_iDisplayCount < kMaxDisplays; ++i) {
        void* handle = nullptr;
        // A device without a handle is skipped and the rest close up: if device 1 of 0, 1 and 2
        // fails, display 1 is device 2.
        if (api.handle(i, &handle) == 0) m_displays[m_iDisplayCount++].handle = handle;
    }
    // Must be set before the loop, because QueryDisplay refuses to work without it. The loop fills
    // the stored figures for the first time; a failed query does not fail Init.
    m_bInitialized = true;
    for (int i = 0; i < m_iDisplayCount; ++i) {
        std::uint32_t total = 0, free = 0;
        QueryDisplay(i, total, free);
    }
    return true;
}

// shutdown points into the library, so it has to run before dlclose. Calling this twice does no
// harm, and Init can start afresh afterwards.
void CNvGpuInfo::Release() {
    if (m_pApi) {
        m_pApi->shutdown();
        delete m_pApi;
        m_pApi = nullptr;
    }
    if (m_hLibrary) dlclose(m_hLibrary);
    m_hLibrary = nullptr;
    m_bInitialized = false;
    m_iDisplayCount = 0;
}

bool CNvGpuInfo::QueryDisplay(int index, std::uint32_t& totalKB, std::uint32_t& freeKB) {
    if (!m_bInitialized || index < 0 || index >= m_iDisplayCount) return false;
    MemoryFigures figures{};
    if (m_pApi->memory(m_displays[index].handle, &figures) != 0) return false;
    // Kept in KB so that large cards fit 32 bits: 24 GiB is 25769803776 bytes but only 25165824
    // KB. On failure the stored figures and the outputs keep their old values.
    m_displays[index].totalKB = static_cast<std::uint32_t>(figures.total / 1024);
    m_displays[index].freeKB = static_cast<std::uint32_t>(figures.free / 1024);
    totalKB = m_displays[index].totalKB;
    freeKB = m_displays[index].freeKB;
    return true;
}

void CNvGpuInfo::FormatMemoryText(SafeText& text) const {
    if (!m_bInitialized) return;
    for (int i = 0; i < m_iDisplayCount; ++i) {
        // KB divided by 1024.0 prints megabytes: 8388608 KB gives 8192.00.
        text.Format("[%d] free memory <<%.2f>>", i, m_displays[i].freeKB / 1024.0);
        text.Format("[%d] total memory <<%.2f>>", i, m_displays[i].totalKB / 1024.0);
    }
}

void CNvGpuInfo::DrawMemoryOverlay() {
    if (!m_bInitialized) {
        VisMessage_cl::Print(0, 5, 5, "No Geforce graphic card detected");
        return;
    }
    for (int i = 0; i < m_iDisplayCount; ++i) {
        std::uint32_t totalKB = 0, freeKB = 0;
        // A device that fails is left out but its rows stay empty, since the position follows the
        // index: display 0 prints at 5 and 15, display 1 at 35 and 45.
        if (!QueryDisplay(i, totalKB, freeKB)) continue;
        SafeTextBuffer<64> line;
        line.Format("[%d] free memory <<%.2f>>", i, freeKB / 1024.0);
        VisMessage_cl::Print(0, 5, i * 30 + 5, line.c_str());
        line.Clear();
        line.Format("[%d] total memory <<%.2f>>", i, totalKB / 1024.0);
        VisMessage_cl::Print(0, 5, i * 30 + 15, line.c_str());
    }
}
