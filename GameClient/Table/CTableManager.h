#pragma once
// Owner of the game data tables.
#include "Engine/VString.h"

class CTableManager {
public:
    // Reads the resource version and every table from the directory; false at
    // the first table that fails.
    [[nodiscard]] bool LoadAllTables(const char* directory);
    void LoadResourceVersion();

    const VString& GetDirectory() const { return m_strDirectory; }
    int m_iResourceVersion[3] = {0, 0, 0};

private:
    VString m_strDirectory;
};

extern CTableManager g_TableManager;
