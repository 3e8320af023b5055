// The callback registry and the movie listener: load calls bind their first
// argument, names are unique, unregistering takes only the object's own
// names, and calls with the wrong arguments never reach their handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/Framework/UIManager.h"
#include "UI/UITestSupport.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace {

using Scaleform::GFx::Value;
using uitest::ProbeUI;
using uitest::RivalUI;
using uitest::UITest;

class Registry : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        m_movie = MakeMovie("GUI\\combo.gfx");
        m_root = UiMovie::Root(m_movie);
        m_probe = new ProbeUI;
        m_probe->Create();
        m_probe->RegisterCallbacks();
    }
    void TearDown() override {
        m_probe = nullptr;
        UITest::TearDown();
    }
    CallbackRegistry& Names() { return UIManager::GetInstance().GetCallbackRegistry(); }

    VScaleformMovieInstance* m_movie = nullptr;
    Value m_root;
    VSmartPtr<ProbeUI> m_probe;
};

TEST_F(Registry, LoadCallBindsItsFirstArgumentThenTellsTheObjectOnce) {
    Fire(m_movie, "onLoadCombo", {m_root});
    EXPECT_EQ(m_probe->comboCalls, 1);
    VSmartPtr<VScaleformValue> combo = m_probe->GetMovieValue("Combo");
    ASSERT_TRUE(combo);
    EXPECT_TRUE(combo->GetGFxValue().IsSameObject(m_root));
    // OnLoadMovieValue ran once, after the value was stored.
    ASSERT_EQ(m_probe->loadedValues.size(), 1u);
    EXPECT_EQ(m_probe->loadedValues[0].name, "Combo");
    EXPECT_EQ(m_probe->loadedValues[0].boundPath, "combo");
}

TEST_F(Registry, SecondLoadReplacesTheValue) {
    Value other = UiMovie::AddClip(m_root, "Other");
    Fire(m_movie, "onLoadCombo", {m_root});
    Fire(m_movie, "onLoadCombo", {other});
    EXPECT_EQ(m_probe->GetMovieValueCount(), 1);
    EXPECT_TRUE(m_probe->GetMovieValue("combo")->GetGFxValue().IsSameObject(other));
    EXPECT_EQ(m_probe->loadedValues.size(), 2u);
}

TEST_F(Registry, LoadCallWithoutArgumentsRunsTheHandlerButBindsNothing) {
    Fire(m_movie, "onLoadCombo");
    EXPECT_EQ(m_probe->comboCalls, 1);
    EXPECT_EQ(m_probe->GetMovieValueCount(), 0);
    EXPECT_TRUE(m_probe->loadedValues.empty());
}

TEST_F(Registry, CommonLoadHandlerBindsTheRootOrTheNamedSubClip) {
    Value cross = UiMovie::AddClip(m_root, "Cross");
    Fire(m_movie, "onLoadProbe", {m_root});
    Fire(m_movie, "onLoadProbeCrossHair", {cross});
    EXPECT_TRUE(m_probe->IsLoaded());
    EXPECT_TRUE(m_probe->GetMovieValue("CrossHair")->GetGFxValue().IsSameObject(cross));
    ASSERT_EQ(m_probe->loadedValues.size(), 2u);
    EXPECT_EQ(m_probe->loadedValues[0].name, "FlashRoot");
    EXPECT_EQ(m_probe->loadedValues[1].name, "CrossHair");
}

// A load call hands over a clip: one whose first argument is not an object
// binds nothing (and is logged), as a mistyped call of any other row.
TEST_F(Registry, LoadCallWhoseFirstArgumentIsNoObjectBindsNothing) {
    for (const Value& notAnObject : {Value(7), Value("root"), Value(true), Value()}) {
        Fire(m_movie, "onLoadProbe", {notAnObject});
        Fire(m_movie, "onLoadProbeCrossHair", {notAnObject});
    }
    Fire(m_movie, "onLoadProbe");
    EXPECT_FALSE(m_probe->IsLoaded());
    EXPECT_EQ(m_probe->GetMovieValueCount(), 0);
    EXPECT_TRUE(m_probe->loadedValues.empty());
    EXPECT_TRUE(uitest::LogHas("ScaleformListener>> 'onLoadProbe' ignored: argument 0 is not an object"));
    EXPECT_TRUE(uitest::LogHas("ScaleformListener>> 'onLoadProbe' ignored: 0 argument(s) given"));
    // A clip with further arguments still binds.
    Fire(m_movie, "onLoadProbe", {m_root, 1});
    EXPECT_TRUE(m_probe->IsLoaded());
}

TEST_F(Registry, UnknownEmptyAndFsCallsAreDroppedSilently) {
    Fire(m_movie, "onNoSuchCall", {1});
    Fire(m_movie, "", {1});
    UiMovie::FireFSCommand(m_movie, "onProbeNumber", "1");
    VOnExternalInterfaceCall nameless(&VOnExternalInterfaceCall::OnExternalInterfaceCallback, m_movie, nullptr,
                                      nullptr, 0);
    VOnExternalInterfaceCall::OnExternalInterfaceCallback.TriggerCallbacks(&nameless);
    EXPECT_EQ(m_probe->numberCalls, 0);
    EXPECT_TRUE(CDebugLog::GetHistory().empty());
}

TEST_F(Registry, DuplicateNameKeepsTheFirstHandlerAndIsLogged) {
    VSmartPtr<RivalUI> rival(new RivalUI);
    rival->Create();
    rival->RegisterCallbacks();
    m_probe->RegisterCallbacks();  // the same object again: no message
    Fire(m_movie, "onProbeNumber", {5});
    EXPECT_EQ(m_probe->numberCalls, 1);
    EXPECT_EQ(rival->numberCalls, 0);
    EXPECT_EQ(uitest::LogLinesWith("CallbackRegistry>>"),
              std::vector<std::string>{"CallbackRegistry>> 'onProbeNumber' of RivalUI dropped: already registered by ProbeUI"});
}

TEST_F(Registry, UnregisteringErasesOnlyTheObjectsOwnEntries) {
    VSmartPtr<RivalUI> rival(new RivalUI);
    rival->Create();
    rival->RegisterCallbacks();  // dropped: the probe holds the name
    rival->UnregisterCallbacks();  // must not take the probe's handler away
    Fire(m_movie, "onProbeNumber", {5});
    EXPECT_EQ(m_probe->numberCalls, 1);

    m_probe->UnregisterCallbacks();
    EXPECT_EQ(Names().Lookup("onProbeNumber"), nullptr);
    EXPECT_EQ(Names().Size(), 0u);
    rival->RegisterCallbacks();  // free again: the rival gets it now
    Fire(m_movie, "onProbeNumber", {5});
    EXPECT_EQ(rival->numberCalls, 1);
}

TEST_F(Registry, ObjectThatGoesAwayLeavesNoHandlerBehind) {
    m_probe = nullptr;
    EXPECT_EQ(Names().Size(), 0u);
    Fire(m_movie, "onProbeNumber", {5});  // nothing to call, no crash
}

struct ArgumentCase {
    const char* name;
    std::vector<Value> args;
    int ProbeUI::*counter;
    bool runs;
    const char* log;  // the log line of a dropped call (part of it)
};

class Arguments : public Registry, public ::testing::WithParamInterface<ArgumentCase> {};

TEST_P(Arguments, CallThatDoesNotFitItsSignatureIsIgnoredWithALogLine) {
    const ArgumentCase& c = GetParam();
    Value clip = UiMovie::AddClip(m_root, "Clip");
    Value object;
    m_movie->GetGFxMovieInstance()->CreateObject(&object);
    std::vector<Value> args = c.args;
    // Placeholders for values made on the movie.
    for (Value& a : args) {
        if (a.IsString() && a.GetString() == "<clip>") a = clip;
        if (a.IsString() && a.GetString() == "<object>") a = object;
    }
    Fire(m_movie, c.name, args);
    EXPECT_EQ((*m_probe).*(c.counter), c.runs ? 1 : 0);
    if (c.runs)
        EXPECT_TRUE(uitest::LogLinesWith("ScaleformListener>>").empty());
    else
        EXPECT_TRUE(uitest::LogHas(c.log)) << c.log;
}

INSTANTIATE_TEST_SUITE_P(
    Signatures, Arguments,
    ::testing::Values(
        ArgumentCase{"onProbeNumber", {3}, &ProbeUI::numberCalls, true, ""},
        ArgumentCase{"onProbeNumber", {2.5}, &ProbeUI::numberCalls, true, ""},
        ArgumentCase{"onProbeNumber", {}, &ProbeUI::numberCalls, false,
                     "'onProbeNumber' ignored: 0 argument(s) given, \"n\" expected"},
        ArgumentCase{"onProbeNumber", {3, 4}, &ProbeUI::numberCalls, false,
                     "'onProbeNumber' ignored: 2 argument(s) given"},
        ArgumentCase{"onProbeNumber", {"3"}, &ProbeUI::numberCalls, false,
                     "'onProbeNumber' ignored: argument 0 is not a number"},
        ArgumentCase{"onProbeMixed", {1, L"name", true, "<object>", "<clip>"}, &ProbeUI::mixedCalls, true, ""},
        ArgumentCase{"onProbeMixed", {1, "name", true, "<clip>", "<clip>"}, &ProbeUI::mixedCalls, true, ""},
        ArgumentCase{"onProbeMixed", {1, "name", 1, "<object>", "<clip>"}, &ProbeUI::mixedCalls, false,
                     "argument 2 is not a bool"},
        ArgumentCase{"onProbeMixed", {1, "name", true, "<object>", "<object>"}, &ProbeUI::mixedCalls, false,
                     "argument 4 is not a display object"},
        ArgumentCase{"onProbeMixed", {1, "name", true, Value(), "<clip>"}, &ProbeUI::mixedCalls, false,
                     "argument 3 is not an object"},
        ArgumentCase{"onProbeOpen", {1, "more", Value()}, &ProbeUI::openCalls, true, ""},
        ArgumentCase{"onProbeOpen", {"1"}, &ProbeUI::openCalls, false, "argument 0 is not a number"}));

TEST_F(Registry, MalformedArgumentListIsIgnored) {
    VOnExternalInterfaceCall call(&VOnExternalInterfaceCall::OnExternalInterfaceCallback, m_movie, "onProbeNumber",
                                  nullptr, 3);
    VOnExternalInterfaceCall::OnExternalInterfaceCallback.TriggerCallbacks(&call);
    EXPECT_EQ(m_probe->numberCalls, 0);
    EXPECT_TRUE(uitest::LogHas("'onProbeNumber' ignored: malformed argument list"));
}

TEST_F(Registry, ValueNamesLongerThan31CharactersAreRefused) {
    std::unique_ptr<ScaleformListenerResult_t> fits(m_probe->CreateListenerResult("ABCDEFGHIJKLMNOPQRSTUVWXYZ01234"));
    ASSERT_TRUE(fits);
    EXPECT_STREQ(fits->m_szValueName, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234");
    EXPECT_EQ(fits->m_bBind, 1);
    EXPECT_EQ(fits->m_pOwner, m_probe.GetPtr());
    std::unique_ptr<ScaleformListenerResult_t> tooLong(
        m_probe->CreateListenerResult("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"));
    EXPECT_FALSE(tooLong);
    EXPECT_TRUE(uitest::LogHas("CreateListenerResult>> value name 'ABCDEFGHIJKLMNOPQRSTUVWXYZ012345'"));
}

TEST_F(Registry, BindMovieValueReplacesByNameOrAppends) {
    EXPECT_EQ(ScaleformListener_cl::BindMovieValue(m_probe.GetPtr(), "A", Value(1)), 0);
    EXPECT_EQ(ScaleformListener_cl::BindMovieValue(m_probe.GetPtr(), "B", Value(2)), 1);
    EXPECT_EQ(ScaleformListener_cl::BindMovieValue(m_probe.GetPtr(), "a", Value(3)), 0);
    EXPECT_EQ(m_probe->GetMovieValueCount(), 2);
    EXPECT_EQ(m_probe->GetMovieValue("A")->GetInt(), 3);
}

}  // namespace
