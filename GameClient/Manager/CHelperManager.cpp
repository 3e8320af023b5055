#include "Manager/CHelperManager.h"

#include <cstdio>
#include <cstdlib>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/COptionManager.h"
#include "Network/CPacketParser.h"
#include "Scene/GameWorldManager.h"
#include "Scene/WorldFlags.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_HELP.h"
#include "UI/Dialog/Hud/HelpPopupDialog_cl.h"
#include "UI/UIManager.h"
#include "UI/UIPanelLookup.h"
#include "Win32/Process.h"
#include "Win32/Profile.h"

namespace HelpPopupFile {
namespace {

struct HelpPopupRange {
    int first;
    int last;
};
// Every pop-up number there is: 4 + 5 + 21 + 4 + 3 = 37.
constexpr HelpPopupRange kHelpPopupRanges[] = {{100, 103}, {200, 204}, {300, 320}, {400, 403}, {500, 502}};

struct AlarmHelpPopup {
    int alarmType;
    int popup;
};
constexpr AlarmHelpPopup kAlarmHelpPopups[] = {{3, 302}, {4, 303},  {5, 304},  {6, 300},  {8, 308},
                                               {9, 311}, {10, 318}, {11, 314}, {12, 312}, {20, 319}};

// The district where the first three pop-ups are shown, and those pop-ups.
constexpr int kTutorialDistrict = 10003;
constexpr int kTitlePopup = 313;
// The maze kind without pop-ups.
constexpr int kNoPopupMazeKind = 1;
constexpr int kMaxPopupNumber = 502;
constexpr DWORD kValueBytes = 260;

const char* const kHex = "0123456789ABCDEF";

void AppendEscaped(std::string& out, unsigned char c) {
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 0xF];
}

bool IsPlainNameByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

bool InMazeWithoutPopups() {
    return g_bInMaze != 0 && g_nCurrentMazeKind == kNoPopupMazeKind && CPacketParser::GetInstance().m_iWorldEntered != 0;
}

CMyPlayer* OwnCharacter() { return g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr; }

}  // namespace

std::string SafeFileName(const std::string& text) {
    std::string out;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsPlainNameByte(c))
            out += ch;
        else
            AppendEscaped(out, c);
    }
    return out;
}

std::string SafeSection(const std::string& text) {
    std::string out;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F || c == '[' || c == ']' || c == '=' || c == '%')
            AppendEscaped(out, c);
        else
            out += ch;
    }
    return out;
}

}  // namespace HelpPopupFile

bool CHelperManager::IsHelpPopupId(int number) {
    for (const HelpPopupFile::HelpPopupRange& range : HelpPopupFile::kHelpPopupRanges)
        if (number >= range.first && number <= range.last) return true;
    return false;
}

bool CHelperManager::CanShowHelpPopup(int number) const {
    if (number >= 101 && number <= 103) {
        const int worldId = GameWorldManager::GetInstance().GetCurrentWorldId();
        const TB_DISTRICT* row = CTableManager::FindDistrict(worldId);
        return row && worldId == HelpPopupFile::kTutorialDistrict;
    }
    if (number == HelpPopupFile::kTitlePopup) return m_iOwnTitleCount > 0;
    return true;
}

void CHelperManager::ShowHelpPopup(int number) {
    bool asked = false;
    for (int n : m_AskedHelpPopups) asked = asked || n == number;
    if (!asked) m_AskedHelpPopups.push_back(number);

    if (HelpPopupFile::InMazeWithoutPopups()) return;
    auto entry = m_HelpPopupShown.find(number);
    if (entry == m_HelpPopupShown.end() || entry->second != 0) return;
    if (!CanShowHelpPopup(number)) return;
    entry->second = 1;

    if (!HelpPopupFile::OwnCharacter()) return;
    const std::string path = GetHelpPopupFilePath();
    const std::string section = GetHelpPopupSection();
    char key[16];
    std::snprintf(key, sizeof(key), "%d", number);
    char value[16];
    std::snprintf(value, sizeof(value), "%d", 1);
    CreateDirectoryA((COptionManager::GetRootDirectory() + "/" + COptionManager::kUserDataDirectory).c_str(), nullptr);
    if (!WritePrivateProfileStringA(section.c_str(), key, value, path.c_str()))
        CDebugLog::ShowLog(1, "CHelperManager::ShowHelpPopup>> %s could not be written", path.c_str());

    HelpPopupDialog_cl* window = FindInGameDialog<HelpPopupDialog_cl>();
    if (window && COptionManager::GetInstance().m_Game.helpPopupShow) window->ShowPopup(number);
}

int CHelperManager::HelpPopupOfAlarm(int type) {
    for (const HelpPopupFile::AlarmHelpPopup& row : HelpPopupFile::kAlarmHelpPopups)
        if (row.alarmType == type) return row.popup;
    return 0;
}

void CHelperManager::ShowHelpPopupForAlarm(int type) {
    m_AlarmPopupTypes.push_back(type);
    if (const int popup = HelpPopupOfAlarm(type)) ShowHelpPopup(popup);
}

bool CHelperManager::IsHelpPopupDone(int number) const {
    auto entry = m_HelpPopupShown.find(number);
    return entry == m_HelpPopupShown.end() || entry->second != 0;
}

std::string CHelperManager::GetHelpPopupFilePath() {
    const std::string login = HelpPopupFile::SafeFileName(CGeneral::GetInstance().m_szAccountID);
    return COptionManager::GetRootDirectory() + "/" + COptionManager::kUserDataDirectory + "/" + login +
           "_HelpPopup.dat";
}

std::string CHelperManager::GetHelpPopupSection() {
    const CMyPlayer* player = HelpPopupFile::OwnCharacter();
    if (!player) return {};
    return HelpPopupFile::SafeSection(UIManager::WideToString(player->GetNameW()));
}

void CHelperManager::LoadHelpPopupRecord() {
    const std::string path = GetHelpPopupFilePath();
    const std::string section = GetHelpPopupSection();
    for (int number = 0; number <= HelpPopupFile::kMaxPopupNumber; ++number) {
        if (!IsHelpPopupId(number)) continue;
        char key[16];
        std::snprintf(key, sizeof(key), "%d", number);
        char value[HelpPopupFile::kValueBytes] = {};
        GetPrivateProfileStringA(section.c_str(), key, "0", value, HelpPopupFile::kValueBytes, path.c_str());
        value[HelpPopupFile::kValueBytes - 1] = '\0';
        m_HelpPopupShown.emplace(number, static_cast<std::uint8_t>(std::strtol(value, nullptr, 10) != 0 ? 1 : 0));
    }
}

void CHelperManager::ReloadHelpPopupRecord() {
    m_HelpPopupShown.clear();
    LoadHelpPopupRecord();
}

std::string CHelperManager::GetHelperFilePath() {
    const CMyPlayer* player = HelpPopupFile::OwnCharacter();
    if (!player) return {};
    const std::string name = HelpPopupFile::SafeFileName(UIManager::WideToString(player->GetNameW()));
    return COptionManager::GetRootDirectory() + "/" + COptionManager::kUserDataDirectory + "/" + name + "Helper.dat";
}

void CHelperManager::MarkHelpRead(std::uint32_t id) {
    m_ReadHelpEntries.push_back(id);
    if (!FindHelpEntry(id)) return;
    const std::string path = GetHelperFilePath();
    if (path.empty()) return;
    char key[16];
    std::snprintf(key, sizeof(key), "%u", id);
    char value[16];
    std::snprintf(value, sizeof(value), "%d", kHelpStateViewed);
    CreateDirectoryA((COptionManager::GetRootDirectory() + "/" + COptionManager::kUserDataDirectory).c_str(), nullptr);
    if (!WritePrivateProfileStringA("Help Data", key, value, path.c_str()))
        CDebugLog::ShowLog(1, "CHelperManager::MarkHelpRead>> %s could not be written", path.c_str());
}

void CHelperManager::LoadHelpEntries() {
    m_HelpEntries.clear();
    for (const TB_HELP& row : CTableManager::GetTable<TB_HELP>())
        m_HelpEntries[row.key] = HelpEntry{row.key, row.f2, row.f3, row.f4, row.f5, row.f6, row.f7};
}
