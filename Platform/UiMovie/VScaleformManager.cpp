#include "UiMovie/VScaleformManager.h"

#include <algorithm>

#include "Engine/VisFile.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"

VCallback VScaleformManager::OnMovieInitCallback;
VCallback VScaleformManager::OnMovieLoadedCallback;
VCallback VOnExternalInterfaceCall::OnExternalInterfaceCallback;
VCallback VOnFSCommand::OnFSCallback;

namespace {

std::string MovieNameOf(const std::string& fileName) {
    const size_t slash = fileName.find_last_of("\\/");
    std::string name = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

const char* Bool(bool b) { return b ? "true" : "false"; }

}  // namespace

// --- Movie instance -------------------------------------------------------------

VScaleformMovieInstance::VScaleformMovieInstance(std::string fileName, int x, int y, int width, int height)
    : m_fileName(std::move(fileName)), m_iX(x), m_iY(y), m_iWidth(width), m_iHeight(height) {
    m_name = MovieNameOf(m_fileName);
    m_movie = Scaleform::GFx::Movie::Make(m_name, m_fileName);
}

VScaleformMovieInstance::~VScaleformMovieInstance() {
    if (m_movie) m_movie->Teardown();
}

void VScaleformMovieInstance::Unload() {
    m_bLoaded = false;
    if (m_movie) m_movie->Teardown();
}

void VScaleformMovieInstance::SetVisible(bool visible) {
    m_bVisible = visible;
    UiMovie::Append(UiMovie::EntryKind::Movie, m_name, "SetVisible " + m_name + " " + Bool(visible));
}

void VScaleformMovieInstance::SetPaused(bool paused) {
    m_bPaused = paused;
    UiMovie::Append(UiMovie::EntryKind::Movie, m_name, "SetPaused " + m_name + " " + Bool(paused));
}

void VScaleformMovieInstance::SetRenderLayer(int layer) {
    m_iRenderLayer = layer;
    UiMovie::Append(UiMovie::EntryKind::Movie, m_name, "SetRenderLayer " + m_name + " " + std::to_string(layer));
}

void VScaleformMovieInstance::SetHandleInput(bool handle) {
    m_bHandleInput = handle;
    UiMovie::Append(UiMovie::EntryKind::Movie, m_name, "SetHandleInput " + m_name + " " + Bool(handle));
}

void VScaleformMovieInstance::SetDimensions(int x, int y, int width, int height) {
    m_iX = x, m_iY = y, m_iWidth = width, m_iHeight = height;
    UiMovie::Append(UiMovie::EntryKind::Movie, m_name,
                    "SetDimensions " + m_name + " " + std::to_string(x) + "," + std::to_string(y) + "," +
                        std::to_string(width) + "," + std::to_string(height));
}

void VScaleformMovieInstance::GetDimensions(int& x, int& y, int& width, int& height) const {
    x = m_iX, y = m_iY, width = m_iWidth, height = m_iHeight;
}

// --- Manager ---------------------------------------------------------------------

VScaleformManager& VScaleformManager::GlobalManager() {
    static VScaleformManager manager;
    return manager;
}

VScaleformMovieInstance* VScaleformManager::LoadMovie(const char* fileName, const char* imeFileName,
                                                      const char* imeDescFileName, bool allowInput, int x, int y,
                                                      int width, int height) {
    (void)imeFileName;
    (void)imeDescFileName;
    (void)allowInput;
    return _Load(fileName, true, x, y, width, height);
}

VScaleformMovieInstance* VScaleformManager::LoadMovie(const char* fileName, int x, int y, int width, int height) {
    return _Load(fileName, true, x, y, width, height);
}

VScaleformMovieInstance* VScaleformManager::LoadWithoutFile(const char* fileName, int x, int y, int width,
                                                            int height) {
    return _Load(fileName, false, x, y, width, height);
}

VScaleformMovieInstance* VScaleformManager::_Load(const char* fileName, bool needFile, int x, int y, int width,
                                                  int height) {
    if (!fileName || !*fileName) return nullptr;
    const std::string name = MovieNameOf(fileName);
    if ((needFile && !VisFile_cl::Exists(fileName)) || UiMovie::IsLoadFailing(fileName)) {
        UiMovie::Append(UiMovie::EntryKind::Load, name, std::string("LoadMovie ") + fileName + " failed");
        return nullptr;
    }
    VSmartPtr<VScaleformMovieInstance> movie(new VScaleformMovieInstance(fileName, x, y, width, height));
    movie->m_bVisible = m_bShowAll;
    m_movies.push_back(movie);
    UiMovie::Append(UiMovie::EntryKind::Load, name, std::string("LoadMovie ") + fileName);
    VScaleformDataObject starting(&OnMovieInitCallback, movie.GetPtr(), movie->GetFileName());
    OnMovieInitCallback.TriggerCallbacks(&starting);
    if (movie->IsLoaded()) {
        VScaleformDataObject loaded(&OnMovieLoadedCallback, movie.GetPtr(), movie->GetFileName());
        OnMovieLoadedCallback.TriggerCallbacks(&loaded);
    }
    // A handler may have unloaded the movie again.
    return movie->IsLoaded() ? movie.GetPtr() : nullptr;
}

VScaleformMovieInstance* VScaleformManager::GetMovie(const char* fileName) const {
    if (!fileName) return nullptr;
    for (const auto& m : m_movies)
        if (m->m_fileName == fileName) return m.GetPtr();
    return nullptr;
}

void VScaleformManager::UnloadMovie(VScaleformMovieInstance* movie) { _Unload(movie, true); }

void VScaleformManager::_Unload(VScaleformMovieInstance* movie, bool journal) {
    auto it = std::find_if(m_movies.begin(), m_movies.end(), [&](const auto& m) { return m.GetPtr() == movie; });
    if (it == m_movies.end()) return;
    VSmartPtr<VScaleformMovieInstance> keep = *it;
    m_movies.erase(it);
    if (journal) UiMovie::Append(UiMovie::EntryKind::Unload, keep->m_name, "UnloadMovie " + keep->m_fileName);
    keep->Unload();
}

void VScaleformManager::UnloadAllMovies() {
    UiMovie::Append(UiMovie::EntryKind::Unload, "", "UnloadAllMovies");
    while (!m_movies.empty()) _Unload(m_movies.front().GetPtr(), true);
}

void VScaleformManager::Reset() {
    while (!m_movies.empty()) _Unload(m_movies.front().GetPtr(), false);
    m_bShowAll = true;
    m_bMultithreadedAdvance = true;
    m_bHandleWindowsInput = false;
    m_bAbsoluteCursor = false;
}

void VScaleformManager::ShowAll(bool show) {
    m_bShowAll = show;
    for (auto& m : m_movies) m->m_bVisible = show;
    UiMovie::Append(UiMovie::EntryKind::Manager, "", std::string("ShowAll ") + Bool(show));
}

void VScaleformManager::EnableMultithreadedAdvance(bool enable) {
    m_bMultithreadedAdvance = enable;
    UiMovie::Append(UiMovie::EntryKind::Manager, "", std::string("EnableMultithreadedAdvance ") + Bool(enable));
}

void VScaleformManager::ApplyFontToTheLoader(const char* configFile, const char* language) {
    UiMovie::Append(UiMovie::EntryKind::Manager, "",
                    std::string("ApplyFontToTheLoader ") + (configFile ? configFile : "") + " " +
                        (language ? language : ""));
}

void VScaleformManager::SetHandleWindowsInput(bool handle) {
    m_bHandleWindowsInput = handle;
    UiMovie::Append(UiMovie::EntryKind::Manager, "", std::string("SetHandleWindowsInput ") + Bool(handle));
}

void VScaleformManager::SetAbsoluteCursorPositioning(bool absolute) {
    m_bAbsoluteCursor = absolute;
    UiMovie::Append(UiMovie::EntryKind::Manager, "",
                    std::string("SetAbsoluteCursorPositioning ") + Bool(absolute));
}
