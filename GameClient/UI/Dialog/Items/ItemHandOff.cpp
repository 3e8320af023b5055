/*
 * Writes the window, entry and serial as one script journal line and always returns true.
 */
#include "UI/Dialog/Items/ItemHandOff.h"

#include "Script/ScriptHookJournal.h"

namespace ItemHandOff {

bool RecordSerial(const char* window, const char* entry, std::int64_t serial) {
    ScriptHookJournal::Record("%s.%s %lld", window, entry, static_cast<long long>(serial));
    return true;
}

}  // namespace ItemHandOff
