/*
 * Stops the listed events whose name matches exactly, duplicates included; a null name does
 * nothing.
 */
#include <cstring>

#include "Sound/VFmodManager.h"

void VFmodManager::StopEvent(const char* eventName) {
    if (!eventName) return;
    for (int i = 0; i < m_events.Count(); ++i) {
        VFmodEvent* event = m_events.GetAt(i);
        if (event && std::strcmp(event->GetName(), eventName) == 0) event->Stop();
    }
}
