// The option manager: construction, the start-up configuration, the option
// files and the group operations by type.
#include "Manager/COptionManager.h"

#include <cstdio>

#include "GamePlugin/CDebugLog.h"
#include "Manager/OptionNeighbours.h"
#include "System/General.h"
#include "Win32/Process.h"
#include "Win32/Profile.h"
#include "Win32/Window.h"

namespace {

CGeneral* g_pConfiguration = nullptr;

constexpr const char* kOptionInfoSection = "Option Info";
constexpr const char* kVersionKey = "OPTFile Version";
constexpr const char* kGraphicCardSection = "My Graphic Card";
constexpr const char* kGraphicCardKey = "My Default Graphic Option";
constexpr const char* kExtraInfoSection = "Extra Info";
constexpr const char* kOpenedCitadelKey = "OpenedCitadel";
constexpr const char* kBackgroundKey = "BackgroundID";
// The start-up feature switch that allows the game pad.
constexpr int kGamePadFeature = 4;

std::string JoinPath(const std::string& a, const char* b, const char* c) { return a + "/" + b + "/" + c; }

// Whether a file of that version is loaded (213 and newer).
bool IsLoadable(int version) {
    return version > 0 && OptionTable::kFileVersion - version <= COptionManager::kMigrationWindow;
}

void CreateUserDataDirectory() {
    const std::string directory = COptionManager::GetRootDirectory() + "/" + COptionManager::kUserDataDirectory;
    CreateDirectoryA(directory.c_str(), nullptr);  // an existing one is no error
}

}  // namespace

OptionNeighbours& GetOptionNeighbours() {
    static OptionNeighbours neighbours;
    return neighbours;
}

void SetOptionWindow(IOptionWindow* window) {
    OptionNeighbours& n = GetOptionNeighbours();
    if (n.optionWindow == window) return;
    n.optionWindow = window;
    COptionManager::GetInstance().ResetCapture();
}

COptionManager& COptionManager::GetInstance() {
    static COptionManager instance;
    return instance;
}

COptionManager::COptionManager() { Initialize(); }

COptionManager::~COptionManager() { ClearResolutionList(); }

void COptionManager::Initialize() {
    BuildInputNameTables();
    BuildResolutionLists();
    LoadDefaultOptions();
    m_bOtherPlayerEffectOverride = false;
    m_iBackgroundID = 0;
}

void COptionManager::LoadDefaultOptions() {
    LoadGroupDefaults(m_Control);
    m_Game.LoadDefaults();
    m_Graphic.LoadDefaults(*this);
    LoadGroupDefaults(m_Sound);
    m_Key.LoadDefaults();
    m_Chat.LoadDefaults();
    int speed = m_Game.mouseSensitivity;
    SystemParametersInfoA(SPI_GETMOUSESPEED, 0, &speed, 0);
    m_Game.mouseSensitivity = speed;
}

// ---- The start-up configuration

void COptionManager::RegisterOptions(CGeneral* general) { g_pConfiguration = general; }

void COptionManager::UnregisterOptions(const CGeneral* general) {
    if (g_pConfiguration == general) g_pConfiguration = nullptr;
}

CGeneral* COptionManager::GetConfiguration() { return g_pConfiguration; }

// ---- Paths

std::string COptionManager::GetCurrentDirectory() {
    char directory[MAX_PATH + 1];
    const DWORD length = GetCurrentDirectoryA(sizeof(directory), directory);
    return length > 0 && length < sizeof(directory) ? std::string(directory) : std::string(".");
}

std::string COptionManager::GetRootDirectory() {
    return g_pConfiguration ? std::string(g_pConfiguration->GetRootDirectory()) : GetCurrentDirectory();
}

std::string COptionManager::GetCommonOptionPath() {
    return JoinPath(GetRootDirectory(), kUserDataDirectory, kCommonOptionFile);
}

std::string COptionManager::GetUserOptionPath(int accountNumber) {
    char path[1024];
    std::snprintf(path, sizeof(path), "%s/%s/%s%d%s", GetRootDirectory().c_str(), kUserDataDirectory, "User_",
                  accountNumber, "_Option.ini");
    return path;
}

std::string COptionManager::GetCurrentUserOptionPath() {
    return GetUserOptionPath(g_pConfiguration ? static_cast<int>(g_pConfiguration->m_dwAccountNumber) : 0);
}

std::string COptionManager::GetGeneralIniPath() { return GetRootDirectory() + "/General.ini"; }

std::string COptionManager::GetDefaultFilePath(const char* fileName) {
    return JoinPath(GetCurrentDirectory(), "GameEtc", fileName ? fileName : "");
}

// ---- Files

void COptionManager::LoadGroupDefaults(COptionBase& group) {
    group.Load(-1, GetDefaultFilePath(kDefaultGameOptionFile).c_str());
}

void COptionManager::_LoadCommonGroups(int version, const char* path) {
    m_Control.Load(version, path);
    m_Game.Load(version, path);
    m_Graphic.Load(version, path);
    m_Sound.Load(version, path);
}

void COptionManager::LoadCommonOption() {
    const std::string path = GetCommonOptionPath();
    const int version = OptionTable::ReadNumber(kOptionInfoSection, kVersionKey, "0", path.c_str());
    const int graphicCard = OptionTable::ReadNumber(kGraphicCardSection, kGraphicCardKey, "0", path.c_str());
    if (!IsLoadable(version)) {
        // Too old or without a version: written anew from the current values;
        // the graphic card level is not kept.
        if (version > 0) DeleteFileA(path.c_str());
        ResetCommonOption();
    } else {
        _LoadCommonGroups(version, path.c_str());
        if (version < kFileVersion) {
            DeleteFileA(path.c_str());
            ResetCommonOption();
            WriteGraphicCardOption(graphicCard);
        }
    }
    if (!g_pConfiguration || !g_pConfiguration->IsFeatureEnabled(kGamePadFeature)) m_Control.useGamePad = 1;
}

void COptionManager::LoadUserOption(int accountNumber) {
    if (accountNumber <= 0) return;
    const std::string path = GetUserOptionPath(accountNumber);
    const char* file = path.c_str();
    const int version = OptionTable::ReadNumber(kOptionInfoSection, kVersionKey, "0", file);
    // Read before and apart from the version rule: they survive any rewrite.
    m_bOpenedCitadel = OptionTable::ReadNumber(kExtraInfoSection, kOpenedCitadelKey, "0", file) != 0;
    m_iBackgroundID = OptionTable::ReadNumber(kExtraInfoSection, kBackgroundKey, "0", file);
    if (!IsLoadable(version)) {
        if (version > 0) DeleteFileA(file);
        ResetUserOption(accountNumber);
    } else {
        m_Key.Load(version, file);
        const bool shortened = m_Chat.Load(version, file);
        if (version < kFileVersion || shortened) ResetUserOption(accountNumber);
    }
    if (IOptionQuickMenu* quickMenu = GetOptionNeighbours().quickMenu) quickMenu->SetQuickMenuKey();
}

void COptionManager::ResetCommonOption() {
    CreateUserDataDirectory();
    const std::string path = GetCommonOptionPath();
    // Every group's keys, then one write of the file.
    Win32Profile::WriteBatch batch;
    OptionTable::WriteNumber(kOptionInfoSection, kVersionKey, kFileVersion, path.c_str());
    m_Control.Save();
    m_Game.Save();
    m_Graphic.Save();
    m_Sound.Save();
    if (!batch.Commit()) CDebugLog::ShowLog(1, "ResetCommonOption>> %s could not be written", path.c_str());
}

void COptionManager::ResetUserOption(int accountNumber) {
    CreateUserDataDirectory();
    const std::string path = GetUserOptionPath(accountNumber);
    // Every key, then one write of the file.
    Win32Profile::WriteBatch batch;
    OptionTable::WriteNumber(kOptionInfoSection, kVersionKey, kFileVersion, path.c_str());
    OptionTable::WriteNumber(kExtraInfoSection, kOpenedCitadelKey, m_bOpenedCitadel ? 1 : 0, path.c_str());
    OptionTable::WriteNumber(kExtraInfoSection, kBackgroundKey, m_iBackgroundID, path.c_str());
    m_Key.Save();
    m_Chat.Save();
    if (!batch.Commit()) CDebugLog::ShowLog(1, "ResetUserOption>> %s could not be written", path.c_str());
}

void COptionManager::WriteGraphicCardOption(int level) {
    OptionTable::WriteNumber(kGraphicCardSection, kGraphicCardKey, level, GetCommonOptionPath().c_str());
}

// ---- Groups by type

const COptionBase* COptionManager::GetOptionGroup(int type) const {
    switch (type) {
    case eOptionGroup_Control: return &m_Control;
    case eOptionGroup_Game: return &m_Game;
    case eOptionGroup_Graphic: return &m_Graphic;
    case eOptionGroup_Sound: return &m_Sound;
    case eOptionGroup_Key: return &m_Key;
    case eOptionGroup_Chat: return &m_Chat;
    default: return nullptr;
    }
}

COptionBase* COptionManager::GetOptionGroup(int type) {
    return const_cast<COptionBase*>(static_cast<const COptionManager*>(this)->GetOptionGroup(type));
}

bool COptionManager::IsOptionGroupChanged(int type, const COptionBase* other) const {
    const COptionBase* group = GetOptionGroup(type);
    return group && other && group->IsChanged(other);
}

namespace {
template <class G>
void CopyIfSame(G& live, const COptionBase* other) {
    if (const auto* o = dynamic_cast<const G*>(other)) live.CopyFrom(*o);
}
}  // namespace

void COptionManager::CopyOptionGroup(int type, const COptionBase* other) {
    if (!other) return;
    switch (type) {
    case eOptionGroup_Control: CopyIfSame(m_Control, other); break;
    case eOptionGroup_Game: CopyIfSame(m_Game, other); break;
    case eOptionGroup_Graphic: CopyIfSame(m_Graphic, other); break;
    case eOptionGroup_Sound: CopyIfSame(m_Sound, other); break;
    case eOptionGroup_Key: CopyIfSame(m_Key, other); break;
    case eOptionGroup_Chat: CopyIfSame(m_Chat, other); break;
    default: break;
    }
}

void COptionManager::SaveOptionGroup(int type) {
    if (COptionBase* group = GetOptionGroup(type)) group->Save();
}
