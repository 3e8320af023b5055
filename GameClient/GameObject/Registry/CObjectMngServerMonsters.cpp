/*
 * Scans m_mapMonster and counts the entries holding a non-null object whose key passes
 * IsServerMonsterID.
 */
#include "GameObject/Registry/CObjectMng.h"

#include <algorithm>

int CObjectMng::GetServerMonsterCount() const {
    return static_cast<int>(std::count_if(m_mapMonster.begin(), m_mapMonster.end(), [](const auto& entry) {
        return entry.second && IsServerMonsterID(entry.first);
    }));
}
