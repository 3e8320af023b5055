#pragma once
// Akashic records.

class AkashicRecordManager {
public:
    static AkashicRecordManager& GetInstance() {
        static AkashicRecordManager instance;
        return instance;
    }
    bool LoadEffectData() { return true; }
    void Release() {}
};
