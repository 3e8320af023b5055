// Back at the login scene a second character sees none of the first one's
// lists: the login scene's activation empties the premium shop's cart, the
// mail window's lists and the ranking data, and the in-game movie forgets its
// cached icons.
#include <gtest/gtest.h>

#include "CashShopWindowFixture.h"
#include "Camera/CLogicCamera_cl.h"
#include "Manager/CRankingManager.h"
#include "Network/Records/MailRecords.h"
#include "Scene/LoginScene.h"
#include "UI/Dialog/Community/MailMainDialog_cl.h"
#include "UI/Framework/ScaleformListener.h"

namespace next_character_reset_test {

class NextCharacterReset : public cashshoptest::CashShopWindow {
protected:
    void TearDown() override {
        if (login.IsActivated()) login.DeactivateScene();
        CRankingManager::GetInstance().Clear();
        if (MailMainDialog_cl* mail = Mail()) mail->ResetMailLists();
        if (!hadCamera && g_spMainCamera) {
            g_spMainCamera->DeInitFunction();
            g_spMainCamera = nullptr;
        }
        CashShopWindow::TearDown();
    }
    MailMainDialog_cl* Mail() const { return panel->GetDialogAs<MailMainDialog_cl>(MailMainDialog_cl::kWindowIndex); }

    LoginScene login;
    bool hadCamera = g_spMainCamera != nullptr;
};

TEST_F(NextCharacterReset, TheLoginScenesActivationForgetsTheLastCharactersLists) {
    // The first character: a product in its cart, a received mail, a ranking.
    Build(2);
    ASSERT_NO_FATAL_FAILURE(Show());
    (void)shop->Catalog().AddToCart(1);
    ASSERT_EQ(shop->GetCatalog().GetCart().size(), 1u);
    shop->SetVisible(false);
    MailMainDialog_cl* mail = Mail();
    ASSERT_NE(mail, nullptr);
    STMailInfo received;
    received.mailId = 5;
    received.title = L"Hello";
    mail->AddReceivedMails({received}, 1);
    ASSERT_TRUE(mail->IsListLoaded(MailMainDialog_cl::kReceived));
    STRankingList ranking;
    ranking.rankingType = 4;
    ranking.entries.resize(1);
    CRankingManager::GetInstance().OnRankingList(ranking);
    ASSERT_NE(CRankingManager::GetInstance().FindList(4, false), nullptr);
    if (!panel->GetRootValue())
        ScaleformListener_cl::BindMovieValue(panel, panel->GetRootValueName(),
                                             UiMovie::AddClip(UiMovie::Root(panel->GetMovieInstance()), "GameContainer"));
    UiMovie::ClearJournal();

    login.ActivateScene();
    EXPECT_TRUE(shop->GetCatalog().GetCart().empty());
    EXPECT_FALSE(mail->IsListLoaded(MailMainDialog_cl::kReceived));
    EXPECT_EQ(mail->FindMail(5, MailMainDialog_cl::kReceived), nullptr);
    EXPECT_EQ(CRankingManager::GetInstance().FindList(4, false), nullptr);
    EXPECT_EQ(Calls("ClearCacheIconData").size(), 1u);
}

}  // namespace next_character_reset_test
