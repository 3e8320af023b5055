#include "Manager/COptionManager.h"

#include <cstdint>
#include <cstdio>

#include "Win32/Profile.h"
#include "Win32/Window.h"

COptionManager& COptionManager::GetInstance() {
    static COptionManager instance;
    return instance;
}

void COptionManager::SelectResolution(int width, int height) {
    m_Graphic.width = width;
    m_Graphic.height = height;
}

void COptionManager::ApplyGraphicOption(int level, bool) {
    if (level >= 0 && level <= 2) m_Graphic.quality = level;
}

void ApplyGraphicOption(int level, bool newlyDetected) {
    COptionManager::GetInstance().ApplyGraphicOption(level, newlyDetected);
}

void COptionManager::ApplyMouseSpeed() {
    SystemParametersInfoA(SPI_SETMOUSESPEED, 0,
                          reinterpret_cast<void*>(static_cast<std::intptr_t>(m_Control.mouseSpeed)),
                          SPIF_SENDCHANGE);  // for this session only: the user's profile keeps its own
}

// In the order the section is written.
const COptionManager::SoundOptionKey COptionManager::kSoundOptionKeys[11] = {
    {"SOUND ON", &SoundOption::soundOn, nullptr, 1},
    {"SOUND VOL", nullptr, &SoundOption::soundVolume, 80},
    {"EFF SOUND ON", &SoundOption::effOn, nullptr, 1},
    {"EFF SOUND VOL", nullptr, &SoundOption::effVolume, 80},
    {"VOICE SOUND ON", &SoundOption::voiceOn, nullptr, 1},
    {"VOICE SOUND VOL", nullptr, &SoundOption::voiceVolume, 100},
    {"ENV SOUND ON", &SoundOption::envOn, nullptr, 1},
    {"ENV SOUND VOL", nullptr, &SoundOption::envVolume, 80},
    {"BG SOUND ON", &SoundOption::bgOn, nullptr, 1},
    {"BG SOUND VOL", nullptr, &SoundOption::bgVolume, 80},
    {"MuteWhenKillFocus", nullptr, &SoundOption::muteWhenKillFocus, 1},
};

void COptionManager::LoadSoundOption(const char* fileName) {
    for (const SoundOptionKey& k : kSoundOptionKeys) {
        const int v = static_cast<int>(GetPrivateProfileIntA(kSoundSection, k.key, k.defaultValue, fileName));
        if (k.flag) m_Sound.*k.flag = v != 0;
        if (k.value) m_Sound.*k.value = v;
    }
}

void COptionManager::SaveSoundOption(const char* fileName) const {
    for (const SoundOptionKey& k : kSoundOptionKeys) {
        char text[16];
        std::snprintf(text, sizeof(text), "%d", k.flag ? (m_Sound.*k.flag ? 1 : 0) : m_Sound.*k.value);
        WritePrivateProfileStringA(kSoundSection, k.key, text, fileName);
    }
}

float COptionManager::_ChannelVolume(bool on, int volume) const {
    if (m_bSoundFocusMuted || !m_Sound.soundOn || !on) return 0.0f;
    return static_cast<float>(m_Sound.soundVolume) * static_cast<float>(volume) / 10000.0f;
}

float COptionManager::GetEffectSoundVolume() const { return _ChannelVolume(m_Sound.effOn, m_Sound.effVolume); }
float COptionManager::GetVoiceSoundVolume() const { return _ChannelVolume(m_Sound.voiceOn, m_Sound.voiceVolume); }
float COptionManager::GetBGSoundVolume() const { return _ChannelVolume(m_Sound.bgOn, m_Sound.bgVolume); }
float COptionManager::GetEnvSoundVolume() const { return _ChannelVolume(m_Sound.envOn, m_Sound.envVolume); }
