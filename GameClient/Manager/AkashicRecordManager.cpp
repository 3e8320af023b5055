/*
 * Loads and serves the akashic data of ten slots, each pairing a dictionary of particle lists with
 * a reference-counted trigger file. LoadSlot finds the class row, derives both file names from it
 * and fills the slot; the getters answer from what is loaded and never load themselves. Release
 * empties the dictionaries, so a particle list handed out earlier must not be used after it.
 */
#include "Manager/AkashicRecordManager.h"

#include <cstdio>
#include <string>

#include "Engine/VRefCounter.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/VActionResourceLump.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "UI/Framework/UIManager.h"

struct AkashicRecordManager::Slot {
    CharacterParticleDataManager::ParticleDictionary particles;
    VSmartPtr<VAkashicResourceLump> resource;
};

AkashicRecordManager::AkashicRecordManager() : m_Slots(new Slot[kSlotCount]) {}
// Defined here, where Slot is a complete type: the unique_ptr needs that to destroy the array.
AkashicRecordManager::~AkashicRecordManager() = default;

bool AkashicRecordManager::Init() {
    bool all = true;
    // A slot that fails does not keep the later ones from being tried.
    for (int slot = 1; slot <= 3; ++slot)
        if (!LoadSlot(slot)) all = false;
    return all;
}

bool AkashicRecordManager::LoadSlot(int slot) {
    if (slot < 0 || slot >= kSlotCount) return false;
    const TB_CHARACTER_INFO* row = CTableManager::FindCharacterInfo(static_cast<std::int64_t>(slot) * 1000);
    if (!row) {
        CDebugLog::ShowLog(1, "AkashicRecordManager::LoadSlot>> no character row for class %d", slot);
        return false;
    }
    // The class's file stem (tb_Character_Info's file name text).
    const std::string stem = UIManager::WideToString(row->effectFolder.c_str());
    char path[640];
    std::snprintf(path, sizeof(path), "Character\\ActionData\\%s_AkashicFX.XML", stem.c_str());
    Slot& at = m_Slots[slot];
    // A failed effect file is only remembered: the trigger file is still loaded, and the result
    // turns false at the end.
    const bool particles = CharacterParticleDataManager::LoadAkashicParticleFromXML(path, at.particles);
    if (!particles) CDebugLog::ShowLog(1, "AkashicRecordManager::LoadSlot>> %s did not load", path);
    VBaseResourceManager* manager = FindAkashicResourceManager();
    if (!manager) {
        CDebugLog::ShowLog(1, "AkashicRecordManager::LoadSlot>> no akashic resource manager");
        return false;
    }
    std::snprintf(path, sizeof(path), "Character\\ActionData\\%s_Akashic.adf", stem.c_str());
    // The cast relies on this manager making lumps of the akashic type. HasActionResource tells
    // whether one is held.
    at.resource = static_cast<VAkashicResourceLump*>(manager->LoadLump(path));
    return particles;
}

void AkashicRecordManager::Release() {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        m_Slots[slot].particles.clear();
        // Gives up only this slot's reference; other holders keep the file alive.
        m_Slots[slot].resource = nullptr;
    }
}

const CharacterParticleDataManager::ParticleList* AkashicRecordManager::GetParticleData(int slot,
                                                                                         const char* key) const {
    if (slot < 0 || slot >= kSlotCount || !key) return nullptr;
    const auto& particles = m_Slots[slot].particles;
    auto it = particles.find(key);
    return it == particles.end() ? nullptr : &it->second;
}

const std::vector<ActionTrigger*>* AkashicRecordManager::GetActionData(int slot, const char* key) const {
    if (slot < 0 || slot >= kSlotCount || !key || !m_Slots[slot].resource) return nullptr;
    return m_Slots[slot].resource->FindTriggers(key);
}

bool AkashicRecordManager::HasActionResource(int slot) const {
    return slot >= 0 && slot < kSlotCount && m_Slots[slot].resource;
}
