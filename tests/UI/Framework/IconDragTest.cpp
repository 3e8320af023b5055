// The icon protocol of the in-game panel over fixture windows and the
// inventory: picking an item or a skill up ("DragIcon"), dropping it on a
// slot ("MoveIcon"), outside ("DeleteIcon") and splitting a stack
// ("DivideIcon"). What the player sees is read from the icon manager's
// calls, the windows' drop operations and the sound journal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GamePlugin/CDebugLog.h"
#include "Sound/VFmodManager.h"
#include "Support/LocalPlayer.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_SKILL.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Shop/ShopDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace icon_drag_test {

using Scaleform::GFx::Value;

// Fires the movie's icon callbacks at the in-game panel and checks the calls, drops and sounds
// that follow. The fixture fills an inventory slot with a stack, adds a window that records what
// it is given, and loads the table rows a drag looks up. A drag remembers its source window and
// slot, and a later drop takes effect only if it names the same source and the slot still holds
// the same stack. Tests clear the movie journal between steps where they compare the exact list of
// calls.
constexpr std::uint32_t kPotion = 700, kSlash = 40;
constexpr int kTarget = 6, kSkillSource = 4;

// A window that takes drops and splits, answering as told.
class DropWindow : public QuillmarchDialogBase_cl {
public:
    static constexpr const char* kClassName = "DropWindow";
    const char* GetClassName() const override { return kClassName; }
    // The drop is recorded before the answer is given, so a refused drop still leaves an entry.
    // The drop sound test relies on this when it expects one entry in both cases.
    bool OnMoveItemIcon(VUserInterfaceItem* dragged, int targetSlot) override {
        drops.push_back("item " + std::to_string(dragged->GetItemId()) + " " + std::to_string(targetSlot));
        return takes;
    }
    // Skill drops are taken regardless of the takes flag, which affects items only.
    bool OnMoveSkillIcon(VUserInterfaceSkill* dragged, int targetSlot) override {
        drops.push_back("skill " + std::to_string(dragged->GetSkillId()) + " " + std::to_string(targetSlot));
        return true;
    }
    // The source is used without a null check, so a split must reach the window only with an item
    // found. The two numbers are recorded in call order.
    bool OnDivideIcon(VUserInterfaceItem* source, int a, int b) override {
        drops.push_back("divide " + std::to_string(source->GetItemId()) + " " + std::to_string(a) + " " +
                        std::to_string(b));
        return true;
    }
    bool OnDeleteIcon(int slot, int fromDrag) override {
        drops.push_back("delete " + std::to_string(slot) + " " + std::to_string(fromDrag));
        return true;
    }
    // The window offers a skill only after a test sets skillId; 0 means it has none. One member is
    // refilled on each call, so a pointer from an earlier call shows the slot asked for last.
    VUserInterfaceSkill* GetSlotSkill(int slot) override {
        if (!skillId) return nullptr;
        // The window index is fixed, so a window that hands out skills has to sit at kSkillSource
        // in the panel.
        skill.Set(kSkillSource, slot, slot, skillId);
        // An id without a table row gives no skill, which is why SetUp loads a row for kSlash.
        return skill.GetSkillRow() ? &skill : nullptr;
    }
    bool takes = true;
    std::uint32_t skillId = 0;
    std::vector<std::string> drops;
    VUserInterfaceSkill skill;
};

class IconDrag : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        m_player = std::make_unique<qmtest::ScopedLocalPlayer>();
        m_panel = GetInGamePanel();
        ASSERT_NE(m_panel, nullptr);
        UIManager::SetCurrentPanel(m_panel);
        m_inventory = new InventoryDialog_cl;
        ASSERT_TRUE(m_panel->SetInGameUI(0, m_inventory));
        ASSERT_TRUE(m_panel->SetInGameUI(9, new ChattingDialog_cl));
        // The drag needs this window although no test drops anything on it: with another window
        // type at index 5, no drag starts.
        ASSERT_TRUE(m_panel->SetInGameUI(5, new ShopDialog_cl));
        m_target = new DropWindow;
        ASSERT_TRUE(m_panel->SetInGameUI(kTarget, m_target));
        m_movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(m_movie, nullptr);
        // Binds the clip under the name the panel uses for the icon manager. IconCalls later finds
        // its calls by the same name in the journal path.
        ScaleformListener_cl::BindMovieValue(m_panel, "IconManager",
                                             UiMovie::AddClip(UiMovie::Root(m_movie), "IconManager"));
        TB_ITEM_CLASSIFY classify{};
        classify.key = 3;
        classify.itemKind = 21;
        classify.equipSlot = 200;  // the equip kind of a quick-slot item: the drag's highlight
        classify.pickUpSound = L"PotionUp";
        classify.dropSound = L"PotionDown";
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({classify});
        TB_ITEM potion{};
        potion.key = kPotion;
        // Links the potion to the classify row above, from which the pick-up sound, the drop sound
        // and the highlight value 200 are taken.
        potion.classifyId = 3;
        qmtest::LoadTableRows<TB_ITEM>({potion});
        TB_SKILL slash{};
        slash.key = kSlash;
        qmtest::LoadTableRows<TB_SKILL>({slash});
        // Both numbers matter later: five reservations use up the count of 5, and the serial 77
        // tells this stack from others of the same item.
        ASSERT_TRUE(m_inventory->SetSlotItem(2, 3, Potion(77, 5)));
        UiMovie::ClearJournal();
        VFmodManager::GlobalManager().ClearJournal();
        CDebugLog::ClearAll();
    }
    void TearDown() override {
        // The plus sign turns each lambda into a plain function pointer. Without it the three
        // would have different types and could not share one braced list. Loading an empty list
        // removes the rows, so they do not reach the next test.
        for (auto clear : {+[] { qmtest::LoadTableRows<TB_ITEM>({}); },
                           +[] { qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({}); },
                           +[] { qmtest::LoadTableRows<TB_SKILL>({}); }})
            clear();
        // Released by hand, because as a member it would otherwise live on past the base class's
        // TearDown.
        m_player.reset();
        UIManagerTest::TearDown();
    }
    static STItemInfo Potion(std::int64_t serial, int count) {
        STItemInfo r;
        r.itemId = static_cast<std::int32_t>(kPotion);
        r.serial = serial;
        // The count is narrowed to 16 bits, so values above 65535 would wrap.
        r.count = static_cast<std::uint16_t>(count);
        return r;
    }
    // The icon manager's calls, as "function(args)".
    std::vector<std::string> IconCalls() const {
        std::vector<std::string> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke, m_movie)) {
            // Calls to other clips of the same movie are left out, so a test can compare the whole
            // list exactly.
            if (e.path.find("IconManager") == std::string::npos) continue;
            std::string line = e.function + "(";
            for (std::size_t i = 0; i < e.args.size(); ++i) line += (i ? ", " : "") + e.args[i].ToJournalText();
            out.push_back(line + ")");
        }
        return out;
    }
    // Whether a sound whose event path holds the text was asked for.
    static bool Played(const std::string& name) {
        int n = 0;
        // A failed creation counts as well as a successful one, so the result does not depend on
        // which events the sound data holds.
        for (const VFmodJournalEntry& e : VFmodManager::GlobalManager().GetJournal())
            if ((e.op == VFmodJournalEntry::CreateEvent || e.op == VFmodJournalEntry::CreateEventFailed) &&
                e.name.find(name) != std::string::npos)
                ++n;
        return n > 0;
    }
    void Drag(int window, int slot) { Fire(m_movie, "DragIcon", {window, slot}); }
    void Move(int src, int srcSlot, int dst, int dstSlot) { Fire(m_movie, "MoveIcon", {src, srcSlot, dst, dstSlot}); }

    std::unique_ptr<qmtest::ScopedLocalPlayer> m_player;
    InGamePanel_cl* m_panel = nullptr;
    InventoryDialog_cl* m_inventory = nullptr;
    DropWindow* m_target = nullptr;
    VScaleformMovieInstance* m_movie = nullptr;
};

TEST_F(IconDrag, AnItemFromTheInventoryDroppedOnAWindowSlot) {
    Drag(0, 3);
    // The slot selection repeats window 0 and slot 3 of the callback, and 200 comes from the
    // classify row.
    EXPECT_EQ(IconCalls(), (std::vector<std::string>{"OnSelectSlot(true, 0, 3, 0)", "DragAbleEff(200)"}));
    // Passing false counts an item drag but not a skill drag, as the skill test below shows.
    EXPECT_TRUE(m_panel->IsDragging(false));
    EXPECT_TRUE(Played("PotionUp"));
    UiMovie::ClearJournal();
    Move(0, 3, kTarget, 41);
    EXPECT_EQ(m_target->drops, std::vector<std::string>{"item 700 41"});
    EXPECT_EQ(IconCalls(), (std::vector<std::string>{"SetClearIcon()", "ClearDragAbleEff()"}));
    EXPECT_TRUE(Played("PotionDown"));
    EXPECT_FALSE(m_panel->IsDragging(true));
    EXPECT_FALSE(m_panel->GetIconDrag(InGamePanel_cl::eIconDrag_Item).active);
}

// The target is a panel index, takes is the answer the window gives, and sounds is whether the
// drop sound must be asked for.
struct DropSoundCase {
    int target;
    bool takes;
    bool sounds;
};

class ItemDropSound : public IconDrag, public ::testing::WithParamInterface<DropSoundCase> {};

// Targets 1, 2 and 52 stay silent when they take the item, while kTarget sounds even then. A
// refusal sounds for either sort of target, so 1 is listed with both answers.
TEST_P(ItemDropSound, OnlyAnotherWindowOrARefusalSounds) {
    const DropSoundCase& c = GetParam();
    DropWindow* target = m_target;
    // The fixture has a window at kTarget only; any other index gets one of its own first.
    if (c.target != kTarget) {
        target = new DropWindow;
        ASSERT_TRUE(m_panel->SetInGameUI(c.target, target));
    }
    target->takes = c.takes;
    Drag(0, 3);
    Move(0, 3, c.target, 1);
    EXPECT_EQ(target->drops.size(), 1u);
    EXPECT_EQ(Played("PotionDown"), c.sounds);
}

INSTANTIATE_TEST_SUITE_P(Targets, ItemDropSound,
                         ::testing::Values(DropSoundCase{1, true, false}, DropSoundCase{2, true, false},
                                           DropSoundCase{52, true, false}, DropSoundCase{kTarget, true, true},
                                           DropSoundCase{1, false, true}, DropSoundCase{kTarget, false, true}));

TEST_F(IconDrag, ADropFromAnotherOwnerKeepsTheDrag) {
    Drag(0, 3);
    UiMovie::ClearJournal();
    // The slot number matches but the window does not: the drag began in window 0 and this drop
    // names 2. It is ignored, so the movie is not told to clear anything and the drag goes on.
    Move(2, 3, kTarget, 41);
    EXPECT_TRUE(m_target->drops.empty());
    EXPECT_TRUE(IconCalls().empty());
    EXPECT_TRUE(m_panel->IsDragging(false));
}

TEST_F(IconDrag, ASlotThatLostItsItemEndsTheDragWithNoAction) {
    Drag(0, 3);
    ASSERT_TRUE(m_inventory->ClearSlot(2, 3));
    // Same slot and same item id, but serial 78 in place of 77. Comparing the item alone would
    // take this for the dragged stack.
    ASSERT_TRUE(m_inventory->SetSlotItem(2, 3, Potion(78, 1)));  // another stack in its place
    UiMovie::ClearJournal();
    Move(0, 3, kTarget, 41);
    EXPECT_TRUE(m_target->drops.empty());
    EXPECT_FALSE(m_panel->GetIconDrag(InGamePanel_cl::eIconDrag_Item).active);
    // No window gets the drop, yet the movie must still be told to clear the icon and the
    // highlight, just as after a completed one.
    EXPECT_EQ(IconCalls(), (std::vector<std::string>{"SetClearIcon()", "ClearDragAbleEff()"}));
}

TEST_F(IconDrag, AFullyReservedStackIsNotPickedUp) {
    VUserInterfaceItem* widget = m_panel->GetSlotItem(0, 3, true);
    ASSERT_NE(widget, nullptr);
    // Five uses against a count of 5 leave nothing free to drag.
    for (int i = 0; i < 5; ++i) widget->IncrementUseCount();
    UiMovie::ClearJournal();
    Drag(0, 3);
    EXPECT_TRUE(IconCalls().empty());
    EXPECT_FALSE(m_panel->GetIconDrag(InGamePanel_cl::eIconDrag_Item).active);
}

TEST_F(IconDrag, ASkillDroppedOnAMissingWindowEndsTheDragWithItsSound) {
    auto* source = new DropWindow;
    source->skillId = kSlash;
    ASSERT_TRUE(m_panel->SetInGameUI(kSkillSource, source));
    Drag(kSkillSource, 2);
    EXPECT_EQ(IconCalls(), (std::vector<std::string>{"OnSelectSlot(true, 4, 2, 0)", "DragAbleEff(199)"}));
    EXPECT_TRUE(m_panel->IsDragging(true));
    EXPECT_FALSE(m_panel->IsDragging(false));
    // No window was placed at index 77. The drag must end all the same, or the player would be
    // left holding the icon.
    Move(kSkillSource, 2, 77, 0);
    EXPECT_FALSE(m_panel->IsDragging(true));
    EXPECT_TRUE(Played("SkillDrag_End"));
    EXPECT_TRUE(Played("Slot_SkillStock"));
    // Dropped on the target: its skill operation gets the skill again looked up.
    Drag(kSkillSource, 2);
    Move(kSkillSource, 2, kTarget, 9);
    // The single entry also shows that the first drop did not reach this window.
    EXPECT_EQ(m_target->drops, std::vector<std::string>{"skill 40 9"});
}

TEST_F(IconDrag, DeleteFromTheBankDoesNothingAndFromTheInventoryEndsTheDrag) {
    Drag(0, 3);
    // Neither 2 nor -4 is the window the drag came from, so both leave it running although the
    // slot matches. The third call names window 0 and ends it.
    Fire(m_movie, "DeleteIcon", {2, 3});
    EXPECT_TRUE(m_panel->IsDragging(false));
    Fire(m_movie, "DeleteIcon", {-4, 3});
    EXPECT_TRUE(m_panel->IsDragging(false));
    Fire(m_movie, "DeleteIcon", {0, 3});
    EXPECT_FALSE(m_panel->IsDragging(false));
    // Another window is told of the slot alone.
    Fire(m_movie, "DeleteIcon", {kTarget, 8});
    EXPECT_EQ(m_target->drops, std::vector<std::string>{"delete 8 0"});
}

TEST_F(IconDrag, ASecondDivideFallsBackToTheSlotOfTheCall) {
    // Remembers slot 3 and serial 77 for the next split. The first callback names slot 9, but the
    // remembered slot wins and the potion in slot 3 is divided.
    m_panel->SetDivideTarget(3, 77);
    Fire(m_movie, "DivideIcon", {0, 9, kTarget, 2, 5});
    EXPECT_EQ(m_target->drops, std::vector<std::string>{"divide 700 2 5"});
    // The remembered slot is used up by one split. From here on the slot in the callback counts,
    // so the empty slot 9 adds nothing and slot 3 adds the second entry.
    EXPECT_EQ(m_panel->GetDivideTargetIndex(), -1);
    Fire(m_movie, "DivideIcon", {0, 9, kTarget, 2, 5});  // slot 9 holds nothing
    Fire(m_movie, "DivideIcon", {0, 3, kTarget, 1, 1});  // slot 3 again, by the call
    EXPECT_EQ(m_target->drops, (std::vector<std::string>{"divide 700 2 5", "divide 700 1 1"}));
    // With -1 the slot again comes from the callback, but the serial is still compared: 5 does not
    // match the stack's 77, so the list stays at two entries.
    m_panel->SetDivideTarget(-1, 5);  // another serial: refused
    Fire(m_movie, "DivideIcon", {0, 3, kTarget, 1, 1});
    EXPECT_EQ(m_target->drops.size(), 2u);
}

TEST_F(IconDrag, RefusedWindowsAndMissingServiceWindowsStartNothing) {
    // None of these indexes may start a drag; one check after the loop covers all four.
    for (int index : {-1, 106, 65, 68}) Drag(index, 3);
    EXPECT_TRUE(IconCalls().empty());
    ASSERT_TRUE(m_panel->SetInGameUI(5, new DropWindow));  // without the shop window no drag starts
    Drag(0, 3);
    EXPECT_TRUE(IconCalls().empty());
    EXPECT_FALSE(m_panel->GetIconDrag(InGamePanel_cl::eIconDrag_Item).active);
}

TEST_F(IconDrag, ClearingAllKindsEndsEveryDragButTheCube) {
    // Started directly on the panel, without a movie callback. Each kind has its own drag state,
    // so both can be active at once.
    m_panel->BeginIconDrag(InGamePanel_cl::eIconDrag_Card, 4, 26, 1);
    m_panel->BeginIconDrag(InGamePanel_cl::eIconDrag_Cube, 52, 150, 1);
    EXPECT_TRUE(m_panel->IsDragging(true));
    m_panel->ClearDragIcon(true);
    // This is false while the cube drag is still active, so IsDragging does not count that kind
    // even when passed true.
    EXPECT_FALSE(m_panel->IsDragging(true));
    EXPECT_TRUE(m_panel->GetIconDrag(InGamePanel_cl::eIconDrag_Cube).active);
    // Only the icon is cleared here; the highlight call that ends an item drag is not sent.
    EXPECT_EQ(IconCalls(), std::vector<std::string>{"SetClearIcon()"});
}

}  // namespace icon_drag_test
