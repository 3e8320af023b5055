// The head-up display's gain figures: what a quest, an item or a collection
// pays out, shown over the character, and the gained item's figure, both as
// "SetDropItemInfo" on the in-game root.
#include <cstdint>
#include <string>

#include "Engine/VisMeshBuffer.h"
#include "GamePlugin/CMover.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_HELPER.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_SCRIPT.h"
#include "Table/Rows/TB_TITLE_INFO.h"
#include "Table/Rows/TB_TITLE_STRING.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/VScaleformValue.h"

namespace {

// Turns a reward's kind and value into an icon, a name and a count, and shows them at a
// character's projected position. ShowRewardInfo records the gain, projects a point above the
// mover and asks GainFigure for the contents; SetDropItemInfo then converts screen to stage
// coordinates and calls the movie. A failed step ends the chain quietly, so nothing half-filled
// reaches the movie.
constexpr int kGainFigureA = 100;

// Kinds 0-3: a fixed icon and a text with the value.
struct GainAmountKind {
    const char* icon;
    std::uint32_t textId;
};
// Indexed directly by kind, so the order matters: kind 1 with value 250 takes the second icon and
// text 727 formatted with "250".
constexpr GainAmountKind kGainAmountKinds[4] = {
    {"Icon/Item/Goods/Goods_Gold.png", 726},
    {"Icon/Item/Goods/Goods_Exp.png", 727},
    {"Icon/Item/Goods/Goods_BP.png", 394},
    {"Icon/Item/Goods/Goods_Ether.png", 392},
};

// The icon, name and count of a reward; false when a row it needs is missing.
bool GainFigure(int kind, std::uint32_t value, std::string& icon, std::wstring& name, int& count) {
    // Stays 1 except for kind 4, which replaces it with the item row's grade.
    count = 1;
    if (kind >= 0 && kind <= 3) {
        icon = kGainAmountKinds[kind].icon;
        name = FormatUITextW(kGainAmountKinds[kind].textId, {std::to_wstring(value).c_str()});
        return true;
    }
    if (kind == 4) {
        const TB_ITEM* item = CTableManager::FindItem(value);
        // Each look-up runs only if the one before found its row, so the single test of script
        // covers both. The outputs icon and name are still unset on failure.
        const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
        if (!script) return false;
        icon = UIManager::WideToUTF8String(script->iconName + L".png");
        name = script->markedText;
        count = item->grade;
        return true;
    }
    if (kind == 5) {
        // f3: the helper's monster; f4: its icon name.
        const TB_HELPER* helper = CTableManager::FindHelper(value);
        // The number in descriptionTextId serves as the monster's key here. A script found at the
        // end of the chain also proves that helper is not null, which the icon line relies on.
        const TB_MONSTER* monster = helper ? CTableManager::FindMonster(helper->descriptionTextId) : nullptr;
        const TB_MONSTER_SCRIPT* script = monster ? CTableManager::FindMonsterScript(monster->scriptId) : nullptr;
        if (!script) return false;
        icon = UIManager::WideToUTF8String(helper->iconName + L".png");
        name = script->text;
        return true;
    }
    if (kind == 6) {
        const TB_TITLE_INFO* title = CTableManager::FindTitleInfo(value);
        const TB_TITLE_STRING* text = title ? CTableManager::FindTitleString(title->nameTextId) : nullptr;
        if (!text) return false;
        icon = "Icon/Item/Goods/Goods_Title.png";
        name = text->name;
        return true;
    }
    return false;
}

}  // namespace

void HeadUpDisplay_cl::ShowRewardInfo(const CMover* mover, int kind, std::uint32_t value) {
    if (!mover || kind < 0 || kind > 6) return;
    // Only the latest gains are kept: a long run shows thousands.
    if (m_RewardGains.size() >= kKeptShownRecords) m_RewardGains.erase(m_RewardGains.begin());
    // Recorded before the projection and the table look-ups, so a gain that cannot be drawn is
    // still kept.
    m_RewardGains.emplace_back(kind, value);
    hkvVec3 point = mover->GetPosition();
    // Raises the anchor by the capsule height: a position at z 100 with height 180 is projected
    // from z 280.
    point.z += mover->GetHavokCapsuleHeight();
    const VisRenderContext_cl* context = VisRenderContext_cl::GetMainRenderContext();
    float x = 0.0f, y = 0.0f, depth = 0.0f;
    // Without a render context or a projected point there is no place to draw, so the figure is
    // dropped rather than shown at 0, 0.
    if (!context || !context->Project2D(point, x, y, depth)) return;
    std::string icon;
    std::wstring name;
    int count = 1;
    if (!GainFigure(kind, value, icon, name, count)) return;
    SetDropItemInfo(icon, name, x, y, kGainFigureA, count, true);
}

void HeadUpDisplay_cl::SetDropItemInfo(const std::string& iconPath, const std::wstring& name, float screenX,
                                       float screenY, int a, int b, bool flag) {
    InGamePanel_cl* panel = GetInGamePanel();
    VSmartPtr<VScaleformValue> root = panel ? panel->GetRootValue() : nullptr;
    // An undefined root cannot take the call, so it is treated like a missing panel.
    if (!root || root->GetGFxValue().IsUndefined()) return;
    float x = 0.0f, y = 0.0f;
    // Callers pass screen coordinates; the movie places the figure in stage coordinates, and a
    // failed conversion sends nothing.
    if (!ScreenToStage(screenX, screenY, x, y)) return;
    using Scaleform::GFx::Value;
    // The arguments are positional. For a reward, a is 100, b is the count from GainFigure and
    // flag is true.
    root->Invoke("SetDropItemInfo", {Value(iconPath), Value(name), Value(static_cast<double>(x)),
                                     Value(static_cast<double>(y)), Value(a), Value(b), Value(flag)});
}
