// A mover's queued action events: the first byte is the event kind, the rest
// its argument block (a damage event's packed hit record, a buff grant, a
// fade, an attack frame, a sound request, a monster's summon, a local
// player's junction or input flags ...), run on a bare mover, a bare monster
// and a local player.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Engine/VRefCounter.h"
#include "FuzzBody.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/MyPlayer/CMyPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 1 + tagACTION_BUFFER::kCapacity) return 0;
    qmfuzz::QuietLog();
    tagACTION_BUFFER entry;
    entry.Reset();
    entry.byKind = data[0];
    std::memcpy(entry.abyData, data + 1, size - 1);
    tagACTION_BUFFER monsterEntry = entry;
    tagACTION_BUFFER playerEntry = entry;
    VSmartPtr<CMoverEx> mover(new CMoverEx());
    mover->CreateEffectHandler();  // sound events reach their handler
    mover->ActionBufferProcess(entry);
    if (entry.wCursor > tagACTION_BUFFER::kCapacity && !entry.ReadFailed()) __builtin_trap();
    VSmartPtr<CMonster> monster(new CMonster());
    monster->ActionBufferProcess(monsterEntry);
    if (monsterEntry.wCursor > tagACTION_BUFFER::kCapacity && !monsterEntry.ReadFailed()) __builtin_trap();
    VSmartPtr<CMyPlayer> player(new CMyPlayer(CMyPlayer::ScriptMade{}));
    player->ActionBufferProcess(playerEntry);
    if (playerEntry.wCursor > tagACTION_BUFFER::kCapacity && !playerEntry.ReadFailed()) __builtin_trap();
    return 0;
}
