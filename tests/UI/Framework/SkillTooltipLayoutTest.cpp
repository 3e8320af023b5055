// The skill and card tooltips over the movie journal: the level state, the
// next-level section, the preview video, the linked skills, the compared
// card's note and the card type group that ends a card tooltip.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Combat/CMySkillList.h"
#include "Support/LocalPlayer.h"
#include "Support/TableRows.h"
#include "Support/TestSupport.h"
#include "System/GameVideoSystem.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_DIVERGENCE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_SKILL_SCRIPT.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UI/Framework/VUserInterfaceMovie.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "Video/BandiVideo.h"

namespace skill_tooltip_layout_test {
namespace {

using Scaleform::GFx::Value;

// These numbers are mere keys until a test loads rows under them. Where the tests use them, kSkill
// is the skill being shown, kNextSkill is what its row's nextSkillId points to, and kLinkA and
// kLinkB are reached through the script row's two linked-skill columns. kCard and kPlainCard name
// an item row and a card row at once, so both tables must hold the key.
constexpr std::uint32_t kSkill = 720510, kNextSkill = 720511, kLinkA = 720512, kLinkB = 720513, kNeed = 720514;
constexpr std::uint32_t kCard = 720520, kPlainCard = 720521;

// Every column not set here stays 0 through the value initialisation. The required level 5 and the
// point cost 2 are chosen to differ, because they come back as arguments 5 and 7 of the next-level
// section. The fixture's player is level 10, so the level condition 5 counts as reached.
TB_SKILL SkillRow(std::uint32_t key, std::uint16_t script, std::uint8_t maxLevel, std::uint32_t next = 0) {
    TB_SKILL r{};
    r.key = key;
    r.scriptId = script;
    r.requiredLevel = 5;    // required level
    r.pointCost = 2;   // point cost
    r.maxLevel = maxLevel;
    r.nextSkillId = next;
    return r;
}

// The two descriptions are built from the name, so an expected text shows which column was read:
// "Strike hits" is the present level and "Strike hits harder" the next one. The icon goes in
// without its extension and comes back as "strike.png". A video name of "0" stands for no video.
TB_SKILL_SCRIPT ScriptRow(std::uint16_t key, const wchar_t* name, const wchar_t* icon, const std::wstring& video) {
    TB_SKILL_SCRIPT r{};
    r.key = key;
    r.markedText = name;
    r.description = std::wstring(name) + L" hits";
    r.nextLevelDescription = std::wstring(name) + L" hits harder";
    r.iconName = icon;
    r.videoName = video;
    return r;
}

// A value that is not a wide string gives an empty text instead of failing. An expectation against
// L"" therefore also passes for an undefined or numeric argument; where that difference matters,
// check the value's type as well.
std::wstring W(const Value& v) { return v.IsStringW() ? v.GetStringW() : std::wstring(); }

class SkillTooltip : public uitest::UIManagerTest {
protected:
    // The steps depend on each other: the panel must be current and the movie present before the
    // container's load call is fired, and the tooltip window must exist before its clips are
    // bound. A fatal assertion here skips the test body, yet TearDown still runs with whatever was
    // reached.
    void SetUp() override {
        UIManagerTest::SetUp();
        BandiVideoLibrary::Reset();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        root = UiMovie::Root(movie);
        UiMovie::FireExternalInterface(movie, "onLoadGameContainer", {root});
        tooltip = panel->GetDialogAs<ToolTip_cl>(ToolTip_cl::kWindowIndex);
        ASSERT_NE(tooltip, nullptr);
        // The journal is emptied after the container has loaded but before the clips are bound.
        // What the three onLoadTooltip calls record is therefore still there when a test starts,
        // and the bitmap registration test reads exactly that.
        UiMovie::ClearJournal();
        // The movie counts its clips from 1, the window from 0: "tip1" is clip 0 and "tip3" is
        // clip 2, the one used for a compared item. Expectations name the clips by these path
        // parts.
        for (int i = 1; i <= 3; ++i)
            UiMovie::FireExternalInterface(movie, "onLoadTooltip",
                                           {UiMovie::AddClip(root, ("tip" + std::to_string(i)).c_str()), Value(i)});
        // The path is kept without its extension, as a script row's videoName holds it; the
        // tooltip adds ".avi" when it opens the file. The file on disk contains nothing but a
        // header, which is enough for the video library used here to open it.
        video = dir / "strike";
        std::FILE* f = std::fopen((video + ".avi").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        const std::string header = BandiVideoHeader::Make(540, 340, 30, 1000);
        std::fwrite(header.data(), 1, header.size(), f);
        std::fclose(f);
        player = std::make_unique<qmtest::ScopedLocalPlayer>();
        (*player)->SetLevel(10);
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(902, L"Level"), uitest::TextRow(5008, L"Next"),
                                             uitest::TextRow(793, L"Linked"), uitest::TextRow(66016, L"Compared"),
                                             uitest::TextRow(66017, L"Worn"), uitest::TextRow(5012, L"Needs")});
    }
    // The tooltip goes first and with force, so the preview widget releases its video while the
    // video system is still running; the shutdown follows. The tables are shared by the whole
    // process, so they are emptied to keep rows from reaching the next test. The null check covers
    // a SetUp that stopped early.
    void TearDown() override {
        if (tooltip) tooltip->RemoveTooltip(true);
        player.reset();
        GameVideoSystem::GetInstance().Shutdown();
        qmtest::LoadTableRows<TB_SKILL>({});
        qmtest::LoadTableRows<TB_SKILL_SCRIPT>({});
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_AKASHIC_RECORDS>({});
        qmtest::LoadTableRows<TB_DIVERGENCE>({});
        qmtest::LoadTableRows<TB_UI_STRING>({});
        UIManagerTest::TearDown();
    }
    // Matches on a part of the clip's path, so "tip1" finds the first clip wherever it hangs in
    // the movie. An empty clip name accepts every path. The entries keep the journal's order, and
    // they are copies, so clearing the journal afterwards does not affect them.
    static std::vector<UiMovie::JournalEntry> Calls(std::string_view function, std::string_view clip = "tip1") {
        std::vector<UiMovie::JournalEntry> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, function))
            if (clip.empty() || e.path.find(clip) != std::string::npos) out.push_back(e);
        return out;
    }
    // The section functions called on a clip, in order.
    static std::vector<std::string> Sections(std::string_view clip) {
        std::vector<std::string> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke))
            if (e.path.find(clip) != std::string::npos) out.push_back(e.function);
        return out;
    }
    // Clearing the journal right before the call means that expectations see this one show and
    // nothing from an earlier case. Tests that load other rows must do so before calling it, since
    // the tooltip reads the tables while it builds.
    void Show(std::uint8_t level, std::uint32_t skill = kSkill) {
        SkillSlotRecord record;
        record.level = level;
        record.skillId = skill;
        UiMovie::ClearJournal();
        tooltip->ShowSkillTooltip(record);
    }

    // Members are destroyed in reverse order, so the directory declared first goes last and the
    // video file stays on disk through the whole of TearDown.
    qmtest::TempDir dir;
    std::string video;
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    Value root;
    ToolTip_cl* tooltip = nullptr;
    std::unique_ptr<qmtest::ScopedLocalPlayer> player;
};

// The entry comes from the fixture's three clip loads, with no tooltip shown yet. The name
// "tooltip_movie" has to match the element the preview widget plays into, as the video test checks
// with GetElement; if the two differ, the frames have no bitmap to land in.
TEST_F(SkillTooltip, TheClipBitmapIsRegisteredForThePreview) {
    const auto registered = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "RegisterBitmapResToToolTip");
    ASSERT_EQ(registered.size(), 1u) << "once, for clip 1";
    ASSERT_EQ(registered[0].args.size(), 4u);
    EXPECT_EQ(registered[0].args[0].GetNumber(), 0.0);
    EXPECT_EQ(registered[0].args[1].GetString(), "tooltip_movie");
    EXPECT_EQ(registered[0].args[2].GetNumber(), 270.0);
    EXPECT_EQ(registered[0].args[3].GetNumber(), 170.0);
}

// The state number does not rise with the level: 0 is not learned, 2 is learned below the maximum
// and 1 is at the maximum. The row points to a next skill in all three cases, so it is the state
// and not the link that hides the next-level section at level 0 and at level 3 of 3.
TEST_F(SkillTooltip, TheLevelStateDecidesTheTitleAndTheNextLevel) {
    std::wstring noVideo = L"0";
    // Both skill rows share script row 1. The next-level text is therefore the "hits harder"
    // column of that same script, and "Next 2" is text 5008 followed by the level after the
    // learned 1.
    qmtest::LoadTableRows<TB_SKILL>({SkillRow(kSkill, 1, 3, kNextSkill), SkillRow(kNextSkill, 1, 3)});
    qmtest::LoadTableRows<TB_SKILL_SCRIPT>({ScriptRow(1, L"Strike", L"strike", noVideo)});
    const struct {
        const char* name;
        std::uint8_t level;
        const wchar_t* levelLine;
        double state;
        bool next;
    } cases[] = {
        {"NotLearned", 0, L"", 0, false},
        {"BelowTheMaximum", 1, L"Level 1", 2, true},
        {"AtTheMaximum", 3, L"Level 3", 1, false},
    };
    for (const auto& c : cases) {
        Show(c.level);
        const auto title = Calls("SetSkillTitle");
        ASSERT_EQ(title.size(), 1u) << c.name;
        ASSERT_EQ(title[0].args.size(), 7u) << c.name;
        EXPECT_EQ(W(title[0].args[0]), L"strike.png") << c.name;
        EXPECT_EQ(W(title[0].args[2]), c.levelLine) << c.name;
        EXPECT_EQ(title[0].args[6].GetNumber(), c.state) << c.name;
        const auto next = Calls("SetSkillNaxt");
        EXPECT_EQ(next.size(), c.next ? 1u : 0u) << c.name;
        if (!next.empty()) {
            ASSERT_EQ(next[0].args.size(), 11u);
            EXPECT_EQ(W(next[0].args[0]), L"Next 2");
            EXPECT_EQ(W(next[0].args[1]), L"Strike hits harder");
            EXPECT_EQ(next[0].args[5].GetNumber(), 5.0);
            EXPECT_EQ(next[0].args[7].GetNumber(), 2.0);
            EXPECT_TRUE(next[0].args[9].GetBool()) << "level 10 reaches 5";
        }
        EXPECT_TRUE(Calls("ShowSkillMovie").empty()) << c.name << ": video name \"0\" plays nothing";
        EXPECT_EQ(GameVideoSystem::GetInstance().GetVideoCount(), 0);
        EXPECT_EQ(Sections("tip1").back(), "SetTooltipBG") << c.name;
    }
    // No script row: nothing built, the frame still completes.
    qmtest::LoadTableRows<TB_SKILL_SCRIPT>({});
    Show(1);
    EXPECT_TRUE(Sections("tip1").empty());
    // The state is set even though no section was built, so later removals and key handling still
    // see a skill tooltip.
    EXPECT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_Skill);
}

TEST_F(SkillTooltip, AVideoPlaysIntoTheTooltipBitmapUntilTheTooltipGoes) {
    // The path is widened character by character, which holds for plain ASCII paths.
    const std::wstring name(video.begin(), video.end());
    qmtest::LoadTableRows<TB_SKILL>({SkillRow(kSkill, 1, 3)});
    qmtest::LoadTableRows<TB_SKILL_SCRIPT>({ScriptRow(1, L"Strike", L"strike", name)});
    Show(1);
    ASSERT_EQ(Calls("ShowSkillMovie").size(), 1u);
    ASSERT_NE(tooltip->GetSkillPreviewMovie(), nullptr);
    EXPECT_EQ(tooltip->GetSkillPreviewMovie()->GetElement(), "tooltip_movie");
    EXPECT_EQ(tooltip->GetSkillPreviewMovie()->GetFile(), video + ".avi");
    // The count comes from the video system and not from the tooltip, so it proves that the
    // widget's video is registered there. After the removal it must return to 0; a count left at 1
    // would mean that the widget went without its video.
    EXPECT_EQ(GameVideoSystem::GetInstance().GetVideoCount(), 1);
    // The next tooltip's removal deletes the widget and its video; the next
    // skill tooltip makes a new widget.
    tooltip->RemoveTooltip(false);
    EXPECT_EQ(tooltip->GetSkillPreviewMovie(), nullptr);
    EXPECT_EQ(GameVideoSystem::GetInstance().GetVideoCount(), 0);
    Show(1);
    ASSERT_NE(tooltip->GetSkillPreviewMovie(), nullptr);
    EXPECT_TRUE(tooltip->GetSkillPreviewMovie()->IsPlaying());
    EXPECT_EQ(GameVideoSystem::GetInstance().GetVideoCount(), 1);
}

// Only a named video plays: an empty name and "0" open no file at all.
TEST_F(SkillTooltip, OnlyANamedVideoOpensAFile) {
    const std::wstring named(video.begin(), video.end());
    const struct {
        const char* name;
        std::wstring videoName;
        bool plays;
    } cases[] = {
        {"Empty", L"", false},
        {"Zero", L"0", false},
        {"Named", named, true},
    };
    qmtest::LoadTableRows<TB_SKILL>({SkillRow(kSkill, 1, 3)});
    for (const auto& c : cases) {
        qmtest::LoadTableRows<TB_SKILL_SCRIPT>({ScriptRow(1, L"Strike", L"strike", c.videoName)});
        // The previous case's tooltip is removed before the video journal is cleared, so neither
        // its widget nor its open call counts for the next case. The video library keeps a journal
        // of its own, which Show does not clear; that is why it is cleared here by hand.
        tooltip->RemoveTooltip(false);
        BandiVideoLibrary::ClearJournal();
        Show(1);
        const auto opened = BandiVideoLibrary::GetJournal("Open");
        EXPECT_EQ(Calls("ShowSkillMovie").size(), c.plays ? 1u : 0u) << c.name;
        ASSERT_EQ(opened.size(), c.plays ? 1u : 0u) << c.name;
        if (c.plays) EXPECT_EQ(opened[0].path, video + ".avi") << c.name;
        EXPECT_EQ(GameVideoSystem::GetInstance().GetVideoCount(), c.plays ? 1 : 0) << c.name;
    }
}

// The two link icons keep their places: with only the second skill linked, the first icon is empty
// and "swing.png" stays in argument 2. Skill A's icon "0guard" starts with a zero and also comes
// out empty, so an empty first icon can mean no link or no picture.
TEST_F(SkillTooltip, LinkedSkillsGiveOneIconEachAndAnIconStartingWithZeroIsEmpty) {
    TB_SKILL_SCRIPT main = ScriptRow(1, L"Strike", L"strike", L"0");
    const struct {
        const char* name;
        std::uint32_t first, second;
        const wchar_t* icon0;
        const wchar_t* icon1;
    } cases[] = {
        {"BothLinked", kLinkA, kLinkB, L"", L"swing.png"},
        {"OnlyTheSecond", 0, kLinkB, L"", L"swing.png"},
        {"OnlyTheFirstWithZeroIcon", kLinkA, 0, L"", L""},
    };
    for (const auto& c : cases) {
        main.firstLinkedSkillId = c.first;
        main.secondLinkedSkillId = c.second;
        qmtest::LoadTableRows<TB_SKILL>({SkillRow(kSkill, 1, 3), SkillRow(kLinkA, 2, 1), SkillRow(kLinkB, 3, 1)});
        qmtest::LoadTableRows<TB_SKILL_SCRIPT>(
            {main, ScriptRow(2, L"Guard", L"0guard", L"0"), ScriptRow(3, L"Swing", L"swing", L"0")});
        Show(1);
        const auto link = Calls("SetSkillLink");
        ASSERT_EQ(link.size(), 1u) << c.name;
        ASSERT_EQ(link[0].args.size(), 3u);
        EXPECT_EQ(W(link[0].args[0]), L"Linked");
        EXPECT_EQ(W(link[0].args[1]), c.icon0) << c.name;
        EXPECT_EQ(W(link[0].args[2]), c.icon1) << c.name;
    }
    // With both links at 0 the section is not sent at all, in contrast to one that is sent with
    // empty icons. The script row is loaded again because changing the local copy does not change
    // the table.
    main.firstLinkedSkillId = main.secondLinkedSkillId = 0;
    qmtest::LoadTableRows<TB_SKILL_SCRIPT>({main});
    Show(1);
    EXPECT_TRUE(Calls("SetSkillLink").empty());
}

TEST_F(SkillTooltip, ACardShowsItsEffectAndTheComparedCardEndsWithItsNote) {
    TB_ITEM card{};
    card.key = kCard;
    TB_ITEM plain{};
    plain.key = kPlainCard;
    qmtest::LoadTableRows<TB_ITEM>({card, plain});
    TB_AKASHIC_RECORDS typed{};
    typed.key = kCard;
    typed.kind = 1;   // card type 1: group 0, a linked skill
    typed.rank = 3;  // rank
    typed.rarity = 2;  // grade
    typed.imageName = L"card_a";
    typed.skillId = kSkill;
    // Copying the typed row leaves rank, rarity, image and skill the same, so the kind alone
    // decides that this card shows nothing.
    TB_AKASHIC_RECORDS untyped = typed;
    untyped.key = kPlainCard;
    untyped.kind = 0;  // group -1
    qmtest::LoadTableRows<TB_AKASHIC_RECORDS>({typed, untyped});
    qmtest::LoadTableRows<TB_SKILL>({SkillRow(kSkill, 1, 3)});
    qmtest::LoadTableRows<TB_SKILL_SCRIPT>({ScriptRow(1, L"Strike", L"strike", L"0")});
    VUserInterfaceCard first, second, none;
    ASSERT_TRUE(first.Init(97, 0, 0, kCard));
    ASSERT_TRUE(second.Init(97, 1, 1, kCard));
    ASSERT_TRUE(none.Init(97, 2, 2, kPlainCard));

    UiMovie::ClearJournal();
    tooltip->ShowAkashicTooltip(first, &second, 0, true);
    const auto own = Calls("SetAkashicTooltip", "tip1");
    ASSERT_EQ(own.size(), 1u);
    ASSERT_EQ(own[0].args.size(), 10u);
    EXPECT_EQ(W(own[0].args[6]), L"Strike");
    EXPECT_EQ(W(own[0].args[8]), L"Strike hits") << "clip 0 has no note";
    EXPECT_EQ(own[0].args[3].GetNumber(), 3.0);
    EXPECT_EQ(own[0].args[4].GetNumber(), 2.0);
    const auto compared = Calls("SetAkashicTooltip", "tip3");
    ASSERT_EQ(compared.size(), 1u);
    // The note follows the description after two line breaks and a space, and its colour tag is
    // left open. Text 66017 supplies "Worn" and text 66016 the clip's title, so the first clip,
    // which has neither, shows the plain description.
    EXPECT_EQ(W(compared[0].args[8]), L"Strike hits\n\n <font color='#FF0000'>Worn");
    ASSERT_EQ(Calls("SetTitle", "tip3").size(), 1u);
    EXPECT_EQ(W(Calls("SetTitle", "tip3")[0].args[0]), L"Compared");
    EXPECT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_AkashicCard);

    // Card type group -1: nothing on clip 0, only the title on clip 2.
    UiMovie::ClearJournal();
    tooltip->ShowAkashicTooltip(none, &none, 0, true);
    EXPECT_TRUE(Sections("tip1").empty());
    EXPECT_EQ(Sections("tip3"), (std::vector<std::string>{"SetTitle"}));
}

TEST_F(SkillTooltip, ASkillPropertyShowsTheNextStepOnlyInModeTwo) {
    // Builds one step of a chain: 801 leads to 802, 802 to 803, and 803 ends it with 0. The two
    // conditions, 11 and 12, differ from each other and from the levels, so an argument holding
    // "11" can only be the first condition.
    auto step = [](std::uint32_t key, std::uint8_t level, std::uint8_t maximum, std::uint32_t next) {
        TB_DIVERGENCE r{};
        r.key = key;
        r.groupId = 7;  // group
        r.level = level;
        r.maxLevel = maximum;
        r.nextId = next;
        r.requiredLevel = 11;  // first condition
        r.pointCost = 12;  // second condition
        r.scriptId = 1;  // skill script
        return r;
    };
    qmtest::LoadTableRows<TB_DIVERGENCE>({step(801, 1, 3, 802), step(802, 2, 3, 803), step(803, 3, 3, 0)});
    qmtest::LoadTableRows<TB_SKILL_SCRIPT>({ScriptRow(1, L"Strike", L"strike", L"0")});
    // This load replaces the fixture's texts as a whole, so ids that are not listed here have no
    // text for the rest of the test.
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(5008, L"Next"), uitest::TextRow(728, L"step {0}"),
                                         uitest::TextRow(572, L"Cond A"), uitest::TextRow(573, L"Cond B"),
                                         uitest::TextRow(45201, L"{0} {1}")});
    const struct {
        const char* name;
        std::uint32_t learned;
        double mode;
        const wchar_t* title;
        const wchar_t* nextLine;
        const wchar_t* nextDescription;
        const wchar_t* condition;
    } cases[] = {
        {"NothingLearnedShowsTheFirstStep", 0, 0, L"Strike 1", L"", L"", L""},
        {"BelowTheMaximumShowsTheNextStep", 802, 2, L"Strike 2", L"Next step 3", L"Strike hits harder", L"11"},
        {"AtTheMaximumOnlyTheNextDescription", 803, 1, L"Strike 3", L"", L"Strike hits harder", L""},
    };
    for (const auto& c : cases) {
        SkillSlotRecord record;
        record.level = 1;
        record.divergence = c.learned;
        UiMovie::ClearJournal();
        tooltip->ShowSkillPropertyTooltip(record, 801);
        const auto calls = Calls("SetSkillPropertyTooltip");
        ASSERT_EQ(calls.size(), 1u) << c.name;
        ASSERT_EQ(calls[0].args.size(), 13u) << c.name;
        EXPECT_EQ(W(calls[0].args[1]), c.title) << c.name;
        EXPECT_EQ(W(calls[0].args[6]), c.nextLine) << c.name;
        EXPECT_EQ(W(calls[0].args[7]), c.nextDescription) << c.name;
        EXPECT_EQ(W(calls[0].args[9]), c.condition) << c.name;
        EXPECT_EQ(calls[0].args[12].GetNumber(), c.mode) << c.name;
        // In mode 1 the next description in argument 7 is still filled, while the line above it
        // and the conditions are blank. The movie has to go by the mode and not by whether
        // argument 7 is empty.
        if (c.mode == 1)
            for (int i : {6, 8, 9, 10, 11}) EXPECT_EQ(W(calls[0].args[static_cast<std::size_t>(i)]), L"") << i;
        EXPECT_EQ(Sections("tip1").back(), "SetTooltipBG");
    }
}

// Keys 131 and 129 open the description and detail views of an item tooltip. For a skill tooltip
// the answer is false, so the key stays unhandled here, and no view call may reach the clip.
TEST_F(SkillTooltip, TheDescriptionKeyIsRefusedWhileASkillTooltipShows) {
    qmtest::LoadTableRows<TB_SKILL>({SkillRow(kSkill, 1, 3)});
    qmtest::LoadTableRows<TB_SKILL_SCRIPT>({ScriptRow(1, L"Strike", L"strike", L"0")});
    Show(1);
    ASSERT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_Skill);
    UiMovie::ClearJournal();
    EXPECT_FALSE(tooltip->OnTooltipKey(131, 0));
    EXPECT_FALSE(tooltip->OnTooltipKey(129, 0));
    EXPECT_TRUE(Calls("ShowDescriptionInfo").empty());
    EXPECT_TRUE(Calls("ShowDetailInfo").empty());
}

}  // namespace
}  // namespace skill_tooltip_layout_test
