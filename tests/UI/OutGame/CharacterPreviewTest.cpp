// The character selection panel's preview model: a selection registers a
// model under the slot index dressed from the slot record, refused indexes
// warn and keep the model, every teardown removes it from the registry and
// the sound listener, a drag turns it, and the login scene's change waits for
// its twelfth update.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/MaxCameraAnimation.h"
#include "Camera/MaxCameraAnimationModifier.h"
#include "Engine/VInputCallbacks.h"
#include "Engine/VInputManager.h"
#include "Engine/VisError.h"
#include "Engine/VisionApp.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Player/CPlayer.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VOutlineThickController.h"
#include "Manager/CMyBroachManager.h"
#include "Support/BroachSetRows.h"
#include "Network/Records/CharacterRecords.h"
#include "Scene/LoginScene.h"
#include "System/LoadTimeObjects.h"
#include "System/VisionAppAccess.h"
#include "Scene/SceneManager.h"
#include "Sound/VFmodManager.h"
#include "Support/CameraFileRoot.h"
#include "Support/ParserSocket.h"
#include "Support/ScopedWorld.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_APPEARANCE.h"
#include "Table/Rows/TB_BUFF.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_CHARACTER_PARTS.h"
#include "Table/Rows/TB_COLOR.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_RESVFX.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/OutGame/CharacterSelectPanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"

namespace {

// Both class rows loaded in SetUp point at this one text key, so a class name resolves for class 1
// and class 10 alike.
constexpr std::uint32_t kClassText = 900;

// Builds a record with just the fields these tests depend on; the rest keeps the defaults of
// STCharInfo. The object id marks the slot as occupied, because the panel treats an id of
// DWORD(-1) as an empty slot. It is not the id the preview model is registered under: that is the
// slot index.
STCharInfo Character(std::uint32_t id, const wchar_t* name, std::uint8_t charClass = 1) {
    STCharInfo c;
    c.objectId = id;
    c.base.name = name;
    c.base.charClass = charClass;
    return c;
}

// Drives the real panel inside a LoginScene with a scoped world, so that a test can compare three
// views of the same model: the panel's getters, the world's registry and the sound manager's
// listener. Tests either fire the movie callback through Select or call ShowCharacter directly.
class CharacterPreview : public uitest::UIManagerTest {
protected:
    // The order matters: tables and player classes must stand before the scene opens the panel,
    // the panel must exist before it is looked up, and the journals are cleared last so that
    // messages from the setup never count in a test's expected warnings.
    void SetUp() override {
        UIManagerTest::SetUp();
        RunLoadTimeList();  // the engine knows the player classes
        uitest::ResetParserSocket();
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(kClassText, L"Knight")});
        // Class 10 has table rows but no player class: the registry makes no model.
        TB_CHARACTER_INFO knight{};
        // The row key is the class number times 1000: class 1 reads row 1000 here and class 10
        // reads row 10000 below.
        knight.key = 1000;
        knight.classNameTextId = kClassText;
        knight.resourceName = L"Knight";  // the class resource name
        TB_CHARACTER_INFO unknown{};
        unknown.key = 10000;
        unknown.classNameTextId = kClassText;
        qmtest::LoadTableRows<TB_CHARACTER_INFO>({knight, unknown});
        // Created with a plain new and handed to the scene manager; the fixture keeps the pointer
        // for calls and does not delete it.
        m_login = new LoginScene;
        SceneManager::GetInstance().AddScene("LoginScene", m_login);
        m_login->OnTransitionPanelStep(VPanelStep_CharacterSelect);
        m_panel = FindUIPanel<CharacterSelectPanel_cl>();
        ASSERT_NE(m_panel, nullptr);
        // Starts each test with empty slots and no model, whatever the scene step put into the
        // panel.
        m_panel->ClearCharacterSlots();
        m_movie = uitest::ShowPanel(CharacterSelectPanel_cl::kClassName);
        ASSERT_NE(m_movie, nullptr);
        VisError_cl::ClearJournal();
        CDebugLog::ClearAll();
    }
    // The base class goes first, while the tables and the world still exist. After that the
    // globals that outlive a test are put back: the camera, the parser socket, the two tables and
    // the sound listener.
    void TearDown() override {
        UIManagerTest::TearDown();
        // Just one test here creates a camera, so the pointer is usually null and the check is
        // needed.
        if (g_spMainCamera) g_spMainCamera->DeInitFunction();
        g_spMainCamera = nullptr;
        uitest::ResetParserSocket();
        qmtest::LoadTableRows<TB_UI_STRING>({});
        qmtest::LoadTableRows<TB_CHARACTER_INFO>({});
        // The world is a fixture member and is destroyed after TearDown. The global sound manager
        // lives on, so it must not keep a pointer to a player of that world.
        VFmodManager::GlobalManager().SetListenerObject(nullptr);
    }
    // Clearing the slots also tears down a shown model, so each call starts a case without a
    // preview. Slots not named in the list stay empty.
    void Fill(const std::vector<std::pair<int, STCharInfo>>& slots) {
        m_panel->ClearCharacterSlots();
        for (const auto& [slot, character] : slots) m_panel->SetCharacterSlot(slot, character);
    }
    // Goes through the movie's callback, the path of a user's click, so the panel's own checks for
    // the slot run. ShowCharacter, by contrast, is called on the panel directly and reports a bad
    // index with a warning.
    void Select(int slot) { UiMovie::FireExternalInterface(m_movie, "onClickCharacterSelect", {slot}); }
    // Copies the warning texts out of the engine's journal in the order they were written, leaving
    // other kinds of message out. The journal is not cleared here; a test that counts per case has
    // to clear it itself.
    static std::vector<std::string> Warnings() {
        std::vector<std::string> out;
        for (const VisError_cl::Message& m : VisError_cl::Journal())
            if (m.kind == VisError_cl::Message::Warning) out.push_back(m.text);
        return out;
    }
    // Looks up by slot index, not by the record's object id: the character 0x21 in slot 2 is found
    // as player 2. Null means that no model stands for that slot.
    CPlayer* Registered(int id) { return m_world.Registry().GetPlayer(static_cast<std::uint32_t>(id)); }

    // As a member it is constructed before SetUp and destroyed after TearDown, so the registry is
    // there for the whole life of the panel's model.
    qmtest::ScopedWorld m_world{2};
    LoginScene* m_login = nullptr;
    CharacterSelectPanel_cl* m_panel = nullptr;
    VScaleformMovieInstance* m_movie = nullptr;
};

// Follows a model through creation and replacement: registry, panel state, listener and stored
// appearance must all name the same player after each selection.
TEST_F(CharacterPreview, ASelectionRegistersAModelUnderTheSlotIndex) {
    // Three different values in three different parts, so that a mix-up of the appearance indexes
    // checked below would show as a wrong number.
    STCharInfo first = Character(0x21, L"Alba");
    first.base.parts[STCharBaseInfo::kHairStyle] = 11;
    first.base.parts[STCharBaseInfo::kSecondEyes] = 7;
    first.base.parts[STCharBaseInfo::kFace] = 4;
    Fill({{2, first}, {6, Character(0x22, L"Bren")}});
    Select(2);
    CPlayer* model = Registered(2);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(m_panel->GetPreviewObjectId(), 2);
    EXPECT_EQ(m_panel->PreviewPlayer(), model);
    EXPECT_TRUE(m_panel->HasPreviewModel());
    // Zero means a model that has not had a frame yet; the count is -1 when there is no model at
    // all.
    EXPECT_EQ(m_panel->GetPreviewThinkCount(), 0);
    EXPECT_FALSE(model->IsMyPlayer());
    EXPECT_EQ(model->GetClass(), 1);
    EXPECT_EQ(VFmodManager::GlobalManager().GetListenerObject(), model);
    // The stored customisation is the record's, both sets and the face.
    EXPECT_EQ(model->GetAppearanceKey(0), 11);
    // Index 6 reads the second set's eyes and index 8 the face, while index 0 above is the first
    // set's hair style.
    EXPECT_EQ(model->GetAppearanceKey(6), 7);
    EXPECT_EQ(model->GetAppearanceKey(8), 4);
    EXPECT_EQ(m_panel->GetPreviewYaw(), 0.0f);

    // Another slot replaces the model: the old id is gone from the registry.
    Select(6);
    EXPECT_EQ(Registered(2), nullptr);
    ASSERT_NE(Registered(6), nullptr);
    EXPECT_EQ(m_panel->GetPreviewObjectId(), 6);
    // The listener has to move along with the replacement, as the player it pointed to before is
    // gone.
    EXPECT_EQ(VFmodManager::GlobalManager().GetListenerObject(), Registered(6));
    // Replacing one valid model with another is a normal step and must not go through the path
    // that warns.
    EXPECT_TRUE(Warnings().empty());
}

// The model takes the record's photo values, the lobby's equipment display,
// the suspended location bit, the outline's start values and the running
// effects of the record's active brooch buff, which its teardown removes.
TEST_F(CharacterPreview, TheModelCarriesThePhotoTheOutlineAndTheBroochEffects) {
    constexpr std::uint16_t kBrooch = 27001, kOtherBrooch = 27002, kLoopA = 301, kLoopB = 302, kOnce = 303;
    TB_BUFF brooch{};
    brooch.key = kBrooch;
    brooch.activeEffect1 = kLoopA;
    brooch.activeEffect2 = kOnce;  // a one-shot effect leaves no handle
    brooch.activeEffect3 = kLoopB;
    // Copies the three effects too. When a case with this buff shows no effects, the reason is the
    // record's last field and not a row without effects.
    TB_BUFF other = brooch;
    other.key = kOtherBrooch;
    qmtest::LoadTableRows<TB_BUFF>({brooch, other});
    auto vfx = [](std::uint16_t id, bool looping) {
        TB_RESVFX row{};
        row.key = id;
        row.effectName = L"FX/Brooch";
        row.looping = looping ? 1 : 0;
        return row;
    };
    qmtest::LoadTableRows<TB_RESVFX>({vfx(kLoopA, true), vfx(kLoopB, true), vfx(kOnce, false)});
    RegisterGamePluginTypes();  // the effects are particle entities
    // The journal has to be on before a model is shown, because the removal of each particle is
    // later proved by its lines.
    AppearanceJournal::Enable(true);
    // Both are broach-set buffs; the other one's record ends in 0 (not active).
    qmtest::LoadBroachSetBuffs({kBrooch, kOtherBrooch});

    struct Case {
        const char* name;
        // Buff ids put into the record, in this order; the buff 5 has no row in the table loaded
        // above.
        std::vector<std::uint32_t> buffs;
        // Number of handles expected. In the first case 5 is no brooch buff, 27002 is not active,
        // and 27001 starts the loops 301 and 302 plus the one-shot 303, which leaves two handles.
        std::size_t effects;
    };
    const Case cases[] = {
        {"active brooch", {5, kOtherBrooch, kBrooch}, 2},  // the one ending in 0 is passed over
        {"a brooch whose record ends in 0 only", {kOtherBrooch}, 0},
        {"no brooch", {5}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        STCharInfo record = Character(0x21, L"Alba");
        record.base.classVariant = 2;
        record.base.profilePhoto = 4400;
        record.base.baseValue = 77;
        // The last field of a buff entry is 0 for the second brooch and 1 for the others; that
        // field decides whether the brooch counts as active.
        for (std::uint32_t id : c.buffs)
            record.buffs.push_back(STBuffInfo{id, 10.0f, 0, 0, static_cast<std::uint8_t>(id == kOtherBrooch ? 0 : 1)});
        Fill({{3, record}});
        // Filling the slots may tear down a model, so the journal is emptied after it and before
        // the new model, and the removal lines found below belong to this case.
        AppearanceJournal::Clear();
        m_panel->ShowCharacter(3);
        CPlayer* model = Registered(3);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->GetCharInfo().base.classVariant, 2);
        EXPECT_EQ(model->GetCharInfo().base.profilePhoto, 4400u);
        EXPECT_EQ(model->GetCharInfo().base.baseValue, 77u);
        EXPECT_EQ(model->GetEquipDisplayPlace(), 0);
        EXPECT_TRUE(model->HasLocationFlag(8));
        const auto* outline =
            static_cast<VOutlineThickController*>(model->GetComponentOfType(V_RUNTIME_CLASS(VOutlineThickController)));
        // Asserted before use, since the cast pointer is read in the next check and a null would
        // crash the run rather than fail one test.
        ASSERT_NE(outline, nullptr);
        // The values are compared exactly, so the expected widths are written as float
        // subtractions (about 0.0045 and 0.0085); a rounded literal could differ in the last bit.
        EXPECT_EQ(outline->GetSetup(), (VOutlineThickController::Setup{0.008f - 0.0035f, 0.012f - 0.0035f, 236.0f, 278.0f}));
        // Taken as a copy before the teardown. The panel's own list is empty afterwards, and the
        // handles are still needed to look up their removal lines.
        const std::vector<int> effects = m_panel->GetPreviewEffects();
        EXPECT_EQ(effects.size(), c.effects);

        // The index -1 is the request to show nobody: it removes the model without a warning,
        // unlike other negative indexes.
        m_panel->ShowCharacter(-1);
        EXPECT_TRUE(m_panel->GetPreviewEffects().empty());
        for (int handle : effects)
            EXPECT_FALSE(AppearanceJournal::LinesStartingWith("Particle " + std::to_string(handle) + " removed").empty())
                << handle;
    }
    // The fixture's TearDown resets just the text and class tables, so the tables and the journal
    // switched on here must be put back by the test itself.
    qmtest::LoadBroachSetBuffs({});
    AppearanceJournal::Enable(false);
    qmtest::LoadTableRows<TB_BUFF>({});
    qmtest::LoadTableRows<TB_RESVFX>({});
}

// The second appearance set wins where it is not 0: eyes and body colour
// come from it, else from the first set.
TEST_F(CharacterPreview, TheSecondSetOverridesTheFirstWhereItIsNotZero) {
    // Appearance keys 1-4 name eye textures (parts 61, 62) and body colours
    // (colours 71, 72).
    auto appearance = [](std::uint32_t key, std::uint16_t parts, std::uint16_t colour) {
        // A row fills either the parts or the colour column and leaves the other at 0, so an eye
        // key can never supply a body colour by accident.
        TB_APPEARANCE row{};
        row.key = key;
        row.parts = parts;
        row.colour = colour;
        return row;
    };
    qmtest::LoadTableRows<TB_APPEARANCE>({appearance(1, 61, 0), appearance(2, 62, 0), appearance(3, 0, 71),
                                          appearance(4, 0, 72)});
    TB_CHARACTER_PARTS eyeA{}, eyeB{};
    eyeA.key = 61;
    eyeB.key = 62;
    qmtest::LoadTableRows<TB_CHARACTER_PARTS>({eyeA, eyeB});
    TB_COLOR skinA{}, skinB{};
    skinA.key = 71;
    skinB.key = 72;
    qmtest::LoadTableRows<TB_COLOR>({skinA, skinB});
    // The two second-set keys go in, and the ids after lookup come out. With second eyes 2 and
    // second skin 0, key 2 leads to part 62, while the skin falls back to the first set's key 3
    // and so to colour 71.
    struct Case {
        const char* name;
        std::uint16_t secondEyes, secondSkin;
        int eyeTexture, bodyColour;
    };
    const Case cases[] = {
        {"second set zero", 0, 0, 61, 71},
        {"second set given", 2, 4, 62, 72},
        {"only the second eyes", 2, 0, 62, 71},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        STCharInfo record = Character(0x21, L"Alba");
        // The first set is the same in each case: eyes key 1 (part 61) and skin key 3 (colour 71).
        // A change in the result therefore comes from the second set alone.
        record.base.parts[STCharBaseInfo::kEyes] = 1;
        record.base.parts[STCharBaseInfo::kSkin] = 3;
        record.base.parts[STCharBaseInfo::kSecondEyes] = c.secondEyes;
        record.base.parts[STCharBaseInfo::kSecondSkin] = c.secondSkin;
        Fill({{0, record}});
        m_panel->ShowCharacter(0);
        CPlayer* model = Registered(0);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->GetEyeTextureID(), c.eyeTexture);
        EXPECT_EQ(model->GetBodyColorID(), c.bodyColour);
        m_panel->ShowCharacter(-1);
    }
    qmtest::LoadTableRows<TB_APPEARANCE>({});
    qmtest::LoadTableRows<TB_CHARACTER_PARTS>({});
    qmtest::LoadTableRows<TB_COLOR>({});
}

// The rebuild after a background change stands the world's physics still.
TEST_F(CharacterPreview, TheBackgroundRebuildPausesThePhysics) {
    // A local object that the application only points to; it must be unhooked before this test
    // returns, or the global application would keep a dangling pointer.
    IVisPhysicsModule_cl physics;
    GetOrCreateVisionApp()->SetPhysicsModule(&physics);
    Fill({{1, Character(0x21, L"Alba")}});
    Select(1);
    m_panel->CharacterCreateAfterBackgroundChange();
    EXPECT_TRUE(physics.IsPaused());
    // The rebuild has to end with a model under the same slot index, not merely with the physics
    // paused.
    EXPECT_NE(Registered(1), nullptr);
    GetOrCreateVisionApp()->SetPhysicsModule(nullptr);
}

// No item table is loaded here, so the stance follows from the id in the record alone. The id 5001
// gives pose 8, and a missing weapon gives pose 0.
TEST_F(CharacterPreview, TheWeaponIdChoosesTheLobbyStance) {
    struct Case {
        std::uint32_t weapon;
        int stance;
    };
    // Only ids above 0 (as signed values) take the weapon stance.
    for (const Case& c : {Case{0, 0}, Case{STCharInfo::kNoItem, 0}, Case{5001, 8}}) {
        STCharInfo character = Character(0x21, L"Alba");
        character.slot0ItemId = c.weapon;
        Fill({{1, character}});
        m_panel->ShowCharacter(1);
        ASSERT_NE(Registered(1), nullptr) << c.weapon;
        EXPECT_EQ(Registered(1)->GetLobbyPoseIndex(), c.stance) << c.weapon;
    }
}

// The record's weapon is worn in the item slot of its classify row's equip
// part code, with the record's upgrade level; a code with no slot shows none.
TEST_F(CharacterPreview, TheWeaponGoesToTheSlotOfItsEquipPartCode) {
    TB_ITEM_CLASSIFY blade{}, offhand{}, nowhere{};
    blade.key = 61, blade.equipSlot = 1;      // weapon part: slot 0
    offhand.key = 62, offhand.equipSlot = 2;  // second weapon part: slot 1
    nowhere.key = 63, nowhere.equipSlot = 5;  // no slot
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({blade, offhand, nowhere});
    std::vector<TB_ITEM> items;
    for (std::uint32_t id : {5001u, 5002u, 5003u}) {
        TB_ITEM row{};
        row.key = id;
        // Ties each item to its own classify row: 5001 gives 61, 5002 gives 62 and 5003 gives 63.
        row.classifyId = 60 + (id - 5000);
        items.push_back(row);
    }
    qmtest::LoadTableRows<TB_ITEM>(items);
    struct Case {
        std::uint32_t weapon;
        int slot;  // -1: worn nowhere
    };
    for (const Case& c : {Case{5001, 0}, Case{5002, 1}, Case{5003, -1}}) {
        STCharInfo character = Character(0x21, L"Alba");
        character.slot0ItemId = c.weapon;
        character.slot0Upgrade = 7;
        Fill({{1, character}});
        m_panel->ShowCharacter(1);
        CPlayer* model = Registered(1);
        ASSERT_NE(model, nullptr) << c.weapon;
        // Walks the slots 0 to 17 rather than just the expected one, so a weapon worn twice or in
        // a wrong slot fails too. For the expected slot -1 the comparison is false for each slot,
        // which demands that the weapon is worn nowhere.
        for (int slot = 0; slot < 18; ++slot) {
            const CItem* held = model->GetEquip()->GetEquipItem(slot);
            // A slot may give a null pointer or an item that is not valid; both count as not worn,
            // and the order of the checks keeps the id from being read through null.
            const bool worn = held && held->IsValid() && held->GetID() == c.weapon;
            EXPECT_EQ(worn, slot == c.slot) << c.weapon << " slot " << slot;
            if (worn) EXPECT_EQ(held->GetUpgrade(), 7) << c.weapon;
        }
    }
    qmtest::LoadTableRows<TB_ITEM>({});
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
}

// The record's equipment and appearance entries are dressed in the slot of
// their equip part code, as every other place turns the classify column.
TEST_F(CharacterPreview, EquipmentAndAppearanceEntriesGoToTheSlotOfTheirEquipPartCode) {
    // The two codes differ from their slots, so a code used directly as a slot index would put the
    // items into the wrong place.
    TB_ITEM_CLASSIFY top{}, cape{};
    top.key = 71, top.equipSlot = 12;   // slot 3
    cape.key = 72, cape.equipSlot = 21;  // slot 14
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({top, cape});
    TB_ITEM topRow{}, capeRow{};
    topRow.key = 6001, topRow.classifyId = 71;
    capeRow.key = 6002, capeRow.classifyId = 72;
    qmtest::LoadTableRows<TB_ITEM>({topRow, capeRow});
    STCharInfo character = Character(0x21, L"Alba");
    // One item comes from the equipment list and one from the appearance list, which shows that
    // both lists go through the same conversion.
    character.equipment[0].itemId = 6001;
    character.appearance[0].itemId = 6002;
    Fill({{1, character}});
    m_panel->ShowCharacter(1);
    CPlayer* model = Registered(1);
    ASSERT_NE(model, nullptr);
    for (int slot = 0; slot < 18; ++slot) {
        const CItem* held = model->GetEquip()->GetEquipItem(slot);
        // A null or invalid item is read as 0, so the comparison below also demands that the other
        // sixteen slots are empty.
        const std::uint32_t id = held && held->IsValid() ? held->GetID() : 0;
        const std::uint32_t expected = slot == 3 ? 6001u : slot == 14 ? 6002u : 0u;
        EXPECT_EQ(id, expected) << "slot " << slot;
    }
    qmtest::LoadTableRows<TB_ITEM>({});
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
}

TEST_F(CharacterPreview, RefusedIndexesWarnAndKeepTheModel) {
    Fill({{0, Character(0x21, L"Alba")}});
    m_panel->ShowCharacter(0);
    ASSERT_NE(Registered(0), nullptr);
    struct Case {
        int index;
        const char* warning;
    };
    // One case for each kind of refusal: 9 is the first index past the slots 0 to 8, 4 is in range
    // but empty, and -2 is negative yet reported with the text for a too large index. The value -1
    // is missing because it is a valid request to remove the model.
    const Case cases[] = {
        {9, "Scaleform Character Create Failed : iSelectIndex(9) >= MAX_CHARACTER_TOTAL_COUNT"},
        {4, "Scaleform Character Create Failed : m_aCharSelectInfos[ iSelectIndex(4) ].uxActorID.dwActorID == "
            "DWORD(-1)"},
        {-2, "Scaleform Character Create Failed : iSelectIndex(-2) >= MAX_CHARACTER_TOTAL_COUNT"},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that the comparison with a one-element list also proves that
        // nothing else was warned about.
        VisError_cl::ClearJournal();
        m_panel->ShowCharacter(c.index);
        EXPECT_EQ(Warnings(), std::vector<std::string>{c.warning}) << c.index;
        EXPECT_EQ(m_panel->GetPreviewObjectId(), 0) << c.index;
        EXPECT_NE(Registered(0), nullptr) << c.index;
    }
    // A click on the empty slot neither selects it nor touches the model.
    Select(4);
    EXPECT_EQ(m_panel->GetPreviewObjectId(), 0);
}

// Differs from a refused index: here the slot is filled and in range, but the class has no player
// class. The previous model is gone as well, and panel, registry and listener all end in the state
// without a preview.
TEST_F(CharacterPreview, AModelThatCannotBeMadeLeavesNoPreview) {
    Fill({{0, Character(0x21, L"Alba")}, {3, Character(0x23, L"Odd", 10)}});
    m_panel->ShowCharacter(0);
    ASSERT_NE(Registered(0), nullptr);
    m_panel->ShowCharacter(3);
    EXPECT_EQ(Registered(0), nullptr);
    EXPECT_EQ(Registered(3), nullptr);
    EXPECT_EQ(m_panel->GetPreviewObjectId(), -1);
    EXPECT_FALSE(m_panel->HasPreviewModel());
    EXPECT_EQ(m_panel->GetPreviewThinkCount(), -1);
    EXPECT_EQ(VFmodManager::GlobalManager().GetListenerObject(), nullptr);
    // The count is asserted first because the next line reads element 0.
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Warnings()[0].find("iSelectIndex(3)"), std::string::npos);
}

TEST_F(CharacterPreview, EveryTeardownRemovesTheModel) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas capture nothing and take the panel as
        // their argument.
        void (*run)(CharacterSelectPanel_cl&);
    };
    const Case cases[] = {
        {"ShowCharacter(-1)", [](CharacterSelectPanel_cl& p) { p.ShowCharacter(-1); }},
        {"ClearCharacterSlots", [](CharacterSelectPanel_cl& p) { p.ClearCharacterSlots(); }},
        {"Hide", [](CharacterSelectPanel_cl& p) { p.Hide(); }},
    };
    for (const Case& c : cases) {
        // Filled and shown again in each round, since the teardown before it removed the model and
        // one of them also emptied the slots.
        Fill({{5, Character(0x25, L"Cato")}});
        m_panel->ShowCharacter(5);
        ASSERT_NE(Registered(5), nullptr) << c.name;
        c.run(*m_panel);
        EXPECT_EQ(Registered(5), nullptr) << c.name;
        EXPECT_EQ(m_panel->GetPreviewObjectId(), -1) << c.name;
        EXPECT_EQ(VFmodManager::GlobalManager().GetListenerObject(), nullptr) << c.name;
    }
}

// Needs no fixture, because the turn is a static calculation from three numbers. A drag of 15 from
// 350 gives 365, which wraps to 5; a drag of -10 from -355 gives -365, which wraps to -5.
TEST(CharacterPreviewTurn, ADragTurnsByThePixelsUpTo18DegreesAndWraps) {
    struct Case {
        float yaw, lastX, x, expected;
    };
    const Case cases[] = {
        {0.0f, 100.0f, 200.0f, 18.0f},    // 100 px in one frame
        {0.0f, 100.0f, 95.0f, -5.0f},     // -5 px
        {0.0f, 0.0f, -40.0f, -18.0f},     // clamped the other way
        {350.0f, 0.0f, 15.0f, 5.0f},      // wraps past +360
        {-355.0f, 20.0f, 10.0f, -5.0f},   // wraps past -360
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CharacterSelectPanel_cl::TurnedYaw(c.yaw, c.lastX, c.x), c.expected) << c.yaw << " " << c.x;
}

TEST_F(CharacterPreview, AHeldButtonTurnsTheModelEachFrame) {
    Fill({{0, Character(0x21, L"Alba")}});
    m_panel->ShowCharacter(0);
    ASSERT_NE(Registered(0), nullptr);
    // The mouse is placed before the button goes down, so the drag starts from x 100 and the first
    // update measures its distance from there.
    VInputManagerPC::GetMouse().SetPosition(100.0f, 0.0f);
    VInputMouseButtonDataObject press(&VInputCallbacks::OnMouseButtonDown, 0);
    VInputCallbacks::OnMouseButtonDown.TriggerCallbacks(&press);
    VInputManagerPC::GetMouse().SetPosition(200.0f, 0.0f);
    m_panel->UpdatePanelScene();
    EXPECT_FLOAT_EQ(m_panel->GetPreviewYaw(), 18.0f);
    EXPECT_FLOAT_EQ(Registered(0)->GetOrientation().x, 18.0f);
    // The distance is taken from the last frame's 200, not from the start at 100: -5 pixels turn
    // 18 back to 13. This shows that the remembered position moves on even when the turn was
    // clamped.
    VInputManagerPC::GetMouse().SetPosition(195.0f, 0.0f);
    m_panel->UpdatePanelScene();
    EXPECT_FLOAT_EQ(m_panel->GetPreviewYaw(), 13.0f);
    // Released: the model stays where it is.
    VInputMouseButtonDataObject release(&VInputCallbacks::OnMouseButtonUp, 0);
    VInputCallbacks::OnMouseButtonUp.TriggerCallbacks(&release);
    // With the button still held this move of 205 pixels would turn the model by the full 18
    // degrees.
    VInputManagerPC::GetMouse().SetPosition(400.0f, 0.0f);
    m_panel->UpdatePanelScene();
    EXPECT_FLOAT_EQ(m_panel->GetPreviewYaw(), 13.0f);
}

TEST_F(CharacterPreview, TheUpdateCountRisesWithEachFrameOfTheModel) {
    Fill({{0, Character(0x21, L"Alba")}});
    m_panel->ShowCharacter(0);
    CPlayer* model = Registered(0);
    ASSERT_NE(model, nullptr);
    for (int frame = 1; frame <= 12; ++frame) {
        // Calls the model's frame function by hand; the panel's count follows the model's frames
        // and not the panel's own updates.
        model->ThinkFunction();
        EXPECT_EQ(m_panel->GetPreviewThinkCount(), frame);
    }
}

TEST_F(CharacterPreview, ASelectionPresentsTheModelWithTheClassCameraFlight) {
    // Stored in the global pointer, which the fixture's TearDown deinitialises and clears.
    g_spMainCamera = new CLogicCamera_cl();
    g_spMainCamera->InitFunction();
    // Paused up front, so that the check for a running camera further down proves that the
    // selection released it.
    g_spMainCamera->m_bPaused = true;
    auto* flight = static_cast<MaxCameraAnimationModifier*>(g_spMainCamera->GetModifier(3));
    // The camera file has to be registered before the selection, which looks the flight up by
    // path. The path is built with the resource name Knight from the class row in SetUp.
    qmtest::ScopedCameraFiles files;
    files.Add("Camera/Knight/Knight_L_Stand_Change.CAM",
              camwriter::Straight(2.0f, {0, -300, 150}, {0, -250, 140}, {0, 0, 100}));
    Fill({{1, Character(0x21, L"Alba")}});
    Select(1);
    ASSERT_NE(Registered(1), nullptr);
    // Asserted first because the next check reads the path through this pointer.
    ASSERT_NE(flight->GetCurrentAnimation(), nullptr);
    EXPECT_STREQ(flight->GetCurrentAnimation()->GetPath().AsChar(), "Camera/Knight/Knight_L_Stand_Change.CAM");
    EXPECT_TRUE(flight->IsPlaying());
    EXPECT_EQ(flight->GetPlayFlags(), static_cast<std::uint32_t>(eCameraAnimFlag_HoldLastFrame));
    // A selection through the movie plays pose 9 even without a weapon, whereas ShowCharacter
    // alone leaves such a character in pose 0.
    EXPECT_EQ(Registered(1)->GetLobbyPoseIndex(), 9);
    EXPECT_FALSE(g_spMainCamera->m_bPaused);
    // Hide pauses the camera again and takes the model away.
    m_panel->Hide();
    EXPECT_TRUE(g_spMainCamera->m_bPaused);
    EXPECT_EQ(Registered(1), nullptr);
}

}  // namespace
