// The error replies whose step lands on a window or on the local player:
// each reply ends the wait its request left (the card display, the trade
// partner, the dye and café waits), or, for the rows that only log or only
// show the closing box, changes nothing but the box.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Scene/ServerErrorReplies.h"
#include "Support/LocalPlayer.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Items/CostumeDyeDialog_cl.h"
#include "UI/Dialog/Events/NetCafeBenefitDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Shop/PersonalTradeDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/UiMovieJournal.h"
#include "UI/UITestSupport.h"

namespace error_reply_steps_test {

class ErrorReplySteps : public uitest::UIManagerTest {
public:
    void SetUp() override {
        UIManagerTest::SetUp();
        SetMyPlayer(player.get());
        uitest::ShowPanel("InGamePanel_cl");
        ASSERT_NE(GetInGamePanel(), nullptr);
    }
    void TearDown() override {
        qmtest::LoadTableRows<TB_UI_POPUP>({});
        qmtest::LoadTableRows<TB_UI_STRING>({});
        UIManagerTest::TearDown();
    }
    // A box row for the code, so the closing step's box opens.
    static void BoxRow(int code) {
        TB_UI_POPUP popup{};
        popup.key = static_cast<std::uint32_t>(code);
        popup.titleTextId = 7000;
        popup.bodyTextId = 7001;
        qmtest::LoadTableRows<TB_UI_POPUP>({popup});
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(7000, L"Notice"), uitest::TextRow(7001, L"Refused {0}")});
    }
    static void Reply(std::uint8_t main, std::uint8_t sub, std::uint16_t code) {
        ServerErrorReplies::Context context;
        context.main = main;
        context.sub = sub;
        context.code = code;
        ServerErrorReplies::Handle(context);
    }
    static bool BoxOpen(int code) {
        MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
        return box && box->IsMessageBoxOpen(code);
    }
    template <class T>
    static T* Window() {
        return GetInGamePanel()->GetDialogAs<T>(T::kWindowIndex);
    }
    qmtest::ScopedLocalPlayer player;
};

struct StepCase {
    const char* name;
    std::uint8_t main, sub;
    std::uint16_t code;
    std::function<void(ErrorReplySteps&)> wait;   // the request's wait
    std::function<bool(ErrorReplySteps&)> ended;  // the wait is over
    bool box;                                     // the closing box opens
};

class ErrorReplyStepTable : public ErrorReplySteps, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ErrorReplyStepTable, TheReplyEndsTheWaitOfItsWindow) {
    const StepCase& c = GetParam();
    BoxRow(c.code);
    c.wait(*this);
    ASSERT_FALSE(c.ended(*this)) << "the wait did not start";
    Reply(c.main, c.sub, c.code);
    EXPECT_TRUE(c.ended(*this));
    EXPECT_EQ(BoxOpen(c.code), c.box);
}

const StepCase kStepCases[] = {
    {"CardUseRefused", 6, 33, 51001,
     [](ErrorReplySteps& f) {
         f.player->GetServerNotice().shownCard = 5;
         f.player->GetServerNotice().cardDisplayTime = 3.0f;
     },
     [](ErrorReplySteps& f) {
         return f.player->GetServerNotice().shownCard == 0 && f.player->GetServerNotice().cardDisplayTime == 0.0f;
     },
     true},
    {"TradeRequestRefused", 10, 1, 51002,
     [](ErrorReplySteps&) { ErrorReplySteps::Window<PersonalTradeDialog_cl>()->SetTradeTarget(4242, 10); },
     [](ErrorReplySteps&) { return ErrorReplySteps::Window<PersonalTradeDialog_cl>()->GetPartnerId() == 0; }, true},
    {"DyeRefused", 24, 54, 51003,
     [](ErrorReplySteps&) { ErrorReplySteps::Window<CostumeDyeDialog_cl>()->SetRequestPending(true); },
     [](ErrorReplySteps&) { return !ErrorReplySteps::Window<CostumeDyeDialog_cl>()->IsRequestPending(); }, true},
    {"NetCafeBuyRefused", 42, 42, 51004,
     [](ErrorReplySteps&) { ErrorReplySteps::Window<NetCafeBenefitDialog_cl>()->SetReceivePending(true); },
     [](ErrorReplySteps&) { return !ErrorReplySteps::Window<NetCafeBenefitDialog_cl>()->IsReceivePending(); }, true},
};

INSTANTIATE_TEST_SUITE_P(Rows, ErrorReplyStepTable, ::testing::ValuesIn(kStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ErrorReplySteps, AnotherItemReplyOnlyLogs) {
    BoxRow(51005);
    Reply(8, 5, 51005);
    EXPECT_FALSE(BoxOpen(51005));
}

TEST_F(ErrorReplySteps, AFullBlockListShowsItsLimitInTheClosingBox) {
    BoxRow(55106);
    UiMovie::ClearJournal();
    Reply(25, 33, 55106);
    ASSERT_TRUE(BoxOpen(55106));
    bool limitShown = false;
    for (const std::string& line : UiMovie::JournalLines())
        if (line.find("Refused 50") != std::string::npos) limitShown = true;
    EXPECT_TRUE(limitShown);
}

}  // namespace error_reply_steps_test
