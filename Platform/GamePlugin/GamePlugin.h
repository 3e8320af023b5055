#pragma once
// The game plug-in: its engine plug-in entry and the plug-in scene manager.
#include <memory>
#include <vector>

class IVisPlugin_cl;
class VEventObject;
class VEventBox;
class VWayPoint;

IVisPlugin_cl* GetEnginePlugin_QuillmarchGamePlugin();
// The plug-in's engine types that the engine creates by name (CMover, the
// projectiles, "ChainLightning"); initialising the plug-in registers them.
void RegisterGamePluginTypes();

class VGamePlugInSceneManager {
public:
    static VGamePlugInSceneManager& GetInstance();
    ~VGamePlugInSceneManager();
    void ResetMainRenderContext() { ++m_iRenderContextResets; }
    int GetRenderContextResetCount() const { return m_iRenderContextResets; }

    // The scene's event objects. A scene load fills them; the manager owns
    // them until they are cleared. Boxes of a type above kMaxBoxType are
    // kept but listed under no type.
    static constexpr int kMaxBoxType = 255;
    void AddEventObject(std::unique_ptr<VEventObject> object);
    void ClearEventObjects();
    int GetEventObjectCount() const { return static_cast<int>(m_EventObjects.size()); }
    // The event boxes of one box type, in ascending id order (empty for a
    // type without boxes).
    const std::vector<VEventBox*>& GetSortedEventBoxList(int boxType) const;
    // The event object of an id, or null.
    VEventObject* SearchEventBoxID(int id) const;
    // The waypoint of an id, or null.
    VWayPoint* SearchEventPointID(int id) const;

private:
    int m_iRenderContextResets = 0;
    std::vector<std::unique_ptr<VEventObject>> m_EventObjects;
    std::vector<std::vector<VEventBox*>> m_SortedBoxes;  // by box type
};
