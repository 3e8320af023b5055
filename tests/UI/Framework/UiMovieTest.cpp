// The movie stand-in: loading by file presence, the journal, values, script
// results and unloading.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "Support/TestSupport.h"
#include "UI/UITestSupport.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/ScaleformNode.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

namespace ui_movie_test {

namespace {

using Scaleform::GFx::Value;
using uitest::UITest;
using UiMovie::EntryKind;

// Listens to the load, FSCommand and external-interface callbacks and writes what it hears as
// short texts in order of arrival. It registers itself when constructed, so it has to exist before
// the movie call that a test wants to hear.
struct NotificationRecorder : IVisCallbackHandler_cl {
    NotificationRecorder() {
        VScaleformManager::OnMovieInitCallback.RegisterCallback(this);
        VScaleformManager::OnMovieLoadedCallback.RegisterCallback(this);
        VOnFSCommand::OnFSCallback.RegisterCallback(this);
        VOnExternalInterfaceCall::OnExternalInterfaceCallback.RegisterCallback(this);
    }
    // One handler serves four callbacks and tells them apart by the sender, which also decides the
    // cast. Whatever is not one of the first three is taken for an external-interface call, so
    // another callback registered above needs its own branch before the last one.
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override {
        if (data->m_pSender == &VScaleformManager::OnMovieInitCallback)
            seen.push_back(std::string("init ") + static_cast<VScaleformDataObject*>(data)->m_szMovieFileName);
        else if (data->m_pSender == &VScaleformManager::OnMovieLoadedCallback)
            seen.push_back(std::string("loaded ") + static_cast<VScaleformDataObject*>(data)->m_szMovieFileName);
        else if (data->m_pSender == &VOnFSCommand::OnFSCallback)
            seen.push_back(std::string("fs ") + static_cast<VOnFSCommand*>(data)->m_szCommand);
        else {
            auto* call = static_cast<VOnExternalInterfaceCall*>(data);
            seen.push_back(std::string("call ") + call->m_szMethodName + " " + std::to_string(call->m_iArgCount));
        }
    }
    std::vector<std::string> seen;
};

// One load: the file asked for, whether it is made to fail, whether a movie is expected, and the
// single journal line it has to leave.
struct LoadCase {
    const char* file;
    bool forceFailure;
    bool loads;
    const char* line;
};

class MovieLoad : public UITest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(MovieLoad, ExistsWhenItsFileExistsInTheClientRoot) {
    const LoadCase& c = GetParam();
    // Made before the load, since both notifications are sent while LoadMovie runs.
    NotificationRecorder recorder;
    if (c.forceFailure) UiMovie::FailLoad(c.file);
    VScaleformManager& manager = VScaleformManager::GlobalManager();
    VScaleformMovieInstance* movie = manager.LoadMovie(c.file);
    EXPECT_EQ(movie != nullptr, c.loads);
    // Holds for failed loads too: LoadMovie gave null, and the manager must not know the file
    // either.
    EXPECT_EQ(manager.GetMovie(c.file), movie);
    EXPECT_EQ(UiMovie::JournalLines(), std::vector<std::string>{c.line});
    // A movie that loads is announced twice, first as initialised and then as loaded; a failed one
    // is not announced at all.
    if (c.loads)
        EXPECT_EQ(recorder.seen, (std::vector<std::string>{std::string("init ") + c.file,
                                                           std::string("loaded ") + c.file}));
    else
        EXPECT_TRUE(recorder.seen.empty());
}

// Both kinds of slash find a file, and the journal repeats the name as it was passed. The credit
// movie appears twice: it loads in the second case, so its failure in the last one comes from
// FailLoad and not from a file that is not there.
INSTANTIATE_TEST_SUITE_P(Files, MovieLoad,
                         ::testing::Values(LoadCase{"GUI\\loginScene.gfx", false, true, "LoadMovie GUI\\loginScene.gfx"},
                                           LoadCase{"GUI/credit.gfx", false, true, "LoadMovie GUI/credit.gfx"},
                                           LoadCase{"GUI\\missing.gfx", false, false,
                                                    "LoadMovie GUI\\missing.gfx failed"},
                                           LoadCase{"GUI\\credit.gfx", true, false,
                                                    "LoadMovie GUI\\credit.gfx failed"}));

// Goes through one use of each kind of movie operation and compares the whole journal. The Add and
// Define helpers that build the clip tree leave no lines; what the journal holds are the calls
// made through the movie, value and manager interfaces.
TEST_F(UITest, JournalRecordsEveryOperationWithReadablePaths) {
    VScaleformMovieInstance* movie = MakeMovie("GUI\\GameContainer.gfx");
    Value root = UiMovie::Root(movie);
    Value icons = UiMovie::AddClip(root, "IconManager");
    Value lists = UiMovie::AddArray(icons, "s_aSlotList", 3);
    Value list2 = UiMovie::AddArray(Value(), "ignored");  // no parent: nothing made
    EXPECT_TRUE(list2.IsUndefined());
    Value bag = UiMovie::AddArray(root, "bag", 6);
    // The bag already has its place under the root, and being listed in s_aSlotList as well does
    // not rename it: its element is reported as bag[5], not as part of the slot list.
    UiMovie::DefineElement(lists, 2, bag);
    Value slot = UiMovie::AddElementClip(bag, 5);
    EXPECT_EQ(slot.GetPath(), "GameContainer/bag[5]");

    Scaleform::GFx::Movie* gfx = movie->GetGFxMovieInstance();
    Value info, names;
    // Created objects have no place in the clip tree, so they are named by kind and a running
    // number. The number is shared between kinds, which gives Object#1, Array#2 and later Point#3.
    gfx->CreateObject(&info);
    gfx->CreateArray(&names);
    info.SetMember("nType", 2);
    info.SetMember("bShow", true);
    names.SetElement(0, L"Ann");
    VScaleformValue wrapper(slot);
    // Arguments are written out with their contents as they stand at the call, so a reader sees
    // the members of Object#1 without searching for the lines that set them.
    EXPECT_TRUE(wrapper.Invoke("SetSlotInfo", {info, names}));
    VScaleformDisplayInfo display;
    // A display info carries just the properties that were set, and its journal line lists those
    // alone: x, y and visible here, with no entry for the alpha.
    display.SetPosition(10, 20.5);
    display.SetVisible(false);
    EXPECT_TRUE(wrapper.SetDisplayInfo(display));
    Value point;
    const Value args[] = {1, 2};
    gfx->CreateObject(&point, "Point", args, 2);
    movie->SetDimensions(0, 0, 1916, 1065);
    // No hit-test result was scripted for this movie, and the answer is then false.
    EXPECT_FALSE(gfx->HitTest(100, 200, Scaleform::GFx::Movie::HitTest_ShapesNoInvisible));
    VScaleformManager::GlobalManager().UnloadMovie(movie);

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
    // One Invoke and one LoadMovie make two, so the unload line is filed under a kind other than
    // Load.
    EXPECT_EQ(UiMovie::JournalLines({EntryKind::Invoke, EntryKind::Load}).size(), 2u);
}

struct TextCase {
    Value value;
    const char* text;
};

class ValueText : public UITest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(ValueText, IsWrittenReadably) { EXPECT_EQ(GetParam().value.ToJournalText(), GetParam().text); }

// The text keeps the types apart: wide text has an L before the quotes, narrow text has none, and
// quotes and line breaks are escaped so that an entry stays on one line. A null text pointer makes
// an undefined value, not an empty text, and 5000000000 is written in full although it does not
// fit 32 bits.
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

// Fractions are cut toward zero, so -2.7 reads as -2, and numbers out of range stop at the nearest
// limit. Reading as unsigned depends on how the value was made: the floating -2.7 stops at 0,
// while the integer -1 wraps to 0xFFFFFFFF. A text is not parsed, so "12" reads as 0, as do NaN
// and undefined.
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
    // The handler sees the arguments of the call and fills in the result; what it returns says
    // whether the call succeeded. The counter shows at the end that it ran for Sum and for nothing
    // else.
    UiMovie::SetInvokeHandler("Sum", [&](const Value&, const Value* args, unsigned count, Value* result) {
        ++handled;
        *result = count == 2 ? args[0].GetInt() + args[1].GetInt() : -1;
        return true;
    });

    Value result;
    EXPECT_TRUE(root.Invoke("GetWindowWidth", nullptr, &result));
    EXPECT_EQ(result.GetInt(), 800);
    EXPECT_FALSE(root.Invoke("SetSize", {1.0, 2.0}));
    const VScaleformValueConst applied[] = {Value(2), Value(3)};
    EXPECT_TRUE(root.Apply("Sum", &result, applied, 2));
    EXPECT_EQ(result.GetInt(), 5);
    // A function without a script succeeds with no result. The variable still holds 5 from Sum, so
    // reading it as undefined shows that an old result is cleared and not passed on.
    EXPECT_TRUE(root.Invoke("Unscripted", nullptr, &result));
    EXPECT_TRUE(result.IsUndefined());
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(UiMovie::JournalLines({EntryKind::Invoke}),
              (std::vector<std::string>{"Invoke probe.GetWindowWidth() -> 800", "Invoke probe.SetSize(1, 2) failed",
                                        "Invoke probe.Sum(2, 3) -> 5", "Invoke probe.Unscripted()"}));
}

// Values may be held longer than their movie lives. After the unload they have no movie, and calls
// on them fail instead of reaching freed clips.
TEST_F(UITest, UnloadedMovieLeavesHeldValuesFailing) {
    VScaleformMovieInstance* movie = MakeMovie("GUI\\probe.gfx");
    Value clip = UiMovie::AddClip(UiMovie::Root(movie), "Combo");
    Value cycle;  // an object that refers to itself is freed at unload
    movie->GetGFxMovieInstance()->CreateObject(&cycle);
    // The object holds a reference to itself, so counting references would not release it on its
    // own; the unload has to break the ring.
    cycle.SetMember("self", cycle);
    ASSERT_TRUE(clip.SetMember("n", 1));
    VScaleformManager::GlobalManager().UnloadMovie(movie);
    UiMovie::ClearJournal();

    EXPECT_EQ(VScaleformManager::GlobalManager().GetMovie("GUI\\probe.gfx"), nullptr);
    EXPECT_EQ(clip.GetMovie(), nullptr);
    EXPECT_FALSE(clip.SetMember("n", 2));
    EXPECT_FALSE(clip.HasMember("n"));
    EXPECT_FALSE(VScaleformValue(clip).Invoke("Show"));
    // The dead clip still knows its path, which keeps the failed call readable. The refused
    // SetMember before it left no line, so this is the whole journal.
    EXPECT_EQ(UiMovie::JournalLines(), std::vector<std::string>{"Invoke probe/Combo.Show() failed"});
}

TEST_F(UITest, MembersElementsAndVariables) {
    VScaleformMovieInstance* movie = MakeMovie("GUI\\probe.gfx");
    Value root = UiMovie::Root(movie);
    Value stage = UiMovie::AddObject(root, "stage");
    UiMovie::Define(stage, "stageWidth", 1280);
    Value found;
    // Paths may be written with dots or with slashes, and "_root" names the root clip itself.
    ASSERT_TRUE(movie->GetGFxMovieInstance()->GetVariable(&found, "stage.stageWidth"));
    EXPECT_EQ(found.GetInt(), 1280);
    EXPECT_FALSE(movie->GetGFxMovieInstance()->GetVariable(&found, "stage/none"));
    ASSERT_TRUE(movie->GetGFxMovieInstance()->GetVariable(&found, "_root"));
    EXPECT_TRUE(found.IsSameObject(root));

    Value list;
    movie->GetGFxMovieInstance()->CreateArray(&list);
    EXPECT_TRUE(list.PushBack(1));
    // Setting index 3 in an array of one element grows it to four; the elements skipped on the way
    // are undefined.
    EXPECT_TRUE(list.SetElement(3, "x"));
    EXPECT_EQ(list.GetArraySize(), 4u);
    EXPECT_TRUE(VScaleformValueConst(list).GetElement(2).IsUndefined());
    EXPECT_FALSE(list.SetElement(1u << 24, 0));  // no runaway growth
    EXPECT_FALSE(stage.SetElement(0, 1));         // not an array
    EXPECT_FALSE(Value(5).SetMember("a", 1));     // not an object
}

// A layer of many clips (as the target bars' layer) finds each by its name,
// also after more are added, a member is set again or the list is changed
// in place behind the look-up's back.
TEST_F(UITest, ALayerOfManyClipsFindsEachByItsName) {
    VScaleformMovieInstance* movie = MakeMovie("GUI\\probe.gfx");
    Value layer = UiMovie::AddClip(UiMovie::Root(movie), "Layer");
    // Forty members are meant to be enough that finding one by name is more than a glance over a
    // short list. Their values equal their numbers, so a look-up that lands on a neighbour is
    // noticed.
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(layer.SetMember(("bar_" + std::to_string(i)).c_str(), i));
    Value found;
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(layer.GetMember(("bar_" + std::to_string(i)).c_str(), &found)) << i;
        EXPECT_EQ(found.GetInt(), i);
    }
    // A look-up that fails also resets its output: found held 39 from the loop and has to be
    // undefined now, so a caller cannot mistake an old value for an answer.
    EXPECT_FALSE(layer.GetMember("bar_40", &found));
    EXPECT_TRUE(found.IsUndefined());
    EXPECT_FALSE(layer.HasMember("bar_"));
    EXPECT_FALSE(layer.HasMember("BAR_1"));  // names are exact
    // Added after the first look-ups, and one set again: still one member.
    ASSERT_TRUE(layer.SetMember("bar_40", 400));
    ASSERT_TRUE(layer.SetMember("bar_7", 70));
    ASSERT_TRUE(layer.GetMember("bar_40", &found));
    EXPECT_EQ(found.GetInt(), 400);
    ASSERT_TRUE(layer.GetMember("bar_7", &found));
    EXPECT_EQ(found.GetInt(), 70);
    // Direct access to the member list of the clip, past SetMember. The changes below use it to
    // alter names without the look-up being told, so the look-up has to notice by itself that what
    // it remembered no longer fits.
    const auto& node = Scaleform::GFx::ValueAccess::Node(layer);
    ASSERT_NE(node, nullptr);
    // The 40 members from the loop plus bar_40; setting bar_7 again replaced its value and added
    // none.
    EXPECT_EQ(node->members.size(), 41u);
    // Renamed in place: the new name is found, the old one no longer.
    node->members[3].first = "renamed";
    // Members keep the order they were added in, so index 3 was bar_3. Its value 3 must now be
    // found under the new name.
    ASSERT_TRUE(layer.GetMember("renamed", &found));
    EXPECT_EQ(found.GetInt(), 3);
    EXPECT_FALSE(layer.HasMember("bar_3"));
    ASSERT_TRUE(layer.GetMember("bar_39", &found));
    EXPECT_EQ(found.GetInt(), 39);
    // Emptied and filled again with fewer: only the new members are there.
    node->members.clear();
    // Twelve members take the place of 41, so a remembered position from before can lie past the
    // end of the list. The negative values differ from the old ones, which makes a stale answer
    // visible.
    for (int i = 0; i < 12; ++i) node->members.emplace_back("new_" + std::to_string(i), Value(-i));
    EXPECT_FALSE(layer.HasMember("bar_0"));
    ASSERT_TRUE(layer.GetMember("new_11", &found));
    EXPECT_EQ(found.GetInt(), -11);
}

TEST_F(UITest, MovieCallsReachTheirCallbacks) {
    NotificationRecorder recorder;
    VScaleformMovieInstance* movie = MakeMovie("GUI\\probe.gfx");
    // The load itself was announced to the recorder; those two entries are dropped so that just
    // the two calls fired below are compared.
    recorder.seen.clear();
    Fire(movie, "onLoadCombo", {UiMovie::Root(movie), 3});
    UiMovie::FireFSCommand(movie, "quit", "now");
    // The recorder notes the number of arguments, and for an FSCommand the command alone. The
    // journal lines compared next are where the arguments themselves show up.
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"call onLoadCombo 2", "fs quit"}));
    EXPECT_EQ(UiMovie::JournalLines({EntryKind::Callback}),
              (std::vector<std::string>{"ExternalInterface probe onLoadCombo(probe, 3)", "FSCommand probe quit(\"now\")"}));
}

// --- The journal for the window tests ----------------------------------------------

// A long run does not grow the journal: it keeps the latest entries.
TEST_F(UITest, JournalKeepsOnlyTheLatestEntries) {
    VScaleformMovieInstance* movie = MakeMovie("GUI\\probe.gfx");
    Value clip = UiMovie::AddClip(UiMovie::Root(movie), "Gauge");
    // One entry per call and one for the load make 10001 in total; adding the clip is not
    // recorded. The dropped count checked below is that total less the capacity.
    for (int i = 0; i < 10000; ++i) ASSERT_TRUE(clip.SetMember("value", i));
    const std::vector<std::string> lines = UiMovie::JournalLines();
    EXPECT_LE(lines.size(), 4096u);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "SetMember probe/Gauge.value = 9999");
    EXPECT_EQ(UiMovie::Journal().size(), UiMovie::kDefaultJournalCapacity);
    EXPECT_EQ(UiMovie::DroppedEntries(), 10001u - UiMovie::kDefaultJournalCapacity);  // the load too

    // Lowering the capacity takes effect at once: the oldest entries go, and the last two calls
    // stay in their order.
    UiMovie::SetJournalCapacity(2);
    EXPECT_EQ(UiMovie::JournalLines(), (std::vector<std::string>{"SetMember probe/Gauge.value = 9998",
                                                                 "SetMember probe/Gauge.value = 9999"}));
    UiMovie::SetJournalCapacity(0);  // off
    clip.SetMember("value", 1);
    EXPECT_TRUE(UiMovie::Journal().empty());
    // Passing null for the output just asks whether the member exists.
    EXPECT_EQ(clip.GetMember("value", nullptr), true);  // the movie still changes
}

// A journal that keeps nothing still numbers and counts every call, and a
// listener still hears each call whole (the headless user answers calls so).
TEST_F(UITest, AJournalKeepingNoneCountsEveryCallAndStillTellsItsListener) {
    VScaleformMovieInstance* movie = MakeMovie("GUI\\probe.gfx");
    VScaleformValue clip(UiMovie::AddClip(UiMovie::Root(movie), "Gauge"));
    UiMovie::SetInvokeResult("probe/Gauge.GetLevel", Value(4));
    UiMovie::ClearJournal();
    ASSERT_TRUE(clip.Invoke("SetLevel", {1}));
    // The starting point for the numbering check at the end. Four calls follow this one, GetLevel,
    // SetLevel, GetLevel and SetLevel, so the last has to carry first + 4 although the three
    // before it are not kept and the journal is cleared in between.
    const std::uint64_t first = UiMovie::Journal().back().sequence;
    UiMovie::ClearJournal();
    UiMovie::SetJournalCapacity(0);
    Value result;
    EXPECT_TRUE(clip.Invoke("GetLevel", {L"long enough to leave the small buffer", 3}, &result));
    EXPECT_EQ(result.GetInt(), 4);
    EXPECT_TRUE(clip.Invoke("SetLevel", {7}));
    EXPECT_TRUE(UiMovie::Journal().empty());
    EXPECT_EQ(UiMovie::DroppedEntries(), 2u);

    std::vector<std::string> heard;
    // The listener writes into a local vector by reference, so it has to be taken off again before
    // the test ends. It gets the full text of the call even though the journal keeps no entry.
    UiMovie::SetRecordListener([&](const UiMovie::JournalEntry& entry) { heard.push_back(entry.text); });
    EXPECT_TRUE(clip.Invoke("GetLevel", {L"again"}, &result));
    UiMovie::SetRecordListener({});
    EXPECT_EQ(heard, std::vector<std::string>{"Invoke probe/Gauge.GetLevel(L\"again\")"});
    EXPECT_TRUE(UiMovie::Journal().empty());
    // A call that was heard by the listener still counts as dropped, because the journal itself
    // did not keep it.
    EXPECT_EQ(UiMovie::DroppedEntries(), 3u);

    // On again: the next call is recorded with the number after those counted.
    UiMovie::SetJournalCapacity(UiMovie::kDefaultJournalCapacity);
    EXPECT_TRUE(clip.Invoke("SetLevel", {8}));
    ASSERT_EQ(UiMovie::Journal().size(), 1u);
    EXPECT_EQ(UiMovie::Journal().back().text, "Invoke probe/Gauge.SetLevel(8)");
    EXPECT_EQ(UiMovie::Journal().back().sequence, first + 4);
}

// The journal's file holds the whole run in order, each line with its
// result, however few entries the journal keeps: the first of 5,000 calls
// too, and the entries kept from before the file was named.
TEST_F(UITest, TheJournalFileKeepsTheWholeRunInOrder) {
    VScaleformMovieInstance* movie = MakeMovie("GUI\\probe.gfx");
    VScaleformValue clip(UiMovie::AddClip(UiMovie::Root(movie), "Gauge"));
    UiMovie::SetInvokeResult("probe/Gauge.GetLevel", Value(4));
    // Removes the load's entry; otherwise it would be written to the file as its first line, since
    // naming a file also writes out the entries kept so far.
    UiMovie::ClearJournal();
    ASSERT_TRUE(clip.Invoke("GetLevel", {Value(0)}));  // kept before the file is named
    qmtest::TempDir dir;
    const std::string path = dir / "journal.txt";
    ASSERT_TRUE(UiMovie::SetJournalFile(path.c_str()));
    for (int i = 1; i < 5000; ++i) clip.SetMember("value", i);
    // The journal is full by now and has dropped its early entries, so the first lines read back
    // below can come from the file alone.
    EXPECT_EQ(UiMovie::Journal().size(), UiMovie::kDefaultJournalCapacity);
    ASSERT_TRUE(clip.Invoke("GetLevel", {Value(5000)}));
    // The file is read after this call and not before, since entries may still be waiting to be
    // written until it is closed.
    ASSERT_TRUE(UiMovie::SetJournalFile(nullptr));  // flushed and closed

    std::vector<std::string> lines;
    std::istringstream in(qmtest::ReadFile(path));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 5001u);
    EXPECT_EQ(lines.front(), "Invoke probe/Gauge.GetLevel(0) -> 4");
    EXPECT_EQ(lines[1], "SetMember probe/Gauge.value = 1");
    EXPECT_EQ(lines[4999], "SetMember probe/Gauge.value = 4999");
    EXPECT_EQ(lines.back(), "Invoke probe/Gauge.GetLevel(5000) -> 4");
    // Closed: later calls reach no file.
    clip.SetMember("value", 1);
    // The expected size is the length of the lines read before, plus one line break for each. An
    // extra entry written after the close would make the file longer than that.
    EXPECT_EQ(qmtest::ReadFile(path).size(), [&] {
        std::size_t n = 0;
        for (const std::string& l : lines) n += l.size() + 1;
        return n;
    }());
}

// With a clock the file's lines start with the time each entry was
// recorded at (not when it was written out); a file named again without one
// has plain lines.
float g_journalTestClock = 0.0f;
// A plain function reading a global, since the journal is given a function pointer and a lambda
// could not capture the test's time in that form.
float JournalTestClock() { return g_journalTestClock; }

TEST_F(UITest, TheJournalFileWithAClockStartsEachLineWithItsEntrysTime) {
    VScaleformMovieInstance* movie = MakeMovie("GUI\\probe.gfx");
    VScaleformValue clip(UiMovie::AddClip(UiMovie::Root(movie), "Gauge"));
    UiMovie::ClearJournal();
    qmtest::TempDir dir;
    const std::string timed = dir / "timed.txt";
    ASSERT_TRUE(UiMovie::SetJournalFile(timed.c_str(), &JournalTestClock));
    // The clock is moved between the calls and once more before the close. The three times differ,
    // so 1.500 and 4.250 in the file show that the time is taken when a call is recorded; taking
    // it at the writing would give 9.000 for both.
    g_journalTestClock = 1.5f;
    clip.SetMember("value", 1);
    g_journalTestClock = 4.25f;
    clip.SetMember("value", 2);
    g_journalTestClock = 9.0f;  // the entries are written out later, at the close
    ASSERT_TRUE(UiMovie::SetJournalFile(nullptr));
    // The timed entries are still kept in the journal and would be written to the next file as
    // well, ahead of its own line.
    UiMovie::ClearJournal();
    const std::string plain = dir / "plain.txt";
    ASSERT_TRUE(UiMovie::SetJournalFile(plain.c_str()));
    clip.SetMember("value", 3);
    ASSERT_TRUE(UiMovie::SetJournalFile(nullptr));
    EXPECT_EQ(qmtest::ReadFile(timed), "@1.500\tSetMember probe/Gauge.value = 1\n@4.250\tSetMember probe/Gauge.value = 2\n");
    EXPECT_EQ(qmtest::ReadFile(plain), "SetMember probe/Gauge.value = 3\n");
}

// Objects made while the journal is off take the numbers they would have
// taken with it on; a row grown member by member past its first room keeps
// every member, and a member set again from a temporary holds the new value.
TEST_F(UITest, ObjectsMadeUnrecordedKeepTheirNumbersAndRowsKeepEveryMember) {
    VScaleformMovieInstance* movie = MakeMovie("GUI\\probe.gfx");
    Scaleform::GFx::Movie* gfx = movie->GetGFxMovieInstance();
    ASSERT_NE(gfx, nullptr);
    Value first;
    gfx->CreateObject(&first);
    const std::string firstLabel = first.GetPath();
    ASSERT_EQ(firstLabel.rfind("Object#", 0), 0u);
    // The label is "Object#" and a number; the seven characters before the number are skipped. The
    // test counts on from whatever number it finds, so it does not depend on how many objects were
    // made earlier.
    const int number = std::stoi(firstLabel.substr(7));

    UiMovie::ClearJournal();
    // From here the journal keeps nothing, but the two objects made next still take numbers one
    // and two past the first. Labels in a test's expected lines would otherwise change with the
    // capacity.
    UiMovie::SetJournalCapacity(0);
    Value unrecorded, array;
    gfx->CreateObject(&unrecorded);
    gfx->CreateArray(&array);
    EXPECT_EQ(UiMovie::DroppedEntries(), 2u);  // counted, not kept
    EXPECT_EQ(unrecorded.GetPath(), "Object#" + std::to_string(number + 1));
    EXPECT_EQ(array.GetPath(), "Array#" + std::to_string(number + 2));
    EXPECT_TRUE(unrecorded.IsObject());
    EXPECT_TRUE(array.IsArray());
    // Nineteen members are added one at a time so that the object has to make more room on the
    // way. The texts are long enough to need storage of their own, which a careless move to the
    // larger room would lose or mix up.
    for (int i = 0; i < 19; ++i)
        ASSERT_TRUE(unrecorded.SetMember(("member_" + std::to_string(i)).c_str(),
                                         Value(std::wstring(L"text of member ") + std::to_wstring(i))));
    ASSERT_TRUE(unrecorded.SetMember("member_4", Value(std::wstring(L"set again"))));
    // This text is a named variable of the caller, unlike the temporary set just before. It has to
    // be copied, so it must read the same after the call.
    const std::wstring kept = L"kept by the caller";
    ASSERT_TRUE(unrecorded.SetMember("member_18", kept));
    EXPECT_EQ(kept, L"kept by the caller");
    ASSERT_TRUE(array.PushBack(unrecorded));

    UiMovie::SetJournalCapacity(UiMovie::kDefaultJournalCapacity);
    Value named;
    // An object made with a class name is labelled with that name, but it takes its number from
    // the same count as the others.
    gfx->CreateObject(&named, "Row");
    EXPECT_EQ(named.GetPath(), "Row#" + std::to_string(number + 3));
    ASSERT_FALSE(UiMovie::Journal().empty());
    EXPECT_EQ(UiMovie::Journal().back().text, "CreateObject probe Row() -> Row#" + std::to_string(number + 3));

    Value found;
    const auto& node = Scaleform::GFx::ValueAccess::Node(unrecorded);
    ASSERT_NE(node, nullptr);
    // Members 4 and 18 were set twice, so a count of 19 shows that the second value replaced the
    // first and did not become a second member of the same name.
    EXPECT_EQ(node->members.size(), 19u);
    for (int i = 0; i < 19; ++i) {
        ASSERT_TRUE(unrecorded.GetMember(("member_" + std::to_string(i)).c_str(), &found)) << i;
        const std::wstring want = i == 4 ? L"set again" : i == 18 ? kept : L"text of member " + std::to_wstring(i);
        EXPECT_EQ(found.GetStringW(), want) << i;
    }
    ASSERT_TRUE(array.GetElement(0, &found));
    EXPECT_TRUE(found.IsSameObject(unrecorded));
}

// Rows dropped at a refresh leave nothing behind in the objects made next:
// each is empty, of its own kind, at the defaults of its display properties,
// and usable in a movie loaded after the one the dropped rows came from.
TEST_F(UITest, ObjectsMadeAfterOthersWereDroppedStartFresh) {
    VScaleformMovieInstance* old = MakeMovie("GUI\\old.gfx");
    Scaleform::GFx::Movie* oldGfx = old->GetGFxMovieInstance();
    ASSERT_NE(oldGfx, nullptr);
    {
        // These handles end with the inner block, so by the time the old movie is unloaded nothing
        // in the test still holds the rows. Each row keeps its inner object alive until the row
        // itself goes.
        Value rows, row, inner;
        oldGfx->CreateArray(&rows);
        for (int i = 0; i < 30; ++i) {
            oldGfx->CreateObject(&row);
            oldGfx->CreateObject(&inner);
            ASSERT_TRUE(inner.SetMember("deep", i));
            ASSERT_TRUE(row.SetMember("strName", Value(std::wstring(L"row name ") + std::to_wstring(i))));
            ASSERT_TRUE(row.SetMember("inner", inner));
            ASSERT_TRUE(rows.PushBack(row));
        }
        Value clip = UiMovie::AddClip(UiMovie::Root(old), "Dropped");
        VScaleformDisplayInfo info;
        info.SetAlpha(10);
        info.SetVisible(false);
        info.SetPosition(5, 6);
        ASSERT_TRUE(clip.SetDisplayInfo(info));
        Scaleform::Render::Matrix2F m;
        m.AppendTranslation(7, 8);
        ASSERT_TRUE(clip.SetDisplayMatrix(m));
    }
    VScaleformManager::GlobalManager().UnloadMovie(old);

    VScaleformMovieInstance* movie = MakeMovie("GUI\\probe.gfx");
    Scaleform::GFx::Movie* gfx = movie->GetGFxMovieInstance();
    ASSERT_NE(gfx, nullptr);
    UiMovie::ClearJournal();
    for (int i = 0; i < 70; ++i) {
        Value object, array;
        gfx->CreateObject(&object);
        gfx->CreateArray(&array);
        ASSERT_TRUE(object.IsObject() && !object.IsArray() && !object.IsDisplayObject()) << i;
        ASSERT_TRUE(array.IsArray()) << i;
        EXPECT_FALSE(object.HasMember("strName") || object.HasMember("inner") || object.HasMember("deep")) << i;
        EXPECT_EQ(array.GetArraySize(), 0u) << i;
        // An object left over from the old movie would still name that movie, which has been
        // unloaded.
        EXPECT_EQ(object.GetMovie(), gfx) << i;
        // The text lists the members, so "{}" rules out leftovers of any name, among them the n
        // set on the object that was dropped at the end of the previous round.
        EXPECT_EQ(object.ToJournalText(), object.GetPath() + "{}") << i;
        // A plain object has no display properties, so asking for them fails even though objects
        // with such properties were dropped before.
        EXPECT_FALSE(object.GetDisplayInfo(nullptr)) << i;
        ASSERT_TRUE(object.SetMember("n", i)) << i;
        Value n;
        ASSERT_TRUE(object.GetMember("n", &n));
        EXPECT_EQ(n.GetInt(), i);
    }
    Value root = UiMovie::Root(movie);
    {
        Value gone = UiMovie::AddClip(root, "Gone");
        VScaleformDisplayInfo info;
        info.SetAlpha(20);
        info.SetVisible(false);
        info.SetX(-3);
        ASSERT_TRUE(gone.SetDisplayInfo(info));
        Scaleform::Render::Matrix2F m;
        m.AppendScaling(3, 3);
        ASSERT_TRUE(gone.SetDisplayMatrix(m));
        // Overwriting the member takes the clip off the root, and the end of the block releases
        // the local handle. The next clip is therefore made after the changed one is gone.
        ASSERT_TRUE(root.SetMember("Gone", Value()));
    }
    const Value clip = UiMovie::AddClip(root, "Fresh");
    const VScaleformDisplayInfo shown = UiMovie::GetDisplay(clip);
    // The clip dropped above had alpha 20, was hidden, moved to x -3 and scaled by 3. A new clip
    // must show none of it: alpha 100, visible, x 0 and an identity matrix.
    EXPECT_EQ(shown.GetAlpha(), 100.0);
    EXPECT_TRUE(shown.GetVisible());
    EXPECT_EQ(shown.GetX(), 0.0);
    Scaleform::Render::Matrix2F read;
    ASSERT_TRUE(clip.GetDisplayMatrix(&read));
    EXPECT_TRUE(read.IsIdentity());
    EXPECT_EQ(clip.GetPath(), "probe/Fresh");
}

// A value made a wide text in place: the text alone, whatever it held before.
TEST_F(UITest, AValueMadeAWideTextHoldsThatTextAlone) {
    VScaleformMovieInstance* movie = MakeMovie("GUI\\probe.gfx");
    // The value begins as a clip, so SetStringW has to let go of an object first and not just
    // change the text.
    Value value = UiMovie::AddClip(UiMovie::Root(movie), "Gauge");
    value.SetStringW(L"a long text that needs room of its own");
    EXPECT_TRUE(value.IsStringW());
    EXPECT_FALSE(value.IsObject());
    EXPECT_EQ(value.ToJournalText(), "L\"a long text that needs room of its own\"");
    // A shorter text over a longer one: nothing of the old end may be left.
    value.SetStringW(L"short");
    EXPECT_EQ(value.GetStringW(), L"short");
    value = Value(12);
    value.SetStringW(L"");
    EXPECT_TRUE(value.IsStringW());
    EXPECT_EQ(value.GetInt(), 0);
    // Null makes the value undefined, in the same way as a value constructed from a null pointer,
    // and not an empty text.
    value.SetStringW(nullptr);
    EXPECT_TRUE(value.IsUndefined());
}

// Arrays of arrays as the movies hold them ("s_aSlotList[2][5]"), reached by
// their path, and a call on an element journalled under that path with its
// typed arguments.
TEST_F(UITest, ArraysOfArraysHaveTheirElementPaths) {
    VScaleformMovieInstance* movie = MakeMovie("GUI\\GameContainer.gfx");
    Value icons = UiMovie::AddClip(UiMovie::Root(movie), "IconManager");
    Value lists = UiMovie::AddArray(icons, "s_aSlotList", 3);
    // Made directly as an element, so its path runs through the list, unlike an array that already
    // has a place of its own and is then put into one.
    Value bag = UiMovie::AddElementArray(lists, 2, 6);
    Value slot = UiMovie::AddElementClip(bag, 5);
    Value info = UiMovie::AddElementObject(bag, 0);
    EXPECT_EQ(bag.GetPath(), "GameContainer/IconManager/s_aSlotList[2]");
    EXPECT_EQ(slot.GetPath(), "GameContainer/IconManager/s_aSlotList[2][5]");
    EXPECT_EQ(info.GetPath(), "GameContainer/IconManager/s_aSlotList[2][0]");
    // A clip has no elements to add to, so the helper makes nothing and answers undefined.
    EXPECT_TRUE(UiMovie::AddElementArray(icons, 0).IsUndefined());  // not an array

    Value found;
    ASSERT_TRUE(movie->GetGFxMovieInstance()->GetVariable(&found, "IconManager/s_aSlotList[2][5]"));
    EXPECT_TRUE(found.IsSameObject(slot));
    // The bag has six elements, so index 9 lies outside; the next path has a letter where the
    // index should be. Both are answered with false.
    EXPECT_FALSE(movie->GetGFxMovieInstance()->GetVariable(&found, "IconManager/s_aSlotList[2][9]"));
    EXPECT_FALSE(movie->GetGFxMovieInstance()->GetVariable(&found, "IconManager/s_aSlotList[x]"));

    UiMovie::ClearJournal();
    EXPECT_TRUE(VScaleformValue(slot).Invoke("SetSlotInfo", {7, L"Potion", true}));
    EXPECT_EQ(UiMovie::JournalLines(), std::vector<std::string>{
                                           "Invoke GameContainer/IconManager/s_aSlotList[2][5].SetSlotInfo(7, "
                                           "L\"Potion\", true)"});
    // The three filters are the movie, the function's name and the full path of the value it was
    // called on. The result holds the arguments as typed values, so a test need not take the
    // journal text apart.
    const auto calls = UiMovie::Calls(movie, "SetSlotInfo", "GameContainer/IconManager/s_aSlotList[2][5]");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Arg(0).GetInt(), 7);
    EXPECT_EQ(calls[0].Arg(1).GetStringW(), L"Potion");
    EXPECT_TRUE(calls[0].Arg(2).GetBool());
    // Reading an argument past the end gives undefined, so a test can look for a missing argument
    // without checking the count first.
    EXPECT_TRUE(calls[0].Arg(3).IsUndefined());  // past the end
}

// Two loads of one movie file are two instances: a test checks one argument
// of one call on one of them.
TEST_F(UITest, TwoInstancesOfOneMovieAreToldApart) {
    VScaleformMovieInstance* first = MakeMovie("GUI\\Tooltip.gfx");
    VScaleformMovieInstance* second = MakeMovie("GUI\\Tooltip.gfx");
    ASSERT_NE(first, second);
    // Both instances have the same file and the same name in the journal, "Tooltip". The instance
    // number is what separates their entries, and the filters below rely on it.
    EXPECT_NE(UiMovie::InstanceOf(first), UiMovie::InstanceOf(second));
    EXPECT_EQ(UiMovie::InstanceOf(first), first->GetInstanceNumber());
    VScaleformValue(UiMovie::Root(first)).Invoke("SetText", {L"one", 1});
    VScaleformValue(UiMovie::Root(second)).Invoke("SetText", {L"two", 2});
    first->SetVisible(false);

    const auto firstCalls = UiMovie::Calls(first, "SetText");
    const auto secondCalls = UiMovie::Calls(second, "SetText");
    ASSERT_EQ(firstCalls.size(), 1u);
    ASSERT_EQ(secondCalls.size(), 1u);
    EXPECT_EQ(firstCalls[0].Arg(1).GetInt(), 1);
    EXPECT_EQ(secondCalls[0].Arg(1).GetInt(), 2);
    EXPECT_EQ(secondCalls[0].movie, "Tooltip");
    EXPECT_EQ(secondCalls[0].path, "Tooltip");
    // With null for the movie the filter is left out, and the calls of both instances are found.
    EXPECT_EQ(UiMovie::Calls(nullptr, "SetText").size(), 2u);
    const auto hidden = UiMovie::Find(EntryKind::Movie, first, "SetVisible");
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_FALSE(hidden[0].Arg(0).GetBool());
    EXPECT_TRUE(UiMovie::Find(EntryKind::Movie, second, "SetVisible").empty());
    const auto loads = UiMovie::Find(EntryKind::Load, second);
    ASSERT_EQ(loads.size(), 1u);
    // The path of a load entry is the file name as it was passed, while the path of a call is that
    // of the clip, here "Tooltip".
    EXPECT_EQ(loads[0].path, "GUI\\Tooltip.gfx");
}

// Every kind of entry carries its typed parts.
TEST_F(UITest, EntriesCarryTypedArgumentsAndResults) {
    VScaleformMovieInstance* movie = MakeMovie("GUI\\probe.gfx");
    Scaleform::GFx::Movie* gfx = movie->GetGFxMovieInstance();
    Value list;
    gfx->CreateArray(&list);
    list.SetElement(3, 2.5);
    Value clip = UiMovie::AddClip(UiMovie::Root(movie), "Clip");
    clip.SetMember("alpha", 50);
    UiMovie::SetInvokeResult("GetWidth", 640);
    VScaleformValue(clip).Invoke("GetWidth");
    VScaleformValue(clip).SetDisplayPosition(3, 4);
    UiMovie::SetHitTestResult("probe", true);
    gfx->HitTest(5, 6, Scaleform::GFx::Movie::HitTest_Shapes);
    Fire(movie, "onProbe", {1, "a"});

    const auto created = UiMovie::Find(EntryKind::Create, movie, "CreateArray");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_TRUE(created[0].result.IsSameObject(list));
    const auto element = UiMovie::Find(EntryKind::SetElement, movie, "", "Array#1");
    ASSERT_EQ(element.size(), 1u);
    // For an element, argument 0 is the index and argument 1 the value. For a member the name is
    // part of the search, so argument 0 is already the value.
    EXPECT_EQ(element[0].Arg(0).GetInt(), 3);
    EXPECT_DOUBLE_EQ(element[0].Arg(1).GetNumber(), 2.5);
    const auto member = UiMovie::Find(EntryKind::SetMember, movie, "alpha", "probe/Clip");
    ASSERT_EQ(member.size(), 1u);
    EXPECT_EQ(member[0].Arg(0).GetInt(), 50);
    const auto width = UiMovie::Calls(movie, "GetWidth");
    ASSERT_EQ(width.size(), 1u);
    EXPECT_EQ(width[0].result.GetInt(), 640);
    EXPECT_FALSE(width[0].failed);
    const auto display = UiMovie::Find(EntryKind::SetDisplayInfo, movie);
    ASSERT_EQ(display.size(), 1u);
    // Display entries have fixed places for their properties, x at 0, y at 1 and the visibility at
    // 4. A property that was not set leaves its place undefined and does not shift the others.
    EXPECT_EQ(display[0].Arg(0).GetInt(), 3);
    EXPECT_EQ(display[0].Arg(1).GetInt(), 4);
    EXPECT_TRUE(display[0].Arg(4).IsUndefined());  // visibility not set
    const auto hit = UiMovie::Find(EntryKind::HitTest, movie);
    ASSERT_EQ(hit.size(), 1u);
    EXPECT_EQ(hit[0].Arg(1).GetInt(), 6);
    EXPECT_TRUE(hit[0].result.GetBool());
    const auto fired = UiMovie::Find(EntryKind::Callback, movie, "onProbe");
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].Arg(1).GetString(), "a");
}

struct FailureCase {
    const char* name;
    // Plain function pointers, so the lambdas in the table cannot capture anything; they find what
    // they need through the movie they are given.
    void (*inject)();
    // Answers by itself whether the change took place, because the operations report it
    // differently: SetMember and SetElement by their return value, CreateArray by what it leaves
    // in the value.
    bool (*change)(VScaleformMovieInstance* movie, Value& made);  // true when the change succeeded
    const char* line;
};

class InjectedFailure : public UITest, public ::testing::WithParamInterface<FailureCase> {};

// A failure made for a test answers false, changes nothing and is journalled.
TEST_P(InjectedFailure, ChangesNothingAndIsJournalled) {
    const FailureCase& c = GetParam();
    VScaleformMovieInstance* movie = MakeMovie("GUI\\GameContainer.gfx");
    Value panel = UiMovie::AddClip(UiMovie::Root(movie), "InGamePanel");
    UiMovie::AddArray(panel, "list", 2);
    Value made;
    // The same change runs once before the failure is made. Without this a case whose path or name
    // is wrong would fail for that reason and still look right.
    ASSERT_TRUE(c.change(movie, made)) << "succeeds before the failure is made";
    c.inject();
    UiMovie::ClearJournal();
    // A new value, since the earlier one may already hold an array and would make a failed
    // CreateArray look like a success.
    Value after;
    EXPECT_FALSE(c.change(movie, after));
    // The failed change leaves one entry and no more, so looking up the panel or the list by its
    // path adds nothing to the journal.
    ASSERT_EQ(UiMovie::Journal().size(), 1u);
    EXPECT_TRUE(UiMovie::Journal().back().failed);
    EXPECT_EQ(UiMovie::JournalLines(), std::vector<std::string>{c.line});
}

// Looks the value up again by its path on each run, so a case needs no handle kept from the first
// run.
Value Member(VScaleformMovieInstance* movie, const char* path) {
    Value v;
    movie->GetGFxMovieInstance()->GetVariable(&v, path);
    return v;
}

// The targets differ in how narrow they are: a member name on whatever clip, one member of one
// clip by its path, a whole array, a single index of it, and the creation of arrays in one movie.
INSTANTIATE_TEST_SUITE_P(
    Cases, InjectedFailure,
    ::testing::Values(
        FailureCase{"SetMemberByName", [] { UiMovie::FailSetMember("EnableScaleMode"); },
                    [](VScaleformMovieInstance* m, Value&) {
                        Value panel = Member(m, "InGamePanel");
                        const bool ok = panel.SetMember("EnableScaleMode", true);
                        return ok && panel.HasMember("EnableScaleMode");
                    },
                    "SetMember GameContainer/InGamePanel.EnableScaleMode = true failed"},
        FailureCase{"SetMemberByPath",
                    [] { UiMovie::FailSetMember("GameContainer/InGamePanel.Mode"); },
                    [](VScaleformMovieInstance* m, Value&) {
                        Value panel = Member(m, "InGamePanel");
                        Value old;
                        panel.GetMember("Mode", &old);
                        // Mode does not exist at first, so the old value reads as 0 and the first
                        // run sets 1. The second run reads that 1 and tries 2, which is why the
                        // failed line says 2; it also shows that the first run's value was stored.
                        return panel.SetMember("Mode", old.GetInt() + 1);
                    },
                    "SetMember GameContainer/InGamePanel.Mode = 2 failed"},
        FailureCase{"SetElementOfAnArray", [] { UiMovie::FailSetElement("GameContainer/InGamePanel/list"); },
                    [](VScaleformMovieInstance* m, Value&) { return Member(m, "InGamePanel/list").SetElement(1, 9); },
                    "SetElement GameContainer/InGamePanel/list[1] = 9 failed"},
        FailureCase{"SetElementOneIndex", [] { UiMovie::FailSetElement("GameContainer/InGamePanel/list[1]"); },
                    [](VScaleformMovieInstance* m, Value&) { return Member(m, "InGamePanel/list").SetElement(1, 9); },
                    "SetElement GameContainer/InGamePanel/list[1] = 9 failed"},
        FailureCase{"CreateArray", [] { UiMovie::FailCreateArray("GameContainer"); },
                    [](VScaleformMovieInstance* m, Value& made) {
                        // CreateArray is judged by its output: a failed call must leave the value
                        // something other than an array.
                        m->GetGFxMovieInstance()->CreateArray(&made);
                        return made.IsArray();
                    },
                    "CreateArray GameContainer failed"}),
    [](const auto& info) { return std::string(info.param.name); });

// The failure stays with its target: other members, elements and movies
// succeed, and clearing it makes the call succeed again.
TEST_F(UITest, InjectedFailuresKeepToTheirTargets) {
    VScaleformMovieInstance* movie = MakeMovie("GUI\\GameContainer.gfx");
    VScaleformMovieInstance* other = MakeMovie("GUI\\loginScene.gfx");
    Value panel = UiMovie::AddClip(UiMovie::Root(movie), "InGamePanel");
    Value list = UiMovie::AddArray(panel, "list", 2);
    // Each of the three failures is tried against its target and against a close neighbour:
    // another member of the same clip, index 0 of the same array, and an array made in the other
    // movie.
    UiMovie::FailSetMember("Mode");
    UiMovie::FailSetElement("GameContainer/InGamePanel/list[1]");
    UiMovie::FailCreateArray("GameContainer");
    EXPECT_FALSE(panel.SetMember("Mode", 1));
    EXPECT_TRUE(panel.SetMember("Other", 1));
    EXPECT_FALSE(list.SetElement(1, 1));
    EXPECT_TRUE(list.SetElement(0, 1));
    Value made;
    other->GetGFxMovieInstance()->CreateArray(&made);
    EXPECT_TRUE(made.IsArray());
    // The second argument set to false takes a failure back. It has to name the target in the same
    // form as the call that made it.
    UiMovie::FailSetMember("Mode", false);
    UiMovie::FailSetElement("GameContainer/InGamePanel/list[1]", false);
    UiMovie::FailCreateArray("GameContainer", false);
    EXPECT_TRUE(panel.SetMember("Mode", 1));
    EXPECT_TRUE(list.SetElement(1, 1));
    movie->GetGFxMovieInstance()->CreateArray(&made);
    EXPECT_TRUE(made.IsArray());
}

TEST_F(UITest, AttachedClipsAreNamedChildrenWithTheirSymbolsMembersAndTakeDisplayMatrices) {
    VScaleformMovieInstance* movie = MakeMovie("GUI\\minimap.gfx");
    Value layer = UiMovie::AddClip(UiMovie::Root(movie), "icons");
    // Describes what the movie file would hold for this symbol: a clip attached from flag_icon
    // comes with a child of that name, as checked on the second clip below.
    UiMovie::AddSymbolClip("flag_icon", "waypoint_arrow_mc");
    Value first, second, failed;
    ASSERT_TRUE(layer.AttachMovie(&first, "flag_icon", "flag0"));
    // Attaching under a name already in use succeeds and makes a new clip. The name then leads to
    // the new one, while the handle to the first remains a different object.
    ASSERT_TRUE(layer.AttachMovie(&second, "flag_icon", "flag0"));
    // The target is the path of the parent and the symbol's name joined by a dot. The failed
    // attach must leave its output undefined and add no child.
    UiMovie::FailAttachMovie("minimap/icons.flag_icon");
    EXPECT_FALSE(layer.AttachMovie(&failed, "flag_icon", "flag1"));
    EXPECT_TRUE(failed.IsUndefined());
    EXPECT_FALSE(layer.HasMember("flag1"));
    EXPECT_FALSE(first.IsSameObject(second));
    Value named;
    ASSERT_TRUE(layer.GetMember("flag0", &named));
    EXPECT_TRUE(named.IsSameObject(second));
    EXPECT_TRUE(second.HasMember("waypoint_arrow_mc"));
    EXPECT_TRUE(second.Invoke("gotoAndStop", nullptr, nullptr, 0));

    // The order matters: the translation is appended after the scaling and so is not scaled
    // itself. Tx reads back as -10; appended the other way round it would be doubled to -20.
    Scaleform::Render::Matrix2F m;
    m.AppendScaling(2, 2);
    m.AppendTranslation(-10, 4);
    ASSERT_TRUE(second.SetDisplayMatrix(m));
    Scaleform::Render::Matrix2F read;
    ASSERT_TRUE(second.GetDisplayMatrix(&read));
    EXPECT_EQ(read.Tx(), -10.0f);
    VScaleformDisplayInfo info;
    info.SetAlpha(40);
    ASSERT_TRUE(second.SetDisplayInfo(info));
    EXPECT_EQ(UiMovie::GetDisplay(second).GetAlpha(), 40.0);
    // A number is not a display object, so the call is refused, and it leaves no line in the
    // journal compared below.
    EXPECT_FALSE(Value(3).SetDisplayMatrix(m));
    // Setting a matrix is filed under the same kind as setting display properties, so this filter
    // gives both. Its line lists the four scale and skew parts first and the translation last.
    EXPECT_EQ(UiMovie::JournalLines({EntryKind::Attach, EntryKind::SetDisplayInfo}),
              (std::vector<std::string>{"AttachMovie minimap/icons flag_icon as flag0",
                                        "AttachMovie minimap/icons flag_icon as flag0",
                                        "AttachMovie minimap/icons flag_icon as flag1 failed",
                                        "SetDisplayMatrix minimap/icons/flag0 2 0 0 2 -10 4",
                                        "SetDisplayInfo minimap/icons/flag0 alpha=40"}));
}

}  // namespace

}  // namespace ui_movie_test
