// The server notices of the in-game panel: the chat line without the ";"
// separators, and for the list kinds one "SetNotics" call per part on the
// game container; an over-long notice is cut to the split buffer's 511
// units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/TextConvert.h"
#include "PlayMessagesFixture.h"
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

}  // namespace
}  // namespace panel_notices_test
