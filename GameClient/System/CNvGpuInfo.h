#pragma once
// Dedicated memory of the graphics cards, from the vendor's management
// library when the machine has it (looked up at run time; a machine without
// it has no figures). The crash report shows the figures last read.
#include <cstdint>

class SafeText;

class CNvGpuInfo {
public:
    static constexpr int kMaxDisplays = 4;
    static CNvGpuInfo& GetInstance();
    ~CNvGpuInfo();

    // Once; true at once when done. False without the library or on a failing
    // call.
    bool Init();
    void Release();
    bool IsInitialized() const { return m_bInitialized; }
    int GetDisplayCount() const { return m_iDisplayCount; }
    // Total and free dedicated memory of a display, in KB.
    bool QueryDisplay(int index, std::uint32_t& totalKB, std::uint32_t& freeKB);
    // The developer overlay: each display's free and total memory on the
    // screen, or a note that there is no such card.
    void DrawMemoryOverlay();
    // Appends "[%d] free memory <<%.2f>>[%d] total memory <<%.2f>>" per display
    // from the figures last read; nothing when not initialised. Safe in a
    // signal handler.
    void FormatMemoryText(SafeText& text) const;

private:
    struct Api;
    Api* m_pApi = nullptr;
    void* m_hLibrary = nullptr;
    bool m_bInitialized = false;
    int m_iDisplayCount = 0;
    struct Display {
        void* handle = nullptr;
        std::uint32_t totalKB = 0;
        std::uint32_t freeKB = 0;
    };
    Display m_displays[kMaxDisplays];
};
