#include "Manager/CWMAuthManager.h"

#include "System/CommandLine.h"

std::string CWMAuthManager::GetHID() { return g_strHardwareId; }

std::string CWMAuthManager::GetToken() { return g_strLoginToken; }
