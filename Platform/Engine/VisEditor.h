#pragma once
// Whether the engine runs inside its editor. The client never does here; the
// switch exists so that the paths that behave differently in the editor can
// be run (tests set it).
namespace Vision::Editor {
bool IsInEditor();
void SetInEditor(bool on);
}  // namespace Vision::Editor
