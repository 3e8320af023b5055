// The premium shop's try-on stage with a furniture product: the model
// loaded in place of the character and framed by its height, the preview
// buttons and backdrops of both, the way back to the character by another
// product, a category or a class change; the stage with no class chosen;
// and the bytes of the appearance pick and the gift the window sends.
#include <gtest/gtest.h>

#include "CashShopWindowFixture.h"
#include "Engine/VisGame.h"
#include "Engine/VisMeshBuffer.h"
#include "GameObject/Objects/CBatchObject.h"
#include "System/General.h"
#include "Engine/VInputCallbacks.h"
#include "Table/Rows/TB_APPEARANCE.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_CHARACTER_PARTS.h"
#include "Table/Rows/TB_MYROOM_FURNITURE.h"

namespace cash_shop_stage_furniture_test {

using cashshoptest::Item;
using cashshoptest::LoadProducts;

constexpr std::uint32_t kChairItem = 9301, kHatItem = 9101;
constexpr std::uint32_t kChairProduct = 1, kHatProduct = 2;
constexpr std::uint32_t kModelOfClass3 = CashShopUI_cl::kPreviewObjectBase + 3;

std::vector<std::string> StageJournal() {
    const auto& j = MoverPreviewComponent::Journal();
    return {j.begin(), j.end()};
}

class CashShopStageFurniture : public cashshoptest::CashShopWindow {
protected:
    void SetUp() override {
        CashShopWindow::SetUp();
        // 11 a hat (part 12, worn in slot 3), 21 furniture (try-on kind 4).
        TB_ITEM_CLASSIFY hat{}, chair{};
        hat.key = 11;
        hat.equipSlot = 12;
        hat.itemKind = 22;
        hat.useType = 1;
        chair.key = 21;
        chair.equipSlot = 255;
        chair.useType = 4;
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({hat, chair});
        TB_ITEM chairItem = Item(kChairItem, 21, 0);
        chairItem.furnitureId = 31;
        qmtest::LoadTableRows<TB_ITEM>({Item(kHatItem, 11, 0), chairItem});
        // The stool is a model file of 120 units' height.
        TB_MYROOM_FURNITURE furniture{};
        furniture.key = 31;
        furniture.modelKind = CBatchObject::KIND_MODEL;
        furniture.modelName = L"Furniture/ShopStool";
        furniture.previewCameraDistance = 300;  // framed from 300 away, zooming about 100 away
        furniture.previewPivotDistance = 100;
        qmtest::LoadTableRows<TB_MYROOM_FURNITURE>({furniture});
        VDynamicMesh* mesh = VisGame_cl::LoadDynamicMesh("Furniture/ShopStool.model", true, true);
        ASSERT_NE(mesh, nullptr);
        mesh->SetBoundingBox(hkvAlignedBBox(hkvVec3(-40.0f, -40.0f, 0.0f), hkvVec3(40.0f, 40.0f, 120.0f)));
        LoadProducts(*shop, {kChairItem, kHatItem});
    }
    void TearDown() override {
        if (VDynamicMesh* mesh = VisGame_cl::LoadDynamicMesh("Furniture/ShopStool.model", true, true))
            mesh->SetBoundingBox(hkvAlignedBBox());
        qmtest::LoadTableRows<TB_MYROOM_FURNITURE>({});
        qmtest::LoadTableRows<TB_APPEARANCE>({});
        qmtest::LoadTableRows<TB_CHARACTER_INFO>({});
        qmtest::LoadTableRows<TB_CHARACTER_PARTS>({});
        CashShopWindow::TearDown();
    }
    const MoverPreviewComponent& Component() const { return *shop->GetStage()->Component(); }
    static std::vector<bool> LastButtons() {
        const auto calls = Calls("SetPreviewBtnEnable");
        if (calls.empty()) return {};
        std::vector<bool> out;
        for (int i = 0; i < 4; ++i) out.push_back(calls.back().Arg(i).GetBool());
        return out;
    }
    const CashShopTryOnState& State(int characterClass) const {
        return shop->GetCatalog().GetTryOnState(characterClass);
    }
    static bool Shown(const CBatchObject& furniture) {
        const VisBaseEntity_cl* entity = furniture.GetEntity();
        return entity && entity->GetVisibleBitmask() != 0;
    }
    void TryOn(std::uint32_t product) { Fire("onClickCashShopPreviewItem", {static_cast<double>(product)}); }
    // The furniture on the stage, as the player sees it.
    void ExpectFurnitureOnStage(const CPlayer& model) {
        const CBatchObject* furniture = shop->GetPreviewFurniture();
        ASSERT_NE(furniture, nullptr);
        EXPECT_TRUE(furniture->IsLoaded());
        EXPECT_TRUE(Shown(*furniture));
        EXPECT_EQ(Component().GetPreviewObject(), furniture);
        EXPECT_EQ(Component().GetPreviewMoverId(), 0u) << "the character is no longer drawn";
        EXPECT_EQ(Component().GetFitMode(), 2);
        EXPECT_EQ(Component().GetCurrentPrefabIndex(), 1) << "the second backdrop";
        EXPECT_EQ(LastButtons(), (std::vector<bool>{false, true, false, false}));
        EXPECT_FALSE(model.IsVisible());
        EXPECT_TRUE(model.IsStatus(0x2000));
    }
    void ExpectCharacterOnStage(const CPlayer& model) {
        EXPECT_EQ(Component().GetPreviewObject(), nullptr);
        EXPECT_EQ(Component().GetPreviewMoverId(), model.GetID());
        EXPECT_EQ(Component().GetFitMode(), 0);
        EXPECT_EQ(Component().GetCurrentPrefabIndex(), 0);
        EXPECT_EQ(LastButtons(), (std::vector<bool>{true, true, true, true}));
        EXPECT_TRUE(model.IsVisible());
        EXPECT_FALSE(model.IsStatus(0x2000));
        if (const CBatchObject* furniture = shop->GetPreviewFurniture()) EXPECT_FALSE(Shown(*furniture));
    }
};

TEST_F(CashShopStageFurniture, AFurnitureProductTakesTheStageFramedByItsHeightAndACostumeBringsTheCharacterBack) {
    ASSERT_NO_FATAL_FAILURE(Show());
    CPlayer* model = shop->GetPreviewCharacter();
    ASSERT_NE(model, nullptr);
    ASSERT_NE(shop->GetPreviewFurniture(), nullptr) << "an empty model from the open";
    EXPECT_FALSE(shop->GetPreviewFurniture()->IsLoaded());

    MoverPreviewComponent::ClearJournal();
    UiMovie::ClearJournal();
    TryOn(kChairProduct);
    EXPECT_EQ(State(3).furnitureProductId, kChairProduct);
    ASSERT_NO_FATAL_FAILURE(ExpectFurnitureOnStage(*model));
    const hkvVec3 at = shop->GetPreviewFurniture()->GetPosition();
    EXPECT_EQ(at.x, -10000.0f);
    EXPECT_EQ(at.y, -10000.0f);
    EXPECT_EQ(at.z, -10000.0f);
    // The camera is fitted to 1.5 times the model's height in the furniture mode.
    EXPECT_EQ(Component().GetFitMode(), 2);
    // Framed by the row: 30 degrees up, raised by a quarter of its diameter |(40, 40, 120)|.
    const std::vector<std::string> expected = {"SetPreviewMover none",
                                               "SetPreviewMover none",
                                               "SetPreviewObject 2",
                                               "FitCamera 180",
                                               "FitFurniture camera 0,-259.808,183.166 pivot 0,-86.6025,83.1662",
                                               "BeginLightGrid",
                                               "SelectEntry 1"};
    EXPECT_EQ(StageJournal(), expected);

    // A costume afterwards: the character is back and the furniture is off.
    UiMovie::ClearJournal();
    TryOn(kHatProduct);
    EXPECT_EQ(State(3).furnitureProductId, 0u);
    ASSERT_EQ(State(3).triedOnProducts.size(), 1u);
    EXPECT_EQ(State(3).triedOnProducts[0]->productId, kHatProduct);
    ASSERT_NO_FATAL_FAILURE(ExpectCharacterOnStage(*model));
    EXPECT_FLOAT_EQ(Component().GetZoom(), 1.4f);
    const CItem* hat = model->GetEquip()->GetEquipItem(3);
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(hat->GetID(), kHatItem);

    // A furniture product survives the render-target hooks.
    TryOn(kChairProduct);
    PlayScene scene;
    scene.ReleaseRenderTargets();
    EXPECT_FALSE(shop->GetStage()->IsUp());
    scene.RestoreRenderTargets();
    ASSERT_TRUE(shop->GetStage()->IsUp());
    ASSERT_NO_FATAL_FAILURE(ExpectFurnitureOnStage(*model));

    // Closing hides and drops the furniture model.
    Fire("onClickCashShopBtnClose");
    EXPECT_EQ(shop->GetPreviewFurniture(), nullptr);
}

TEST_F(CashShopStageFurniture, AClassChangeMovesTheFurnitureAndACategoryChangeBringsTheCharacterBack) {
    CGeneral& general = CGeneral::GetInstance();
    const std::uint32_t savedClasses = general.m_dwOpenClassMask;
    general.m_dwOpenClassMask = 0x7FEu;  // classes 1 to 10
    ASSERT_NO_FATAL_FAILURE(Show());
    general.m_dwOpenClassMask = savedClasses;
    CPlayer* own = shop->GetPreviewCharacter();
    ASSERT_NE(own, nullptr);
    TryOn(kChairProduct);
    const std::vector<int>& entries = shop->GetClassFilterEntries();
    const auto four = std::find(entries.begin(), entries.end(), 4);
    ASSERT_NE(four, entries.end());
    UiMovie::ClearJournal();
    Fire("onClassDropdownMenuChange", {static_cast<double>(four - entries.begin())});
    EXPECT_EQ(shop->GetPreviewClass(), 4);
    EXPECT_EQ(State(4).furnitureProductId, kChairProduct) << "the furniture goes with the class";
    EXPECT_EQ(State(3).furnitureProductId, 0u);
    CPlayer* other = shop->GetPreviewCharacter();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetID(), CashShopUI_cl::kPreviewObjectBase + 4);
    EXPECT_FALSE(own->IsVisible()) << "the old class's character is hidden";
    EXPECT_TRUE(own->IsStatus(0x2000));
    EXPECT_FALSE(other->IsVisible()) << "the furniture still holds the stage";
    EXPECT_TRUE(Shown(*shop->GetPreviewFurniture()));
    EXPECT_EQ(Component().GetPreviewObject(), shop->GetPreviewFurniture());

    // Another main category: back to the character, framed anew.
    const int next = shop->GetMainCategoryIndex() == 0 ? 1 : 0;
    ASSERT_GT(shop->GetCatalog().Tabs().size(), 1u);
    UiMovie::ClearJournal();
    Fire("onClickCashShopBtnMainCategory", {static_cast<double>(next)});
    EXPECT_EQ(State(4).furnitureProductId, 0u);
    ASSERT_NO_FATAL_FAILURE(ExpectCharacterOnStage(*other));
    EXPECT_FLOAT_EQ(Component().GetZoom(), MoverPreviewComponent::kDefaultDistance);
}

TEST_F(CashShopStageFurniture, WithNoClassChosenTheStageShowsNoCharacter) {
    ASSERT_NO_FATAL_FAILURE(Bind());
    ASSERT_EQ(shop->GetPreviewClass(), CashShopUI_cl::kNoClass);
    EXPECT_EQ(shop->GetPreviewCharacter(), nullptr);
    MoverPreviewComponent::ClearJournal();
    shop->OpenPreview();
    ASSERT_NE(shop->GetStage(), nullptr);
    EXPECT_TRUE(shop->GetStage()->IsUp());
    EXPECT_EQ(shop->GetPreviewCharacter(), nullptr);
    EXPECT_EQ(Component().GetPreviewMoverId(), 0u);
    for (std::uint32_t c = 0; c <= 10; ++c)
        EXPECT_EQ(g_pObjectMng->GetPlayer(CashShopUI_cl::kPreviewObjectBase + c), nullptr) << c;
    for (const std::string& line : StageJournal()) EXPECT_EQ(line.find("SetPreviewMover"), std::string::npos) << line;
    // Dressing and the frame do nothing without a character.
    shop->RefreshPreviewEquipment();
    shop->Update(0.1f);
    EXPECT_EQ(shop->GetPreviewCharacter(), nullptr);

    // A shown shop takes the player's class; a new character's reset puts
    // the class back to none.
    shop->SetVisible(true);
    ASSERT_NE(shop->GetPreviewCharacter(), nullptr);
    EXPECT_EQ(shop->GetPreviewCharacter()->GetID(), kModelOfClass3);
    Fire("onClickCashShopBtnClose");
    shop->ResetForCharacter();
    EXPECT_EQ(shop->GetPreviewClass(), CashShopUI_cl::kNoClass);
    EXPECT_EQ(shop->GetPreviewCharacter(), nullptr);
}

TEST_F(CashShopStageFurniture, TheWheelMovesTheStageCameraOnlyOverTheStage) {
    ASSERT_NO_FATAL_FAILURE(Show());
    ASSERT_TRUE(shop->GetStage() && shop->GetStage()->IsUp());
    const float zoom = Component().GetZoom();
    auto wheel = [](float delta) {
        VInputMouseWheelDataObject data(&VInputCallbacks::OnMouseWheel, delta);
        VInputCallbacks::OnMouseWheel.TriggerCallbacks(&data);
    };
    wheel(2.0f);
    EXPECT_FLOAT_EQ(Component().GetZoom(), zoom) << "the pointer beside the stage";
    Fire("onOverPreviewArea", {true});
    wheel(2.0f);
    EXPECT_FLOAT_EQ(Component().GetZoom(), zoom - 0.2f);
    wheel(-1.0f);
    EXPECT_FLOAT_EQ(Component().GetZoom(), zoom - 0.1f);
    Fire("onOverPreviewArea", {false});
    wheel(2.0f);
    EXPECT_FLOAT_EQ(Component().GetZoom(), zoom - 0.1f);
}

TEST_F(CashShopStageFurniture, TheOwnClassAppearancePickSendsTheFiveLooksWithOnlyItsKindChanged) {
    // The player's looks: kinds 0 to 3 are 0x0101 to 0x0404, the face 0x0505.
    for (int kind = 0; kind < 4; ++kind)
        me().SetAppearanceKey(4 + kind, static_cast<std::uint16_t>(0x0101 * (kind + 1)));
    me().SetAppearanceKey(8, 0x0505);
    // Owned eyes (kind 2): 41 bought, 42 the created look (never in the
    // server's list, owned as the kind's default).
    me().SetAppearanceKey(2, 42);
    TB_APPEARANCE bought{}, base{};
    bought.key = 41;
    bought.classNumber = 3;
    bought.kindByte = 3;  // eyes + 1
    base.key = 42;
    base.classNumber = 3;
    base.kindByte = 3;
    qmtest::LoadTableRows<TB_APPEARANCE>({bought, base});
    ASSERT_NO_FATAL_FAILURE(Show());
    // The owned list is read with the class row (the table's rows come back).
    const auto& loaded = CTableManager::GetTable<TB_CHARACTER_INFO>();
    const std::vector<TB_CHARACTER_INFO> kept(loaded.begin(), loaded.end());
    TB_CHARACTER_INFO classRow{};
    classRow.key = 3000;
    std::vector<TB_CHARACTER_INFO> rows = kept;
    rows.push_back(classRow);
    qmtest::LoadTableRows<TB_CHARACTER_INFO>(rows);
    const std::vector<CashShopAppearance> owned = {{41, 0}};
    shop->OnAppearanceLoad(owned);
    qmtest::LoadTableRows<TB_CHARACTER_INFO>(kept);
    struct Case {
        int kind;
        const char* id;
        const char* body;
    };
    for (const Case& c : {Case{2, "41", "01 01 02 02 29 00 04 04 05 05"},
                          Case{2, "42", "01 01 02 02 00 00 04 04 05 05"},
                          Case{2, "43", "01 01 02 02 03 03 04 04 05 05"},
                          Case{4, "7", "01 01 02 02 03 03 04 04 07 00"}}) {
        SCOPED_TRACE(c.id);
        server.ClearFrames();
        Fire("onClickCashShopFashionItemSelect", {static_cast<double>(c.kind), std::string(c.id)});
        const auto frames = Sent(1);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].Main(), 8);
        EXPECT_EQ(frames[0].Sub(), 82);
        EXPECT_EQ(nettest::ToHex(nettest::Bytes(frames[0].body.begin() + 2, frames[0].body.end())), c.body);
    }
    // The look itself changes only with the server's answer.
    EXPECT_EQ(me().GetAppearanceKey(4 + 2), 0x0303);
    // With the stage down a pick does nothing.
    PlayScene scene;
    scene.ReleaseRenderTargets();
    ASSERT_FALSE(shop->GetStage()->IsUp());
    server.ClearFrames();
    Fire("onClickCashShopFashionItemSelect", {2.0, std::string("41")});
    EXPECT_FALSE(server.WaitForFrames(1, 200));
    scene.RestoreRenderTargets();
}

TEST_F(CashShopStageFurniture, AConfirmedGiftSendsTheNameAndTheProduct) {
    ASSERT_NO_FATAL_FAILURE(Show());
    Fire("onClickCashShopItemGift", {static_cast<double>(kHatProduct)});
    ASSERT_EQ(shop->GetCatalog().GetBuyList().size(), 1u);
    server.ClearFrames();
    Fire("onClickCashShopGiftPopupBtnBuy", {std::string("Rin")});
    ASSERT_EQ(OpenedBoxes(), std::vector<int>{45001});
    box->AnswerCurrent(true);
    const auto frames = Sent(1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Main(), 9);
    EXPECT_EQ(frames[0].Sub(), 37);
    // The name (its byte count, then three UTF-16 units), the empty narrow text, the cart of one
    // entry (product 2, option 0) and its flag.
    EXPECT_EQ(nettest::ToHex(nettest::Bytes(frames[0].body.begin() + 2, frames[0].body.end())),
              "06 00 52 00 69 00 6E 00 00 00 01 00 00 00 02 00 00 00 00 00");
}


TEST_F(CashShopStageFurniture, DefaultItemsComeOnlyWithTheOpenThatMadeTheCharacterWhichIsFramedByItsHeight) {
    // Class 3 stands 180 high on a preview; its lower underwear part has a
    // texture of its own, which loading the default items applies.
    TB_CHARACTER_INFO classRow{};
    classRow.key = 3000;
    classRow.previewHeight = 180;
    classRow.underwearLowerPart = 504;
    qmtest::LoadTableRows<TB_CHARACTER_INFO>({classRow});
    TB_CHARACTER_PARTS lower{};
    lower.key = 504;
    lower.subPartCount = 2;
    lower.textureName = L"under";
    qmtest::LoadTableRows<TB_CHARACTER_PARTS>({lower});
    ASSERT_NO_FATAL_FAILURE(Show());
    CPlayer* model = shop->GetPreviewCharacter();
    ASSERT_NE(model, nullptr);
    EXPECT_STREQ(model->GetEquip()->GetOriginLowerUnderwearTextureName(), "under.DDS");
    EXPECT_FLOAT_EQ(Component().GetTargetHeight(), 180.0f);
    EXPECT_FLOAT_EQ(Component().GetZoom(), 1.4f);
    model->GetEquip()->SetOriginLowerUnderwearTextureName("");
    Fire("onClickCashShopBtnClose");
    shop->SetVisible(true);
    ASSERT_EQ(shop->GetPreviewCharacter(), model);
    EXPECT_STREQ(model->GetEquip()->GetOriginLowerUnderwearTextureName(), "") << "not loaded again";
}

}  // namespace cash_shop_stage_furniture_test
