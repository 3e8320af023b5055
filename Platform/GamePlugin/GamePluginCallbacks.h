#pragma once
// The game plug-in's callback manager: the events the plug-in raises for the
// client.
#include "Engine/VCallback.h"

// A district event of the world: while its flag is set, the displays show
// its movie; when it is clear they go back to their own.
class VDistrict6EventDataObject_cl : public IVisCallbackDataObject_cl {
public:
    VDistrict6EventDataObject_cl(VCallback* sender, bool flag, const char* movieName)
        : IVisCallbackDataObject_cl(sender), m_bFlag(flag), m_szMovieName(movieName) {}
    bool m_bFlag;
    const char* m_szMovieName;
};

class GamePluginCallbacks {
public:
    static GamePluginCallbacks& Callbacks();
    VCallback OnDistrict6Event;
};
