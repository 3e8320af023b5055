// The chat window's tab filter in a temporary client root: the machine's
// filter file written at the first entry, kept per account, replaced when its
// version mark differs, read with defaults for what is missing; the tab box
// and its check boxes over the movie journal and the file.
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "Engine/VisXml.h"
#include "Manager/COptionManager.h"
#include "Support/TestSupport.h"
#include "System/General.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace chat_tab_filter_test {

namespace {

using Scaleform::GFx::Value;
using UiMovie::EntryKind;
using Row = std::vector<bool>;

const Row kDefault0 = {true, true, true, true, true, false, false, false, false, true, true, true, true};

Row OnlyKind(int kind) {
    Row row(13, false);
    row[static_cast<std::size_t>(kind)] = true;
    return row;
}

Row Bools(const Value& array) {
    Row out;
    for (std::uint32_t i = 0; i < array.GetArraySize(); ++i) {
        Value element;
        (void)array.GetElement(i, &element);
        out.push_back(element.GetBool());
    }
    return out;
}

class ChatTabFilterTest : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        previousConfiguration = COptionManager::GetConfiguration();
        std::snprintf(configuration.m_szRootDirectory, sizeof(configuration.m_szRootDirectory), "%s",
                      root.path().c_str());
        COptionManager::RegisterOptions(&configuration);
        previousAccount = CGeneral::GetInstance().m_dwAccountNumber;
        CGeneral::GetInstance().m_dwAccountNumber = 1001;
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        Fire(movie, "onLoadGameContainer", {UiMovie::Root(movie)});
        chat = panel->GetDialogAs<ChattingDialog_cl>(InGameWindowIndex::kChatting);
        ASSERT_NE(chat, nullptr);
        chat->RegisterCallbacks();
        Fire(movie, "onLoadChatting", {UiMovie::AddClip(UiMovie::Root(movie), "ChatClip")});
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        CGeneral::GetInstance().m_dwAccountNumber = previousAccount;
        COptionManager::UnregisterOptions(&configuration);
        COptionManager::RegisterOptions(previousConfiguration);
        UIManagerTest::TearDown();
    }
    std::string File() const { return root / "UserData/chattingTabFilter.xml"; }
    // The rows handed to the movie, as (tab, row).
    std::vector<std::pair<int, Row>> Applied() const {
        std::vector<std::pair<int, Row>> out;
        for (const auto& e : UiMovie::Find(EntryKind::Invoke, movie, "SetChattingOption"))
            out.emplace_back(e.Arg(0).GetInt(), Bools(e.Arg(1)));
        return out;
    }
    Row Shown(int tab) const {
        Row row;
        for (int kind = 0; kind < 13; ++kind) row.push_back(chat->IsKindShown(tab, kind));
        return row;
    }
    // The file's attribute of an account's tab element ("missing" when the
    // file, the element or the attribute is not there).
    std::string Attribute(const char* account, int tab, int kind) const {
        TiXmlDocument document;
        if (!document.LoadFile(File().c_str()) || !document.RootElement()) return "missing";
        TiXmlElement* user = document.RootElement()->FirstChildElement(account);
        TiXmlElement* element = user ? user->FirstChildElement(("chattingTabFilter" + std::to_string(tab)).c_str()) : nullptr;
        const char* value = element ? element->Attribute(("Type" + std::to_string(kind)).c_str()) : nullptr;
        return value ? value : "missing";
    }
    std::vector<std::string> ChildNames(TiXmlElement* parent) const {
        std::vector<std::string> names;
        for (TiXmlElement* e = parent ? parent->FirstChildElement() : nullptr; e; e = e->NextSiblingElement())
            names.push_back(e->Value());
        return names;
    }

    qmtest::TempDir root;
    CGeneral configuration;
    CGeneral* previousConfiguration = nullptr;
    std::uint32_t previousAccount = 0;
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    ChattingDialog_cl* chat = nullptr;
};

TEST_F(ChatTabFilterTest, TheFirstEntryWritesTheDefaultsAndASecondAccountIsAppended) {
    ASSERT_FALSE(qmtest::FileExists(File()));
    chat->LoadTabFilter();
    // Every row reaches the movie, tab by tab.
    const auto applied = Applied();
    ASSERT_EQ(applied.size(), 4u);
    EXPECT_EQ(applied[0], (std::pair<int, Row>{0, kDefault0}));
    for (int tab = 1; tab < 4; ++tab) EXPECT_EQ(applied[static_cast<std::size_t>(tab)], (std::pair<int, Row>{tab, OnlyKind(tab)}));
    // The file: the root, the account and four tab elements with 13 values.
    TiXmlDocument document;
    ASSERT_TRUE(document.LoadFile(File().c_str()));
    ASSERT_NE(document.RootElement(), nullptr);
    EXPECT_STREQ(document.RootElement()->Value(), "ChattingSetting_1.3");
    EXPECT_EQ(ChildNames(document.RootElement()), (std::vector<std::string>{"User_1001"}));
    EXPECT_EQ(ChildNames(document.RootElement()->FirstChildElement("User_1001")),
              (std::vector<std::string>{"chattingTabFilter0", "chattingTabFilter1", "chattingTabFilter2",
                                        "chattingTabFilter3"}));
    for (int kind = 0; kind < 13; ++kind) {
        EXPECT_EQ(Attribute("User_1001", 0, kind), kDefault0[static_cast<std::size_t>(kind)] ? "1" : "0") << kind;
        EXPECT_EQ(Attribute("User_1001", 2, kind), kind == 2 ? "1" : "0") << kind;
    }
    EXPECT_EQ(qmtest::ReadFile(File()).find("<?xml"), std::string::npos) << "no declaration";

    // The first account changes a box; a second account enters after it.
    Fire(movie, "onCheckBoxWinCheckBtnChange", {Value(5), Value(true)});
    EXPECT_EQ(Attribute("User_1001", 0, 5), "1");
    CGeneral::GetInstance().m_dwAccountNumber = 2002;
    chat->LoadTabFilter();
    EXPECT_EQ(Shown(0), kDefault0) << "the second account starts from the defaults";
    ASSERT_TRUE(document.LoadFile(File().c_str()));
    EXPECT_EQ(ChildNames(document.RootElement()), (std::vector<std::string>{"User_1001", "User_2002"}));
    EXPECT_EQ(Attribute("User_1001", 0, 5), "1") << "the first account's element is untouched";
    EXPECT_EQ(Attribute("User_2002", 0, 5), "0");
    // Back to the first: its own rows are in force again.
    CGeneral::GetInstance().m_dwAccountNumber = 1001;
    chat->LoadTabFilter();
    EXPECT_TRUE(chat->IsKindShown(0, 5));
}

TEST_F(ChatTabFilterTest, AnotherVersionIsReplacedAndMissingEntriesKeepTheirDefaultsWithoutAWrite) {
    // Another version mark: replaced by the current account's defaults, the
    // other accounts in it are lost.
    qmtest::WriteFile(File(), "<ChattingSetting_1.2><User_7/><User_1001/></ChattingSetting_1.2>");
    EXPECT_FALSE(chat->IsTabFilterFileValid());
    chat->LoadTabFilter();
    TiXmlDocument document;
    ASSERT_TRUE(document.LoadFile(File().c_str()));
    EXPECT_STREQ(document.RootElement()->Value(), "ChattingSetting_1.3");
    EXPECT_EQ(ChildNames(document.RootElement()), (std::vector<std::string>{"User_1001"}));

    // Only tab 1 and tab 0 present; kind 5 of tab 0 as 2, 0, -1 and missing.
    struct Case {
        const char* type5;
        bool shown;
    };
    for (const Case& c : {Case{"Type5=\"2\"", true}, Case{"Type5=\"0\"", false}, Case{"Type5=\"-1\"", false},
                          Case{"", true}}) {
        const std::string text = std::string("<ChattingSetting_1.3><User_1001><chattingTabFilter0 Type0=\"0\" ") +
                                 c.type5 + "/><chattingTabFilter1 Type4=\"1\"/></User_1001></ChattingSetting_1.3>";
        qmtest::WriteFile(File(), text);
        UiMovie::ClearJournal();
        chat->LoadTabFilter();
        EXPECT_EQ(chat->IsKindShown(0, 5), c.shown) << c.type5;
        EXPECT_FALSE(chat->IsKindShown(0, 0)) << c.type5;
        EXPECT_TRUE(chat->IsKindShown(0, 12)) << "a missing attribute shows its kind";
        // Tab 1's element has every attribute missing but Type4: all shown.
        EXPECT_EQ(Shown(1), Row(13, true)) << c.type5;
        EXPECT_EQ(Shown(2), OnlyKind(2)) << "a missing tab element keeps its defaults";
        EXPECT_EQ(Shown(3), OnlyKind(3));
        EXPECT_EQ(qmtest::ReadFile(File()), text) << "reading writes nothing back";
        // The defaults first, then the rows read: eight rows to the movie.
        const auto applied = Applied();
        ASSERT_EQ(applied.size(), 8u);
        EXPECT_EQ(applied[4].second[5], c.shown);
    }
}

TEST_F(ChatTabFilterTest, TheTabBoxOpensForTabsOneToFourAndEveryCheckBoxEventWritesTheFile) {
    chat->LoadTabFilter();
    UiMovie::ClearJournal();
    // Tab buttons 5 and 6, 0 and no argument: no box, the tab stays.
    // INT_MIN overflowed the tab's 0-based form.
    for (int number : {5, 6, 0, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()})
        Fire(movie, "onTabButtonRightClick", {Value(number)});
    Fire(movie, "onTabButtonRightClick", {});
    EXPECT_TRUE(UiMovie::Find(EntryKind::Invoke, movie, "SetCheckBoxOpen").empty());
    EXPECT_EQ(chat->GetCurrentTab(), 0);
    // Tab button 3 opens tab 2's row.
    Fire(movie, "onTabButtonRightClick", {Value(3)});
    EXPECT_EQ(chat->GetCurrentTab(), 2);
    const auto open = UiMovie::Find(EntryKind::Invoke, movie, "SetCheckBoxOpen");
    ASSERT_EQ(open.size(), 1u);
    ASSERT_EQ(open[0].args.size(), 13u);
    for (std::size_t kind = 0; kind < 13; ++kind) EXPECT_EQ(open[0].Arg(kind).GetBool(), kind == 2) << kind;

    // Unticking and ticking the same box: two writes, two rows to the movie.
    UiMovie::ClearJournal();
    Fire(movie, "onCheckBoxWinCheckBtnChange", {Value(2), Value(false)});
    EXPECT_EQ(Attribute("User_1001", 2, 2), "0");
    Fire(movie, "onCheckBoxWinCheckBtnChange", {Value(2), Value(true)});
    EXPECT_EQ(Attribute("User_1001", 2, 2), "1");
    EXPECT_EQ(Applied().size(), 2u);
    // No change: the file is written all the same, the movie is not told.
    UiMovie::ClearJournal();
    std::remove(File().c_str());
    Fire(movie, "onCheckBoxWinCheckBtnChange", {Value(2), Value(true)});
    EXPECT_TRUE(qmtest::FileExists(File()));
    EXPECT_TRUE(Applied().empty());
    // Kinds outside 0-12 and a wrong argument count change nothing.
    std::remove(File().c_str());
    Fire(movie, "onCheckBoxWinCheckBtnChange", {Value(13), Value(true)});
    Fire(movie, "onCheckBoxWinCheckBtnChange", {Value(-1), Value(true)});
    Fire(movie, "onCheckBoxWinCheckBtnChange", {Value(3)});
    EXPECT_FALSE(qmtest::FileExists(File()));
    // The tab buttons past the fourth select a tab without a row: a check
    // box event there changes and writes nothing.
    Fire(movie, "onChattingTabButtonClick", {Value(5)});
    ASSERT_EQ(chat->GetCurrentTab(), 4);
    Fire(movie, "onCheckBoxWinCheckBtnChange", {Value(3), Value(true)});
    EXPECT_FALSE(qmtest::FileExists(File()));
    EXPECT_TRUE(Applied().empty());
    for (int tab = 0; tab < 4; ++tab) EXPECT_EQ(Shown(tab), tab == 0 ? kDefault0 : OnlyKind(tab)) << tab;
}

TEST_F(ChatTabFilterTest, TextOutsideTheRootIsDroppedSoTheWrittenFileReadsBack) {
    // A load accepts text after the root; written back as it stands the file
    // could not be read again and every account's rows would be lost.
    qmtest::WriteFile(File(), "<ChattingSetting_1.3><User_7><chattingTabFilter0 Type0=\"0\"/></User_7>"
                              "</ChattingSetting_1.3>stray \"text\"/></User_7>");
    ASSERT_TRUE(chat->IsTabFilterFileValid());
    chat->LoadTabFilter();
    EXPECT_TRUE(chat->IsTabFilterFileValid());
    EXPECT_EQ(qmtest::ReadFile(File()).find("stray"), std::string::npos);
    EXPECT_EQ(Attribute("User_7", 0, 0), "0") << "the other account is kept";
    EXPECT_EQ(Attribute("User_1001", 0, 0), "1");
}

TEST_F(ChatTabFilterTest, AnUnwritableUserFolderLeavesTheRowsInForce) {
    // UserData is a file: the save fails (logged), the rows still apply.
    qmtest::WriteFile(root / "UserData", "not a folder");
    chat->LoadTabFilter();
    EXPECT_EQ(Applied().size(), 4u);
    Fire(movie, "onTabButtonRightClick", {Value(1)});
    Fire(movie, "onCheckBoxWinCheckBtnChange", {Value(7), Value(true)});
    EXPECT_TRUE(chat->IsKindShown(0, 7));
    EXPECT_EQ(Applied().size(), 5u);
}

}  // namespace
}  // namespace chat_tab_filter_test
