/*
 * Answers the UI's configuration questions by reading CGeneral and COptionManager on each call, so
 * a changed setting shows at once. Only the input-method paths are cached: UpdateImePaths must run
 * before GetImePaths has anything to return, and again after the packaged flag changes.
 */
#include "UI/Framework/UIConfig.h"

#include <cstdio>

#include "Manager/COptionManager.h"
#include "System/General.h"

namespace UIConfig {

namespace {

// The one shared copy of the two paths, built on first use; both strings are empty until
// UpdateImePaths fills them.
ImePaths& Ime() {
    static ImePaths paths;
    return paths;
}

}  // namespace

bool IsPackagedAssets() { return CGeneral::GetInstance().m_bPackagedAssets; }
void SetPackagedAssets(bool packaged) { CGeneral::GetInstance().m_bPackagedAssets = packaged; }
bool UsesCompiledMovies() { return CGeneral::GetInstance().m_byGfxFlashLoad != 0; }
void SetCompiledMovies(bool compiled) { CGeneral::GetInstance().m_byGfxFlashLoad = compiled ? 1 : 0; }
const char* GetMovieExtension() { return UsesCompiledMovies() ? ".gfx" : ".swf"; }
const char* GetLanguageName() { return CGeneral::GetInstance().m_szLanguage; }
void SetLanguageName(const char* language) {
    // The copy is cut to the size of the configuration's buffer and always terminated; null stores
    // an empty name.
    std::snprintf(CGeneral::GetInstance().m_szLanguage, sizeof(CGeneral::GetInstance().m_szLanguage), "%s",
                  language ? language : "");
}
void ResetSettings() {
    SetPackagedAssets(true);
    SetCompiledMovies(true);
    SetLanguageName("Japanese");
}

int GetScreenWidth() { return COptionManager::GetInstance().m_Graphic.width; }
int GetScreenHeight() { return COptionManager::GetInstance().m_Graphic.height; }
int GetScreenMode() { return COptionManager::GetInstance().m_Graphic.screenMode; }

std::string MakeMoviePath(const char* fileName) {
    std::string path = IsPackagedAssets() ? "GUI\\" : "..\\Assets\\GUI\\";
    return path + (fileName ? fileName : "");
}

std::string MakeMovieFileName(const char* baseName) {
    return std::string(baseName ? baseName : "") + GetMovieExtension();
}

const ImePaths& UpdateImePaths() {
    const std::string root = CGeneral::GetInstance().GetRootDirectory();
    if (IsPackagedAssets()) {
        Ime().movie = root + "\\GameEtc\\IME.swf";
        Ime().description = root + "\\GameEtc\\IME.xml";
    } else {
        // The program directory without its last folder ("bin").
        const std::string parent = root.substr(0, root.size() >= 3 ? root.size() - 3 : 0);
        // With a root of "C:\Game\bin" the last three characters go and the trailing backslash
        // stays, giving "C:\Game\Assets/GUI/Font/IME.swf".
        Ime().movie = parent + "Assets/GUI/Font/IME.swf";
        Ime().description = parent + "Assets/GUI/Font/IME.xml";
    }
    return Ime();
}

const ImePaths& GetImePaths() { return Ime(); }

}  // namespace UIConfig
