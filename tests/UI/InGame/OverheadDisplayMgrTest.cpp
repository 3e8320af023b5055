// The overhead display manager driven frame by frame as the engine drives
// it (its update, the per-frame callback, the engine's render of its context
// list) on a fake tick clock: what it draws (the movie journal of the three
// offscreen movies), in which order, into which texture, the icon wait, and
// when the contexts join and leave the engine's list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/VisMeshBuffer.h"
#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/VTexure3DShaderShader.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"
#include "UI/InGame/EntityHeadUpDisplay.h"
#include "UI/InGame/EntityHeadUpDisplayMgr.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/SpeechBubbleHeadUpDisplay.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

namespace {

// The tick source is a plain function, which cannot hold state of its own, so the clock's value
// lives in a global that tests move forward by hand. Time stands still between those moves,
// however many frames run.
std::uint32_t g_uOverheadTick = 100000;
std::uint32_t OverheadTick() { return g_uOverheadTick; }

// The manager is a singleton, so the fixture takes it down before and after a test. The tests read
// its state by number: 0 without its movies, 1 after Init, 2 idle, 3 woken by a request, 4 drawn
// and waiting for the engine's render, 5 waiting for an icon.
class OverheadDisplays : public uitest::UIManagerTest {
protected:
    // A member rather than a line of SetUp: the directory is already changed when Init loads the
    // movies.
    qmtest::ScopedCurrentDirectory m_cwd{QM_SAMPLE_ROOT};
    EntityHeadUpDisplayMgr& mgr = EntityHeadUpDisplayMgr::GetInstance();

    void SetUp() override {
        UIManagerTest::SetUp();
        // Init must start from a manager without movies or queued records, whatever the previous
        // test left behind.
        mgr.DeInit();
        g_uOverheadTick = 100000;
        // Set before Init, so that the manager does not read a real clock at any point of the
        // test.
        mgr.SetTickSource(&OverheadTick);
        VisRenderContextList_cl::ClearJournal();
        ASSERT_TRUE(mgr.Init());
        ASSERT_EQ(mgr.GetState(), 1);
        // Must follow Init, because the member is put on the root of the movie Init has just
        // loaded. With it true, displays are drawn without a wait unless a test says otherwise.
        SetIconsLoaded(true);
        UiMovie::ClearJournal();
        CDebugLog::ClearAll();
    }
    void TearDown() override {
        mgr.DeInit();
        // Gives up the fake clock, so that later users of the singleton do not read a tick that no
        // longer moves.
        mgr.SetTickSource(nullptr);
        VisRenderContextList_cl::ClearJournal();
        UIManagerTest::TearDown();
    }
    static Scaleform::GFx::Value Root(int movie) {
        return UiMovie::Root(EntityHeadUpDisplayMgr::GetInstance().GetMovie(movie));
    }
    // Defines on the HeadUpStat root the IsLoadCompleteIcon member that the manager looks at
    // before it lets a drawn display go on to its render. The value belongs to the loaded movie,
    // so a new Init loses it.
    static void SetIconsLoaded(bool loaded) {
        UiMovie::Define(Root(EntityHeadUpDisplayMgr::kMovieHeadUpStat), "IsLoadCompleteIcon",
                        Scaleform::GFx::Value(loaded));
    }
    // One frame as the engine runs it.
    void Frame() {
        // The order matters. Update makes the movie calls and picks the texture, the callback puts
        // the context into the engine's list or takes it out, and RenderFrame renders what is
        // listed. With the callback after the render, a draw would have to wait for the next
        // frame.
        mgr.Update();
        Vision::Callbacks().OnFrameUpdatePreRender.TriggerCallbacks();
        VisRenderContextList_cl::RenderFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // The calls on the three movies, without "Invoke ".
    static std::vector<std::string> Draws() {
        std::vector<std::string> out;
        // The rfind with position 0 is a test for a prefix. The 7 characters cut off are "Invoke
        // ", so "Invoke HeadUpStat.SetStatText(...)" becomes "HeadUpStat.SetStatText(...)". Calls
        // on other movies, such as the panel's own, fall out.
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
            for (const char* movie : {"Invoke HeadUpStat.", "Invoke speechbubble.", "Invoke targetmarker."})
                if (line.rfind(movie, 0) == 0) out.push_back(line.substr(7));
        return out;
    }
    // The dot before and the bracket after the name make the match exact: asking for "SetStat"
    // would not find "SetStatText(".
    static std::vector<std::string> DrawsOf(const std::string& function) {
        std::vector<std::string> out;
        for (const std::string& call : Draws())
            if (call.find("." + function + "(") != std::string::npos) out.push_back(call);
        return out;
    }
    // Counts journal lines equal to "Render " plus the name; a true comparison adds 1. The count
    // runs from SetUp on, so a test that looks at a later render takes the number before it and
    // compares.
    static int Renders(const std::string& context) {
        int n = 0;
        for (const std::string& line : VisRenderContextList_cl::GetJournal()) n += line == "Render " + context;
        return n;
    }
    VisRenderContext_cl* HeadUpStatContext() const { return mgr.GetContext(EntityHeadUpDisplayMgr::kMovieHeadUpStat); }
};

// Builds a display with known data but asks for no draw; the test does that with RequestRedraw.
// The name goes into texts[2], which is the first argument of SetStatText, and pointInfo 7 comes
// back as the argument of SetPointInfo.
std::unique_ptr<EntityHeadUpDisplay> Plate(std::uint32_t id, int kind, const wchar_t* name) {
    auto display = std::make_unique<EntityHeadUpDisplay>(id, kind);
    EntityHeadUpDisplay::CharacterData& data = display->GetCharacterData();
    data.texts[2] = name;
    data.colour = 0x00FF00;
    data.pointInfo = 7;
    return display;
}

// The movies are loaded but at rest: paused, invisible, deaf to input and with a context that is
// neither enabled nor listed. They play no part in a frame until a display is drawn.
TEST_F(OverheadDisplays, InitSetsUpThreeOffscreenMoviesAndTheShaderSize) {
    for (int movie = EntityHeadUpDisplayMgr::kMovieHeadUpStat; movie <= EntityHeadUpDisplayMgr::kMovieTargetMarker;
         ++movie) {
        SCOPED_TRACE(movie);
        VScaleformMovieInstance* instance = mgr.GetMovie(movie);
        ASSERT_NE(instance, nullptr);
        EXPECT_TRUE(instance->IsAnotherRendering());
        EXPECT_TRUE(instance->IsPaused());
        EXPECT_FALSE(instance->IsVisible());
        EXPECT_FALSE(instance->IsHandlingInput());
        VisRenderContext_cl* context = mgr.GetContext(movie);
        ASSERT_NE(context, nullptr);
        // The movie must draw through the manager's own context, since the manager points that
        // context at a display's texture.
        EXPECT_EQ(instance->GetAttachedContext(), context);
        EXPECT_FALSE(context->GetRenderingEnabled());
        EXPECT_NE(context->GetRenderLoop(), nullptr);
        EXPECT_FALSE(VisRenderContextList_cl::Contains(context));
    }
    EXPECT_STREQ(HeadUpStatContext()->GetName(), "HeadupDisplayRenderContext");
    // Only a lower bound, as the fixture does not reset this counter and earlier tests may have
    // added to it.
    EXPECT_GT(VTexure3DShaderShader::GetViewRateCalls(), 0);
    int width = 0, height = 0;
    mgr.GetMovieAuthoredSize(0, &width, &height);
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    mgr.GetMovieAuthoredSize(2, nullptr, nullptr);  // nowhere to write: nothing happens
}

// A queue holds one record for a display. The second request does not add another but replaces the
// data of the first, so the name "Rin" is never drawn.
TEST_F(OverheadDisplays, TwoRequestsForOneIdAndKindDrawOnceWithTheNewestData) {
    auto plate = Plate(5, 0, L"Rin");
    plate->RequestRedraw();
    plate->GetCharacterData().texts[2] = L"Rin the Bold";
    plate->RequestRedraw();
    EXPECT_EQ(mgr.GetQueuedCount(0), 1u);
    // One frame is enough for the draw. The further ones would bring out a second draw or render
    // if a record had been left over.
    Frames(4);
    const std::vector<std::string> ids = DrawsOf("SetHeadUpDisplayID");
    ASSERT_EQ(ids.size(), 1u);
    const std::vector<std::string> texts = DrawsOf("SetStatText");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("Rin the Bold"), std::string::npos) << texts[0];
    EXPECT_EQ(Renders("HeadupDisplayRenderContext"), 1);
    EXPECT_EQ(mgr.GetState(), 2);
}

// The order of the calls is part of what the movie is given: the id comes first and SetRePostion
// last, after the texts and flags are set.
TEST_F(OverheadDisplays, CharacterCallsComeInOrderIntoTheDisplaysTexture) {
    auto plate = Plate(5, 0, L"Rin");
    plate->GetCharacterData().enemy = 1;
    plate->RequestRedraw();
    // Only Update runs, not a whole Frame, to look at the manager between the draw and the
    // engine's render.
    mgr.Update();
    const std::vector<std::string> expected = {"SetHeadUpDisplayID", "SetHeadUpDisplayColor",
                                               "SetHeadUpDisplayEchelonIcon", "SetHeadUpDisplayLeagueIcon",
                                               "SetHeadUpDisplayRankIcon", "SetStatText", "SetGagueVisible",
                                               "SetPointVisible", "SetPointInfo", "SetStatEnemy", "SetRePostion"};
    const std::vector<std::string> draws = Draws();
    ASSERT_EQ(draws.size(), expected.size());
    // Compares movie and function name only. The two arguments looked at below are the object id
    // in call 0 and the point info in call 8.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NE(draws[i].find("HeadUpStat." + expected[i] + "("), std::string::npos) << draws[i];
    EXPECT_NE(draws[0].find("(5)"), std::string::npos) << draws[0];
    EXPECT_NE(draws[8].find("(7)"), std::string::npos) << draws[8];
    EXPECT_EQ(HeadUpStatContext()->GetRenderTarget(0), plate->GetTexture());
    // While a render is pending the context carries the manager as its user data. It is null again
    // after RenderFrame, which marks the draw as finished.
    EXPECT_EQ(HeadUpStatContext()->GetUserData(), &mgr);
    EXPECT_EQ(mgr.GetState(), 4);
    // The engine renders the texture; the manager is idle again.
    Vision::Callbacks().OnFrameUpdatePreRender.TriggerCallbacks();
    VisRenderContextList_cl::RenderFrame();
    EXPECT_EQ(Renders("HeadupDisplayRenderContext"), 1);
    EXPECT_EQ(HeadUpStatContext()->GetUserData(), nullptr);
    EXPECT_EQ(mgr.GetState(), 2);
}

// The requests are made out of order on purpose. The kind outranks the id: the bubble has the
// lowest id, 1, and is still drawn after object 3, while inside kind 0 id 2 comes before id 9.
TEST_F(OverheadDisplays, KindZeroComesFirstThenOneTwoThreeLowestIdFirst) {
    auto other = Plate(3, 1, L"Kai");
    auto later = Plate(9, 0, L"Mio");
    auto first = Plate(2, 0, L"Ash");
    SpeechBubbleHeadUpDisplay bubble(1, 1, 180.0f);
    EntityHeadUpDisplay marker(4, 3);
    marker.GetMarkerData().markerType = 2;
    // The marker's data goes straight to the manager, with slot 3, the one slot from which markers
    // are taken.
    EntityHeadUpDisplayMgr::GetInstance().RequestMarkerRedraw(4, 3, marker.GetMarkerData());
    // Two lines added before a frame make one draw of the bubble: the wanted list has a single
    // RemoveSpeechBubble followed by both lines.
    bubble.AddSpeech(0, 1, L"hello");
    bubble.AddSpeech(1, 1, L"again");
    other->RequestRedraw();
    later->RequestRedraw();
    first->RequestRedraw();
    // More frames than the five draws need, so that the manager has time to become idle again.
    Frames(20);
    std::vector<std::string> order;
    for (const std::string& call : Draws()) {
        // Keeps calls that identify a draw and leaves out the rest, so that the list reads as the
        // order of the displays.
        if (call.find("SetHeadUpDisplayID(") != std::string::npos || call.find("RemoveSpeechBubble(") != std::string::npos ||
            call.find("SetSpeech(") != std::string::npos || call.find("SetMakerType(") != std::string::npos)
            order.push_back(call);
    }
    const std::vector<std::string> want = {
        "HeadUpStat.SetHeadUpDisplayID(2)",      "HeadUpStat.SetHeadUpDisplayID(9)",
        "HeadUpStat.SetHeadUpDisplayID(3)",      "speechbubble.RemoveSpeechBubble()",
        "speechbubble.SetSpeech(1, 1, L\"hello\")", "speechbubble.SetSpeech(1, 1, L\"again\")",
        "targetmarker.SetMakerType(2)"};
    EXPECT_EQ(order, want);
    EXPECT_EQ(mgr.GetState(), 2);
    // Once idle the manager has let go of the movie it drew last.
    EXPECT_EQ(mgr.GetActiveMovie(), EntityHeadUpDisplayMgr::kMovieNone);
}

// The wait is measured on the fake clock from tick 100000. At 102000 the manager still waits, at
// 102001 it goes on to the next display, so the limit is passed only after more than 2000 ms.
TEST_F(OverheadDisplays, AMissingIconParksTheDisplayUntilItsCallOrTwoSeconds) {
    auto waiting = Plate(5, 0, L"Rin");
    auto next = Plate(6, 0, L"Kai");
    SetIconsLoaded(false);
    waiting->RequestRedraw();
    next->RequestRedraw();
    Frame();
    // Display 5 has made its movie calls but has no texture set and is held in the waiting list.
    // Display 6 is not started, since both need the same movie.
    EXPECT_EQ(mgr.GetState(), 5);
    EXPECT_EQ(mgr.GetWaitingCount(), 1u);
    EXPECT_EQ(HeadUpStatContext()->GetRenderTarget(0), nullptr);
    // Lets display 6 be drawn without a wait once its turn comes. It does not free display 5,
    // which goes on only through its own icon call or the time limit.
    SetIconsLoaded(true);
    g_uOverheadTick += 2000;
    Frames(3);
    // The single id call is the one display 5 made in the first frame; a second one would mean
    // that display 6 had been started.
    EXPECT_EQ(DrawsOf("SetHeadUpDisplayID").size(), 1u) << "still waiting at 2000 ms";
    g_uOverheadTick += 1;
    Frames(3);
    const std::vector<std::string> ids = DrawsOf("SetHeadUpDisplayID");
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_NE(ids[1].find("(6)"), std::string::npos);
    // Idle does not mean that nobody waits. The time limit only lets the manager go on, and
    // display 5 stays parked until its icon call arrives below.
    EXPECT_EQ(mgr.GetState(), 2);
    // The icon call draws the parked display into its texture.
    const int rendersBefore = Renders("HeadupDisplayRenderContext");
    InGamePanel_cl* panel = GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    HeadUpDisplay_cl* hud = panel->GetDialogAs<HeadUpDisplay_cl>(InGamePanel_cl::kHeadUpDisplayIndex);
    ASSERT_NE(hud, nullptr);
    // The icon call comes in through the HUD's callbacks, so they have to be registered before the
    // movie fires it.
    hud->RegisterCallbacks();
    // The argument is the object id of the parked display, 5.
    UiMovie::FireExternalInterface(mgr.GetMovie(EntityHeadUpDisplayMgr::kMovieHeadUpStat), "onLoadLeagueIconComplete",
                                   {Scaleform::GFx::Value(5)});
    EXPECT_EQ(mgr.GetWaitingCount(), 0u);
    // The target is set during the call itself, before another frame has run.
    EXPECT_EQ(HeadUpStatContext()->GetRenderTarget(0), waiting->GetTexture());
    Frames(2);
    EXPECT_EQ(Renders("HeadupDisplayRenderContext"), rendersBefore + 1);
    EXPECT_EQ(mgr.GetState(), 2);
}

// The movie may report an icon after its display is gone. The destructor has to take the display
// out of the waiting list, or the late call would work with a texture nobody shows.
TEST_F(OverheadDisplays, DestroyingAWaitingDisplayMakesALaterIconCallDoNothing) {
    auto waiting = Plate(5, 0, L"Rin");
    SetIconsLoaded(false);
    waiting->RequestRedraw();
    Frame();
    ASSERT_EQ(mgr.GetWaitingCount(), 1u);
    waiting.reset();
    EXPECT_EQ(mgr.GetWaitingCount(), 0u);
    // State 3 is set by hand so that a wrong reaction shows: a draw would move it on to 4. With
    // nothing queued, the following frames bring it to 2 in the ordinary way.
    mgr.SetState(3);
    mgr.OnIconLoadComplete(5);
    EXPECT_EQ(HeadUpStatContext()->GetRenderTarget(0), nullptr);
    EXPECT_EQ(mgr.GetState(), 3);
    Frames(2);
    EXPECT_EQ(mgr.GetState(), 2);
}

// Markers are taken for slot 3 and stat records for slots 0 and 1. A refused request still sets
// state 3, and the next frame finds the queues empty and goes idle without a movie call.
TEST_F(OverheadDisplays, WrongKindRequestsQueueNothingButWakeTheManager) {
    EntityHeadUpDisplay display(8, 0);
    mgr.RequestMarkerRedraw(8, 2, display.GetMarkerData());
    EXPECT_EQ(mgr.GetState(), 3);
    mgr.RequestStatRedraw(8, 3, display.GetCharacterData());
    for (int kind = 0; kind < EntityHeadUpDisplayMgr::kQueueCount; ++kind) EXPECT_EQ(mgr.GetQueuedCount(kind), 0u);
    Frame();
    EXPECT_EQ(mgr.GetState(), 2);
    EXPECT_TRUE(Draws().empty());
}

// With the icon missing, the one frame parks object 5 and leaves object 6 in queue 1, so both
// places hold something when the world goes.
TEST_F(OverheadDisplays, AWorldDeInitEmptiesTheQueuesAndTheWaitingList) {
    auto a = Plate(5, 0, L"Rin");
    auto b = Plate(6, 1, L"Kai");
    SetIconsLoaded(false);
    a->RequestRedraw();
    b->RequestRedraw();
    Frame();
    ASSERT_EQ(mgr.GetWaitingCount(), 1u);
    ASSERT_EQ(mgr.GetQueuedCount(1), 1u);
    Vision::Callbacks().OnWorldDeInit.TriggerCallbacks();
    EXPECT_EQ(mgr.GetWaitingCount(), 0u);
    EXPECT_EQ(mgr.GetQueuedCount(1), 0u);
}

// Update only enables the context; the engine's list is changed by the callback. The draw ends
// inside RenderFrame, which disables the context again, and the context leaves the list one
// callback later.
TEST_F(OverheadDisplays, ContextsJoinAndLeaveTheEngineListOnlyInTheFrameCallback) {
    auto plate = Plate(5, 0, L"Rin");
    plate->RequestRedraw();
    mgr.Update();
    EXPECT_TRUE(HeadUpStatContext()->GetRenderingEnabled());
    EXPECT_FALSE(VisRenderContextList_cl::Contains(HeadUpStatContext()));
    Vision::Callbacks().OnFrameUpdatePreRender.TriggerCallbacks();
    EXPECT_TRUE(VisRenderContextList_cl::Contains(HeadUpStatContext()));
    VisRenderContextList_cl::RenderFrame();
    // Nothing left: idle, the movie out of the loop, its context still listed.
    EXPECT_EQ(mgr.GetState(), 2);
    EXPECT_FALSE(HeadUpStatContext()->GetRenderingEnabled());
    EXPECT_TRUE(VisRenderContextList_cl::Contains(HeadUpStatContext()));
    Vision::Callbacks().OnFrameUpdatePreRender.TriggerCallbacks();
    EXPECT_FALSE(VisRenderContextList_cl::Contains(HeadUpStatContext()));
}

TEST_F(OverheadDisplays, WithoutTheIconMemberDisplaysAreDrawnAndItIsLoggedOnce) {
    // A movie without the member: no wait for ever.
    mgr.DeInit();
    // The fresh movies have lost the member that SetUp defined, and SetIconsLoaded is left out
    // here on purpose.
    ASSERT_TRUE(mgr.Init());
    auto a = Plate(5, 0, L"Rin");
    auto b = Plate(6, 0, L"Kai");
    a->RequestRedraw();
    b->RequestRedraw();
    Frames(6);
    // SetRePostion is the last call of a draw, so two of them mean that both displays were drawn
    // to the end.
    EXPECT_EQ(DrawsOf("SetRePostion").size(), 2u);
    EXPECT_EQ(mgr.GetState(), 2);
    // Two displays looked for the member, but the log has one line, so a movie without it does not
    // fill the log.
    EXPECT_EQ(uitest::LogLinesWith("has no IsLoadCompleteIcon").size(), 1u);
}

// One movie that fails to load is enough to stop the manager: the plate needs only HeadUpStat and
// is still not drawn.
TEST_F(OverheadDisplays, WithoutItsMoviesTheManagerQueuesButDrawsNothing) {
    mgr.DeInit();
    UiMovie::FailLoad("GUI\\speechbubble.gfx");
    EXPECT_FALSE(mgr.Init());
    // The failure is switched off at once, as it would otherwise hold for the Init of later tests.
    UiMovie::FailLoad("GUI\\speechbubble.gfx", false);
    EXPECT_EQ(mgr.GetState(), 0);
    auto plate = Plate(5, 0, L"Rin");
    plate->RequestRedraw();
    // The request neither gets lost nor wakes a manager without movies; its record is still queued
    // after three frames.
    Frames(3);
    EXPECT_EQ(mgr.GetQueuedCount(0), 1u);
    EXPECT_TRUE(Draws().empty());
}

TEST_F(OverheadDisplays, ThePlaneIsTheUnitSquareInFourTwentyByteVertices) {
    EntityHeadUpDisplay plate(5, 0);
    ASSERT_TRUE(plate.CreateQuadMesh(nullptr, nullptr));
    const VisMeshBuffer_cl* mesh = plate.GetMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetVertexCount(), 4);
    EXPECT_EQ(mesh->GetVertexDescriptor().m_iStride, 20);
    // A vertex is five floats of 4 bytes: x, y, z and then the two texture coordinates, which
    // gives the stride of 20. The plane stands upright, with y at 0, and the second coordinate
    // runs against z: 1 at the lower edge and 0 at the upper one.
    const float want[4][5] = {{0, 0, 0, 0, 1}, {1, 0, 0, 1, 1}, {0, 0, 1, 0, 0}, {1, 0, 1, 1, 0}};
    // Float f of a vertex starts at byte 4 * f, so the offsets read are 0, 4, 8, 12 and 16.
    for (int v = 0; v < 4; ++v)
        for (int f = 0; f < 5; ++f) EXPECT_FLOAT_EQ(mesh->GetVertexFloat(v, 4 * f), want[v][f]) << v << " " << f;
    EXPECT_EQ(mesh->GetChannelTexture(0), plate.GetTexture());
    EXPECT_EQ(mesh->GetPrimitiveType(), VisMeshPrimitiveType::TriangleStrip);
    EXPECT_EQ(mesh->GetDefaultRenderState().transparency, 9);
    EXPECT_EQ(mesh->GetDefaultRenderState().flags, 1u);
    // One call must reach the display's own flag, its shown state and the plane, as other code
    // asks any of the three.
    plate.SetVisible(false);
    EXPECT_FALSE(plate.IsShown());
    EXPECT_FALSE(plate.GetVisibleFlag());
    EXPECT_FALSE(plate.IsPlaneVisible());
}

// A scene change: the HeadUpStat movie's player collects its garbage (the
// call the in-game panel's player makes on the same change); the other two
// movies do not. Once de-initialised the manager no longer listens.
TEST_F(OverheadDisplays, ASceneChangeMakesTheHeadUpStatMovieCollectItsGarbage) {
    // The in-game panel's movie collects its garbage on the same callback, so GameContainer lines
    // are left out and only the manager's movies are looked at.
    const auto collects = [] {
        std::vector<std::string> out;
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Movie}))
            if (line.rfind("CollectGarbage ", 0) == 0 && line.find("GameContainer") == std::string::npos)
                out.push_back(line);
        return out;
    };
    Vision::Callbacks().OnAfterSceneLoaded.TriggerCallbacks();
    EXPECT_EQ(collects(), std::vector<std::string>{"CollectGarbage HeadUpStat 2"});
    UiMovie::ClearJournal();
    // After DeInit the same callback is triggered again. A handler still registered would act on
    // movies that are gone.
    mgr.DeInit();
    Vision::Callbacks().OnAfterSceneLoaded.TriggerCallbacks();
    EXPECT_TRUE(collects().empty());
}

// Drawn one after the other, a long text then a short one and empty texts:
// each call carries exactly its display's texts.
TEST_F(OverheadDisplays, EachDrawCarriesExactlyItsOwnTexts) {
    // The long texts are drawn first, so that anything left behind by them would show in the short
    // and empty texts of the second display.
    auto a = Plate(5, 0, L"Rin the Bold of the Northern Pier");
    a->GetCharacterData().texts[0] = L"Harbour Guard";
    a->GetCharacterData().texts[1] = L"icon_07";
    a->GetCharacterData().echelonIcon = L"echelon_3";
    auto b = Plate(6, 0, L"Kai");
    a->RequestRedraw();
    b->RequestRedraw();
    Frames(4);
    // The four arguments are texts[2] to texts[5], of which only the first is filled here;
    // texts[0] and texts[1] go to SetHeadUpDisplayLeagueIcon instead.
    EXPECT_EQ(DrawsOf("SetStatText"),
              (std::vector<std::string>{"HeadUpStat.SetStatText(L\"Rin the Bold of the Northern Pier\", L\"\", L\"\", L\"\")",
                                        "HeadUpStat.SetStatText(L\"Kai\", L\"\", L\"\", L\"\")"}));
    EXPECT_EQ(DrawsOf("SetHeadUpDisplayLeagueIcon"),
              (std::vector<std::string>{"HeadUpStat.SetHeadUpDisplayLeagueIcon(L\"Harbour Guard\", L\"icon_07\")",
                                        "HeadUpStat.SetHeadUpDisplayLeagueIcon(L\"\", L\"\")"}));
    EXPECT_EQ(DrawsOf("SetHeadUpDisplayEchelonIcon"),
              (std::vector<std::string>{"HeadUpStat.SetHeadUpDisplayEchelonIcon(L\"echelon_3\")",
                                        "HeadUpStat.SetHeadUpDisplayEchelonIcon(L\"\")"}));
}

// A request after draws reuses a drawn entry's room: the short and empty
// texts of a later display carry nothing of the earlier one.
TEST_F(OverheadDisplays, ARequestAfterADrawCarriesOnlyItsOwnTexts) {
    auto a = Plate(5, 0, L"Rin the Bold of the Northern Pier");
    a->GetCharacterData().texts[0] = L"Harbour Guard";
    a->GetCharacterData().texts[1] = L"icon_07";
    a->GetCharacterData().echelonIcon = L"echelon_3";
    auto b = Plate(6, 0, L"Kai");
    auto c = Plate(7, 0, L"Io");
    // a is drawn, then b (a's entry is kept), then c takes a's entry.
    for (EntityHeadUpDisplay* display : {a.get(), b.get(), c.get()}) {
        // A request is made and drawn to the end before the next one, unlike two requests queued
        // together, so the queue is empty when the next record needs its room.
        display->RequestRedraw();
        Frames(4);
    }
    EXPECT_EQ(DrawsOf("SetStatText"),
              (std::vector<std::string>{"HeadUpStat.SetStatText(L\"Rin the Bold of the Northern Pier\", L\"\", L\"\", L\"\")",
                                        "HeadUpStat.SetStatText(L\"Kai\", L\"\", L\"\", L\"\")",
                                        "HeadUpStat.SetStatText(L\"Io\", L\"\", L\"\", L\"\")"}));
    // The empty texts are the telling ones: "Harbour Guard" would appear in the second or third
    // line if an entry were filled without clearing it first.
    EXPECT_EQ(DrawsOf("SetHeadUpDisplayLeagueIcon"),
              (std::vector<std::string>{"HeadUpStat.SetHeadUpDisplayLeagueIcon(L\"Harbour Guard\", L\"icon_07\")",
                                        "HeadUpStat.SetHeadUpDisplayLeagueIcon(L\"\", L\"\")",
                                        "HeadUpStat.SetHeadUpDisplayLeagueIcon(L\"\", L\"\")"}));
    EXPECT_EQ(DrawsOf("SetHeadUpDisplayEchelonIcon"),
              (std::vector<std::string>{"HeadUpStat.SetHeadUpDisplayEchelonIcon(L\"echelon_3\")",
                                        "HeadUpStat.SetHeadUpDisplayEchelonIcon(L\"\")",
                                        "HeadUpStat.SetHeadUpDisplayEchelonIcon(L\"\")"}));
}

// With the journal off, a draw is only counted: as many entries dropped as
// the same draw records with the journal on.
TEST_F(OverheadDisplays, WithTheJournalOffADrawCountsTheEntriesItWouldRecord) {
    auto plate = Plate(5, 0, L"Rin");
    plate->RequestRedraw();
    Frames(2);
    // Counts entries of any kind, not only movie calls, as the number dropped later does too.
    const std::size_t recorded = UiMovie::Journal().size();
    // A plate's draw makes 11 movie calls by itself, so a smaller number would mean that nothing
    // had been drawn and the comparison below would prove little.
    ASSERT_GT(recorded, 10u);
    UiMovie::ClearJournal();
    // With capacity 0 an entry is not kept but still counted as dropped.
    UiMovie::SetJournalCapacity(0);
    plate->RequestRedraw();
    Frames(2);
    const std::uint64_t dropped = UiMovie::DroppedEntries();
    // The capacity is shared by later tests, which need the journal again.
    UiMovie::SetJournalCapacity(UiMovie::kDefaultJournalCapacity);
    EXPECT_EQ(dropped, recorded);
    EXPECT_TRUE(UiMovie::Journal().empty());
    // The render list has a journal of its own, which the capacity above does not touch: both
    // draws were rendered.
    EXPECT_EQ(Renders("HeadupDisplayRenderContext"), 2);
    EXPECT_EQ(mgr.GetState(), 2);
}

// A player's name plate and that player's shop sign share object id and
// movie slot 0: both queued before a frame, both are drawn, each with its
// own texts into its own texture; the same display asking twice is drawn
// once with its newest record.
TEST_F(OverheadDisplays, APlayersPlateAndShopSignAreBothDrawn) {
    InGamePanel_cl* panel = GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    HeadUpDisplay_cl* hud = panel->GetDialogAs<HeadUpDisplay_cl>(InGamePanel_cl::kHeadUpDisplayIndex);
    ASSERT_NE(hud, nullptr);
    // Registered first, since the HUD makes no displays before that.
    hud->RegisterCallbacks();
    CharacterHeadUpDisplay* plate = hud->CreateEntityDisplay(5, 5, 180.0f);
    // The sign has object id 5 like the plate, but follows the shop object 50.
    CharacterHeadUpDisplay* sign = hud->CreatePrivateShopDisplay(5, 50, 240.0f);
    ASSERT_NE(plate, nullptr);
    ASSERT_NE(sign, nullptr);
    // With the same id and the same slot, the texture is what tells the two records apart.
    ASSERT_NE(plate->GetTexture(), sign->GetTexture());
    plate->SetDisplayInfo(L"", L"", L"", L"", L"Rin", L"Harbour Guard", 1, 0, L"");
    // The sign asks twice before a frame. The empty texts must be replaced by the second set, so
    // the movie never gets them.
    sign->SetDisplayInfo(L"", L"", L"", L"", L"", L"", 0, 0, L"");
    sign->SetDisplayInfo(L"", L"", L"", L"", L"Fine blades", L"Rin's stall", 1, 0, L"");
    EXPECT_EQ(mgr.GetQueuedCount(0), 2u) << "one record per display";
    std::vector<const VTextureObject*> targets;
    // Frame is written out here because the target has to be read between Update and the render.
    // State 4 means that Update has just drawn a display, so a target is noted once for a draw.
    for (int i = 0; i < 6; ++i) {
        mgr.Update();
        if (mgr.GetState() == 4) targets.push_back(HeadUpStatContext()->GetRenderTarget(0));
        Vision::Callbacks().OnFrameUpdatePreRender.TriggerCallbacks();
        VisRenderContextList_cl::RenderFrame();
    }
    EXPECT_EQ(DrawsOf("SetStatText"),
              (std::vector<std::string>{"HeadUpStat.SetStatText(L\"\", L\"\", L\"Rin\", L\"Harbour Guard\")",
                                        "HeadUpStat.SetStatText(L\"\", L\"\", L\"Fine blades\", L\"Rin's stall\")"}));
    // With equal ids the draws keep the order of the requests: the plate first, then the sign.
    EXPECT_EQ(targets, (std::vector<const VTextureObject*>{plate->GetTexture(), sign->GetTexture()}));
    EXPECT_EQ(Renders("HeadupDisplayRenderContext"), 2);
    // The sign goes (its owner closed the shop): the plate's next draw stays.
    plate->SetGaugeVisible(true);
    sign->SetGaugeVisible(true);
    // Kind 2 is the shop sign. Its queued record goes with it, and the plate's record stays
    // although id and slot are the same.
    hud->RemoveEntityDisplay(5, 2);
    EXPECT_EQ(mgr.GetQueuedCount(0), 1u);
    EXPECT_EQ(hud->FindCharacterDisplay(5), plate);
    hud->RemoveEntityDisplay(5, 0);
    EXPECT_EQ(mgr.GetQueuedCount(0), 0u);
    hud->OnUnload();
}

// The record queue: slots 0 and 1 queue stat records apart, any other slot
// none; speech blocks queue whatever the slot, marker blocks only for slot
// 3; ForgetDisplay drops every draw of its key; the authored size stays as
// it was while the movie is not loaded; the render state is kept.
TEST_F(OverheadDisplays, TheRecordQueueKeysByObjectAndSlot) {
    // One display lends its data to requests of any sort. The id and slot under test are those
    // passed to the manager, not the display's own.
    EntityHeadUpDisplay display(8, 0);
    struct Case {
        const char* what;
        int request;  // 0 stat, 1 speech, 2 marker
        int slot;
        // The number of records expected in queues 0 to 3 after the request.
        std::size_t queued[4];
    };
    const Case cases[] = {
        {"stat slot 0", 0, 0, {1, 0, 0, 0}},
        {"stat slot 1", 0, 1, {0, 1, 0, 0}},
        {"stat slot 2 is ignored", 0, 2, {0, 0, 0, 0}},
        {"speech slot 2", 1, 2, {0, 0, 1, 0}},
        {"speech of any slot", 1, 0, {0, 0, 1, 0}},
        {"marker slot 3", 2, 3, {0, 0, 0, 1}},
        {"marker of another slot", 2, 1, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vision::Callbacks().OnWorldDeInit.TriggerCallbacks();  // empties the queues
        // Back to idle, or the state 3 left by the previous case would hide a request that fails
        // to wake the manager.
        mgr.SetRenderState(2);
        if (c.request == 0) mgr.RequestStatRedraw(8, c.slot, display.GetCharacterData());
        if (c.request == 1) mgr.RequestSpeechRedraw(8, c.slot, display.GetSpeechData());
        if (c.request == 2) mgr.RequestMarkerRedraw(8, c.slot, display.GetMarkerData());
        EXPECT_EQ(mgr.GetState(), 3) << "a request wakes the idle manager";
        for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(mgr.GetQueuedCount(slot), c.queued[slot]) << slot;
        // ForgetDisplay needs the texture of the block that was requested, as the texture is part
        // of the record's key.
        const VTextureObject* texture = c.request == 0   ? display.GetCharacterData().texture.GetPtr()
                                        : c.request == 1 ? display.GetSpeechData().texture.GetPtr()
                                                         : display.GetMarkerData().texture.GetPtr();
        // The slot is the one given with the request, not the queue the record went into: speech
        // requested with slot 0 lies in queue 2 and is still found.
        mgr.ForgetDisplay(8, c.slot, texture);
        for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(mgr.GetQueuedCount(slot), 0u) << slot;
    }
    mgr.RequestStatRedraw(8, 0, display.GetCharacterData());
    mgr.RequestStatRedraw(9, 0, display.GetCharacterData());
    // The records of 8 and 9 share one texture here. Slot 1 matches neither of them, and slot 0
    // then removes only the record of 8, so the texture by itself is not enough for a match.
    mgr.ForgetDisplay(8, 1, display.GetCharacterData().texture.GetPtr());
    EXPECT_EQ(mgr.GetQueuedCount(0), 2u) << "another slot's key";
    mgr.ForgetDisplay(8, 0, display.GetCharacterData().texture.GetPtr());
    EXPECT_EQ(mgr.GetQueuedCount(0), 1u);

    int width = 0, height = 0;
    mgr.GetMovieAuthoredSize(3, &width, &height);
    EXPECT_GT(width, 0);
    mgr.DeInit();
    // Values that no movie put there, so that a write of any size, even 0, would be noticed.
    width = 123;
    height = 45;
    mgr.GetMovieAuthoredSize(3, &width, &height);
    EXPECT_EQ(width, 123);
    EXPECT_EQ(height, 45);
    mgr.SetRenderState(3);
    EXPECT_EQ(mgr.GetState(), 3);
}

}  // namespace
