#pragma once
// The event boxes with settings of their own, what the plug-in's collision
// callback carries, and the notice of a loaded batch layer.
#include <cstdint>
#include <string>

#include "Engine/VCallback.h"
#include "GamePlugin/VEventObject.h"

// A portal (box type 5): where it leads and what it shows.
class VPortalBox : public VEventBox {
public:
    enum : int { BOX_TYPE = 5 };
    struct Settings {
        int effectType = 0;
        int jumpType = 0;
        int jumpMap = 0;
        int jumpEventObject = 0;
        bool showGUI = false;
        int gui = 0;
        int uiString = 0;
        std::string callScript;  // a cinematic move runs before the warp when set
        // The quest episodes that open it (0: none) and that it waits for
        // (0: none).
        std::uint32_t openingEpisode = 0;
        std::uint32_t completingEpisode = 0;
        // Whether the portal carries effect information (only such portals
        // are map markers) and the sector it leads to (0: none).
        bool effectInfo = true;
        int nextSector = 0;
    };
    VPortalBox(int id, const hkvVec3& position, const hkvVec3& rotation, const Settings& settings)
        : VEventBox(BOX_TYPE, id, position, rotation), m_settings(settings) {}
    int GetEffectType() const { return m_settings.effectType; }
    int GetJumpType() const { return m_settings.jumpType; }
    int GetJumpMap() const { return m_settings.jumpMap; }
    int GetJumpEventObject() const { return m_settings.jumpEventObject; }
    bool IsShowGUI() const { return m_settings.showGUI; }
    int GetGUI() const { return m_settings.gui; }
    int GetUIString() const { return m_settings.uiString; }
    bool HasCallScript() const { return !m_settings.callScript.empty(); }
    std::uint32_t GetOpeningEpisode() const { return m_settings.openingEpisode; }
    std::uint32_t GetCompletingEpisode() const { return m_settings.completingEpisode; }
    bool IsExistEffectInfo() const { return m_settings.effectInfo; }
    int GetNextSectorID() const { return m_settings.nextSector; }
    // 0 while the portal is open, 1 while it is closed.
    void SetEffectType(int type) { m_settings.effectType = type; }

private:
    Settings m_settings;
};

// A box that calls a script function or asks the server to (box type 11).
class VLuaFunctionBox : public VEventBox {
public:
    enum : int { BOX_TYPE = 11 };
    VLuaFunctionBox(int id, const hkvVec3& position, const hkvVec3& rotation, int mode, std::string function,
                    std::int32_t argument)
        : VEventBox(BOX_TYPE, id, position, rotation), m_iMode(mode), m_function(std::move(function)),
          m_iArgument(argument) {}
    int GetCallMode() const { return m_iMode; }
    const char* GetFunctionName() const { return m_function.c_str(); }
    std::int32_t GetArgument() const { return m_iArgument; }
    std::uint8_t m_byArmed = 1;

private:
    int m_iMode;
    std::string m_function;
    std::int32_t m_iArgument;
};

// A box that plays a cutscene once (box type 14).
class VCutSceneBox : public VEventBox {
public:
    enum : int { BOX_TYPE = 14 };
    VCutSceneBox(int id, const hkvVec3& position, const hkvVec3& rotation, std::string cutscene)
        : VEventBox(BOX_TYPE, id, position, rotation), m_cutscene(std::move(cutscene)) {}
    const char* GetCutSceneName() const { return m_cutscene.c_str(); }
    std::uint32_t m_dwPlayed = 0;

private:
    std::string m_cutscene;
};

// A box whose cutscene the server starts (box type 4): the cutscene's name
// and how many times it may play (0: no limit); the count left goes down
// with each showing.
class VCheckSceneDirectingBox : public VEventBox {
public:
    enum : int { BOX_TYPE = 4 };
    VCheckSceneDirectingBox(int id, const hkvVec3& position, const hkvVec3& rotation, std::string cutscene,
                            int loopCount)
        : VEventBox(BOX_TYPE, id, position, rotation),
          m_cutscene(std::move(cutscene)),
          m_iLoopCount(loopCount),
          m_iCurrentCount(loopCount) {}
    const char* GetCutSceneName() const { return m_cutscene.c_str(); }
    int GetLoopCount() const { return m_iLoopCount; }
    int GetCurrentCount() const { return m_iCurrentCount; }
    void SetCurrentCount(int count) { m_iCurrentCount = count; }

private:
    std::string m_cutscene;
    int m_iLoopCount;
    int m_iCurrentCount;
};

// A box whose entry the server checks once (box type 15).
class VCheckEventSpawnBox : public VEventBox {
public:
    enum : int { BOX_TYPE = 15 };
    VCheckEventSpawnBox(int id, const hkvVec3& position, const hkvVec3& rotation)
        : VEventBox(BOX_TYPE, id, position, rotation) {}
    bool GetCheckedBox() const { return m_bChecked; }
    void SetCheckedBox(bool checked) { m_bChecked = checked; }

private:
    bool m_bChecked = false;
};

// A safe area (box type 18).
class VSafeAreaBox : public VEventBox {
public:
    enum : int { BOX_TYPE = 18 };
    VSafeAreaBox(int id, const hkvVec3& position, const hkvVec3& rotation)
        : VEventBox(BOX_TYPE, id, position, rotation) {}
};

// A maze sector (box type 7): the generate id a server sector id maps to,
// the title text shown on entering it and the portal that belongs to it.
class VSectorBox : public VEventBox {
public:
    enum : int { BOX_TYPE = 7 };
    VSectorBox(int id, const hkvVec3& position, const hkvVec3& rotation, int generateId = 0, int title = 0,
               int portalId = -1)
        : VEventBox(BOX_TYPE, id, position, rotation), m_iGenerateID(generateId), m_iTitle(title), m_iPortalID(portalId) {}
    // The sector's kind (1: the boss sector).
    enum : int { kBossSector = 1 };
    int GetSectorType() const { return m_iSectorType; }
    void SetSectorType(int type) { m_iSectorType = type; }
    int GetGenerateID() const { return m_iGenerateID; }
    // A text id; 0 or below: no title.
    int GetSectorTitle() const { return m_iTitle; }
    int GetSectorPortalID() const { return m_iPortalID; }

private:
    int m_iGenerateID;
    int m_iTitle;
    int m_iPortalID;
    int m_iSectorType = 0;
};

// A maze gate the server opens (box type 6); the scene script opens its
// door when told.
class VServerGateBox : public VEventBox {
public:
    enum : int { BOX_TYPE = 6 };
    VServerGateBox(int id, const hkvVec3& position, const hkvVec3& rotation)
        : VEventBox(BOX_TYPE, id, position, rotation) {}
};

// The plug-in's collision report: the player entered or left the object.
class VEventObjectCallData : public IVisCallbackDataObject_cl {
public:
    VEventObjectCallData(VCallback* sender, VEventObject* object, int enter)
        : IVisCallbackDataObject_cl(sender), m_pObject(object), m_iEnter(enter) {}
    VEventObject* GetEventObject() const { return m_pObject; }
    int IsEnter() const { return m_iEnter; }

private:
    VEventObject* m_pObject;
    int m_iEnter;
};

// The notice that a batch layer became current.
class VBatchLayerChange_cl : public IVisCallbackDataObject_cl {
public:
    VBatchLayerChange_cl(VCallback* sender, int layer) : IVisCallbackDataObject_cl(sender), m_iLayer(layer) {}
    int m_iLayer;
};
