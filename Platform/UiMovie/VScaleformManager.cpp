/*
 * Keeps the list of loaded movies, carries out loads, unloads and settings, and reports them to
 * the journal. A load goes through _Load, which makes the instance, lists it, records it and only
 * then triggers the init and loaded callbacks, so handlers see a listed movie. Unloads go through
 * _Unload, which takes the movie off the list before it is torn down. Setters store the new value
 * first and journal it second, so the state is right even when no entry is kept.
 */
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

// Cuts the folder and the last extension: in "GUI\loginScene.gfx" the slash is at 3 and the dot of
// the rest at 10, which leaves "loginScene". Files of the same name in two folders share a journal
// name, and only their instance numbers tell them apart.
std::string MovieNameOf(const std::string& fileName) {
    const size_t slash = fileName.find_last_of("\\/");
    std::string name = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    // A dot at position 0 is kept, so a name such as ".gfx" does not become empty.
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

// Returns a plain C string, so callers wrap the text before it in std::string to be able to join
// the two with +.
const char* Bool(bool b) { return b ? "true" : "false"; }

// A journal entry of the manager, or of a movie (its name and instance).
UiMovie::JournalEntry Entry(UiMovie::EntryKind kind, const std::string& movie, int instance, std::string path,
                            std::string function, std::string text,
                            std::vector<Scaleform::GFx::Value> args = {}) {
    // The result, failed flag, time and sequence keep their defaults here; _Load marks a failure
    // afterwards and Record sets the sequence.
    UiMovie::JournalEntry e;
    e.kind = kind;
    e.movie = movie;
    e.instance = instance;
    e.path = std::move(path);
    e.function = std::move(function);
    e.args = std::move(args);
    e.text = std::move(text);
    return e;
}

// Leaves the movie and path empty and the instance 0. Manager settings build their entry even when
// the journal keeps none, unlike the movie settings.
UiMovie::JournalEntry ManagerEntry(std::string setting, std::string text, std::vector<Scaleform::GFx::Value> args) {
    return Entry(UiMovie::EntryKind::Manager, "", 0, "", std::move(setting), std::move(text), std::move(args));
}

// A movie setting nobody keeps (a journal that keeps none, no listener) is
// only counted: its entry is neither built nor formatted.
bool SkipUnkeptMovieSetting() {
    // True tells the setter to return at once. The operation has then been counted, and going on
    // to _Record would count it twice.
    if (UiMovie::IsRecording()) return false;
    UiMovie::SkipEntry();
    return true;
}

}  // namespace

// --- Movie instance -------------------------------------------------------------

VScaleformMovieInstance::VScaleformMovieInstance(std::string fileName, int x, int y, int width, int height)
    : m_fileName(std::move(fileName)), m_iX(x), m_iY(y), m_iWidth(width), m_iHeight(height) {
    // Reads the member because the parameter was moved from in the initializer list. The name must
    // be set before Make, which receives it.
    m_name = MovieNameOf(m_fileName);
    m_movie = Scaleform::GFx::Movie::Make(m_name, m_fileName);
}

VScaleformMovieInstance::~VScaleformMovieInstance() {
    // Unload leaves m_movie set, so a movie that was unloaded earlier gets a second Teardown here.
    if (m_movie) m_movie->Teardown();
}

void VScaleformMovieInstance::Unload() {
    // The instance itself lives on while a smart pointer holds it, and it still reports its
    // instance number because m_movie is kept.
    m_bLoaded = false;
    if (m_movie) m_movie->Teardown();
}

void VScaleformMovieInstance::_Record(const char* setting, std::string values,
                                      std::vector<Scaleform::GFx::Value> args) const {
    // The setting serves both as the entry's function and as the first word of its text, and the
    // movie name as both movie and path. "SetDimensions" with "0,0,1916,1065" on GameContainer
    // gives "SetDimensions GameContainer 0,0,1916,1065".
    UiMovie::Record(Entry(UiMovie::EntryKind::Movie, m_name, GetInstanceNumber(), m_name, setting,
                          std::string(setting) + " " + m_name + " " + values, std::move(args)));
}

int VScaleformMovieInstance::GetInstanceNumber() const { return m_movie ? m_movie->GetInstanceNumber() : 0; }

void VScaleformMovieInstance::SetVisible(bool visible) {
    m_bVisible = visible;
    if (SkipUnkeptMovieSetting()) return;
    _Record("SetVisible", Bool(visible), {visible});
}

void VScaleformMovieInstance::SetPaused(bool paused) {
    m_bPaused = paused;
    if (SkipUnkeptMovieSetting()) return;
    _Record("SetPaused", Bool(paused), {paused});
}

void VScaleformMovieInstance::SetAnotherRendering(bool on) {
    m_bAnotherRendering = on;
    if (SkipUnkeptMovieSetting()) return;
    _Record("SetAnotherRendering", Bool(on), {on});
}

void VScaleformMovieInstance::SetRenderLayer(int layer) {
    m_iRenderLayer = layer;
    if (SkipUnkeptMovieSetting()) return;
    _Record("SetRenderLayer", std::to_string(layer), {layer});
}

void VScaleformMovieInstance::SetHandleInput(bool handle) {
    m_bHandleInput = handle;
    if (SkipUnkeptMovieSetting()) return;
    _Record("SetHandleInput", Bool(handle), {handle});
}

void VScaleformMovieInstance::SetDimensions(int x, int y, int width, int height) {
    m_iX = x, m_iY = y, m_iWidth = width, m_iHeight = height;
    if (SkipUnkeptMovieSetting()) return;
    // The arguments stay in the order x, y, width, height, so for 0,0,1916,1065 Arg(2) is 1916.
    _Record("SetDimensions",
            std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(width) + "," + std::to_string(height),
            {x, y, width, height});
}

void VScaleformMovieInstance::GetDimensions(int& x, int& y, int& width, int& height) const {
    x = m_iX, y = m_iY, width = m_iWidth, height = m_iHeight;
}

// --- Manager ---------------------------------------------------------------------

VScaleformManager& VScaleformManager::GlobalManager() {
    static VScaleformManager manager;
    return manager;
}

// Loads just as the shorter overload does; the IME file names and the input flag affect neither
// the movie nor its entry.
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

// Skips only the check that the file exists; a load made to fail with FailLoad still fails.
VScaleformMovieInstance* VScaleformManager::LoadWithoutFile(const char* fileName, int x, int y, int width,
                                                            int height) {
    return _Load(fileName, false, x, y, width, height);
}

VScaleformMovieInstance* VScaleformManager::_Load(const char* fileName, bool needFile, int x, int y, int width,
                                                  int height) {
    // A null or empty name returns null without leaving an entry, unlike the failures below.
    if (!fileName || !*fileName) return nullptr;
    const std::string name = MovieNameOf(fileName);
    if ((needFile && !VisFile_cl::Exists(fileName)) || UiMovie::IsLoadFailing(fileName)) {
        UiMovie::JournalEntry entry = Entry(UiMovie::EntryKind::Load, name, 0, fileName, "LoadMovie",
                                            std::string("LoadMovie ") + fileName + " failed");
        entry.failed = true;
        UiMovie::Record(std::move(entry));
        return nullptr;
    }
    // This local reference keeps the movie alive to the end of the function, even if a callback
    // unloads it and the list drops its own.
    VSmartPtr<VScaleformMovieInstance> movie(new VScaleformMovieInstance(fileName, x, y, width, height));
    // Written straight to the field, so a movie loaded while everything is hidden starts hidden
    // without a SetVisible line.
    movie->m_bVisible = m_bShowAll;
    m_movies.push_back(movie);
    // Recorded before the callbacks run, so the LoadMovie line precedes the lines their handlers
    // cause.
    UiMovie::Record(Entry(UiMovie::EntryKind::Load, name, movie->GetInstanceNumber(), fileName, "LoadMovie",
                          std::string("LoadMovie ") + fileName));
    VScaleformDataObject starting(&OnMovieInitCallback, movie.GetPtr(), movie->GetFileName());
    OnMovieInitCallback.TriggerCallbacks(&starting);
    // An init handler may already have unloaded the movie, and then the loaded callbacks are not
    // told of it.
    if (movie->IsLoaded()) {
        VScaleformDataObject loaded(&OnMovieLoadedCallback, movie.GetPtr(), movie->GetFileName());
        OnMovieLoadedCallback.TriggerCallbacks(&loaded);
    }
    // A handler may have unloaded the movie again.
    return movie->IsLoaded() ? movie.GetPtr() : nullptr;
}

VScaleformMovieInstance* VScaleformManager::GetMovie(const char* fileName) const {
    if (!fileName) return nullptr;
    // The name must match exactly, including case and slashes. When one file is loaded twice, the
    // earlier instance is found.
    for (const auto& m : m_movies)
        if (m->m_fileName == fileName) return m.GetPtr();
    return nullptr;
}

void VScaleformManager::UnloadMovie(VScaleformMovieInstance* movie) { _Unload(movie, true); }

void VScaleformManager::_Unload(VScaleformMovieInstance* movie, bool journal) {
    auto it = std::find_if(m_movies.begin(), m_movies.end(), [&](const auto& m) { return m.GetPtr() == movie; });
    // Only addresses are compared, so null or a movie already taken off the list is ignored
    // without an entry.
    if (it == m_movies.end()) return;
    // Erasing may drop the last other reference, and the movie is still needed for its entry and
    // its teardown.
    VSmartPtr<VScaleformMovieInstance> keep = *it;
    m_movies.erase(it);
    if (journal)
        UiMovie::Record(Entry(UiMovie::EntryKind::Unload, keep->m_name, keep->GetInstanceNumber(), keep->m_fileName,
                              "UnloadMovie", "UnloadMovie " + keep->m_fileName));
    keep->Unload();
}

void VScaleformManager::UnloadAllMovies() {
    // The summary line comes first, then one UnloadMovie line per movie in load order: two movies
    // give three entries. The front is read afresh each round because a record listener may change
    // the list in between.
    UiMovie::Record(Entry(UiMovie::EntryKind::Unload, "", 0, "", "UnloadAllMovies", "UnloadAllMovies"));
    while (!m_movies.empty()) _Unload(m_movies.front().GetPtr(), true);
}

// Unloads without journal lines and puts the settings back to their starting values, so the next
// movie loaded is visible again. The static callbacks are left as they are.
void VScaleformManager::Reset() {
    while (!m_movies.empty()) _Unload(m_movies.front().GetPtr(), false);
    m_MemoryFigures = {};
    m_bShowAll = true;
    m_bMultithreadedAdvance = true;
    m_bHandleWindowsInput = false;
    m_bAbsoluteCursor = false;
    m_bUseIME = false;
    m_bHandleCursorInput = true;
    m_strClipboard.clear();
}

void VScaleformManager::ShowAll(bool show) {
    m_bShowAll = show;
    // Overwrites what SetVisible set on single movies, and leaves one entry however many movies
    // there are.
    for (auto& m : m_movies) m->m_bVisible = show;
    UiMovie::Record(ManagerEntry("ShowAll", std::string("ShowAll ") + Bool(show), {show}));
}

void VScaleformManager::EnableMultithreadedAdvance(bool enable) {
    m_bMultithreadedAdvance = enable;
    UiMovie::Record(
        ManagerEntry("EnableMultithreadedAdvance", std::string("EnableMultithreadedAdvance ") + Bool(enable), {enable}));
}

void VScaleformManager::ApplyFontToTheLoader(const char* configFile, const char* language) {
    // Null becomes an empty string, since a std::string cannot be built from null. Both arguments
    // are always present, so the language stays at Arg(1) even without a config file.
    const std::string config = configFile ? configFile : "", lang = language ? language : "";
    UiMovie::Record(ManagerEntry("ApplyFontToTheLoader", "ApplyFontToTheLoader " + config + " " + lang, {config, lang}));
}

void VScaleformManager::SetHandleWindowsInput(bool handle) {
    m_bHandleWindowsInput = handle;
    UiMovie::Record(ManagerEntry("SetHandleWindowsInput", std::string("SetHandleWindowsInput ") + Bool(handle), {handle}));
}

void VScaleformManager::UseIME(bool use) {
    m_bUseIME = use;
    UiMovie::Record(ManagerEntry("UseIME", std::string("UseIME ") + Bool(use), {use}));
}

void VScaleformManager::RegisterGamePadTrigger() {
    UiMovie::Record(ManagerEntry("RegisterGamePadTrigger", "RegisterGamePadTrigger", {}));
}

void VScaleformManager::SetClipboardText(const std::wstring& text) {
    m_strClipboard = text;
    // The entry tells only that the text was set; the text itself is in neither the line nor the
    // arguments.
    UiMovie::Record(ManagerEntry("SetClipboardText", "SetClipboardText", {}));
}

void VScaleformManager::SetHandleCursorInput(bool handle) {
    m_bHandleCursorInput = handle;
    UiMovie::Record(ManagerEntry("SetHandleCursorInput", std::string("SetHandleCursorInput ") + Bool(handle), {handle}));
}

void VScaleformManager::SetAbsoluteCursorPositioning(bool absolute) {
    m_bAbsoluteCursor = absolute;
    // The flag is given twice, as a word in the line and as a typed value, so a test can compare
    // the text or read Arg(0).
    UiMovie::Record(ManagerEntry("SetAbsoluteCursorPositioning",
                                 std::string("SetAbsoluteCursorPositioning ") + Bool(absolute), {absolute}));
}
