/*
 * Loads one model with its animation set, or one texture, through the engine's resource snapshot.
 * Init fixes the name and mode and must come before BeginLoading, which queues the entry; repeated
 * Update calls then advance it, and OnResourceCreated collects the results that Update checks at
 * the end. Failure is a flag beside the state, not a state of its own, so callers have to test
 * IsFailed as well.
 */
#include "Scene/CGameEntityDynamicLoading.h"

#include <algorithm>

#include "Engine/VisFile.h"
#include "Engine/VisLoadableResources.h"
#include "Engine/VisMeshBuffer.h"

CGameEntityDynamicLoading::CGameEntityDynamicLoading() : VResourceSnapshot(1) {}

CGameEntityDynamicLoading::~CGameEntityDynamicLoading() {
    if (m_spMesh) m_spMesh->AddResourceFlag(kResourceReleasedByPreload);
    if (m_spAnimSet) m_spAnimSet->AddResourceFlag(kResourceReleasedByPreload);
}

void CGameEntityDynamicLoading::Init(const char* modelName, int mode) {
    m_szModelName = modelName ? modelName : "";
    std::replace(m_szModelName.begin(), m_szModelName.end(), '\\', '/');
    m_iMode = mode;
    if (mode != MODE_MODEL) {
        if (m_szModelName.size() > MAX_NAME) m_szModelName.resize(MAX_NAME);
        return;
    }
    // For example, "pc\body" ends as "pc/body.model", and its resource list as
    // "pc/body.model_data/resources.xml".
    m_szModelName += ".model";
    if (m_szModelName.size() > MAX_NAME) m_szModelName.resize(MAX_NAME);
    // Warms the file cache only; the task is not kept.
    VSmartPtr<VLoadingTask> warm = VisFile_cl::PrecacheFile(GetResourceListName().c_str());
}

bool CGameEntityDynamicLoading::BeginLoading(IVResourceCreator* creator) {
    if (m_iState != STATE_NOT_BEGUN) return true;
    if (m_iMode == MODE_MODEL) {
        const std::string list = GetResourceListName();
        if (!VisFile_cl::Exists(list.c_str())) {
            // The state stays at not begun here, so only the flag tells this job from a fresh one.
            m_iFlags |= FLAG_FAILED;
            return false;
        }
        AddEntry(list.c_str(), kModelResourcesManager, 0);
    } else if (m_iMode == MODE_TEXTURE) {
        std::string content;
        // The content is read only for its length. An unreadable file adds no entry, yet the state
        // still moves to loading and Update settles the outcome.
        if (VisFile_cl::LoadFile(m_szModelName.c_str(), content, 64u * 1024u * 1024u)) {
            const int entry = AddEntry(m_szModelName.c_str(), nullptr, content.size());
            SetEntryManager(entry, "Textures");
        }
    } else {
        m_iState = STATE_LOADING;
        return true;
    }
    ScheduleResources(creator);
    m_iState = STATE_LOADING;
    return true;
}

bool CGameEntityDynamicLoading::Update(float timeDelta) {
    TickFunction(timeDelta);
    if (m_iState == STATE_DONE) return true;
    if (m_iState != STATE_LOADING) return false;
    // A job with nothing scheduled (a mode without anything to load) would
    // wait for ever: it ends failed.
    if (GetEntryPosition() < 0) {
        m_iFlags |= FLAG_FAILED;
        return false;
    }
    if (GetEntryPosition() != GetEntryCount()) return false;
    // Done needs both objects, so a run that delivers only one of them ends failed although its
    // entries were all passed.
    if (m_spMesh && m_spAnimSet) {
        m_iState = STATE_DONE;
        return true;
    }
    m_iFlags |= FLAG_FAILED;
    return false;
}

void CGameEntityDynamicLoading::OnResourceCreated(VManagedResource* resource) {
    // Other resource types are ignored, and a later mesh or set replaces the earlier one.
    if (auto* mesh = dynamic_cast<VDynamicMesh*>(resource)) m_spMesh = mesh;
    else if (auto* set = dynamic_cast<VisAnimSequenceSet_cl*>(resource)) m_spAnimSet = set;
}
