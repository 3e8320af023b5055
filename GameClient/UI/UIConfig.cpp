/*
 * Holds the UI's asset settings and builds movie and IME paths from them. The setters change one
 * shared Settings object, which the path functions read on each call, while screen values come
 * straight from the option manager. GetImePaths returns what UpdateImePaths last stored, so a
 * changed asset setting shows there only after another update.
 */
#include "UI/UIConfig.h"


#include "Manager/COptionManager.h"
#include "System/General.h"

namespace UIConfig {

namespace {

struct Settings {
    bool packagedAssets = true;
    bool compiledMovies = true;
    std::string language = "Japanese";
};

Settings& State() {
    static Settings s;
    return s;
}

ImePaths& Ime() {
    static ImePaths paths;
    return paths;
}

}  // namespace

bool IsPackagedAssets() { return State().packagedAssets; }
void SetPackagedAssets(bool packaged) { State().packagedAssets = packaged; }
bool UsesCompiledMovies() { return State().compiledMovies; }
void SetCompiledMovies(bool compiled) { State().compiledMovies = compiled; }
const char* GetMovieExtension() { return State().compiledMovies ? ".gfx" : ".swf"; }
// The pointer refers to the stored string, so it must not be kept across SetLanguageName or
// ResetSettings.
const char* GetLanguageName() { return State().language.c_str(); }
void SetLanguageName(const char* language) { State().language = language ? language : ""; }
void ResetSettings() { State() = Settings{}; }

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

// Unpackaged paths cut three characters off the root: one ending in \Game\bin becomes \Game\,
// keeping the separator that Assets is appended to. A root shorter than three gives an empty
// parent.
const ImePaths& UpdateImePaths() {
    const std::string root = CGeneral::GetInstance().GetRootDirectory();
    if (IsPackagedAssets()) {
        Ime().movie = root + "\\GameEtc\\IME.swf";
        Ime().description = root + "\\GameEtc\\IME.xml";
    } else {
        // The program directory without its last folder ("bin").
        const std::string parent = root.substr(0, root.size() >= 3 ? root.size() - 3 : 0);
        Ime().movie = parent + "Assets/GUI/Font/IME.swf";
        Ime().description = parent + "Assets/GUI/Font/IME.xml";
    }
    return Ime();
}

const ImePaths& GetImePaths() { return Ime(); }

}  // namespace UIConfig
