#pragma once
// The game plug-in's callback manager: the events the plug-in raises for the
// client. Its callback objects are counted in member order from 0; the ones
// the client listens to carry that number in their comment.
#include <cstdint>

#include "Engine/VCallback.h"
#include "Engine/hkvMath.h"

class CMover;
class VDirectingOfEntityComponent;
class VisBaseEntity_cl;
class VTypedObject;

// A district event of the world: while its flag is set, the displays show
// its movie; when it is clear they go back to their own.
class VDistrict6EventDataObject_cl : public IVisCallbackDataObject_cl {
public:
    VDistrict6EventDataObject_cl(VCallback* sender, bool flag, const char* movieName)
        : IVisCallbackDataObject_cl(sender), m_bFlag(flag), m_szMovieName(movieName) {}
    bool m_bFlag;
    const char* m_szMovieName;
};

// A sound the plug-in directs at a position (8); with the flag set it is
// played as the sound system's other positional sound. The directing
// component, when named, is given the event that results.
class VDirectedSoundDataObject_cl : public IVisCallbackDataObject_cl {
public:
    using IVisCallbackDataObject_cl::IVisCallbackDataObject_cl;
    const char* m_pszEventName = nullptr;
    const char* m_pszSecondText = nullptr;
    hkvVec3 m_vPosition;
    unsigned char m_byFlag = 0;
    VDirectingOfEntityComponent* m_pDirecting = nullptr;
};

// A sound event by name: stop it (9) or change the background music to it (13).
class VSoundEventDataObject_cl : public IVisCallbackDataObject_cl {
public:
    using IVisCallbackDataObject_cl::IVisCallbackDataObject_cl;
    const char* m_pszEventName = nullptr;
};

// The two vectors of the main camera that the plug-in sets (14).
class VCameraVectorsDataObject_cl : public IVisCallbackDataObject_cl {
public:
    using IVisCallbackDataObject_cl::IVisCallbackDataObject_cl;
    hkvVec3 m_vFirst;
    hkvVec3 m_vSecond;
};

// A staged performance shows (true) or hides the player's view (15).
class VPerformanceTravelerDataObject_cl : public IVisCallbackDataObject_cl {
public:
    using IVisCallbackDataObject_cl::IVisCallbackDataObject_cl;
    unsigned char m_byVisible = 1;
};

// An object that fades out while it stands between camera and player: added
// (28, with the add flag) or removed (29).
class VFadeOutObjectDataObject_cl : public IVisCallbackDataObject_cl {
public:
    using IVisCallbackDataObject_cl::IVisCallbackDataObject_cl;
    VTypedObject* m_pObject = nullptr;
    unsigned char m_byAdd = 0;
};

// A mover whose weapon visibility must follow its state (34), or a mover
// going away (2).
class VMoverDataObject_cl : public IVisCallbackDataObject_cl {
public:
    using IVisCallbackDataObject_cl::IVisCallbackDataObject_cl;
    CMover* m_pMover = nullptr;
};

// An entity the plug-in takes out of the pickable objects, with the index of
// the kind collection it was kept in.
class VPickableRemovedDataObject_cl : public IVisCallbackDataObject_cl {
public:
    using IVisCallbackDataObject_cl::IVisCallbackDataObject_cl;
    VisBaseEntity_cl* m_pEntity = nullptr;
    int m_iKind = 0;
};

// Any running cinematic talk ends: a cutscene starts by name.
class VCinemaTalkStop_cl : public IVisCallbackDataObject_cl {
public:
    using IVisCallbackDataObject_cl::IVisCallbackDataObject_cl;
};

// A screen-fade sequence: kind (0 fade in, 1 fade out), duration in
// seconds, colour (RGBA bytes) and flag.
class VScreenFadeSeqObject_cl : public IVisCallbackDataObject_cl {
public:
    VScreenFadeSeqObject_cl(VCallback* sender, int kind, float seconds, std::uint32_t colour, int flag)
        : IVisCallbackDataObject_cl(sender), m_iKind(kind), m_fSeconds(seconds), m_uColour(colour), m_iFlag(flag) {}
    int m_iKind;
    float m_fSeconds;
    std::uint32_t m_uColour;
    int m_iFlag;
};

// ---- The cutscene player's clip events (raised while a cut plays)

// A clip calls a named game function with four argument texts (null: empty).
class VCutsceneFunctionDataObject_cl : public IVisCallbackDataObject_cl {
public:
    using IVisCallbackDataObject_cl::IVisCallbackDataObject_cl;
    std::int32_t m_iUnused = 0;
    const char* m_pszFunction = nullptr;
    const char* m_pszArguments[4] = {nullptr, nullptr, nullptr, nullptr};
};

// A clip fades the screen: kind (0 in, 1 out, 2 in and out, 3 recovery,
// 4 mask), time in seconds, colour (red, green, blue, alpha) and flag.
class VCutsceneScreenFadeDataObject_cl : public IVisCallbackDataObject_cl {
public:
    using IVisCallbackDataObject_cl::IVisCallbackDataObject_cl;
    std::int32_t m_iKind = 0;
    float m_fTime = 0.0f;
    unsigned char m_Colour[4] = {0, 0, 0, 255};
    unsigned char m_byFlag = 0;
};

// A clip mutes (1) or unmutes (0) the background sound.
class VCutsceneMuteDataObject_cl : public IVisCallbackDataObject_cl {
public:
    using IVisCallbackDataObject_cl::IVisCallbackDataObject_cl;
    unsigned char m_byMute = 0;
};

// A clip shows (1) or hides the own player's cutscene double: its animation,
// the object key its offset is taken from, the offset and the yaw (degrees).
class VCutscenePlayerDoubleDataObject_cl : public IVisCallbackDataObject_cl {
public:
    using IVisCallbackDataObject_cl::IVisCallbackDataObject_cl;
    unsigned char m_byOn = 0;
    const char* m_pszAnimation = nullptr;
    const char* m_pszReferenceKey = nullptr;
    float m_fOffset[3] = {0.0f, 0.0f, 0.0f};
    float m_fYaw = 0.0f;
};

// A clip plays a video by name.
class VCutsceneVideoDataObject_cl : public IVisCallbackDataObject_cl {
public:
    using IVisCallbackDataObject_cl::IVisCallbackDataObject_cl;
    const char* m_pszVideo = nullptr;
};

class GamePluginCallbacks {
public:
    static GamePluginCallbacks& Callbacks();
    VCallback OnDistrict6Event;
    VCallback OnMoverGone;              // 2
    VCallback OnPlayDirectedSound;      // 8
    VCallback OnStopSound;              // 9
    VCallback OnChangeBGM;              // 13
    VCallback OnCameraVectors;          // 14
    VCallback OnPerformanceTraveler;    // 15
    VCallback OnFadeOutObjectAdded;     // 28
    VCallback OnFadeOutObjectRemoved;   // 29
    VCallback OnRefreshWeaponVisibility;  // 34
    VCallback OnPickableRemoved;
    // Raised with a VCinemaTalkStop_cl.
    VCallback OnCinemaTalkStop;
    // Raised with a VScreenFadeSeqObject_cl.
    VCallback OnScreenFadeSequence;
    // The talk player's questions and reports (GamePlugin/VGroupTalkObject.h):
    // a table text (VTalkTableTextDataObject_cl), an ActionScript call
    // (VScaleformCall_cl), a spoken line (VTalkLineDataObject_cl), a quest's
    // progress (VQuestStateQueryDataObject_cl) and a talk's end
    // (VTalkEndDataObject_cl).
    VCallback OnTalkTableText;
    VCallback OnScaleformCall;
    VCallback OnTalkLine;
    VCallback OnQuestStateQuery;
    VCallback OnTalkEnd;
    // The cutscene player's clip events: a function call
    // (VCutsceneFunctionDataObject_cl), a screen fade
    // (VCutsceneScreenFadeDataObject_cl), the background mute
    // (VCutsceneMuteDataObject_cl), the player's double
    // (VCutscenePlayerDoubleDataObject_cl), the preload of the next cut, the
    // video's stop and its play (VCutsceneVideoDataObject_cl); and four clip
    // events the client leaves to the player.
    VCallback OnCutsceneFunction;
    VCallback OnCutsceneScreenFade;
    VCallback OnCutsceneMuteBGSound;
    VCallback OnCutscenePlayerDouble;
    VCallback OnCutscenePreloadNext;
    VCallback OnCutsceneVideoStop;
    VCallback OnCutsceneVideoPlay;
    VCallback OnCutsceneClipOther[4];
};
