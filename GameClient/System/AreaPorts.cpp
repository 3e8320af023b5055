/*
 * Hands out one port object per area interface: the installed one, or a default object while none
 * is installed.
 */
#include "System/AreaPorts.h"

namespace {
// One absent implementation per area and the installed one.
template <class Port>
struct Slot {
    Port absent;
    // Not owned: nothing here deletes it, so it must outlive its installation.
    Port* installed = nullptr;
    Port& Get() { return installed ? *installed : absent; }
};

template <class Port>
Slot<Port>& SlotOf() {
    // Each interface type gets its own slot, built on first use.
    static Slot<Port> slot;
    return slot;
}
}  // namespace

// PlayerPort, for example, yields PlayerPort(), SetPlayerPort() and IsPlayerPortInstalled().
// Setting null brings the default back.
#define QM_AREA_PORT(Interface, Name)                                      \
    Interface& Name() { return SlotOf<Interface>().Get(); }                \
    void Set##Name(Interface* port) { SlotOf<Interface>().installed = port; } \
    bool Is##Name##Installed() { return SlotOf<Interface>().installed != nullptr; }

QM_AREA_PORT(IPlayerPort, PlayerPort)
QM_AREA_PORT(IKeyBindingPort, KeyBindingPort)
QM_AREA_PORT(ICommunityPort, CommunityPort)
QM_AREA_PORT(IChatPort, ChatPort)
QM_AREA_PORT(IHudPort, HudPort)
QM_AREA_PORT(ICameraPort, CameraPort)
QM_AREA_PORT(ICutScenePort, CutScenePort)
QM_AREA_PORT(IWorldPort, WorldPort)
QM_AREA_PORT(IServerOptionPort, ServerOptionPort)
QM_AREA_PORT(IHelpPopupPort, HelpPopupPort)
QM_AREA_PORT(IWindowPort, WindowPort)
QM_AREA_PORT(IObjectRegistryPort, ObjectRegistryPort)

#undef QM_AREA_PORT
