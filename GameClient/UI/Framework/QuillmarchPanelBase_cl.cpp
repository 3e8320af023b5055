/*
 * Runs one movie file for a panel and passes input, callback registration and load notices on to
 * the children in m_Children. LoadMovie brings the movie up through the global VScaleformManager
 * and sizes it; Hide and UnloadMovie take it down again, releasing callbacks and bound values
 * before the movie itself. Create and Destroy enter the panel in the UIManager registry under its
 * class name and take it out.
 */
#include "UI/Framework/QuillmarchPanelBase_cl.h"

#include <algorithm>
#include <cstring>

#include "Engine/VisError.h"
#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UIConfig.h"
#include "UI/Framework/UIEventCallbacks.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"
#include "Win32/Window.h"

namespace {

// Room for the frame of a window as large as the display.
constexpr int kWindowFrameWidth = 4;
constexpr int kWindowFrameHeight = 15;
constexpr unsigned kCollectGarbageFlags = 2;

// Returns a pointer into path, not a copy, so it lives only as long as path does. "a\b/c.gfx"
// gives "c.gfx"; a path without a separator comes back whole.
const char* FileNamePart(const char* path) {
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == '/') name = p + 1;
    return name;
}

}  // namespace

QuillmarchPanelBase_cl::QuillmarchPanelBase_cl(const char* movieFileName) {
    // This full path is the key by which the panel later finds its movie in the manager.
    m_sMovieFileName = UIConfig::MakeMoviePath(movieFileName).c_str();
    SetEnable(false);
}

// The registry is searched by pointer here, because a virtual GetClassName() call inside this
// destructor would answer this class's name and not the derived one's.
QuillmarchPanelBase_cl::~QuillmarchPanelBase_cl() {
    // No registry entry may point at a panel that is gone.
    UIManager::ForgetPanel(this);
}

void QuillmarchPanelBase_cl::Create() {
    QuillmarchUIBase_cl::Create();
    UIManager::RegisterPanel(GetClassName(), this);
}

void QuillmarchPanelBase_cl::Destroy() {
    QuillmarchUIBase_cl::Destroy();
    UIManager::UnregisterPanel(GetClassName());
}

bool QuillmarchPanelBase_cl::HandleInput(VOnUserInterfaceCallback* data) {
    if (!m_bActive) return false;
    if (data && data->m_pTarget) {
        // A child named as target gives the final answer: if it returns false, no other child is
        // asked. A target that is no child falls through to the loop below.
        for (auto& child : m_Children)
            if (child.GetPtr() == data->m_pTarget) return child->HandleInput(data);
    }
    for (auto& child : m_Children)
        if (child->HandleInput(data)) return true;
    return false;
}

void QuillmarchPanelBase_cl::RegisterCallbacks() {
    for (auto& child : m_Children) child->RegisterCallbacks();
    QuillmarchUIBase_cl::RegisterCallbacks();
    if (MessageBoxDialog_cl* box = HostsMessageBoxes() ? UIManager::GetInstance().GetMessageBox() : nullptr)
        box->RegisterCallbacks();
}

void QuillmarchPanelBase_cl::UnregisterCallbacks() {
    for (auto& child : m_Children) child->UnregisterCallbacks();
    QuillmarchUIBase_cl::UnregisterCallbacks();
    if (MessageBoxDialog_cl* box = HostsMessageBoxes() ? UIManager::GetInstance().GetMessageBox() : nullptr)
        box->UnregisterCallbacks();
}

void QuillmarchPanelBase_cl::OnLoad() {
    for (auto& child : m_Children) child->OnLoad();
    QuillmarchUIBase_cl::OnLoad();
}

void QuillmarchPanelBase_cl::OnUnload() {
    for (auto& child : m_Children) child->OnUnload();
    QuillmarchUIBase_cl::OnUnload();
}

void QuillmarchPanelBase_cl::LoadMovie() {
    VScaleformManager& manager = VScaleformManager::GlobalManager();
    // A movie already held under this name is kept, so a repeated Show() neither loads nor resizes
    // it.
    if (manager.GetMovie(m_sMovieFileName)) return;

    int width = UIConfig::GetScreenWidth();
    int height = UIConfig::GetScreenHeight();
    if (UIConfig::GetScreenMode() == 0 && Vision::GetApplication()) {
        // Each axis is tested by itself. On a 1920 x 1080 display, a setting of 1920 x 1080
        // becomes 1916 x 1065, while 1600 x 900 stays as it is.
        if (width >= GetSystemMetrics(SM_CXSCREEN)) width -= kWindowFrameWidth;
        if (height >= GetSystemMetrics(SM_CYSCREEN)) height -= kWindowFrameHeight;
    }
    const UIConfig::ImePaths& ime = UIConfig::UpdateImePaths();
    VScaleformMovieInstance* movie =
        manager.LoadMovie(m_sMovieFileName, ime.movie.c_str(), ime.description.c_str(), true, 0, 0, -1, -1);
    if (!movie) VisError_cl::FatalError("Could not load movie: %s", m_sMovieFileName.AsChar());

    if (Scaleform::GFx::Movie* gfx = movie->GetGFxMovieInstance()) {
        // A scale mode set before the movie existed was only stored; it reaches the movie here.
        gfx->SetViewScaleMode(m_iScaleMode);
        gfx->SetViewAlignment(Scaleform::GFx::Movie::Align_TopLeft);
    }
    SetSize(width, height);
    m_bMovieLoaded = true;
    CDebugLog::ShowLog(1, "(ScaleformMovie)Creation Success : '%s' -> Width(%d), Height(%d) ",
                       FileNamePart(m_sMovieFileName), width, height);
}

void QuillmarchPanelBase_cl::Hide() {
    VScaleformMovieInstance* movie = GetMovieInstance();
    // The collection runs even when unloading is not allowed; UnloadMovie then returns early and
    // the movie stays.
    if (movie && movie->GetGFxMovieInstance()) movie->GetGFxMovieInstance()->ForceCollectGarbage(kCollectGarbageFlags);
    UnloadMovie();
}

void QuillmarchPanelBase_cl::UnloadMovie() {
    if (!m_bMovieUnloadAllowed) return;
    VScaleformMovieInstance* movie = VScaleformManager::GlobalManager().GetMovie(m_sMovieFileName);
    if (!movie) return;
    CDebugLog::ShowLog(1, "(ScaleformMovie)Remove Success : '%s' ", FileNamePart(m_sMovieFileName));
    // These steps need the movie alive. Scaleform values refer to objects inside their movie, so
    // they must be released before UnloadMovie destroys it.
    UnregisterCallbacks();
    OnUnload();
    UIManager::ReleasePanelMovieValues(m_sMovieFileName);
    VScaleformManager::GlobalManager().UnloadMovie(movie);
    m_bMovieLoaded = false;
}

QuillmarchUIBase_cl* QuillmarchPanelBase_cl::FindChild(const char* className) const {
    if (!className) return nullptr;
    for (const auto& [name, index] : m_FoundChildren) {
        // Names are compared by pointer, which is quick and never reads a stored name that may be
        // gone. Unused entries hold null and cannot match. Equal text at another address merely
        // falls through to the full search.
        if (name != className || index >= m_Children.size()) continue;
        QuillmarchUIBase_cl* child = m_Children[index].GetPtr();
        if (child && std::strcmp(child->GetClassName(), className) == 0) return child;
    }
    for (std::size_t i = 0; i < m_Children.size(); ++i) {
        QuillmarchUIBase_cl* child = m_Children[i].GetPtr();
        if (!child || std::strcmp(child->GetClassName(), className) != 0) continue;
        // The eight places are filled in a ring: after place 7 comes place 0, so the oldest lookup
        // is overwritten.
        m_FoundChildren[m_iNextFoundChild] = {className, i};
        m_iNextFoundChild = (m_iNextFoundChild + 1) % m_FoundChildren.size();
        return child;
    }
    return nullptr;
}

void QuillmarchPanelBase_cl::AddChild(QuillmarchUIBase_cl* ui) {
    if (!ui) return;
    // Create runs on every call, also for an object that is already a child; only the insertion is
    // skipped. New children go to the end, which keeps the indices remembered by FindChild valid.
    ui->Create();
    if (std::none_of(m_Children.begin(), m_Children.end(), [&](const auto& c) { return c.GetPtr() == ui; }))
        m_Children.emplace_back(ui);
}

QuillmarchUIBase_cl* QuillmarchPanelBase_cl::GetChild(int index) const {
    if (index < 0 || index >= GetChildCount()) return nullptr;
    return m_Children[static_cast<size_t>(index)].GetPtr();
}

void QuillmarchPanelBase_cl::SetScaleMode(int mode) {
    m_iScaleMode = mode;
    VScaleformMovieInstance* movie = GetMovieInstance();
    if (movie && movie->GetGFxMovieInstance()) movie->GetGFxMovieInstance()->SetViewScaleMode(mode);
}
