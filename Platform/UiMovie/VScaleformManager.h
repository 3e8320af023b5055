#pragma once
// The engine plug-in of the UI kit: the movie manager, movie instances and
// the callbacks through which movies talk to the client.
//
// A movie "exists" when its file exists in the client root (an empty
// placeholder file is enough); its content is not read. Loading notifies
// OnMovieInitCallback (before the movie's first frame) and then
// OnMovieLoadedCallback, each with a VScaleformDataObject naming the file.
// Movies call the client through VOnExternalInterfaceCall::
// OnExternalInterfaceCallback (and fscommands through VOnFSCommand::
// OnFSCallback); in this build tests fire those calls (UiMovie/UiMovieJournal.h).
#include <memory>
#include <string>
#include <vector>

#include "Engine/VCallback.h"
#include "Engine/VRefCounter.h"
#include "UiMovie/ScaleformValue.h"

namespace Scaleform::GFx {
class Movie;
}
class VScaleformValueConst;
class VScaleformTexture;
class VTextureObject;
class VisRenderContext_cl;

class VScaleformMovieInstance : public VRefCounter {
public:
    ~VScaleformMovieInstance() override;

    const char* GetFileName() const { return m_fileName.c_str(); }
    // The file name without folder and extension; movies are named by it in
    // the journal and in value paths.
    const char* GetMovieName() const { return m_name.c_str(); }
    Scaleform::GFx::Movie* GetGFxMovieInstance() const { return m_movie.get(); }
    // The number of this loaded instance in the movie journal: two loads of
    // one file are told apart by it.
    int GetInstanceNumber() const;
    bool IsLoaded() const { return m_bLoaded; }

    void SetVisible(bool visible);
    bool IsVisible() const { return m_bVisible; }
    void SetPaused(bool paused);
    bool IsPaused() const { return m_bPaused; }
    // The order the movies are drawn in: higher layers over lower ones.
    void SetRenderLayer(int layer);
    int GetRenderLayer() const { return m_iRenderLayer; }
    void SetHandleInput(bool handle);
    bool IsHandlingInput() const { return m_bHandleInput; }
    void SetDimensions(int x, int y, int width, int height);
    void GetDimensions(int& x, int& y, int& width, int& height) const;
    // Offscreen movies: rendered through a context of their own (recorded
    // "SetAnotherRendering"), attached to it, with the size the movie was
    // authored at (tests set it; 256 x 64 until then).
    void SetAnotherRendering(bool on);
    bool IsAnotherRendering() const { return m_bAnotherRendering; }
    void AttachToContext(VisRenderContext_cl* context) { m_pContext = context; }
    VisRenderContext_cl* GetAttachedContext() const { return m_pContext; }
    void GetAuthoredSize(int& width, int& height) const {
        width = m_iAuthoredWidth;
        height = m_iAuthoredHeight;
    }
    void SetAuthoredSize(int width, int height) {
        m_iAuthoredWidth = width;
        m_iAuthoredHeight = height;
    }

private:
    friend class VScaleformManager;
    VScaleformMovieInstance(std::string fileName, int x, int y, int width, int height);
    void Unload();
    void _Record(const char* setting, std::string values, std::vector<Scaleform::GFx::Value> args) const;

    std::string m_fileName;
    std::string m_name;
    std::shared_ptr<Scaleform::GFx::Movie> m_movie;
    bool m_bLoaded = true;
    bool m_bVisible = true;
    bool m_bPaused = false;
    bool m_bHandleInput = true;
    int m_iRenderLayer = 0;
    int m_iX = 0, m_iY = 0, m_iWidth = -1, m_iHeight = -1;
    bool m_bAnotherRendering = false;
    VisRenderContext_cl* m_pContext = nullptr;
    int m_iAuthoredWidth = 256, m_iAuthoredHeight = 64;
};

class VScaleformManager {
public:
    static VScaleformManager& GlobalManager();

    // Loads a movie file with its input-method movie and description; null
    // when the file does not exist or the load was made to fail.
    VScaleformMovieInstance* LoadMovie(const char* fileName, const char* imeFileName, const char* imeDescFileName,
                                       bool allowInput, int x, int y, int width, int height);
    VScaleformMovieInstance* LoadMovie(const char* fileName, int x = 0, int y = 0, int width = -1, int height = -1);
    // The loaded instance of a file (the first when there are several).
    VScaleformMovieInstance* GetMovie(const char* fileName) const;
    void UnloadMovie(VScaleformMovieInstance* movie);
    void UnloadAllMovies();
    int GetMovieCount() const { return static_cast<int>(m_movies.size()); }

    void ShowAll(bool show);
    bool IsShowAll() const { return m_bShowAll; }
    void EnableMultithreadedAdvance(bool enable);
    bool IsMultithreadedAdvance() const { return m_bMultithreadedAdvance; }
    void ApplyFontToTheLoader(const char* configFile, const char* language);
    void SetHandleWindowsInput(bool handle);
    void SetAbsoluteCursorPositioning(bool absolute);
    // The input method (text composition) is on while a text field has the
    // focus.
    void UseIME(bool use);
    bool IsUsingIME() const { return m_bUseIME; }
    // The UI kit takes the cursor's input (UI cursor mode) or leaves it.
    void SetHandleCursorInput(bool handle);
    bool IsHandlingCursorInput() const { return m_bHandleCursorInput; }
    // The UI kit's copy of an engine texture (null when it cannot be made);
    // the caller releases it. UiMovie/VScaleformTexture.h.
    VScaleformTexture* ConvertTexture(VTextureObject* texture);
    // The cursor position the UI kit sees: the engine mouse, in the movie's
    // (client-area) pixels.
    void GetCursorPos(float& x, float& y) const;
    // The UI kit maps the pad's buttons to its own navigation (journalled).
    void RegisterGamePadTrigger();
    // The text the UI kit pastes (journalled as "SetClipboardText").
    void SetClipboardText(const std::wstring& text);
    const std::wstring& GetClipboardText() const { return m_strClipboard; }

    // The UI kit's memory figures (its heap as text, its textures' count and
    // bytes, the device and class texture objects). Nothing renders here, so
    // they are what tests set (zero otherwise).
    struct MemoryFigures {
        std::string heapText = "0.00MB";
        int textureCount = 0;
        int textureBytes = 0;
        int deviceTextures = 0;
        int classTextures = 0;
    };
    void GetHeapMemorySize(std::string& text) const { text = m_MemoryFigures.heapText; }
    void GetTextureMemorySize(int& count, int& bytes) const {
        count = m_MemoryFigures.textureCount, bytes = m_MemoryFigures.textureBytes;
    }
    void GetTextureObjectCount(int& device, int& classes) const {
        device = m_MemoryFigures.deviceTextures, classes = m_MemoryFigures.classTextures;
    }
    void SetMemoryFigures(const MemoryFigures& figures) { m_MemoryFigures = figures; }

    static VCallback OnMovieInitCallback;
    static VCallback OnMovieLoadedCallback;

    // Internal: loads without looking for the file (UiMovie::CreateMovie).
    VScaleformMovieInstance* LoadWithoutFile(const char* fileName, int x, int y, int width, int height);
    // Internal: unloads everything silently and resets the settings.
    void Reset();

private:
    MemoryFigures m_MemoryFigures;
    VScaleformMovieInstance* _Load(const char* fileName, bool needFile, int x, int y, int width, int height);
    void _Unload(VScaleformMovieInstance* movie, bool journal);

    std::vector<VSmartPtr<VScaleformMovieInstance>> m_movies;
    bool m_bShowAll = true;
    bool m_bMultithreadedAdvance = true;
    bool m_bHandleWindowsInput = false;
    bool m_bAbsoluteCursor = false;
    bool m_bUseIME = false;
    bool m_bHandleCursorInput = true;
    std::wstring m_strClipboard;
};

// Data of the movie notifications.
class VScaleformDataObject : public IVisCallbackDataObject_cl {
public:
    VScaleformDataObject(VCallback* sender, VScaleformMovieInstance* movie, const char* fileName)
        : IVisCallbackDataObject_cl(sender), m_pMovieInstance(movie), m_szMovieFileName(fileName) {}
    VScaleformMovieInstance* m_pMovieInstance;
    const char* m_szMovieFileName;
};

// A movie's call of an ExternalInterface function. The arguments belong to
// the caller and live for the duration of the callback.
class VOnExternalInterfaceCall : public IVisCallbackDataObject_cl {
public:
    VOnExternalInterfaceCall(VCallback* sender, VScaleformMovieInstance* movie, const char* methodName,
                             const VScaleformValueConst* args, int argCount)
        : IVisCallbackDataObject_cl(sender),
          m_pMovieInstance(movie),
          m_szMethodName(methodName),
          m_pArgs(args),
          m_iArgCount(argCount) {}
    VScaleformMovieInstance* m_pMovieInstance;
    const char* m_szMethodName;
    const VScaleformValueConst* m_pArgs;
    int m_iArgCount;

    static VCallback OnExternalInterfaceCallback;
};

// A movie's fscommand.
class VOnFSCommand : public IVisCallbackDataObject_cl {
public:
    VOnFSCommand(VCallback* sender, VScaleformMovieInstance* movie, const char* command, const char* args)
        : IVisCallbackDataObject_cl(sender), m_pMovieInstance(movie), m_szCommand(command), m_szArgs(args) {}
    VScaleformMovieInstance* m_pMovieInstance;
    const char* m_szCommand;
    const char* m_szArgs;

    static VCallback OnFSCallback;
};
