#pragma once
// Fixtures of the UI tests: a clean UI stand-in, window, log and
// configuration for every test, probe UI objects that record what reaches
// them and a recorder of the UI event callbacks.
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Engine/VCallback.h"
#include "Support/TestSupport.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Framework/QuillmarchDialogBase_cl.h"
#include "UI/Framework/QuillmarchPanelBase_cl.h"
#include "UiMovie/UiMovieJournal.h"

class VScaleformMovieInstance;

namespace uitest {

// Debug log lines that contain `part`.
std::vector<std::string> LogLinesWith(const std::string& part);
bool LogHas(const std::string& part);

// A UI object with a callback table for the registry tests.
class ProbeUI : public QuillmarchUIBase_cl {
public:
    static constexpr const char* kClassName = "ProbeUI";
    const char* GetClassName() const override { return kClassName; }
    static std::span<const UICallbackEntry> CallbackTable();
    std::span<const UICallbackEntry> GetCallbackTable() const override { return CallbackTable(); }
    void OnLoadMovieValue(const char* name) override;
    void ProcessToggleReservation() override { ++reservationsRun; }

    // Bound values seen by OnLoadMovieValue, with what GetMovieValue gave then.
    struct Seen {
        std::string name;
        std::string boundPath;
    };
    std::vector<Seen> loadedValues;
    int reservationsRun = 0;
    int comboCalls = 0;
    int numberCalls = 0;
    int mixedCalls = 0;
    int openCalls = 0;

private:
    ScaleformListenerResult_t* onLoadCombo(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onProbeNumber(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onProbeMixed(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onProbeOpen(VOnExternalInterfaceCall* call);
};

// A second class answering one of ProbeUI's names.
class RivalUI : public QuillmarchUIBase_cl {
public:
    static constexpr const char* kClassName = "RivalUI";
    const char* GetClassName() const override { return kClassName; }
    static std::span<const UICallbackEntry> CallbackTable();
    std::span<const UICallbackEntry> GetCallbackTable() const override { return CallbackTable(); }
    int numberCalls = 0;

private:
    ScaleformListenerResult_t* onProbeNumber(VOnExternalInterfaceCall* call);
};

// A window of the in-game panel.
class ProbeDialog : public QuillmarchDialogBase_cl {
public:
    static constexpr const char* kClassName = "ProbeDialog";
    explicit ProbeDialog(unsigned flags = eDialogAttribute_Default) : QuillmarchDialogBase_cl(flags) {}
    const char* GetClassName() const override { return kClassName; }
    static std::span<const UICallbackEntry> CallbackTable();
    std::span<const UICallbackEntry> GetCallbackTable() const override { return CallbackTable(); }
    void Create() override {
        QuillmarchDialogBase_cl::Create();
        SetRootValueName("ProbeDialog");
    }
    void Update(float seconds) override {
        ++updates;
        lastUpdate = seconds;
        QuillmarchDialogBase_cl::Update(seconds);
    }
    void Open(void* data) override {
        QuillmarchDialogBase_cl::Open(data);
        openedWith.push_back(data);
    }
    int updates = 0;
    float lastUpdate = 0.0f;
    std::vector<void*> openedWith;
};

// Records the UI event callbacks as "opened ProbeDialog 1" lines.
class EventRecorder : public IVisCallbackHandler_cl {
public:
    EventRecorder();
    ~EventRecorder() override;
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;
    std::vector<std::string> events;
};

// Plays a movie's first frame: while it lives, every load of a movie of that
// name fires its load call with the movie's root clip, as the movie does.
class MovieLoadCall : public IVisCallbackHandler_cl {
public:
    MovieLoadCall(std::string movieName, std::string callName);
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

private:
    std::string m_movieName;
    std::string m_callName;
};

// Makes a registered panel current, its root bound by the first load call of
// its callback table as its movie would on load; returns its movie.
VScaleformMovieInstance* ShowPanel(const char* className);

// The movie the message boxes are shown in now: the in-game panel's while it
// is current, else the current panel's; null without one.
VScaleformMovieInstance* MessageBoxHostMovie();
// Answers box `boxId` with button `button` as the player would: fires
// "onMessageBoxClick"(boxId, button) on the host movie. Fails when the box is
// not open or no movie hosts boxes.
::testing::AssertionResult AnswerBox(int boxId, int button);

// A row of the UI text table.
TB_UI_STRING TextRow(std::uint32_t id, std::wstring text);

// Puts the parser's socket back as built: no connection, its transport
// running (a shut-down transport refuses to connect).
void ResetParserSocket();

// Every test starts in the sample client root with an empty movie journal,
// log and registry, a main window and the default configuration.
class UITest : public ::testing::Test {
protected:
    UITest();
    void SetUp() override;
    void TearDown() override;

    // A bare movie (no file needed) and its root clip.
    VScaleformMovieInstance* MakeMovie(const char* fileName);
    // Fires a movie call.
    static void Fire(VScaleformMovieInstance* movie, const char* name,
                     const std::vector<Scaleform::GFx::Value>& args = {});

    qmtest::ScopedCurrentDirectory m_cwd;
};

// The same with the UI manager created and initialised.
class UIManagerTest : public UITest {
protected:
    void SetUp() override;
};

}  // namespace uitest
