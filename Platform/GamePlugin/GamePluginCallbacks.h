#pragma once
// The game plug-in's callback manager: the events the plug-in raises for the
// client.
#include "Engine/VCallback.h"

// A district event of the world: its text, null when the event has none.
class VDistrict6EventDataObject_cl : public IVisCallbackDataObject_cl {
public:
    VDistrict6EventDataObject_cl(VCallback* sender, const wchar_t* text)
        : IVisCallbackDataObject_cl(sender), m_pszEventText(text) {}
    const wchar_t* m_pszEventText;
};

class GamePluginCallbacks {
public:
    static GamePluginCallbacks& Callbacks();
    VCallback OnDistrict6Event;
};
