/*
 * Loads, saves, resets and compares the sound options by handing one table, kKeys, to the shared
 * OptionTable functions. A new option needs a member and a row there, and the array size in both
 * files.
 */
#include "Manager/CSoundOption.h"

#include "Manager/COptionManager.h"

using namespace OptionTable;
using SoundOpt = CSoundOption;

// field, ini key, text read when missing, reset, construction; in the order
// the section is written.
const Key<SoundOpt> SoundOpt::kKeys[11] = {
    Flag(&SoundOpt::soundOn, "SOUND ON", "1", 1, 0),
    Int(&SoundOpt::soundVolume, "SOUND VOL", "80", 80, -1),
    Flag(&SoundOpt::effOn, "EFF SOUND ON", "1", 1, 0),
    Int(&SoundOpt::effVolume, "EFF SOUND VOL", "80", 80, -1),
    Flag(&SoundOpt::voiceOn, "VOICE SOUND ON", "1", 1, 0),
    Int(&SoundOpt::voiceVolume, "VOICE SOUND VOL", "100", 100, -1),
    Flag(&SoundOpt::envOn, "ENV SOUND ON", "1", 1, 0),
    Int(&SoundOpt::envVolume, "ENV SOUND VOL", "80", 80, -1),
    Flag(&SoundOpt::bgOn, "BG SOUND ON", "1", 1, 0),
    Int(&SoundOpt::bgVolume, "BG SOUND VOL", "80", 80, -1),
    Int(&SoundOpt::muteWhenKillFocus, "MuteWhenKillFocus", "1", 1, 1),
};

// Until Load or Reset runs, the volumes hold -1 and the channel switches are off.
CSoundOption::CSoundOption() { Construct(*this, Keys()); }

void CSoundOption::Reset() { OptionTable::Reset(*this, Keys()); }

bool CSoundOption::Load(int version, const char* file) {
    OptionTable::Load(*this, Keys(), kSection, file);
    // Comes after the read, so it works on the values just loaded. The false returned below is
    // constant and says nothing about success.
    Migrate(*this, Keys(), eOptionGroup_Sound, version);
    return false;
}

void CSoundOption::Save() {
    // Writes to the common option file, whatever file Load was given.
    OptionTable::Save(*this, Keys(), kSection, COptionManager::GetCommonOptionPath().c_str());
}

bool CSoundOption::IsChanged(const COptionBase* other) const {
    // Null or another option class fails the cast and counts as unchanged.
    const auto* o = dynamic_cast<const CSoundOption*>(other);
    return o && Differs(*this, *o, Keys());
}

void CSoundOption::CopyFrom(const CSoundOption& other) { Copy(*this, other, Keys()); }
