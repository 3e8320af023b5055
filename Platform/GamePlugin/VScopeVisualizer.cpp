/*
 * Keeps one program-wide on/off flag and area type, and writes a journal line when the display is
 * removed, toggled or given a type. Nothing is drawn here; Reset restores both start values
 * without a journal line.
 */
#include "GamePlugin/VScopeVisualizer.h"

#include "GamePlugin/AppearanceJournal.h"

namespace {
bool g_bEnabled = false;
int g_iType = 0;
}  // namespace

void VScopeVisualizer::RemoveAllScopeVisual() { AppearanceJournal::Add("ScopeVisualizer Remove"); }

void VScopeVisualizer::ToggleScopeVisualizer(bool on) {
    g_bEnabled = on;
    AppearanceJournal::Add("ScopeVisualizer Toggle %d", on ? 1 : 0);
}

void VScopeVisualizer::SetScopeVisualType(int type) {
    g_iType = type;
    AppearanceJournal::Add("ScopeVisualizer Type %d", type);
}

bool VScopeVisualizer::IsEnabled() { return g_bEnabled; }
int VScopeVisualizer::GetScopeVisualType() { return g_iType; }

void VScopeVisualizer::Reset() {
    g_bEnabled = false;
    g_iType = 0;
}
