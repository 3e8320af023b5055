// The market window's try-on stage across a video-mode change: the play
// scene's render hooks drop the stage and hide the character while the
// window is open (its equipment copy and the input hold stay) and build the
// stage again afterwards; with the window closed they call nothing and
// write no line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameObject/Player/CPlayer.h"
#include "GamePlugin/CItem.h"
#include "LoopbackServer.h"
#include "PlayMessagesFixture.h"
#include "Scene/PlayScene.h"
#include "Scene/PlaySceneServices.h"
#include "Scene/SceneManager.h"
#include "Support/ParserSocket.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Shop/ExchangeDialog_cl.h"
#include "UI/Framework/MoverPreviewComponent.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/UiMovieJournal.h"

namespace exchange_preview_video_change_test {
namespace {

using Value = Scaleform::GFx::Value;
// One number serves as the key of the item, script and classify rows, so a single id links all
// three tables.
constexpr std::uint32_t kOwnArmour = 721301;

// The fixture brings up a play scene, equips the player with one armour, connects a loopback
// server and loads the market window's movie clips, so that the window can open with a real try-on
// character. Tests then call the render hooks directly and compare the window's stage, character,
// equipment copy and input lock with the lines in the PlaySceneServices call journal.
class ExchangePreviewVideoChange : public playmsgtest::PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        SceneManager& scenes = SceneManager::GetInstance();
        scenes.Init();
        playScene = new playmsgtest::StandInPlayScene();
        scenes.AddScene("PlayScene", playScene);
        ASSERT_TRUE(scenes.ChangeSceneEx("PlayScene", 0, 0.0f));
        scenes.Update(0.0f);
        // The panel is fetched once the scene change has been requested and updated, and
        // everything below depends on it.
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        window = panel->GetDialogAs<ExchangeDialog_cl>(ExchangeDialog_cl::kWindowIndex);
        ASSERT_NE(window, nullptr);
        TB_ITEM armour{};
        armour.key = kOwnArmour;
        armour.scriptId = kOwnArmour;
        armour.classifyId = kOwnArmour;
        qmtest::LoadTableRows<TB_ITEM>({armour});
        TB_ITEM_SCRIPT script{};
        script.key = kOwnArmour;
        script.markedText = L"Coat";
        script.iconName = L"coat";
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({script});
        TB_ITEM_CLASSIFY classify{};
        classify.key = kOwnArmour;
        classify.itemKind = 3;
        classify.useType = 1;
        // Slot 4 is used again in EquipChange and in the GetSnapshotItem(4) checks; the three have
        // to agree.
        classify.equipSlot = 4;
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({classify});
        auto item = std::make_unique<CItem>(kOwnArmour, 4);
        // The lookup needs the item rows loaded above, and it has to happen before the move below,
        // which leaves the local pointer empty.
        item->SetTblItem(CTableManager::FindItem(kOwnArmour));
        me().EquipChange(std::move(item), 0, 4);
        ASSERT_TRUE(server.Start());
        // The server must already be running when the parser socket connects to it.
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        VScaleformMovieInstance* movie = panel->GetMovieInstance();
        ASSERT_NE(movie, nullptr);
        // The clips are built parent first, because the search and entry pages hang under the
        // dialog's clip. Each load callback hands its clip over, and after these three the window
        // has to report itself loaded.
        Value root = UiMovie::AddClip(UiMovie::Root(movie), "ExchangeDialog");
        Fire("onLoadExchange", {root});
        Fire("onLoadExchangeSearch", {UiMovie::AddClip(root, "ExchangeSearch")});
        Fire("onLoadExchangeEntry", {UiMovie::AddClip(root, "ExchangeEntry")});
        ASSERT_TRUE(window->IsLoaded());
    }
    void TearDown() override {
        // The pointer is still null if an assertion ended SetUp early, and TearDown runs even
        // then. Closing comes first, while the connection and the table rows still exist.
        if (window && window->IsOpen()) window->Close();
        qmtest::ResetParserSocket();
        server.Stop();
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        PlayMessagesTest::TearDown();
    }
    void Fire(const char* name, std::initializer_list<Value> args = {}) {
        UiMovie::FireExternalInterface(panel->GetMovieInstance(), name, args);
    }
    // The play scene's call journal lines naming the market window.
    static std::vector<std::string> MarketLines() {
        // Keeps the journal's order and drops calls that do not name this window, so tests can
        // compare the whole sequence exactly.
        std::vector<std::string> out;
        for (const std::string& call : PlaySceneServices::Get().calls)
            if (call.find("Preview:ExchangeDialog_cl") != std::string::npos) out.push_back(call);
        return out;
    }
    // The input lock is a bit mask; only the UI bit is tested, so locks held for other reasons do
    // not affect the answer.
    static bool InputHeld(CMyPlayer& player) { return (player.GetInputLock() & CMyPlayer::eInputLock_UI) != 0; }

    InGamePanel_cl* panel = nullptr;
    ExchangeDialog_cl* window = nullptr;
    playmsgtest::StandInPlayScene* playScene = nullptr;
    qmloop::LoopbackServer server;
};

TEST_F(ExchangePreviewVideoChange, TheOpenTryOnDropsItsStageAndBuildsItAgain) {
    panel->Toggle(ExchangeDialog_cl::kWindowIndex, nullptr);
    ASSERT_TRUE(window->IsOpen());
    ASSERT_NE(window->GetPreviewStage(), nullptr);
    CPlayer* model = window->GetPreviewCharacter();
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(model->IsVisible());
    // The armour equipped in SetUp has been copied into slot 4 by opening the window, which gives
    // the later checks a value that could get lost.
    ASSERT_EQ(window->GetSnapshotItem(4), kOwnArmour);
    ASSERT_TRUE(InputHeld(me()));
    // Drops whatever was recorded while opening, so the exact comparisons below start from an
    // empty list.
    PlaySceneServices::Get().calls.clear();

    // The model pointer is read after this call, so the character has to survive the loss of its
    // stage and may only be hidden.
    scene.ReleaseRenderTargets();
    EXPECT_EQ(window->GetPreviewStage(), nullptr) << "the stage is dropped";
    EXPECT_FALSE(model->IsVisible());
    EXPECT_TRUE(model->IsStatus(MoverPreviewComponent::kPreviewHiddenStatus));
    EXPECT_EQ(window->GetSnapshotItem(4), kOwnArmour) << "the equipment copy stays";
    EXPECT_TRUE(InputHeld(me())) << "the input hold stays";
    EXPECT_TRUE(window->IsOpen());
    EXPECT_EQ(MarketLines(), std::vector<std::string>{"ReleasePreview:ExchangeDialog_cl"});

    MoverPreviewComponent::ClearJournal();
    scene.RestoreRenderTargets();
    ASSERT_NE(window->GetPreviewStage(), nullptr) << "a new stage";
    // Comparing with the earlier pointer proves that the character was reused, not created anew
    // along with the stage.
    EXPECT_EQ(window->GetPreviewCharacter(), model) << "the same character, shown again";
    EXPECT_TRUE(model->IsVisible());
    EXPECT_EQ(window->GetSnapshotItem(4), kOwnArmour);
    EXPECT_TRUE(InputHeld(me()));
    // The journal was not cleared between the two hooks, so this checks their order as well as
    // that each one reached the window once.
    EXPECT_EQ(MarketLines(), (std::vector<std::string>{"ReleasePreview:ExchangeDialog_cl", "RestorePreview:ExchangeDialog_cl"}));

    // Closed: the hooks neither call the window nor write its line.
    window->Close();
    // Closing is what ends the input hold; the release hook alone left it in place.
    EXPECT_FALSE(InputHeld(me()));
    // The release and restore lines from the open phase would otherwise make the final emptiness
    // check fail.
    PlaySceneServices::Get().calls.clear();
    scene.ReleaseRenderTargets();
    scene.RestoreRenderTargets();
    EXPECT_EQ(window->GetPreviewStage(), nullptr);
    // Restoring must not bring back the character of a closed window. The pointer is still read
    // here, so the character has to outlive the closing.
    EXPECT_FALSE(model->IsVisible());
    EXPECT_TRUE(MarketLines().empty());
}

}  // namespace
}  // namespace exchange_preview_video_change_test
