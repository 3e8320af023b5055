// The movie stand-in: loading by file presence, the journal, values, script
// results and unloading.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

namespace {

using Scaleform::GFx::Value;
using uitest::UITest;
using UiMovie::EntryKind;

// Turns the movie callbacks into short text lines in one list, so a test can check the kind, order
// and content of what fired with one comparison. It registers itself on construction, so it must
// exist before the load or call under test; anything fired earlier is missed.
struct NotificationRecorder : IVisCallbackHandler_cl {
    NotificationRecorder() {
        VScaleformManager::OnMovieInitCallback.RegisterCallback(this);
        VScaleformManager::OnMovieLoadedCallback.RegisterCallback(this);
        VOnFSCommand::OnFSCallback.RegisterCallback(this);
        VOnExternalInterfaceCall::OnExternalInterfaceCallback.RegisterCallback(this);
    }
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override {
        // The sender tells which concrete type the data object has, so each cast is valid only
        // behind its comparison. Init and loaded share one data type and can be told apart by the
        // sender alone.
        if (data->m_pSender == &VScaleformManager::OnMovieInitCallback)
            seen.push_back(std::string("init ") + static_cast<VScaleformDataObject*>(data)->m_szMovieFileName);
        else if (data->m_pSender == &VScaleformManager::OnMovieLoadedCallback)
            seen.push_back(std::string("loaded ") + static_cast<VScaleformDataObject*>(data)->m_szMovieFileName);
        else if (data->m_pSender == &VOnFSCommand::OnFSCallback)
            seen.push_back(std::string("fs ") + static_cast<VOnFSCommand*>(data)->m_szCommand);
        else {
            // The last branch takes whatever is left, which holds because the constructor
            // registers with exactly four callbacks. A fifth registration needs its own branch
            // above, or its data would be cast to the wrong type.
            auto* call = static_cast<VOnExternalInterfaceCall*>(data);
            // Only the argument count is kept, so a call with two arguments reads "call
            // onLoadCombo 2".
            seen.push_back(std::string("call ") + call->m_szMethodName + " " + std::to_string(call->m_iArgCount));
        }
    }
    std::vector<std::string> seen;
};

// One load attempt: `file` is passed on exactly as spelled, `loads` is the expected outcome and
// `line` is the whole journal expected afterwards.
struct LoadCase {
    const char* file;
    // Makes the load fail although the file is there, to separate a scripted failure from a
    // missing file.
    bool forceFailure;
    bool loads;
    const char* line;
};

class MovieLoad : public UITest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(MovieLoad, ExistsWhenItsFileExistsInTheClientRoot) {
    const LoadCase& c = GetParam();
    NotificationRecorder recorder;
    // Has to be set before LoadMovie, which is the call it makes fail.
    if (c.forceFailure) UiMovie::FailLoad(c.file);
    VScaleformManager& manager = VScaleformManager::GlobalManager();
    VScaleformMovieInstance* movie = manager.LoadMovie(c.file);
    EXPECT_EQ(movie != nullptr, c.loads);
    // Lookup by name must agree with the load in both outcomes: the same pointer after a success,
    // null after a failure.
    EXPECT_EQ(manager.GetMovie(c.file), movie);
    EXPECT_EQ(UiMovie::JournalLines(), std::vector<std::string>{c.line});
    // Init comes before loaded, and a failed load fires neither of them.
    if (c.loads)
        EXPECT_EQ(recorder.seen, (std::vector<std::string>{std::string("init ") + c.file,
                                                           std::string("loaded ") + c.file}));
    else
        EXPECT_TRUE(recorder.seen.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, MovieLoad,
                         ::testing::Values(LoadCase{"GUI\\loginScene.gfx", false, true, "LoadMovie GUI\\loginScene.gfx"},
                                           LoadCase{"GUI/credit.gfx", false, true, "LoadMovie GUI/credit.gfx"},
                                           LoadCase{"GUI\\missing.gfx", false, false,
                                                    "LoadMovie GUI\\missing.gfx failed"},
                                           LoadCase{"GUI\\credit.gfx", true, false,
                                                    "LoadMovie GUI\\credit.gfx failed"}));

TEST_F(UITest, JournalRecordsEveryOperationWithReadablePaths) {
    VScaleformMovieInstance* movie = MakeMovie("GUI\\GameContainer.gfx");
    Value root = UiMovie::Root(movie);
    Value icons = UiMovie::AddClip(root, "IconManager");
    Value lists = UiMovie::AddArray(icons, "s_aSlotList", 3);
    Value list2 = UiMovie::AddArray(Value(), "ignored");  // no parent: nothing made
    EXPECT_TRUE(list2.IsUndefined());
    Value bag = UiMovie::AddArray(root, "bag", 6);
    // The array now hangs under two parents, yet the path of its element still names the place
    // where it was made, bag[5], and not s_aSlotList[2].
    UiMovie::DefineElement(lists, 2, bag);
    Value slot = UiMovie::AddElementClip(bag, 5);
    EXPECT_EQ(slot.GetPath(), "GameContainer/bag[5]");

    Scaleform::GFx::Movie* gfx = movie->GetGFxMovieInstance();
    Value info, names;
    // Created objects are numbered by one counter across all kinds, so the order of creation
    // decides the names expected below: Object#1, Array#2 and later Point#3.
    gfx->CreateObject(&info);
    gfx->CreateArray(&names);
    info.SetMember("nType", 2);
    info.SetMember("bShow", true);
    names.SetElement(0, L"Ann");
    VScaleformValue wrapper(slot);
    // Object and array arguments are written out with their content at the time of the call, the
    // members in the order they were set.
    EXPECT_TRUE(wrapper.Invoke("SetSlotInfo", {info, names}));
    // Only the properties set here, position and visibility, may show up in the journal line.
    VScaleformDisplayInfo display;
    display.SetPosition(10, 20.5);
    display.SetVisible(false);
    EXPECT_TRUE(wrapper.SetDisplayInfo(display));
    Value point;
    const Value args[] = {1, 2};
    gfx->CreateObject(&point, "Point", args, 2);
    movie->SetDimensions(0, 0, 1916, 1065);
    EXPECT_FALSE(gfx->HitTest(100, 200, Scaleform::GFx::Movie::HitTest_ShapesNoInvisible));
    VScaleformManager::GlobalManager().UnloadMovie(movie);

    // Compares the whole journal, so it also proves that building the scene with AddClip,
    // AddArray, DefineElement and AddElementClip leaves no entries.
    EXPECT_EQ(UiMovie::JournalLines(),
              (std::vector<std::string>{
                  "LoadMovie GUI\\GameContainer.gfx",
                  "CreateObject GameContainer -> Object#1",
                  "CreateArray GameContainer -> Array#2",
                  "SetMember Object#1.nType = 2",
                  "SetMember Object#1.bShow = true",
                  "SetElement Array#2[0] = L\"Ann\"",
                  "Invoke GameContainer/bag[5].SetSlotInfo(Object#1{nType: 2, bShow: true}, Array#2[L\"Ann\"])",
                  "SetDisplayInfo GameContainer/bag[5] x=10 y=20.5 visible=false",
                  "CreateObject GameContainer Point(1, 2) -> Point#3",
                  "SetDimensions GameContainer 0,0,1916,1065",
                  "HitTest GameContainer 100,200 -> false",
                  "UnloadMovie GUI\\GameContainer.gfx",
              }));
    // One load and one invoke. The unload is not counted as a Load entry, or this would be three.
    EXPECT_EQ(UiMovie::JournalLines({EntryKind::Invoke, EntryKind::Load}).size(), 2u);
}

struct TextCase {
    Value value;
    const char* text;
};

class ValueText : public UITest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(ValueText, IsWrittenReadably) { EXPECT_EQ(GetParam().value.ToJournalText(), GetParam().text); }

// Edge cases of the text form: 5000000000 does not fit 32 bits and must stay whole, quotes and
// line ends are escaped so an entry stays on one line, wide text keeps its L prefix, and a null
// string reads as undefined instead of as empty text.
INSTANTIATE_TEST_SUITE_P(
    Values, ValueText,
    ::testing::Values(TextCase{Value(), "undefined"}, TextCase{Value(false), "false"}, TextCase{Value(-7), "-7"},
                      TextCase{Value(0.4), "0.4"}, TextCase{Value(5000000000LL), "5000000000"},
                      TextCase{Value(std::nan("")), "NaN"},
                      TextCase{Value(-std::numeric_limits<double>::infinity()), "-Infinity"},
                      TextCase{Value("say \"hi\"\n"), "\"say \\\"hi\\\"\\n\""},
                      TextCase{Value(L"\u00e9t\u00e9"), "L\"\u00e9t\u00e9\""},
                      TextCase{Value(static_cast<const char*>(nullptr)), "undefined"}));

struct ReadCase {
    Value value;
    int asInt;
    unsigned asUInt;
};

class ValueRead : public UITest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ValueRead, NumbersAreTruncatedAndSaturated) {
    EXPECT_EQ(GetParam().value.GetInt(), GetParam().asInt);
    EXPECT_EQ(GetParam().value.GetUInt(), GetParam().asUInt);
}

// Fractions are cut toward zero, so -2.7 gives -2, and values out of range stop at the limit. The
// unsigned read treats the number kinds differently: the double -2.7 gives 0, while the integer -1
// wraps to 0xFFFFFFFF. Text is not parsed, so "12" reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Values, ValueRead,
    ::testing::Values(ReadCase{Value(3.9), 3, 3u}, ReadCase{Value(-2.7), -2, 0u}, ReadCase{Value(std::nan("")), 0, 0u},
                      ReadCase{Value(1e20), std::numeric_limits<int>::max(), 4294967295u},
                      ReadCase{Value(-1e20), std::numeric_limits<int>::min(), 0u},
                      ReadCase{Value(-1), -1, 0xFFFFFFFFu}, ReadCase{Value(true), 1, 1u},
                      ReadCase{Value("12"), 0, 0u}, ReadCase{Value(), 0, 0u}));

TEST_F(UITest, ScriptedFunctionsAnswerFailOrRunHandlers) {
    VScaleformMovieInstance* movie = MakeMovie("GUI\\probe.gfx");
    VScaleformValue root(UiMovie::Root(movie));
    UiMovie::SetInvokeResult("GetWindowWidth", 640);
    UiMovie::SetInvokeResult("probe.GetWindowWidth", 800);  // the path form wins
    UiMovie::FailInvoke("SetSize");
    int handled = 0;
    // The handler captures `handled` by reference, so it may only run while this test's locals are
    // alive.
    UiMovie::SetInvokeHandler("Sum", [&](const Value&, const Value* args, unsigned count, Value* result) {
        ++handled;
        *result = count == 2 ? args[0].GetInt() + args[1].GetInt() : -1;
        return true;
    });

    Value result;
    EXPECT_TRUE(root.Invoke("GetWindowWidth", nullptr, &result));
    EXPECT_EQ(result.GetInt(), 800);
    EXPECT_FALSE(root.Invoke("SetSize", {1.0, 2.0}));
    // Apply takes an array and a count, but is journaled as an Invoke like the other calls.
    const VScaleformValueConst applied[] = {Value(2), Value(3)};
    EXPECT_TRUE(root.Apply("Sum", &result, applied, 2));
    EXPECT_EQ(result.GetInt(), 5);
    // A function without a script still succeeds and resets the result: the 5 left by Sum must
    // become undefined.
    EXPECT_TRUE(root.Invoke("Unscripted", nullptr, &result));
    EXPECT_TRUE(result.IsUndefined());
    EXPECT_EQ(handled, 1);
    // The result part is written only when there is one, so Unscripted ends after its brackets.
    EXPECT_EQ(UiMovie::JournalLines({EntryKind::Invoke}),
              (std::vector<std::string>{"Invoke probe.GetWindowWidth() -> 800", "Invoke probe.SetSize(1, 2) failed",
                                        "Invoke probe.Sum(2, 3) -> 5", "Invoke probe.Unscripted()"}));
}

TEST_F(UITest, UnloadedMovieLeavesHeldValuesFailing) {
    VScaleformMovieInstance* movie = MakeMovie("GUI\\probe.gfx");
    Value clip = UiMovie::AddClip(UiMovie::Root(movie), "Combo");
    Value cycle;  // an object that refers to itself is freed at unload
    movie->GetGFxMovieInstance()->CreateObject(&cycle);
    cycle.SetMember("self", cycle);
    // Proves that the clip takes members while its movie lives, so the failures below come from
    // the unload.
    ASSERT_TRUE(clip.SetMember("n", 1));
    VScaleformManager::GlobalManager().UnloadMovie(movie);
    UiMovie::ClearJournal();

    EXPECT_EQ(VScaleformManager::GlobalManager().GetMovie("GUI\\probe.gfx"), nullptr);
    EXPECT_EQ(clip.GetMovie(), nullptr);
    EXPECT_FALSE(clip.SetMember("n", 2));
    EXPECT_FALSE(clip.HasMember("n"));
    EXPECT_FALSE(VScaleformValue(clip).Invoke("Show"));
    // The held clip still knows its path without a movie. The failed Invoke is journaled, the
    // failed SetMember is not.
    EXPECT_EQ(UiMovie::JournalLines(), std::vector<std::string>{"Invoke probe/Combo.Show() failed"});
}

TEST_F(UITest, MembersElementsAndVariables) {
    VScaleformMovieInstance* movie = MakeMovie("GUI\\probe.gfx");
    Value root = UiMovie::Root(movie);
    Value stage = UiMovie::AddObject(root, "stage");
    UiMovie::Define(stage, "stageWidth", 1280);
    Value found;
    ASSERT_TRUE(movie->GetGFxMovieInstance()->GetVariable(&found, "stage.stageWidth"));
    EXPECT_EQ(found.GetInt(), 1280);
    EXPECT_FALSE(movie->GetGFxMovieInstance()->GetVariable(&found, "stage/none"));
    ASSERT_TRUE(movie->GetGFxMovieInstance()->GetVariable(&found, "_root"));
    EXPECT_TRUE(found.IsSameObject(root));

    Value list;
    movie->GetGFxMovieInstance()->CreateArray(&list);
    EXPECT_TRUE(list.PushBack(1));
    // Writing past the end grows the array: after one PushBack, index 3 makes the size 4 and
    // leaves elements 1 and 2 undefined.
    EXPECT_TRUE(list.SetElement(3, "x"));
    EXPECT_EQ(list.GetArraySize(), 4u);
    EXPECT_TRUE(VScaleformValueConst(list).GetElement(2).IsUndefined());
    EXPECT_FALSE(list.SetElement(1u << 24, 0));  // no runaway growth
    EXPECT_FALSE(stage.SetElement(0, 1));         // not an array
    EXPECT_FALSE(Value(5).SetMember("a", 1));     // not an object
}

TEST_F(UITest, MovieCallsReachTheirCallbacks) {
    NotificationRecorder recorder;
    VScaleformMovieInstance* movie = MakeMovie("GUI\\probe.gfx");
    // Drops what making the movie recorded, so only the two calls below are compared.
    recorder.seen.clear();
    Fire(movie, "onLoadCombo", {UiMovie::Root(movie), 3});
    UiMovie::FireFSCommand(movie, "quit", "now");
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"call onLoadCombo 2", "fs quit"}));
    // The journal keeps the argument values, which the recorder leaves out; a clip is written as
    // its path, here the root "probe".
    EXPECT_EQ(UiMovie::JournalLines({EntryKind::Callback}),
              (std::vector<std::string>{"ExternalInterface probe onLoadCombo(probe, 3)", "FSCommand probe quit(\"now\")"}));
}

}  // namespace
