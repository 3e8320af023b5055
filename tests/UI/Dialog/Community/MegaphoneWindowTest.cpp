// The megaphone window over the movie journal and a loopback connection: the
// opening with the megaphone item's slot, the link labels, the send's bytes
// with its links resolved through the chat window's link cache, the banned
// words inside and outside the links, long messages and link places that
// reach past the text; and the panel's shift-click that links an item.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Support/LocalPlayer.h"
#include "Support/ParserSocket.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_CHATTINGFILTER.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_ITEM_TITLE_VALUE.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Community/ServerRadioDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace megaphone_window_test {

namespace {

using Scaleform::GFx::Value;
using UiMovie::EntryKind;
using Bytes = std::vector<std::uint8_t>;

constexpr std::int32_t kMegaphone = 500, kSword = 501, kShield = 502, kBadBow = 503, kNoScript = 504;
constexpr std::uint32_t kTitle = 77;

struct Link {
    int start, size, type;
    std::string id;
};

void PutWide(Bytes& out, const std::wstring& text) {
    const std::size_t bytes = text.size() * 2;
    out.push_back(static_cast<std::uint8_t>(bytes & 0xFF));
    out.push_back(static_cast<std::uint8_t>(bytes >> 8));
    for (wchar_t c : text) {
        out.push_back(static_cast<std::uint8_t>(c & 0xFF));
        out.push_back(static_cast<std::uint8_t>((c >> 8) & 0xFF));
    }
}
template <class T>
void PutLe(Bytes& out, T value) {
    for (std::size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i)));
}

struct WireLink {
    std::uint8_t start, size, type;
    std::uint64_t serial;
    std::wstring label;
};

// The body of a megaphone request as the server reads it.
Bytes MegaphoneBody(std::uint8_t bag, std::uint16_t slot, const std::wstring& text, const std::vector<WireLink>& links) {
    Bytes out = {7, 6, bag};
    PutLe<std::uint16_t>(out, slot);
    PutLe<std::uint32_t>(out, 0);
    PutWide(out, L"");
    PutWide(out, text);
    out.push_back(static_cast<std::uint8_t>(links.size()));
    for (const WireLink& link : links) {
        out.push_back(link.start);
        out.push_back(link.size);
        out.push_back(link.type);
        PutLe<std::uint64_t>(out, link.serial);
        PutWide(out, link.label);
    }
    return out;
}

STItemInfo Record(std::int32_t id, std::int64_t serial, std::uint32_t title = 0) {
    STItemInfo item;
    item.itemId = id;
    item.serial = serial;
    item.count = 1;
    item.valueC = title;
    return item;
}

// An inventory stand-in with one item at movie slot 7.
class ShiftClickBag : public QuillmarchDialogBase_cl {
public:
    static constexpr const char* kClassName = "ShiftClickBag";
    const char* GetClassName() const override { return kClassName; }
    VUserInterfaceItem* SearchItemFromScaleformIndex(int index) override { return index == 7 ? &item : nullptr; }
    VUserInterfaceItem item;
};

class MegaphoneWindowTest : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        auto itemRow = [](std::int32_t id, std::uint32_t script, std::uint8_t grade) {
            TB_ITEM row{};
            row.key = static_cast<std::uint32_t>(id);
            row.classifyId = 90;
            row.grade = grade;
            row.scriptId = script;
            return row;
        };
        qmtest::LoadTableRows<TB_ITEM>({itemRow(kMegaphone, 1, 0), itemRow(kSword, 2, 3), itemRow(kShield, 3, 0),
                                        itemRow(kBadBow, 4, 1), itemRow(kNoScript, 99, 2)});
        auto scriptRow = [](std::uint32_t id, const wchar_t* name) {
            TB_ITEM_SCRIPT row{};
            row.key = id;
            row.markedText = name;
            return row;
        };
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>(
            {scriptRow(1, L"Megaphone"), scriptRow(2, L"Sword"), scriptRow(3, L"Shield"), scriptRow(4, L"Darnbow")});
        TB_ITEM_CLASSIFY classify{};
        classify.key = 90;
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({classify});
        TB_ITEM_TITLE_VALUE title{};
        title.key = kTitle;
        title.nameTextId = 3000;
        qmtest::LoadTableRows<TB_ITEM_TITLE_VALUE>({title});
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(3000, L"Keen"), uitest::TextRow(45208, L"Megaphone"),
                                             uitest::TextRow(45209, L"Shout"), uitest::TextRow(45211, L"Send"),
                                             uitest::TextRow(49600, L"Notice"), uitest::TextRow(49620, L"Banned"),
                                             uitest::TextRow(1, L"OK")});
        TB_CHATTINGFILTER word{};
        word.key = 1;
        word.word = L"darn";
        qmtest::LoadTableRows<TB_CHATTINGFILTER>({word});
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        root = UiMovie::Root(movie);
        Fire(movie, "onLoadGameContainer", {root});
        window = panel->GetDialogAs<ServerRadioDialog_cl>(ServerRadioDialog_cl::kWindowIndex);
        chat = panel->GetDialogAs<ChattingDialog_cl>(InGameWindowIndex::kChatting);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(chat, nullptr);
        chat->LoadBadWords();
        clip = UiMovie::AddClip(root, "RadioClip");
        ASSERT_TRUE(megaphone.Init(0, 5, 0, Record(kMegaphone, 900), 2, false));
        Clean();
    }
    void TearDown() override {
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->RemoveIfOpen(-1);
        qmtest::LoadTableRows<TB_CHATTINGFILTER>({});
        qmtest::LoadTableRows<TB_UI_STRING>({});
        qmtest::LoadTableRows<TB_ITEM_TITLE_VALUE>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::LoadTableRows<TB_ITEM>({});
        if (chat) chat->LoadBadWords();
        qmtest::ResetParserSocket();
        server.Stop();
        UIManagerTest::TearDown();
    }
    void Clean() {
        UiMovie::ClearJournal();
        server.ClearFrames();
    }
    // Opens the window as the inventory's item use does: with the slot; the
    // first toggle waits for the movie.
    void Open(void* slot) {
        if (!window->IsLoaded()) {
            panel->Toggle(ServerRadioDialog_cl::kWindowIndex, slot);
            window->RegisterCallbacks();
            Fire(movie, "onLoadCashRadioPopup", {clip});
            window->Update(0.0f);
        } else {
            panel->Toggle(ServerRadioDialog_cl::kWindowIndex, slot);
        }
    }
    Value Links(const std::vector<Link>& links) {
        Value array;
        movie->GetGFxMovieInstance()->CreateArray(&array);
        for (const Link& link : links) {
            Value object;
            movie->GetGFxMovieInstance()->CreateObject(&object);
            object.SetMember("start", link.start);
            object.SetMember("size", link.size);
            object.SetMember("type", link.type);
            object.SetMember("id", link.id.c_str());
            array.PushBack(object);
        }
        return array;
    }
    void Send(const std::wstring& text, const std::vector<Link>& links) {
        Fire(movie, "onCashRadioPopupSendButton", {Value(text), Links(links)});
    }
    // The one request the server got; empty when none arrived.
    Bytes SentBody(bool expectOne = true) {
        if (!expectOne) {
            EXPECT_FALSE(server.WaitForFrames(1, 200));
            return {};
        }
        EXPECT_TRUE(server.WaitForFrames(1, 5000));
        const auto frames = server.GetFrames();
        EXPECT_EQ(frames.size(), 1u);
        return frames.empty() ? Bytes{} : frames[0].body;
    }
    int CurrentBox() const {
        MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
        return box ? box->GetCurrentBoxId() : 0;
    }

    qmloop::LoopbackServer server;
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    Value root, clip;
    ServerRadioDialog_cl* window = nullptr;
    ChattingDialog_cl* chat = nullptr;
    VUserInterfaceItem megaphone;
};

TEST_F(MegaphoneWindowTest, TheLinkLabelCarriesTheTitleTextWhenTheItemHasOne) {
    EXPECT_EQ(GetItemLinkTextW(Record(kSword, 1, kTitle)), L"[Keen Sword]");
    EXPECT_EQ(GetItemLinkTextW(Record(kSword, 1)), L"[Sword]");
    EXPECT_EQ(GetItemLinkTextW(Record(kSword, 1, 555)), L"[Sword]");  // a title without its row
    EXPECT_EQ(GetItemLinkTextW(Record(kNoScript, 1)), L"");
    EXPECT_EQ(GetItemLinkTextW(Record(9999, 1)), L"");
}

TEST_F(MegaphoneWindowTest, OpeningKeepsTheSlotsPlaceAndWithoutASlotClosesAtOnce) {
    Open(&megaphone);
    ASSERT_TRUE(window->IsOpen());
    EXPECT_TRUE(window->HasMegaphoneItem());
    EXPECT_EQ(window->GetItemBag(), 2);
    EXPECT_EQ(window->GetItemSlot(), 5);
    const auto texts = UiMovie::Find(EntryKind::Invoke, movie, "SetText");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Arg(0).GetStringW(), L"Megaphone");
    EXPECT_EQ(texts[0].Arg(2).GetStringW(), L"Send");
    // The inventory moves the item away while the window is open: the send
    // still names the place taken at the opening.
    megaphone.Clear();
    Send(L"hello", {});
    EXPECT_EQ(SentBody(), MegaphoneBody(2, 5, L"hello", {}));
    EXPECT_FALSE(window->IsOpen());

    Clean();
    Open(nullptr);  // no slot: shut again at once
    EXPECT_FALSE(window->IsOpen());
    VUserInterfaceItem empty;
    Open(&empty);  // a slot without an item
    EXPECT_FALSE(window->IsOpen());
    EXPECT_FALSE(window->HasMegaphoneItem());
    Send(L"hello", {});  // a late call from the closed window
    SentBody(false);
}

TEST_F(MegaphoneWindowTest, TheSendCarriesTheTextAndTheCachedLinksAndClosesTheWindow) {
    chat->RegisterLink(L"[Keen Sword]", 1, Record(kSword, 1001, kTitle), nullptr, nullptr, nullptr, false);
    chat->RegisterLink(L"[Shield]", 1, Record(kShield, 1002), nullptr, nullptr, nullptr, false);
    Open(&megaphone);
    ASSERT_TRUE(window->IsOpen());
    Clean();
    // Four objects: three are read; the second names a serial nobody linked.
    const std::wstring text = L"Buy [Keen Sword] and [Shield] now";
    Send(text, {{0, 0, 1, "1001"}, {40, 2, 1, "4242"}, {0, 0, 1, "1002"}, {0, 0, 1, "1001"}});
    EXPECT_EQ(SentBody(), MegaphoneBody(2, 5, text,
                                        {{4, 12, 1, 1001, L"[Keen Sword]"},
                                         {0, 0, 0, 0, L""},
                                         {21, 8, 1, 1002, L"[Shield]"}}));
    EXPECT_FALSE(window->IsOpen());
}

TEST_F(MegaphoneWindowTest, BannedWordsRefuseTheTextUnlessTheyAreInsideALink) {
    chat->RegisterLink(L"[Darnbow]", 1, Record(kBadBow, 1003), nullptr, nullptr, nullptr, false);
    Open(&megaphone);
    Clean();
    // Only inside the item's name: sent as typed.
    Send(L"Look [Darnbow]!", {{0, 0, 1, "1003"}});
    EXPECT_EQ(SentBody(), MegaphoneBody(2, 5, L"Look [Darnbow]!", {{5, 9, 1, 1003, L"[Darnbow]"}}));

    struct Case {
        const char* what;
        std::wstring text;
        std::vector<Link> links;
    };
    const Case refused[] = {
        {"a banned word and no links", L"oh DARN it", {}},
        {"a banned word beside a link", L"darn [Darnbow]", {{0, 0, 1, "1003"}}},
        {"a banned word and a link nobody cached", L"darn it", {{0, 4, 1, "777"}}},
    };
    for (const Case& c : refused) {
        Clean();
        if (!window->IsOpen()) Open(&megaphone);
        ASSERT_TRUE(window->IsOpen()) << c.what;
        Send(c.text, c.links);
        SentBody(false);
        EXPECT_TRUE(window->IsOpen()) << c.what;
        EXPECT_EQ(CurrentBox(), -1) << c.what;
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->RemoveIfOpen(-1);
    }
}

TEST_F(MegaphoneWindowTest, ALongMessageSendsItsFirst255Units) {
    Open(&megaphone);
    Clean();
    std::wstring text;
    for (int i = 0; i < 300; ++i) text.push_back(static_cast<wchar_t>(L'a' + i % 26));
    Send(text, {});
    EXPECT_EQ(SentBody(), MegaphoneBody(2, 5, text.substr(0, 255), {}));
}

TEST_F(MegaphoneWindowTest, LinkPlacesPastTheTextNeverWriteOutsideIt) {
    chat->RegisterLink(L"[Darnbow]", 1, Record(kBadBow, 1003), nullptr, nullptr, nullptr, false);
    chat->RegisterLink(L"[Sword]", 1, Record(kSword, 1004), nullptr, nullptr, nullptr, false);
    Open(&megaphone);
    Clean();
    // The first label is in the text; the second is not, and its movie place
    // runs far past the end. The banned word is inside the first label only.
    const std::wstring text = L"[Darnbow] x";
    Send(text, {{0, 9, 1, "1003"}, {200, 50, 1, "1004"}});
    EXPECT_EQ(SentBody(), MegaphoneBody(2, 5, text, {{0, 9, 1, 1003, L"[Darnbow]"}, {200, 50, 1, 1004, L"[Sword]"}}));

    // The link operations alone: an unlocated link is not written back.
    ChattingDialog_cl::ChatLink links[2];
    links[0].item = Record(kBadBow, 1);
    links[1].item = Record(kSword, 2);
    links[1].start = 250;
    links[1].size = 200;
    ChattingDialog_cl::LocateLinks(L"ab [Darnbow]", 2, links);
    EXPECT_TRUE(links[0].located);
    EXPECT_EQ(links[0].start, 3);
    EXPECT_EQ(links[0].size, 9);
    EXPECT_FALSE(links[1].located);
    EXPECT_EQ(links[1].start, 250);  // the movie's values stay
    std::wstring masked = L"ab [****bow]";
    ChattingDialog_cl::RestoreLinkTexts(masked, 2, links);
    EXPECT_EQ(masked, L"ab [Darnbow]");
    links[0].start = 10;  // a place that no longer fits the text
    std::wstring shorter = L"ab [****bow]";
    ChattingDialog_cl::RestoreLinkTexts(shorter, 2, links);
    EXPECT_EQ(shorter, L"ab [****bow]");
}

TEST_F(MegaphoneWindowTest, WithoutTheChatWindowTheTextGoesUnfilteredWithoutLinks) {
    Open(&megaphone);
    Clean();
    chat->RegisterLink(L"[Sword]", 1, Record(kSword, 1001), nullptr, nullptr, nullptr, false);
    ASSERT_TRUE(panel->RemoveInGameUI(InGameWindowIndex::kChatting));
    chat = nullptr;
    Send(L"darn [Sword]", {{5, 7, 1, "1001"}});
    EXPECT_EQ(SentBody(), MegaphoneBody(2, 5, L"darn [Sword]", {}));
}

TEST_F(MegaphoneWindowTest, TheLinkCacheKeepsTheLastHundredItems) {
    for (int i = 1; i <= 100; ++i) chat->RegisterLink(L"x", 1, Record(kSword, i), nullptr, nullptr, nullptr, false);
    EXPECT_EQ(chat->GetLinkCursor(), 0);
    chat->RegisterLink(L"x", 1, Record(kShield, 50), nullptr, nullptr, nullptr, false);  // the same serial: its slot again
    EXPECT_EQ(chat->GetLinkCursor(), 0);
    ASSERT_NE(chat->FindLink(50), nullptr);
    EXPECT_EQ(chat->FindLink(50)->item.itemId, kShield);
    chat->RegisterLink(L"x", 1, Record(kSword, 101), nullptr, nullptr, nullptr, false);  // the 101st takes the oldest slot
    EXPECT_EQ(chat->FindLink(1), nullptr);
    EXPECT_NE(chat->FindLink(101), nullptr);
    EXPECT_EQ(chat->FindLink(0), nullptr);
}

TEST_F(MegaphoneWindowTest, AShiftClickLinksTheItemIntoTheOpenWindowOrTheChat) {
    auto* bag = new ShiftClickBag;
    ASSERT_TRUE(bag->item.Init(0, 3, 0, Record(kSword, 12345678901234ll, kTitle), 2, false));
    ASSERT_TRUE(panel->SetInGameUI(0, bag));
    Value chatClip = UiMovie::AddClip(root, "ChatClip");
    Fire(movie, "onLoadChatting", {chatClip});
    // The window closed: the chat input takes the link.
    Fire(movie, "onSlotShiftClick", {0, 7});
    auto calls = UiMovie::Find(EntryKind::Invoke, movie, "addLink");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].path.find("ChatClip"), std::string::npos);
    EXPECT_EQ(chat->GetInputActivationCount(), 1);
    ASSERT_NE(chat->FindLink(12345678901234ull), nullptr);
    // The window open: the link goes into the megaphone's text, the cache
    // keeps it, the chat movie hears nothing.
    Open(&megaphone);
    Clean();
    Fire(movie, "onSlotShiftClick", {0, 7});
    calls = UiMovie::Find(EntryKind::Invoke, movie, "addLink");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].path.find("RadioClip"), std::string::npos);
    EXPECT_EQ(calls[0].Arg(0).GetStringW(), L"[Keen Sword]");
    EXPECT_EQ(calls[0].Arg(1).GetInt(), 1);
    EXPECT_EQ(calls[0].Arg(2).GetStringW(), L"12345678901234");
    EXPECT_EQ(calls[0].Arg(3).GetInt(), 3);  // the item row's grade
    EXPECT_EQ(chat->GetInputActivationCount(), 1);
    // Other windows, a slot without an item and a wrong count link nothing.
    Clean();
    Fire(movie, "onSlotShiftClick", {0, 8});
    Fire(movie, "onSlotShiftClick", {5, 7});
    Fire(movie, "onSlotShiftClick", {0});
    EXPECT_TRUE(UiMovie::Find(EntryKind::Invoke, movie, "addLink").empty());
}

}  // namespace

}  // namespace megaphone_window_test
