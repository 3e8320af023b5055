// The error replies whose step lands on a window, a manager or the local
// player, one row each: the window opened and its request's wait started as
// the player had them, the refusal handed to the play scene as the server
// sends it, then what the player sees: the wait over (the card display, the
// repackaging, the trade partner, the dye and café waits), the closing box,
// or for the item rows that only log, nothing but the log line.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Network/CPacketParser.h"
#include "Network/RemoteSnapshot.h"
#include "Network/XPacket.h"
#include "PlayMessagesFixture.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_REPACKAGECOSTUME.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Community/AddBlockDialog_cl.h"
#include "UI/Dialog/Events/NetCafeBenefitDialog_cl.h"
#include "UI/Dialog/Items/CostumeDyeDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Shop/PackageRandomBoxDialog_cl.h"
#include "UI/Dialog/Shop/PersonalTradeDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/UiMovieJournal.h"

namespace error_reply_steps_test {

using Sent = std::vector<std::pair<std::uint8_t, std::uint8_t>>;
constexpr std::uint32_t kCoat = 720141, kHat = 720142, kMade = 720143;
constexpr std::uint32_t kRival = 0x00100021;

class ErrorReplySteps : public playmsgtest::PlayMessagesTest {
public:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        box = UIManager::GetInstance().GetMessageBox();
        ASSERT_NE(box, nullptr);
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        box->ResetState();
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadTableRows<TB_REPACKAGECOSTUME>({});
        PlayMessagesTest::TearDown();
    }
    // A box row for the code, so the closing step's box opens with its text.
    static void BoxRow(std::initializer_list<int> codes) {
        std::vector<TB_UI_POPUP> popups;
        for (const int code : codes) {
            TB_UI_POPUP popup{};
            popup.key = static_cast<std::uint32_t>(code);
            popup.titleTextId = 7000;
            popup.bodyTextId = 7001;
            popups.push_back(popup);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(7000, L"Notice"), uitest::TextRow(7001, L"Refused {0}")});
    }
    // The refusal as the server frames it (the reply sub carries the error
    // bit), handed to the play scene like every received error reply.
    void Refuse(std::uint8_t main, std::uint8_t sub, std::uint16_t code) {
        const std::vector<std::uint8_t> body = {main, static_cast<std::uint8_t>(sub | 0x80),
                                                static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(code >> 8)};
        const std::size_t total = XPacket::kHeaderSize + body.size();
        std::vector<std::uint8_t> frame = {0, 0, static_cast<std::uint8_t>(total), static_cast<std::uint8_t>(total >> 8), 1};
        frame.insert(frame.end(), body.begin(), body.end());
        XPacket packet{std::span<const std::uint8_t>(frame)};
        IRemoteSnapshot snapshot;
        snapshot.SetCurrent(&packet);
        scene.OnServerError(snapshot, 0);
    }
    bool BoxOpen(int code) const { return box->IsMessageBoxOpen(code); }
    static bool JournalHas(const std::string& part) {
        for (const std::string& line : UiMovie::JournalLines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    static Sent& SentRequests() { return CPacketParser::GetInstance().GetSocket().m_SentRequests; }
    template <class T>
    T* Window() const {
        return panel->GetDialogAs<T>(T::kWindowIndex);
    }
    // The window's movie loaded as the panel loads it, then the window
    // opened as its key or button opens it.
    template <class T>
    T* Opened(const char* loadCall) {
        T* window = Window<T>();
        if (!window || (!panel->LoadDialogSubMovies(T::kWindowIndex) && !window->IsLoaded())) return nullptr;
        VScaleformMovieInstance* movie = panel->GetMovieInstance();
        UiMovie::FireExternalInterface(movie, loadCall, {UiMovie::AddClip(UiMovie::Root(movie), loadCall)});
        if (!window->IsOpen()) panel->Toggle(T::kWindowIndex, nullptr);
        return window->IsOpen() ? window : nullptr;
    }

    using PlayMessagesTest::AddPlayer;
    using PlayMessagesTest::me;

    InGamePanel_cl* panel = nullptr;
    MessageBoxDialog_cl* box = nullptr;
};

// The costume repackaging as the player does it: two costumes of one
// repackaged box in the bag, the window opened on the first, the second
// picked, the repackage button and the confirmation.
bool StartRepackaging(ErrorReplySteps& f) {
    using Box = PackageRandomBoxDialog_cl;
    TB_ITEM_CLASSIFY costume{};
    costume.key = 9;
    costume.useType = 1;
    costume.inventoryType = 2;
    TB_ITEM_CLASSIFY plain{};
    plain.key = 4;
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({costume, plain});
    auto item = [](std::uint32_t key, std::uint32_t classify, std::uint32_t repackage) {
        TB_ITEM r{};
        r.key = key;
        r.classifyId = classify;
        r.stackLimit = 1;
        r.scriptId = key;
        r.repackageKey = repackage;
        return r;
    };
    qmtest::LoadTableRows<TB_ITEM>({item(kCoat, 9, kMade), item(kHat, 9, kMade), item(kMade, 4, 0)});
    TB_REPACKAGECOSTUME list{};
    list.key = kMade;
    list.itemIds[0] = kCoat;
    list.itemIds[1] = kHat;
    qmtest::LoadTableRows<TB_REPACKAGECOSTUME>({list});
    auto* inventory = f.Window<InventoryDialog_cl>();
    auto* window = f.Window<Box>();
    if (!inventory || !window) return false;
    STItemInfo coat, hat;
    coat.itemId = static_cast<std::int32_t>(kCoat);
    coat.serial = 700;
    coat.count = 1;
    hat.itemId = static_cast<std::int32_t>(kHat);
    hat.serial = 701;
    hat.count = 1;
    if (!inventory->SetSlotItem(4, 0, coat) || !inventory->SetSlotItem(4, 1, hat)) return false;
    if (!f.panel->LoadDialogSubMovies(Box::kWindowIndex) && !window->IsLoaded()) return false;
    VScaleformMovieInstance* movie = f.panel->GetMovieInstance();
    UiMovie::FireExternalInterface(movie, "onLoadPackagebox", {UiMovie::AddClip(UiMovie::Root(movie), "onLoadPackagebox")});
    // Opened from the first costume's place in the bag.
    InventoryDialog_cl::SlotRef ref;
    if (!inventory->FindSlotBySerial(700, ref) || !f.panel->Toggle(Box::kWindowIndex, &ref) || !window->IsOpen())
        return false;
    if (!window->SetSlotItem(*inventory->GetSlot(4, 1))) return false;
    UiMovie::FireExternalInterface(movie, "onClickCostumeRepackage", {});
    f.box->AnswerCurrent(true);
    f.box->ResetState();
    return window->IsResealSent();
}

struct StepCase {
    const char* name;
    std::uint8_t main, sub;
    std::uint16_t code;
    // The window opened and the request's wait started; false when the
    // player could not have got there.
    std::function<bool(ErrorReplySteps&)> wait;
    // What the player sees once the refusal has come.
    std::function<bool(ErrorReplySteps&)> stepped;
    bool box;                // the closing box opens
    const char* boxText;     // the text it shows, or null
};

inline void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }

class ErrorReplyStepTable : public ErrorReplySteps, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ErrorReplyStepTable, TheReplyTakesItsStepOnTheWindowItFinds) {
    const StepCase& c = GetParam();
    // The repackaging's confirmation boxes beside the reply's own.
    BoxRow({c.code, 55072, 55073});
    SentRequests().clear();
    ASSERT_TRUE(c.wait(*this)) << "the window or its wait did not start";
    ASSERT_FALSE(c.stepped(*this)) << "the step is seen before the reply";
    UiMovie::ClearJournal();
    CDebugLog::ClearAll();
    Refuse(c.main, c.sub, c.code);
    EXPECT_TRUE(c.stepped(*this));
    EXPECT_EQ(BoxOpen(c.code), c.box);
    if (c.boxText) EXPECT_TRUE(JournalHas(c.boxText)) << c.boxText;
    // Every reply writes its log line first.
    char line[64];
    std::snprintf(line, sizeof line, "Error: Main:%2X,Sub:%2X ErrorCode:%4X", c.main, c.sub, c.code);
    EXPECT_TRUE(uitest::LogHas(line)) << line;
}

const StepCase kStepCases[] = {
    // The card display the server left on the local player goes.
    {"CardUseRefused", 6, 33, 51001,
     [](ErrorReplySteps& f) {
         f.me().GetServerNotice().shownCard = 5;
         f.me().GetServerNotice().cardDisplayTime = 3.0f;
         return true;
     },
     [](ErrorReplySteps& f) {
         return f.me().GetServerNotice().shownCard == 0 && f.me().GetServerNotice().cardDisplayTime == 0.0f;
     },
     true, "Refused"},
    // The repackaging sent from the box window may be confirmed again; the
    // refusal's box shows.
    {"RepackagingRefused", 8, 113, 52047,
     [](ErrorReplySteps& f) {
         return StartRepackaging(f) && f.SentRequests() == Sent{{8, 113}};
     },
     [](ErrorReplySteps& f) { return !f.Window<PackageRandomBoxDialog_cl>()->IsResealSent(); }, true, "Refused"},
    // Any other item reply: the inventory stays as it was and no box opens.
    {"AnotherItemReplyOnlyLogs", 8, 5, 51005,
     [](ErrorReplySteps& f) { return f.Opened<InventoryDialog_cl>("onLoadInven") != nullptr; },
     [](ErrorReplySteps& f) { return f.Window<InventoryDialog_cl>()->IsOpen() && uitest::LogHas("Error: Main: 8"); },
     false, nullptr},
    // The trade asked of a player in view: the window forgets the partner.
    {"TradeRequestRefused", 10, 1, 51002,
     [](ErrorReplySteps& f) {
         if (!f.AddPlayer(kRival, L"Rin", hkvVec3(130.0f, -340.0f, 8.0f))) return false;
         auto* trade = f.Window<PersonalTradeDialog_cl>();
         if (!trade) return false;
         trade->RequestTrade(kRival);
         f.box->ResetState();
         return trade->GetPartnerId() == kRival && f.SentRequests() == Sent{{10, 1}};
     },
     [](ErrorReplySteps& f) { return f.Window<PersonalTradeDialog_cl>()->GetPartnerId() == 0; }, true, "Refused"},
    // The dye window waiting for its dye's answer stops waiting.
    {"DyeRefused", 24, 54, 51003,
     [](ErrorReplySteps& f) {
         auto* dye = f.Window<CostumeDyeDialog_cl>();
         if (!dye) return false;
         dye->Open(nullptr);
         dye->SetRequestPending(true);
         return dye->IsOpen();
     },
     [](ErrorReplySteps& f) { return !f.Window<CostumeDyeDialog_cl>()->IsRequestPending(); }, true, "Refused"},
    // A name blocked from the block window while the list is full: the box
    // names the list's limit.
    {"BlockListFull", 25, 33, 55106,
     [](ErrorReplySteps& f) {
         auto* block = f.Opened<AddBlockDialog_cl>("onLoadBlackFriend");
         if (!block) return false;
         block->OnBlock(L"Rival");
         return f.SentRequests() == Sent{{25, 33}};
     },
     [](ErrorReplySteps& f) { return f.BoxOpen(55106); }, true, "Refused 50"},
    // The café costumes asked for: the window may ask again.
    {"NetCafeBuyRefused", 42, 42, 51004,
     [](ErrorReplySteps& f) {
         // A costume in the cart and the receive button.
         auto* netCafe = f.Opened<NetCafeBenefitDialog_cl>("onLoadNetCafeMenu");
         if (!netCafe || !netCafe->AddCartItem(kCoat) || !netCafe->RequestReceive()) return false;
         return netCafe->IsReceivePending() && f.SentRequests() == Sent{{42, 42}};
     },
     [](ErrorReplySteps& f) { return !f.Window<NetCafeBenefitDialog_cl>()->IsReceivePending(); }, true, "Refused"},
};

INSTANTIATE_TEST_SUITE_P(Rows, ErrorReplyStepTable, ::testing::ValuesIn(kStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace error_reply_steps_test
