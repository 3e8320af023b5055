/*
 * Turns one part key into a queue of model and texture preloads and works through them one at a
 * time. Begin looks the key up in the tables and fills the queue without beginning a job; Update,
 * called repeatedly, begins and advances the jobs in order. A failed job is passed over, so
 * completion means that no job is left to run, not that each one loaded.
 */
#include "Scene/CPlayerDynamicLoading.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Engine/EngineClock.h"
#include "Engine/IVTimer.h"
#include "Engine/TextConvert.h"
#include "Engine/Vision.h"
#include "GameObject/Player/PlayerTables.h"
#include "Scene/CGameEntityDynamicLoading.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CHARACTER_PARTS.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_MODEL.h"
#include "Table/Rows/TB_ITEM_SUBMODEL.h"

CPlayerDynamicLoading::CPlayerDynamicLoading(std::uint32_t partKey, std::uint8_t option)
    : m_dwPartKey(partKey), m_byOption(option) {}

CPlayerDynamicLoading::~CPlayerDynamicLoading() = default;

const CGameEntityDynamicLoading* CPlayerDynamicLoading::GetJob(int i) const {
    return i >= 0 && i < GetJobCount() ? m_Jobs[static_cast<std::size_t>(i)].GetPtr() : nullptr;
}

void CPlayerDynamicLoading::_AddJob(const char* name, int mode) {
    VSmartPtr<CGameEntityDynamicLoading> job = new CGameEntityDynamicLoading();
    job->Init(name, mode);
    m_Jobs.push_back(std::move(job));
}

bool CPlayerDynamicLoading::Begin(IVResourceCreator* creator) {
    // Kept for Update, which hands it to each job as it begins, so the creator must stay valid
    // until the last job has begun.
    m_pCreator = creator;
    if (m_dwPartKey < kFirstItemKey) {
        const TB_CHARACTER_PARTS* row = CTableManager::FindCharacterParts(m_dwPartKey);
        if (!row) return false;
        m_iKind = KIND_CHARACTER_PARTS;
        _AddJob(TextConvert::WideToUtf8(row->modelName).c_str(), CGameEntityDynamicLoading::MODE_MODEL);
        if (row->subPartCount > 1)
            _AddJob(TextConvert::WideToUtf8(row->secondModelName).c_str(), CGameEntityDynamicLoading::MODE_MODEL);
        return true;
    }
    if (!_AddItemJobs(m_dwPartKey)) return false;
    m_iKind = KIND_ITEM;
    const TB_ITEM* item = CTableManager::FindItem(m_dwPartKey);
    // An item without a sub-model row is complete with its own jobs.
    if (const TB_ITEM_SUBMODEL* sub = item ? CTableManager::FindItemSubModel(item->subModelId) : nullptr) {
        for (int i = 0; i < kMaxSubModels; ++i) {
            const std::uint32_t id = SubModelMember(*sub, i);
            // Id 0 is an empty slot. An id that cannot be resolved ends Begin with false, and the
            // jobs queued before it stay in the list.
            if (id != 0 && !_AddItemJobs(id)) return false;
        }
    }
    return true;
}

bool CPlayerDynamicLoading::_AddItemJobs(std::uint32_t itemId) {
    const TB_ITEM* item = CTableManager::FindItem(itemId);
    const TB_ITEM_CLASSIFY* classify = item ? CTableManager::FindItemClassify(item->classifyId) : nullptr;
    if (!classify) return false;
    const TB_ITEM_MODEL* model = CTableManager::FindItemModel(item->modelId);
    if (!model) return false;
    const bool texture = std::find(std::begin(kTextureItemKinds), std::end(kTextureItemKinds), classify->itemKind) !=
                         std::end(kTextureItemKinds);
    auto add = [&](const std::wstring& name) {
        std::string file = TextConvert::WideToUtf8(name);
        // Init appends a suffix only for models, so the one for textures is added here.
        if (texture) file += ".dds";
        _AddJob(file.c_str(), texture ? CGameEntityDynamicLoading::MODE_TEXTURE : CGameEntityDynamicLoading::MODE_MODEL);
    };
    // The first and second model (or texture) names; the first effect column
    // is read as the number of names the row uses.
    add(model->modelPath);
    // A count of 2 adds the second name; 0 or 1 leaves the first alone.
    if (model->effectIds[0] > 1) add(model->animationPath);
    return true;
}

bool CPlayerDynamicLoading::Update(float timeDelta) {
    if (m_bDone) return true;
    for (auto& job : m_Jobs) {
        // Tested before the state, because a failed job keeps its loading or not-begun state and
        // would otherwise hold up the queue for ever.
        if (job->IsFailed()) continue;
        if (job->GetState() == CGameEntityDynamicLoading::STATE_LOADING) {
            job->Update(timeDelta);
            // One step per call: the call that finishes the first of two jobs still returns false,
            // and the next call begins the second.
            return false;
        }
        if (job->GetState() == CGameEntityDynamicLoading::STATE_NOT_BEGUN) {
            job->BeginLoading(m_pCreator);
            return false;
        }
    }
    // Reached when each job is done or failed, or at once with an empty queue. Later calls return
    // early, so the completion time is stamped once.
    m_bDone = true;
    m_fCompletionTime = EngineClock::Now();
    return true;
}
