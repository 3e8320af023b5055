#include "GamePlugin/GamePlugin.h"

#include <algorithm>

#include "Engine/VisPlugin.h"
#include "GamePlugin/CMover.h"
#include "GamePlugin/GameParticle.h"
#include "GamePlugin/GameProjectile.h"
#include "GamePlugin/PlanarWater.h"
#include "GamePlugin/VElectronicDisplay.h"
#include "GamePlugin/VGateEntity.h"
#include "GamePlugin/VEventObject.h"

namespace {
class QuillmarchGamePlugin : public IVisPlugin_cl {
public:
    QuillmarchGamePlugin() : IVisPlugin_cl("QuillmarchGamePlugin") {}
    void InitEnginePlugin() override {
        RegisterGamePluginTypes();
        IVisPlugin_cl::InitEnginePlugin();
    }
};
}  // namespace

void RegisterGamePluginTypes() {
    V_REGISTER_CLASS(CMover);
    V_REGISTER_CLASS(Bullet);
    V_REGISTER_CLASS(Missile);
    V_REGISTER_CLASS(GuidedMissile);
    V_REGISTER_CLASS(CurveMissile);
    V_REGISTER_CLASS(GroundMissile);
    V_REGISTER_CLASS(ChainLightning);
    V_REGISTER_CLASS(FlareHole_cl);
    V_REGISTER_CLASS(GameParticle_cl);
    V_REGISTER_CLASS(GameParticleEffect_cl);
    V_REGISTER_CLASS(VAlphaStaticEntity_cl);
    V_REGISTER_CLASS(PlanarWater_cl);
    V_REGISTER_CLASS(VisMirror_cl);
    V_REGISTER_CLASS(VElectronicDisplay_cl);
}

IVisPlugin_cl* GetEnginePlugin_QuillmarchGamePlugin() {
    static QuillmarchGamePlugin plugin;
    static bool registered = (VisPluginManager_cl::RegisterPlugin(&plugin), true);
    (void)registered;
    return &plugin;
}

VGamePlugInSceneManager& VGamePlugInSceneManager::GetInstance() {
    static VGamePlugInSceneManager instance;
    return instance;
}

VGamePlugInSceneManager::~VGamePlugInSceneManager() = default;

void VGamePlugInSceneManager::AddEventObject(std::unique_ptr<VEventObject> object) {
    if (!object) return;
    if (object->GetType() == VEventObject::OBJECT_TYPE_EVENT_BOX) {
        auto* box = static_cast<VEventBox*>(object.get());
        const int type = box->GetType();
        if (type >= 0 && type <= kMaxBoxType) {
            if (m_SortedBoxes.size() <= static_cast<size_t>(type)) m_SortedBoxes.resize(static_cast<size_t>(type) + 1);
            auto& list = m_SortedBoxes[static_cast<size_t>(type)];
            // A batch lists its boxes by id most often: those go to the end.
            if (list.empty() || list.back()->GetID() <= box->GetID()) {
                list.push_back(box);
            } else {
                const auto at = std::upper_bound(list.begin(), list.end(), box, [](const VEventBox* a, const VEventBox* b) {
                    return a->GetID() < b->GetID();
                });
                list.insert(at, box);
            }
        }
    }
    m_EventObjects.push_back(std::move(object));
}

void VGamePlugInSceneManager::ClearEventObjects() {
    ++m_uGeneration;
    // The lists keep their room for the next batch.
    for (auto& list : m_SortedBoxes) list.clear();
    // Each object leaves the live-object table as it goes; the table's
    // memory for the objects a few places on is loaded meanwhile.
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < m_EventObjects.size(); ++i) {
        if (i + kAhead < m_EventObjects.size()) VLiveObjects::Prefetch(m_EventObjects[i + kAhead].get());
        m_EventObjects[i].reset();
    }
    m_EventObjects.clear();
}

const std::vector<VEventBox*>& VGamePlugInSceneManager::GetSortedEventBoxList(int boxType) const {
    static const std::vector<VEventBox*> none;
    if (boxType < 0 || static_cast<size_t>(boxType) >= m_SortedBoxes.size()) return none;
    return m_SortedBoxes[static_cast<size_t>(boxType)];
}

VWayPoint* VGamePlugInSceneManager::SearchEventPointID(int id) const {
    for (const auto& object : m_EventObjects)
        if (object->GetID() == id)
            if (auto* waypoint = dynamic_cast<VWayPoint*>(object.get())) return waypoint;
    return nullptr;
}

VEventObject* VGamePlugInSceneManager::SearchEventBoxID(int id) const {
    for (const auto& object : m_EventObjects)
        if (object->GetID() == id) return object.get();
    return nullptr;
}
