// The head-up display's target bars: one entry per engaged monster, escort
// or helper in the list in use (normal, or boss while boss mode is on), the
// movie bar in the in-game movie's target layer kept over the object's head,
// faded with distance, its HP sent only when it changed.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

#include "Engine/VisMeshBuffer.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "System/General.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VUserInterfaceScaleformPanel.h"
#include "UiMovie/VScaleformValue.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_NPC.h"

namespace {

using Scaleform::GFx::Value;

// Rows of the UI text table used as templates: the name takes level and name, the hours text takes
// hours and minutes, the other two take one number.
constexpr std::uint32_t kTargetNameText = 8200;
constexpr std::uint32_t kTargetHoursText = 28267;
constexpr std::uint32_t kTargetMinutesText = 28268;
constexpr std::uint32_t kTargetSecondsText = 28269;
constexpr float kTargetBarLift = 15.0f;
constexpr double kTargetFadeDistance = 3000.0;

// The in-game movie's root value "InGamePanel" (a copy, so that calls into
// the movie may bind values), or undefined. Runs every frame: no allocation.
Value TargetRoot() {
    const InGamePanel_cl* panel = GetInGamePanel();
    // A missing panel or an unbound root both end as an undefined value, which callers test before
    // they touch the movie.
    const Value* root = panel ? panel->FindMovieValue(panel->GetRootValueName()) : nullptr;
    return root ? *root : Value();
}

// The movie function's own return value is discarded; the bool only tells whether the call itself
// went through.
bool InvokeTargetRoot(const Value& root, const char* function, std::initializer_list<Value> args) {
    return root.Invoke(function, nullptr, args.begin(), static_cast<unsigned>(args.size()));
}

// "monterTarget_<id>" into the buffer (written by hand: it runs for every
// bar every frame).
const char* TargetBarName(char (&buffer)[40], std::uint32_t id) {
    static constexpr char kPrefix[] = "monterTarget_";
    constexpr std::size_t kPrefixLength = sizeof(kPrefix) - 1;
    std::memcpy(buffer, kPrefix, kPrefixLength);
    // Ten digits hold the greatest 32-bit id, 4294967295. With the 13 characters of the prefix and
    // the terminator a name needs 24 of the buffer's 40 bytes.
    char digits[10];
    std::size_t count = 0;
    // The digits come out lowest first: 407 is stored as 7, 0, 4 and turned round by the loop
    // below into "monterTarget_407". The test stands at the end so that id 0 still yields one
    // digit.
    do {
        digits[count++] = static_cast<char>('0' + id % 10);
        id /= 10;
    } while (id != 0);
    for (std::size_t i = 0; i < count; ++i) buffer[kPrefixLength + i] = digits[count - 1 - i];
    buffer[kPrefixLength + count] = '\0';
    return buffer;
}

CMoverEx* TargetMover(std::uint32_t id) { return g_pObjectMng ? g_pObjectMng->GetMoverObject(id) : nullptr; }

// The height of the object's table row by its type; 0 for other types.
float TargetRowHeight(const CMoverEx& mover) {
    // The type only chooses the cast; an object whose class does not fit its type, or that has no
    // table row, counts as height 0 and gets the fixed lift alone.
    switch (mover.GetType()) {
    case CGameObject::TYPE_PLAYER:
        if (const auto* player = dynamic_cast<const CPlayer*>(&mover)) return player->GetHeadHeight();
        return 0.0f;
    case CGameObject::TYPE_MONSTER:
        if (const auto* monster = dynamic_cast<const CMonster*>(&mover); monster && monster->GetMonsterRow())
            return static_cast<float>(monster->GetMonsterRow()->height);
        return 0.0f;
    case CGameObject::TYPE_NPC:
        if (const auto* npc = dynamic_cast<const CNpc*>(&mover); npc && npc->GetNpcRow())
            return static_cast<float>(npc->GetNpcRow()->height);
        return 0.0f;
    default: return 0.0f;
    }
}

// The raised point over the object; other types than 1-3 are not raised.
hkvVec3 TargetBarPoint(const CMoverEx& mover) {
    hkvVec3 point = mover.GetPosition();
    const std::uint8_t type = mover.GetType();
    // A monster with a row height of 180 gets its bar 195 above its position: 180 plus the lift of
    // 15.
    if (type == CGameObject::TYPE_PLAYER || type == CGameObject::TYPE_MONSTER || type == CGameObject::TYPE_NPC)
        point.z += kTargetBarLift + TargetRowHeight(mover);
    return point;
}

// The point projected by the engine (in front of the camera only) and
// converted to the movie's stage.
bool TargetStagePoint(const HeadUpDisplay_cl& hud, const hkvVec3& point, float& x, float& y) {
    const VisRenderContext_cl* context = VisRenderContext_cl::GetMainRenderContext();
    float sx = 0.0f, sy = 0.0f, depth = 0.0f;
    // On failure x and y are not to be used: callers skip the position and leave the bar where it
    // was.
    if (!context || !context->Project2D(point, sx, sy, depth)) return false;
    return hud.ScreenToStage(sx, sy, x, y);
}

double TargetBgType(const CMoverEx& mover) {
    const int type = mover.GetTargetBackgroundType();
    // Type 2 becomes 1, type 3 becomes 2 and any other type 0. The result is a double because it
    // is sent as a movie number.
    return type == 2 ? 1.0 : type == 3 ? 2.0 : 0.0;
}

// Keeps the low 32 bits; values from 0 to 2147483647 pass unchanged.
std::int32_t TargetLowHalf(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

}  // namespace

std::wstring HeadUpDisplay_cl::MonsterTargetTimeText(float seconds) {
    const CGeneral& general = CGeneral::GetInstance();
    // Negative or not-a-number times count as 0; a time past the int range
    // shows the greatest whole hours.
    const double s = seconds > 0.0f ? std::min(static_cast<double>(seconds), 2147483647.0) : 0.0;
    // The limits are strict: 3600 seconds still read as 60 minutes, and 60 seconds as 60 seconds.
    // Parts are cut, not rounded: 3725 seconds give 1 hour and 2 minutes, and the last 5 seconds
    // are not shown.
    if (s > 3600.0) {
        const auto whole = static_cast<std::int64_t>(s);
        const std::wstring hours = std::to_wstring(whole / 3600);
        const std::wstring minutes = std::to_wstring((whole % 3600) / 60);
        return FormatUITextW(kTargetHoursText, {hours.c_str(), minutes.c_str()});
    }
    std::wstring number;
    // 90 seconds give 1 minute; the remainder is dropped here too.
    if (s > 60.0) {
        general.FormatNumberGrouped(number, static_cast<std::int64_t>(s / 60.0));
        return FormatUITextW(kTargetMinutesText, {number.c_str()});
    }
    general.FormatNumberGrouped(number, static_cast<std::int64_t>(s));
    return FormatUITextW(kTargetSecondsText, {number.c_str()});
}

// OnLoad fetches the layer and OnUnload resets it, so this is false before the movie is loaded and
// after it is unloaded.
bool HeadUpDisplay_cl::_TargetLayerValid() const { return m_TargetLayer.IsObject(); }

// Searches only the list in use. The pointer goes stale with the next insertion into or removal
// from that list, so it must not be kept.
HeadUpDisplay_cl::MonsterTargetEntry* HeadUpDisplay_cl::_FindTarget(std::uint32_t id) {
    std::vector<MonsterTargetEntry>& list = _TargetList();
    const auto it = std::find_if(list.begin(), list.end(), [id](const MonsterTargetEntry& e) { return e.objectId == id; });
    return it == list.end() ? nullptr : &*it;
}

bool HeadUpDisplay_cl::HasMonsterTarget(std::uint32_t id) const {
    const std::vector<MonsterTargetEntry>& list = GetMonsterTargets();
    return std::any_of(list.begin(), list.end(), [id](const MonsterTargetEntry& e) { return e.objectId == id; });
}

// Writes the whole state of a new bar. False means that the layer or the bar is not there yet;
// entry.written then stays false and UpdateMonsterTargets tries again next frame.
bool HeadUpDisplay_cl::_WriteTargetMembers(MonsterTargetEntry& entry, const CMoverEx& mover) {
    if (!_TargetLayerValid()) return false;
    char name[40];
    Value bar;
    if (!m_TargetLayer.GetMember(TargetBarName(name, entry.objectId), &bar) || !bar.IsObject()) return false;
    // A timer bar shows the remaining time in the place of the name and has no HP bar or HP text.
    if (entry.timer) {
        bar.SetMember("CharName", Value(MonsterTargetTimeText(entry.seconds)));
        bar.SetMember("ShowHpText", Value(false));
        bar.SetMember("BgType", Value(TargetBgType(mover)));
        bar.SetMember("TargetType", Value(2.0));
        bar.SetMember("ShowHelperIcon", Value(false));
        bar.SetMember("HpType", Value(0.0));
        bar.SetMember("ShowHpBar", Value(false));
        bar.SetMember("IsEscort", Value(false));
    } else {
        const bool escort = entry.escort != 0;
        const bool monster = entry.objectType == CGameObject::TYPE_MONSTER;
        // An escort shows its name whatever the name switch says.
        const bool show = escort || m_byShowName != 0;
        bool hpBar = m_byShowHpBar != 0;
        // A monster's HP bar follows the switch unless it is a timer target, which has none; an
        // escort always has one. Players and NPCs follow the switch alone.
        if (monster) hpBar = escort || (!mover.IsTimerTarget() && m_byShowHpBar != 0);
        const double hpType = monster && mover.IsAlternativeHpType() ? 1.0 : 0.0;
        const std::wstring level = std::to_wstring(static_cast<unsigned>(mover.GetLevel()));
        const std::wstring charName = FormatUITextW(kTargetNameText, {level.c_str(), mover.GetNameW()});
        bar.SetMember("CurHp", Value(static_cast<double>(mover.GetHp())));
        bar.SetMember("MaxHp", Value(static_cast<double>(mover.GetMaxHp())));
        bar.SetMember("CharName", Value(charName));
        bar.SetMember("ShowName", Value(show));
        bar.SetMember("BgType", Value(TargetBgType(mover)));
        bar.SetMember("TargetType", Value(static_cast<double>(entry.targetType)));
        bar.SetMember("ShowHelperIcon", Value(entry.showHelperIcon != 0));
        bar.SetMember("HpType", Value(hpType));
        bar.SetMember("ShowHpBar", Value(hpBar));
        bar.SetMember("IsEscort", Value(escort));
    }
    float x = 0.0f, y = 0.0f;
    if (TargetStagePoint(*this, TargetBarPoint(mover), x, y)) {
        bar.SetMember("x", Value(static_cast<double>(x)));
        bar.SetMember("y", Value(static_cast<double>(y)));
    }
    // Set even if the point could not be projected: the members are in place, and
    // UpdateMonsterTargets places the bar once the point can be projected.
    entry.written = true;
    return true;
}

void HeadUpDisplay_cl::_MakeTargetBar(MonsterTargetEntry& entry, const CMoverEx& mover) {
    // Such an entry stays in the list without a bar, so that duplicates are still refused and its
    // removal still works.
    if (entry.hidden || entry.objectType == CGameObject::TYPE_PLAYER) return;
    const Value root = TargetRoot();
    if (root.IsUndefined()) return;
    // The movie has to create the bar before its members can be looked up in the layer. The flag
    // makes this a single request, even when later frames come back here because the layer was not
    // ready.
    if (!entry.created) {
        entry.created = true;
        InvokeTargetRoot(root, "NewCreateMonterTarget", {Value(static_cast<double>(entry.objectId))});
    }
    if (!_TargetLayerValid()) return;
    const bool wasWritten = entry.written;
    if (!wasWritten) _WriteTargetMembers(entry, mover);
    // The dead look once, when the layer first takes the bar.
    if (!entry.timer && !entry.blackSent && mover.GetHp() == 0) {
        entry.blackSent = true;
        InvokeTargetRoot(root, "SetMonsterTargetBlack", {Value(static_cast<double>(entry.objectId)), Value(true)});
    }
}

// Does nothing for an unknown object, one that wants no bar or one already listed; a repeated call
// does not change the target type or helper icon of the existing entry.
void HeadUpDisplay_cl::CreateMonsterTarget(std::uint32_t id, std::uint8_t targetType, std::uint8_t showHelperIcon) {
    const CMoverEx* mover = TargetMover(id);
    if (!mover || mover->IsNoTargetBar()) return;
    if (_FindTarget(id)) return;
    MonsterTargetEntry entry;
    entry.objectId = id;
    entry.objectType = mover->GetType();
    // Taken once at creation. Later frames ask the object again, but _MakeTargetBar and
    // RemoveMonsterTarget go by this stored value.
    entry.hidden = mover->IsTargetBarHidden() ? 1 : 0;
    entry.escort = mover->IsEscortTarget() ? 1 : 0;
    // Starts at the current HP, which the first write also sends, so the next frame does not send
    // it again without a change.
    entry.lastHp = TargetLowHalf(mover->GetHp());
    entry.targetType = targetType;
    entry.showHelperIcon = showHelperIcon;
    _TargetList().push_back(entry);
    // Works on the stored entry, not the local one, because _MakeTargetBar records its progress in
    // the entry's flags and a copy would lose them.
    _MakeTargetBar(_TargetList().back(), *mover);
}

void HeadUpDisplay_cl::CreateTimerTarget(const CMoverEx* mover, float seconds) {
    if (!mover || _FindTarget(mover->GetID())) return;
    MonsterTargetEntry entry;
    entry.objectId = mover->GetID();
    entry.objectType = mover->GetType();
    entry.hidden = mover->IsTargetBarHidden() ? 1 : 0;
    // A filler: UpdateMonsterTargets leaves timer entries before it compares HP.
    entry.lastHp = 100;
    entry.targetType = 2;
    entry.timer = true;
    entry.seconds = seconds;
    _TargetList().push_back(entry);
    _MakeTargetBar(_TargetList().back(), *mover);
}

// Nothing here counts down, so the caller must pass each new time. It is stored first, so a bar
// that cannot be made yet starts with the latest value.
void HeadUpDisplay_cl::UpdateTimerTarget(std::uint32_t id, float seconds) {
    MonsterTargetEntry* entry = _FindTarget(id);
    if (entry) entry->seconds = seconds;
    if (TargetRoot().IsUndefined() || !_TargetLayerValid()) return;
    char name[40];
    Value bar;
    if (!m_TargetLayer.GetMember(TargetBarName(name, id), &bar) || !bar.IsObject()) return;
    bar.SetMember("CharName", Value(MonsterTargetTimeText(seconds)));
}

void HeadUpDisplay_cl::UpdateMonsterTargets() {
    // Without a root only the target part is skipped; the queued speech bubble removals below
    // still run.
    if (TargetRoot().IsDefined()) {
        const bool layerValid = _TargetLayerValid();
        const CMyPlayer* me = GetMyPlayer();
        m_TargetRemovals.clear();
        for (MonsterTargetEntry& entry : _TargetList()) {
            const CMoverEx* mover = TargetMover(entry.objectId);
            if (!mover || mover->IsStatus(CMoverEx::ST_DEAD)) {
                // Only noted here, since RemoveMonsterTarget erases from the very list this loop
                // walks.
                m_TargetRemovals.push_back(entry.objectId);
                continue;
            }
            if (!layerValid || mover->IsTargetBarHidden()) continue;
            // A bar made while the root or the layer was missing is made now.
            if (!entry.written) _MakeTargetBar(entry, *mover);
            const hkvVec3 point = TargetBarPoint(*mover);
            float x = 0.0f, y = 0.0f;
            // A bar whose point cannot be projected keeps its last place. Its HP check is skipped
            // as well, but lastHp stays old, so the change goes out once the point projects again.
            if (!TargetStagePoint(*this, point, x, y)) continue;
            char name[40];
            Value bar;
            if (!m_TargetLayer.GetMember(TargetBarName(name, entry.objectId), &bar) || !bar.IsObject()) continue;
            bar.SetMember("PosX", Value(static_cast<double>(x)));
            bar.SetMember("PosY", Value(static_cast<double>(y)));
            if (me) {
                const double d = static_cast<double>((point - me->GetPosition()).getLength());
                // At 750 units alpha is 0.75, at 1500 it is 0.5, and from 3000 on the clamp holds
                // it at 0. The distance runs from the raised point, so the object's height counts
                // too.
                const double alpha = std::clamp(100.0 - d / kTargetFadeDistance * 100.0, 0.0, 100.0) / 100.0;
                bar.SetMember("alpha", Value(alpha));
            }
            if (entry.timer) continue;
            const std::int64_t hp = mover->GetHp();
            // The maximum travels with the current value, so the movie gets both numbers of the
            // same moment.
            if (hp != entry.lastHp) {
                entry.lastHp = TargetLowHalf(hp);
                bar.SetMember("CurHp", Value(static_cast<double>(hp)));
                bar.SetMember("MaxHp", Value(static_cast<double>(mover->GetMaxHp())));
            }
        }
        for (std::uint32_t id : m_TargetRemovals) RemoveMonsterTarget(id);
        m_TargetRemovals.clear();
    }
    if (m_SpeechBubbleRemovals.empty()) return;
    // These ids were queued by onSpeechBubbleRemove. An id without a matching display is passed
    // over, and the queue is emptied afterwards so that each request is handled once.
    for (std::uint32_t id : m_SpeechBubbleRemovals) RemoveEntityDisplay(id, 1);
    m_SpeechBubbleRemovals.clear();
}

// Touches the movie only; the caller has to drop the list entry. False also stands for a missing
// root.
bool HeadUpDisplay_cl::RemoveMonsterTargetBar(std::uint32_t id) {
    const Value root = TargetRoot();
    return root.IsDefined() && InvokeTargetRoot(root, "RemoveMonsterTarget", {Value(static_cast<double>(id))});
}

void HeadUpDisplay_cl::RemoveMonsterTarget(std::uint32_t id) {
    std::vector<MonsterTargetEntry>& list = _TargetList();
    const auto it = std::find_if(list.begin(), list.end(), [id](const MonsterTargetEntry& e) { return e.objectId == id; });
    if (it == list.end()) return;
    // An entry hidden at creation never got a bar, so the movie is not called for it. Monsters
    // also lose the in-world panel registered under their id.
    if (!it->hidden) {
        RemoveMonsterTargetBar(id);
        if (it->objectType == CGameObject::TYPE_MONSTER) VUserInterfaceScaleformPanelManager::GlobalManager().RemoveById(id);
    }
    list.erase(it);
}

void HeadUpDisplay_cl::ClearMonsterTarget() {
    // Takes both lists, whatever the boss mode, so that no entry of the list not in use is left
    // behind. The final movie call is made even when both were empty.
    for (std::vector<MonsterTargetEntry>* list : {&m_MonsterTargets, &m_BossMonsterTargets}) {
        for (const MonsterTargetEntry& entry : *list) RemoveMonsterTargetBar(entry.objectId);
        list->clear();
    }
    if (const Value root = TargetRoot(); root.IsDefined()) InvokeTargetRoot(root, "ClearMonsterTarget", {});
}

void HeadUpDisplay_cl::ShowName(std::uint8_t flag) {
    // Stored before the checks, so a bar written later takes the new setting through
    // _WriteTargetMembers.
    m_byShowName = flag;
    if (TargetRoot().IsUndefined() || !_TargetLayerValid()) return;
    for (const MonsterTargetEntry& entry : _TargetList()) {
        if (entry.hidden || entry.objectType == CGameObject::TYPE_PLAYER) continue;
        const bool show = entry.escort != 0 || flag != 0;
        char name[40];
        Value bar;
        if (m_TargetLayer.GetMember(TargetBarName(name, entry.objectId), &bar) && bar.IsObject())
            bar.SetMember("ShowName", Value(show));
    }
}

void HeadUpDisplay_cl::ShowHpBar(std::uint8_t flag) {
    m_byShowHpBar = flag;
    const Value root = TargetRoot();
    if (root.IsUndefined()) return;
    Value bars;
    // Goes through the movie's own array of bars instead of the entry lists, so it reaches bars
    // whichever list is in use.
    if (!root.GetMember("m_MonsterTargetArr", &bars) || !bars.IsArray()) return;
    const std::uint32_t count = bars.GetArraySize();
    for (std::uint32_t i = 0; i < count; ++i) {
        Value bar;
        if (bars.GetElement(i, &bar) && bar.IsObject()) bar.SetMember("ShowHpBar", Value(flag != 0));
    }
}

void HeadUpDisplay_cl::ShowHpText(bool show) {
    if (show == m_bShowHpText) return;
    m_bShowHpText = show;
    if (!_TargetLayerValid()) return;
    // The normal list only, whatever the boss mode.
    for (MonsterTargetEntry& entry : m_MonsterTargets) {
        if (entry.hidden) continue;
        const CMoverEx* mover = TargetMover(entry.objectId);
        if (!mover) continue;
        // Kept in step with the HP written below, so the next frame does not send the same value
        // again.
        entry.lastHp = TargetLowHalf(mover->GetHp());
        char name[40];
        Value bar;
        if (!m_TargetLayer.GetMember(TargetBarName(name, entry.objectId), &bar) || !bar.IsObject()) continue;
        bar.SetMember("CurHp", Value(static_cast<double>(mover->GetHp())));
        bar.SetMember("MaxHp", Value(static_cast<double>(mover->GetMaxHp())));
        bar.SetMember("ShowHpText", Value(show));
    }
}

void HeadUpDisplay_cl::SetMonsterTargetsVisible(bool visible) {
    const Value root = TargetRoot();
    if (root.IsUndefined()) return;
    Value bars;
    if (!root.GetMember("m_MonsterTargetArr", &bars) || !bars.IsArray()) return;
    const std::uint32_t count = bars.GetArraySize();
    for (std::uint32_t i = 0; i < count; ++i) {
        Value bar, idle;
        if (!bars.GetElement(i, &bar) || !bar.IsDisplayObject()) continue;
        // Only bars that state they are not idle are changed; an idle bar, or one without a
        // boolean flag, keeps its visibility.
        if (!bar.GetMember("bIsIdle", &idle) || !idle.IsBool() || idle.GetBool()) continue;
        VScaleformDisplayInfo info;
        info.SetVisible(visible);
        bar.SetDisplayInfo(info);
    }
}

// Switches the layer as a whole and leaves each bar's own visibility as it was, so showing the
// layer again brings back the former picture.
void HeadUpDisplay_cl::SetTargetLayerVisible(bool visible) {
    if (!_TargetLayerValid() || !m_TargetLayer.IsDisplayObject()) return;
    VScaleformDisplayInfo info;
    info.SetVisible(visible);
    m_TargetLayer.SetDisplayInfo(info);
}

