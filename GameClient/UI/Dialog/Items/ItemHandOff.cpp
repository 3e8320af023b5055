#include "UI/Dialog/Items/ItemHandOff.h"

#include "Script/ScriptHookJournal.h"
#include "UI/Framework/VUserInterfaceSlot.h"

namespace ItemHandOff {

bool Record(const char* window, const char* entry, const VUserInterfaceItem* item, int value) {
    if (!item) return false;
    ScriptHookJournal::Record("%s.%s %lld %d", window, entry, static_cast<long long>(item->GetItemData().serial),
                              value);
    return true;
}

bool RecordSerial(const char* window, const char* entry, std::int64_t serial) {
    ScriptHookJournal::Record("%s.%s %lld", window, entry, static_cast<long long>(serial));
    return true;
}

}  // namespace ItemHandOff
