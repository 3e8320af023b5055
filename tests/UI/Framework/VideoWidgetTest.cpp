// The video widget in movies: one video in the video system per widget, the
// bitmap image scaled to the size asked for (the movie journal's "SetImage"
// and "Refresh"), Stop, Play after Stop, the destructor, and the tooltip's
// preview widget deleted with every removal, and a widget whose video a
// scene load took.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Vision.h"
#include "Support/TestSupport.h"
#include "System/GameVideoSystem.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/VUserInterfaceMovie.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "Video/BandiVideo.h"

namespace video_widget_test {
namespace {

// Plays AVI files through UI video widgets and checks each step from two sides: how many videos
// the shared video system holds, and which calls the movie journal recorded. The fixture writes
// two small files and hands every case one movie instance, on which widgets are built directly or
// through the in-game panel and its tooltip. Both the journal and the video system outlive a
// single step, so cases clear the journal before the calls they want to count, and tear-down shuts
// the video system down. Counts are absolute: a video left over from an earlier step would show up
// as a wrong number.
GameVideoSystem& Videos() { return GameVideoSystem::GetInstance(); }

class VideoWidget : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        // The base set-up runs first because the panel and the movie are both fetched from what it
        // puts in place. The ASSERT lines stop the case here rather than let it run on with a null
        // panel or movie.
        UIManagerTest::SetUp();
        BandiVideoLibrary::Reset();
        InGamePanel_cl* panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        // The sizes are picked for the scale checks. Asked for 270 x 170, the wide file must be
        // halved (270/540 and 170/340 are both 0.5) while the small file fits as it is (1.0).
        wide = Write("wide.avi", 540, 340);
        small = Write("small.avi", 270, 170);
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        // The video system is a singleton, so a video a case leaves playing would be counted by
        // the next case. It goes first, before the base class takes the UI down.
        Videos().Shutdown();
        UIManagerTest::TearDown();
    }
    // Writes a file holding nothing but a video header of the given size, with no frames after it,
    // and returns its full path. The path comes back even when the file cannot be opened: the
    // function returns a value, so it can only record the failure with EXPECT and not abort with
    // ASSERT.
    std::string Write(const char* name, int width, int height) {
        const std::string path = dir.path() + "/" + name;
        std::FILE* f = std::fopen(path.c_str(), "wb");
        EXPECT_NE(f, nullptr);
        if (!f) return path;
        const std::string header = BandiVideoHeader::Make(width, height, 30, 1000);
        std::fwrite(header.data(), 1, header.size(), f);
        std::fclose(f);
        return path;
    }
    // Returns copies of the journal's movie-kind entries for one function, in the order the
    // journal gives them. The copies stay valid when a case clears the journal or plays again.
    static std::vector<UiMovie::JournalEntry> MovieEntries(const char* function) {
        std::vector<UiMovie::JournalEntry> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Movie))
            if (e.function == function) out.push_back(e);
        return out;
    }

    qmtest::TempDir dir;
    VScaleformMovieInstance* movie = nullptr;
    std::string wide, small;
};

TEST_F(VideoWidget, ThePanelsInfoMoviePlaysOnceOnItsOwnWidgetAndClosingHidesIt) {
    InGamePanel_cl* panel = GetInGamePanel();
    // The container's load call comes before any info movie, as the panel has to be loaded for its
    // calls to reach the movie. The calls this load makes are then cleared away.
    Fire(movie, "onLoadGameContainer", {UiMovie::Root(movie)});
    UiMovie::ClearJournal();
    // Reads the journal afresh at every call and nothing clears it in between, so the list grows
    // through the case: empty, then {true} after the play, then {true, false} after the close.
    const auto visible = [] {
        std::vector<bool> out;
        for (const auto& e : UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetVisibleInfoMov"))
            out.push_back(e.Arg(0).GetBool());
        return out;
    };
    // Null and the text "0" both mean that there is no movie to play, and neither makes a widget.
    panel->ShowInfoMovie(nullptr);
    panel->ShowInfoMovie(L"0");
    EXPECT_EQ(panel->GetInfoMoviePlayer(), nullptr) << "no path: no widget";
    panel->ShowInfoMovie(L"");
    ASSERT_NE(panel->GetInfoMoviePlayer(), nullptr) << "a failed open keeps the widget for the next";
    EXPECT_FALSE(panel->IsInfoMoviePlaying());
    EXPECT_TRUE(visible().empty());

    // Widens the path character by character, which is enough for plain ASCII paths. The widget
    // reports the file as a narrow string again, so it can be compared with the original.
    const std::wstring path(wide.begin(), wide.end());
    panel->ShowInfoMovie(path.c_str());
    const VUserInterfaceMovie* widget = panel->GetInfoMoviePlayer();
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(panel->IsInfoMoviePlaying());
    EXPECT_EQ(widget->GetElement(), "movie_info");
    EXPECT_EQ(widget->GetFile(), wide);
    // This is the size the panel asks for, not the 540 x 340 of the file.
    EXPECT_EQ(widget->GetWidth(), 400);
    EXPECT_EQ(widget->GetHeight(), 300);
    ASSERT_NE(widget->GetVideo(), nullptr);
    EXPECT_FALSE(widget->GetVideo()->IsLooping());
    EXPECT_EQ(visible(), (std::vector<bool>{true}));

    // Closing happens in two steps: the hide call and the playing state change at once, while the
    // player itself is only let go by the next OnFrame. After that frame the local widget pointer
    // must not be followed, so the remaining checks ask the panel.
    panel->CloseInfoMovie();
    EXPECT_FALSE(panel->IsInfoMoviePlaying());
    EXPECT_EQ(panel->GetInfoMoviePlayer(), widget) << "the widget stays until the next frame";
    EXPECT_EQ(visible(), (std::vector<bool>{true, false}));
    // The panel's next frame stops the closed movie's player and lets it go.
    panel->OnFrame();
    EXPECT_EQ(panel->GetInfoMoviePlayer(), nullptr);
    EXPECT_EQ(Videos().GetVideoCount(), 0);
}

TEST_F(VideoWidget, HidingThePanelStopsAPlayingInfoMovieAndHidesItsClip) {
    InGamePanel_cl* panel = GetInGamePanel();
    Fire(movie, "onLoadGameContainer", {UiMovie::Root(movie)});
    const std::wstring path(wide.begin(), wide.end());
    panel->ShowInfoMovie(path.c_str());
    ASSERT_TRUE(panel->IsInfoMoviePlaying());
    ASSERT_EQ(Videos().GetVideoCount(), 1);
    // Runs a frame in the middle of playback, since the same OnFrame that lets a closed player go
    // must leave a playing one alone.
    panel->OnFrame();
    ASSERT_NE(panel->GetInfoMoviePlayer(), nullptr) << "a playing movie keeps its player";
    // Drops the call that showed the clip, so that every SetVisibleInfoMov found below comes from
    // Hide and has to be false.
    UiMovie::ClearJournal();
    panel->Hide();
    EXPECT_EQ(panel->GetInfoMoviePlayer(), nullptr);
    EXPECT_FALSE(panel->IsInfoMoviePlaying());
    EXPECT_EQ(Videos().GetVideoCount(), 0);
    const auto hidden = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetVisibleInfoMov");
    // Without this check an empty list would pass the loop below without testing anything.
    ASSERT_FALSE(hidden.empty());
    for (const auto& e : hidden) EXPECT_FALSE(e.Arg(0).GetBool());
}

TEST_F(VideoWidget, ThePanelsDestroyStopsAndDeletesItsInfoMoviePlayer) {
    InGamePanel_cl* panel = GetInGamePanel();
    Fire(movie, "onLoadGameContainer", {UiMovie::Root(movie)});
    const std::wstring path(wide.begin(), wide.end());
    panel->ShowInfoMovie(path.c_str());
    ASSERT_NE(panel->GetInfoMoviePlayer(), nullptr);
    ASSERT_EQ(Videos().GetVideoCount(), 1);
    // Destroy is called with the movie still playing and no close or hide before it, so it has to
    // stop the video and delete the player by itself, without waiting for a frame.
    panel->Destroy();
    EXPECT_EQ(panel->GetInfoMoviePlayer(), nullptr);
    EXPECT_FALSE(panel->IsInfoMoviePlaying());
    EXPECT_EQ(Videos().GetVideoCount(), 0);
}

TEST_F(VideoWidget, APlayShowsTheVideoAsTheBitmapScaledToTheAskedSize) {
    VUserInterfaceMovie widget(movie);
    ASSERT_TRUE(widget.Play("tooltip_movie", wide.c_str(), 270, 170, 1, 0, 0));
    EXPECT_EQ(Videos().GetVideoCount(), 1);
    ASSERT_NE(widget.GetVideo(), nullptr);
    EXPECT_TRUE(widget.GetVideo()->IsPlaying());
    EXPECT_TRUE(widget.GetVideo()->IsLooping()) << "flags bit 0";
    // The values start at -1 so that a GetRect that wrote nothing would give -4 and fail.
    int left = -1, top = -1, right = -1, bottom = -1;
    widget.GetVideo()->GetRect(left, top, right, bottom);
    EXPECT_EQ(left + top + right + bottom, 0) << "an empty rectangle: nothing drawn on the screen";
    const auto images = MovieEntries("SetImage");
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(std::string(images[0].args[0].GetString()), "tooltip_movie");
    // Arguments 2 and 3 are the horizontal and vertical scale: 270/540 = 0.5 and 170/340 = 0.5.
    EXPECT_FLOAT_EQ(static_cast<float>(images[0].args[2].GetNumber()), 0.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(images[0].args[3].GetNumber()), 0.5f);
    EXPECT_EQ(MovieEntries("Refresh").size(), 1u) << "one images-changed notice";
    EXPECT_EQ(widget.GetMovieDefinition(), movie->GetGFxMovieInstance());

    // A second play replaces the video: still one in the video system.
    GameVideo* first = widget.GetVideo();
    ASSERT_TRUE(widget.Play("tooltip_movie", small.c_str(), 270, 170, 0, 0, 0));
    EXPECT_EQ(Videos().GetVideoCount(), 1);
    EXPECT_NE(widget.GetVideo(), first);
    EXPECT_FALSE(widget.GetVideo()->IsLooping());
    EXPECT_EQ(widget.GetFile(), small);
    // The journal was not cleared between the plays, so the second play is entry 1. Its file is
    // already 270 wide, which gives 270/270 = 1.0.
    const auto again = MovieEntries("SetImage");
    ASSERT_EQ(again.size(), 2u);
    EXPECT_FLOAT_EQ(static_cast<float>(again[1].args[2].GetNumber()), 1.0f);
}

TEST_F(VideoWidget, AVideoThatCannotBeMadeLeavesNoVideoAndShowsNothing) {
    VUserInterfaceMovie widget(movie);
    // A good play comes first, so that the failing one has a video to take away. Clearing the
    // journal then leaves any SetImage found later to the failed play.
    ASSERT_TRUE(widget.Play("tooltip_movie", wide.c_str(), 270, 170, 1, 0, 0));
    UiMovie::ClearJournal();
    EXPECT_FALSE(widget.Play("tooltip_movie", (dir.path() + "/missing.avi").c_str(), 270, 170, 1, 0, 0));
    EXPECT_EQ(Videos().GetVideoCount(), 0) << "the previous video is gone too";
    EXPECT_FALSE(widget.IsPlaying());
    EXPECT_TRUE(MovieEntries("SetImage").empty());
    EXPECT_FALSE(widget.Play("tooltip_movie", "", 270, 170, 1, 0, 0));
    // A missing element name is refused even though the file is a good one.
    EXPECT_FALSE(widget.Play(nullptr, wide.c_str(), 270, 170, 1, 0, 0));
}

TEST_F(VideoWidget, StopClearsTheMovieInstanceAndAPlayAfterItMakesNoVideo) {
    // This widget never plays, which shows that Stop clears the movie instance whether or not
    // there is a video.
    VUserInterfaceMovie idle(movie);
    EXPECT_TRUE(idle.Stop()) << "no video: still true";
    EXPECT_EQ(idle.GetMovie(), nullptr);
    EXPECT_EQ(Videos().GetVideoCount(), 0);

    VUserInterfaceMovie widget(movie);
    ASSERT_TRUE(widget.Play("tooltip_movie", wide.c_str(), 270, 170, 1, 0, 0));
    EXPECT_TRUE(widget.Stop());
    EXPECT_EQ(Videos().GetVideoCount(), 0);
    EXPECT_EQ(widget.GetMovie(), nullptr);
    UiMovie::ClearJournal();
    // The arguments are the same as in the play that worked above, so only the Stop in between can
    // make this one fail. A stopped widget has no movie to show on and cannot be used again.
    EXPECT_FALSE(widget.Play("tooltip_movie", wide.c_str(), 270, 170, 1, 0, 0));
    EXPECT_EQ(Videos().GetVideoCount(), 0);
    EXPECT_TRUE(MovieEntries("SetImage").empty());
}

TEST_F(VideoWidget, DestroyingAPlayingWidgetRemovesItsVideo) {
    {
        // The inner block ends both widgets before the last check. Each must remove its own video:
        // two are counted while both live and none after the brace.
        VUserInterfaceMovie widget(movie);
        ASSERT_TRUE(widget.Play("test_video", wide.c_str(), 320, 240, 1, 0, 0));
        VUserInterfaceMovie other(movie);
        ASSERT_TRUE(other.Play("movie_info", small.c_str(), 400, 300, 0, 0, 0));
        EXPECT_EQ(Videos().GetVideoCount(), 2);
    }
    EXPECT_EQ(Videos().GetVideoCount(), 0);
}

// Every scene load deletes all videos, telling no widget. A widget that
// played one shows nothing afterwards, and neither its next play nor its
// stop touches the gone video or removes a video another widget plays now.
TEST_F(VideoWidget, AWidgetWhoseVideoASceneLoadTookLetsNoOtherVideoGo) {
    // Held by pointer so that it can be destroyed halfway through, while the tooltip's widget
    // lives on.
    auto preview = std::make_unique<VUserInterfaceMovie>(movie);
    ASSERT_TRUE(preview->Play("winmotion_preview", wide.c_str(), 545, 410, 1, 0, 0));
    ASSERT_TRUE(preview->IsPlaying());
    // Fires the callback by hand, which removes the videos as a scene load would without loading a
    // scene.
    Vision::Callbacks().OnBeforeSceneLoaded.TriggerCallbacks();
    EXPECT_EQ(Videos().GetVideoCount(), 0);
    EXPECT_FALSE(preview->IsPlaying()) << "its video has gone with the scene";
    EXPECT_EQ(preview->GetVideo(), nullptr);

    VUserInterfaceMovie tooltip(movie);
    ASSERT_TRUE(tooltip.Play("tooltip_movie", small.c_str(), 270, 170, 1, 0, 0));
    GameVideo* shown = tooltip.GetVideo();
    ASSERT_NE(shown, nullptr);
    // Taken after the scene callback, so the releases that one caused are already in the number
    // and only new ones would change it.
    const std::size_t releases = BandiVideoLibrary::GetJournal("Release").size();
    // The widget's own video is long gone. An old pointer kept from it could by now equal the
    // address of the tooltip's new video, so a removal by that pointer alone would take the wrong
    // one.
    preview.reset();  // the owning window closes
    EXPECT_EQ(Videos().GetVideoCount(), 1);
    EXPECT_EQ(tooltip.GetVideo(), shown);
    EXPECT_TRUE(shown->IsPlaying());
    EXPECT_EQ(BandiVideoLibrary::GetJournal("Release").size(), releases) << "no player let go";

    // A play after the scene load makes its own video and keeps the other.
    VUserInterfaceMovie again(movie);
    ASSERT_TRUE(again.Play("winmotion_preview", wide.c_str(), 545, 410, 1, 0, 0));
    Vision::Callbacks().OnBeforeSceneLoaded.TriggerCallbacks();
    // Both widgets lost their videos to the second callback and now play again, one after the
    // other. A count of two shows that neither play removed the other's video while clearing up
    // its own old one.
    ASSERT_TRUE(tooltip.Play("tooltip_movie", small.c_str(), 270, 170, 1, 0, 0));
    ASSERT_TRUE(again.Play("winmotion_preview", wide.c_str(), 545, 410, 1, 0, 0));
    EXPECT_EQ(Videos().GetVideoCount(), 2);
    EXPECT_TRUE(tooltip.IsPlaying());
    EXPECT_TRUE(again.IsPlaying());
}

TEST_F(VideoWidget, TheTooltipsRemovalDeletesItsPreviewWidgetAndItsVideo) {
    InGamePanel_cl* panel = GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    auto* tooltip = panel->GetDialogAs<ToolTip_cl>(108);
    ASSERT_NE(tooltip, nullptr);
    // Made with a plain new because the tooltip takes it over at SetSkillPreviewMovie.
    // RemoveTooltip deletes it, so the case neither deletes it nor touches the pointer afterwards.
    auto* preview = new VUserInterfaceMovie(movie);
    ASSERT_TRUE(preview->Play("tooltip_movie", wide.c_str(), 270, 170, 1, 0, 0));
    tooltip->SetSkillPreviewMovie(preview);
    EXPECT_EQ(Videos().GetVideoCount(), 1);
    tooltip->RemoveTooltip(false);
    EXPECT_EQ(tooltip->GetSkillPreviewMovie(), nullptr);
    EXPECT_EQ(Videos().GetVideoCount(), 0);
}

}  // namespace
}  // namespace video_widget_test
