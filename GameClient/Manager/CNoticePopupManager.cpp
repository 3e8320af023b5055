/*
 * Decides whether there are notice images to offer and drives the in-game panel's pop-up with
 * them. Init records whether at least one usable image exists; the first successful opening then
 * hands the notices to the panel, and later calls just switch visibility. The flags carry this
 * state between calls until Init or Release clears them.
 */
#include "Manager/CNoticePopupManager.h"

#include <cstdio>

#include "Engine/VisFile.h"
#include "GamePlugin/CDebugLog.h"
#include "Scene/PlayScene.h"
#include "Scene/SceneManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_NOTICE.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"

namespace {

constexpr const char* kNoticeImageFolder = "../Assets/GUI";

bool NoticeFileExists(const std::string& path) {
    char joined[1024];
    std::snprintf(joined, sizeof(joined), "%s/%s", kNoticeImageFolder, path.c_str());
    return VisFile_cl::Exists(joined);
}

}  // namespace

void CNoticePopupManager::ClearFlags() {
    m_bAvailable = m_bHeld = m_bOpen = m_bOffered = m_bAvailableAtInit = false;
}

void CNoticePopupManager::Init() {
    ClearFlags();
    m_bAvailable = HasNoticeImage();
    m_bAvailableAtInit = m_bAvailable;
}

void CNoticePopupManager::Release() {
    ClearFlags();
    m_Notices.clear();
}

std::string CNoticePopupManager::NoticeImagePath(const TB_NOTICE& row) {
    if (row.kind != 2 && row.kind != 3) return {};
    const std::wstring& name = row.imageName;
    if (name.empty() || name == L"0") return {};
    // The name is appended to a fixed folder, so two dots anywhere, a colon or a leading slash
    // rule it out. A subfolder such as "a\b.png" passes.
    if (name.find(L"..") != std::wstring::npos || name.find(L':') != std::wstring::npos || name[0] == L'/' ||
        name[0] == L'\\') {
        CDebugLog::ShowLog(1, "CNoticePopupManager>> notice %u names an image outside the notice folder", row.key);
        return {};
    }
    return UIManager::WideToString((L"LocalizeImage\\Notice\\" + name).c_str());
}

bool CNoticePopupManager::HasNoticeImage() {
    for (const TB_NOTICE& row : CTableManager::GetTable<TB_NOTICE>()) {
        const std::string path = NoticeImagePath(row);
        if (!path.empty() && NoticeFileExists(path)) return true;
    }
    return false;
}

void CNoticePopupManager::ShowNoticePopup(bool open, bool updateWindow) {
    InGamePanel_cl* panel = GetInGamePanel();
    // Leaving before any flag changes keeps the first opening pending until a panel exists.
    if (!panel) return;
    if (open && !m_bOffered) {
        if (m_bAvailable && updateWindow) {
            for (const TB_NOTICE& row : CTableManager::GetTable<TB_NOTICE>()) {
                const std::string path = NoticeImagePath(row);
                // m_bAvailable only says that at least one row had an image, so each row is
                // checked again here.
                if (path.empty() || !NoticeFileExists(path)) continue;
                panel->AddPopupNotice(GetUITextW(row.textId), UIManager::MultiByteToWString(path.c_str()));
            }
        }
        // The cast gives null when the current scene is not a PlayScene; the hold and the done
        // flag are then skipped, but the notices still count as offered.
        if (auto* play = dynamic_cast<PlayScene*>(SceneManager::GetInstance().GetCurrentScene());
            play && play->HasSceneFlag(PlayScene::kPopupNotices)) {
            m_bHeld = true;
            play->AddFlags(PlayScene::kPopupNoticesDone);
        }
        m_bOffered = true;
    }
    m_bOpen = open;
    if (updateWindow) panel->SetPopupNoticeVisible(open);
    if (!open) m_bHeld = false;
    panel->SetCursorMode(false);
}
