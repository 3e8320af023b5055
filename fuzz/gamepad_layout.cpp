// Fuzzes the pad layout reader: any text reads without a crash; every panel
// keeps a default group that is not negative, every button its group's id
// and finite numbers, and the active panel's focus position is finite.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "GamePlugin/CDebugLog.h"
#include "UI/Framework/VScaleformGamePadManager.h"

namespace {
void Check(bool condition) {
    if (!condition) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (CDebugLog::SetEcho(false), true);
    (void)quiet;
    VScaleformGamePadManager& pad = VScaleformGamePadManager::GetInstance();
    pad.Clear();
    if (!pad.ReadLayoutText(reinterpret_cast<const char*>(data), size)) return 0;
    // Every panel by its name: its groups and the focus of each.
    pad.AddPanel("Probe", 0, 0, 1, 1, -1, -1);
    const VScaleformGamePadManager::PanelEntry* first = pad.FindEntry("Probe");
    Check(first != nullptr);
    for (const char* name : {"", "MessageBox", "Probe", "Inventory", "SystemMenu"}) {
        const VScaleformGamePadManager::PanelEntry* entry = pad.FindEntry(name);
        if (!entry) continue;
        Check(entry->defaultGroup >= 0);
        for (const auto& [id, buttons] : entry->groups) {
            for (const auto& b : buttons) {
                Check(b.groupId == id);
                Check(std::isfinite(b.left) && std::isfinite(b.top) && std::isfinite(b.right) && std::isfinite(b.bottom));
            }
        }
        pad.SetActivePanel(name);
        float x = 0, y = 0;
        (void)pad.GetFocusPosition(name, x, y);
        Check(std::isfinite(x) && std::isfinite(y));
        int w = 0, h = 0;
        pad.GetEntrySize(name, w, h);
    }
    pad.AddButton("Probe", 3, 1, 1, 2, 3, 4);
    pad.RemoveButtons("Probe", 3);
    return 0;
}
