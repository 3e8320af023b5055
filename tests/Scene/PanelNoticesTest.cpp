// The server notices of the in-game panel: the chat line without the ";"
// separators, and for the list kinds one "SetNotics" call per part on the
// game container; an over-long notice is cut to the split buffer's 511
// units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/TextConvert.h"
#include "PlayMessagesFixture.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_SCRIPT.h"
#include "UI/InGamePanel_cl.h"
#include "UiMovie/UiMovieJournal.h"

namespace panel_notices_test {
namespace {

class PanelNotices : public playmsgtest::PlayMessagesTest {
public:
    std::vector<std::string> NoticeCalls() const {
        std::vector<std::string> out;
        for (const auto& e : UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetNotics"))
            out.push_back(TextConvert::WideToUtf8(e.Arg(0).GetStringW()));
        return out;
    }
};

TEST_F(PanelNotices, TheChatLineAndTheListParts) {
    struct Case {
        int kind;
        const wchar_t* text;
        std::vector<std::string> parts;
        const wchar_t* chatLine;
    };
    const Case cases[] = {
        {1, L"a;;b;", {"a", "b"}, L"ab"},
        {2, L"one;two", {"one", "two"}, L"onetwo"},
        {3, L"a;b", {}, L"ab"},
        {1, L";;", {}, L""},
    };
    InGamePanel_cl* panel = GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        chat()->ClearLines();
        UiMovie::ClearJournal();
        panel->AddNotice(c.kind, c.text, L"FFFFFF");
        EXPECT_EQ(NoticeCalls(), c.parts);
        ASSERT_EQ(chat()->GetLines().size(), 1u);
        EXPECT_EQ(chat()->GetLines()[0].text, c.chatLine);
    }
}

TEST_F(PanelNotices, AnOverLongNoticeIsCutTo511Units) {
    InGamePanel_cl* panel = GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    chat()->ClearLines();
    UiMovie::ClearJournal();
    const std::wstring text = std::wstring(600, L'x') + L";tail";
    panel->AddNotice(1, text, L"FFFFFF");
    const auto parts = NoticeCalls();
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].size(), 511u);
    ASSERT_EQ(chat()->GetLines().size(), 1u);
    EXPECT_EQ(chat()->GetLines()[0].text.size(), 511u);
    EXPECT_TRUE(uitest::LogHas("was cut to 511"));
}

TEST_F(PanelNotices, ASubtitleNeedsItsTimeAndItsId) {
    InGamePanel_cl* panel = GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    struct Case {
        int id;
        float seconds;
        bool shown;
    };
    for (const Case& c : {Case{0, 3.5f, true}, Case{4, 1.0f, true}, Case{0, 0.0f, false}, Case{2, -1.0f, false},
                          Case{-1, 3.0f, false}}) {
        SCOPED_TRACE(c.id);
        UiMovie::ClearJournal();
        panel->SetSubtitle(c.id, L"line", c.seconds);
        const auto calls = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetSubtitle");
        ASSERT_EQ(calls.size(), c.shown ? 1u : 0u);
        if (!c.shown) continue;
        EXPECT_EQ(calls[0].Arg(0).GetStringW(), L"line");
        EXPECT_FLOAT_EQ(static_cast<float>(calls[0].Arg(1).GetNumber()), c.seconds);
        EXPECT_EQ(static_cast<int>(calls[0].Arg(2).GetNumber()), c.id);
    }
}

TEST_F(PanelNotices, OneCountdownServesBothRaidNoticesAndItsEndRemovesBoth) {
    InGamePanel_cl* panel = GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    UiMovie::ClearJournal();
    panel->SetCasualraidNotics(L"The raid begins", 5.0f);
    panel->SetRaidBossNotice(L"The boss wakes", 2.0f, 1, 0, 7);
    const auto casual = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetCasualraidNotics");
    ASSERT_EQ(casual.size(), 1u);
    EXPECT_EQ(casual[0].text, "Invoke GameContainer.SetCasualraidNotics(L\"The raid begins\")") << "the text alone";
    const auto boss = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetRaidBossNotice");
    ASSERT_EQ(boss.size(), 1u);
    EXPECT_EQ(boss[0].text, "Invoke GameContainer.SetRaidBossNotice(L\"\", L\"\", L\"The boss wakes\", 7)");
    auto removals = [] {
        return UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "DeleteCasualraidNotics").size() +
               UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "DeleteRaidBossNotice").size();
    };
    panel->UpdateRaidNoticeTime(1.5f);
    EXPECT_EQ(removals(), 0u) << "the boss notice's 2 s restarted the time";
    panel->UpdateRaidNoticeTime(0.6f);
    EXPECT_EQ(UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "DeleteCasualraidNotics").size(), 1u);
    EXPECT_EQ(UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "DeleteRaidBossNotice").size(), 1u);
    EXPECT_FLOAT_EQ(panel->GetRaidNoticeTime(), 0.0f);
    panel->UpdateRaidNoticeTime(4.0f);
    EXPECT_EQ(removals(), 2u) << "a countdown at 0 stays quiet";
}

TEST_F(PanelNotices, TheRaidBossNoticeTakesTheMonstersIconAndName) {
    InGamePanel_cl* panel = GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    auto monster = [](std::uint32_t id, std::uint32_t script, const wchar_t* icon) {
        TB_MONSTER r{};
        r.key = id;
        r.f3 = script;
        r.f49 = icon;
        return r;
    };
    TB_MONSTER_SCRIPT name{};
    name.key = 50;
    name.text = L"Gorath";
    qmtest::LoadTableRows<TB_MONSTER>({monster(12, 50, L"boss_12"), monster(13, 51, L"boss_13")});
    qmtest::LoadTableRows<TB_MONSTER_SCRIPT>({name});
    struct Case {
        const char* name;
        int noBoss;
        int monsterId;
        const wchar_t* icon;
        const wchar_t* bossName;
    };
    const Case cases[] = {
        {"boss", 0, 12, L"boss_12.png", L"Gorath"},
        {"no script row", 0, 13, L"boss_13.png", L""},
        {"no monster row", 0, 99, L"", L""},
        {"no-boss flag", 1, 12, L"", L""},
        {"id 0", 0, 0, L"", L""},
        {"negative id", 0, -12, L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiMovie::ClearJournal();
        panel->SetRaidBossNotice(L"Beware", 3.0f, c.noBoss, c.monsterId, 4);
        const auto calls = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetRaidBossNotice");
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].Arg(0).GetStringW(), c.icon);
        EXPECT_EQ(calls[0].Arg(1).GetStringW(), c.bossName);
        EXPECT_EQ(calls[0].Arg(2).GetStringW(), L"Beware");
        EXPECT_EQ(calls[0].Arg(3).GetInt(), 4);
        EXPECT_FLOAT_EQ(panel->GetRaidNoticeTime(), 3.0f);
    }
    panel->DeleteRaidBossNotice();
    qmtest::LoadTableRows<TB_MONSTER>({});
    qmtest::LoadTableRows<TB_MONSTER_SCRIPT>({});
}

}  // namespace
}  // namespace panel_notices_test
