/*
 * Keeps one process-wide flag, false at start, behind SetInEditor and IsInEditor.
 */
#include "Engine/VisEditor.h"

namespace {
bool g_bEngineInEditor = false;
}  // namespace

namespace Vision::Editor {
bool IsInEditor() { return g_bEngineInEditor; }
void SetInEditor(bool on) { g_bEngineInEditor = on; }
}  // namespace Vision::Editor
