#pragma once
// The akashic action data per slot: the particle lists of the akashic effect
// file ("Character\ActionData\<stem>_AkashicFX.XML") by sequence name, and the
// akashic trigger file ("<stem>_Akashic.adf") of the class slot × 1000's
// tb_Character_Info row. Start-up loads slots 1 to 3; character-like objects
// look entries up by key when they switch to akashic action data.
#include <memory>
#include <vector>

#include "GamePlugin/ParticleData/CharacterParticleDataManager.h"

class ActionTrigger;
class VAkashicResourceLump;

class AkashicRecordManager {
public:
    static constexpr int kSlotCount = 10;

    static AkashicRecordManager& GetInstance() {
        static AkashicRecordManager instance;
        return instance;
    }
    AkashicRecordManager();
    ~AkashicRecordManager();
    AkashicRecordManager(const AkashicRecordManager&) = delete;
    AkashicRecordManager& operator=(const AkashicRecordManager&) = delete;

    // Slots 1, 2 and 3, each tried; true only when all three load.
    bool Init();
    // The class's effect file into the slot's dictionary, then its trigger
    // file through the akashic resource manager. False for a slot outside
    // 0-9, a missing class row, an effect file that does not load or a
    // missing resource manager.
    bool LoadSlot(int slot);
    // Every dictionary emptied, every trigger file let go.
    void Release();

    // Null for a slot outside 0-9 or an unknown key.
    const CharacterParticleDataManager::ParticleList* GetParticleData(int slot, const char* key) const;
    // The triggers of the entry of that name in the slot's trigger file;
    // null for a slot outside 0-9, a slot without a file or an unknown name.
    const std::vector<ActionTrigger*>* GetActionData(int slot, const char* key) const;
    bool HasActionResource(int slot) const;

private:
    struct Slot;
    std::unique_ptr<Slot[]> m_Slots;
};
