#pragma once
// The quick-slot bar's world for the skill list tests: a local player able to
// use skills, an in-game panel holding the bar, the chain navigation and the
// card book with their movie values bound (their calls land in the movie
// journal), an engine timer the test moves, and table rows built from a few
// named fields. Byte fixtures go through the protocol's decoders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Combat/CMySkillList.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/COptionManager.h"
#include "Manager/CRoguelikeGameModeManager.h"
#include "Network/NetworkTestUtil.h"
#include "Network/Records/InventoryRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SkillRecordLayouts.h"
#include "Network/XPacket.h"
#include "Scene/WorldFlags.h"
#include "Support/LocalPlayer.h"
#include "Support/ManualTimer.h"
#include "Support/TableRows.h"
#include "Table/Rows/AllRows.h"
#include "Support/CardBookRows.h"
#include "UI/Dialog/Cards/AkashicRecordBookDialog_cl.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Dialog/Skills/SkillNaviUI_cl.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace qmtest {

// A tb_Skill row: only the columns the skill list reads.
struct SkillFields {
    std::uint32_t id;
    std::uint32_t coolMs = 0;
    std::uint32_t coolGroup = 0;  // 0: the skill id
    std::uint16_t globalMs = 0;
    std::uint8_t costKind = 0;
    std::uint32_t cost = 0;
    std::uint8_t costUnit = 0;
    std::uint8_t kind = 0;
    std::uint8_t type = 0;
    std::uint8_t usage = 0;
    std::uint8_t requiredClass = 0;
    std::uint8_t requiredLevel = 0;
    std::uint32_t divide = 0;
    std::uint32_t alternative = 0;
    std::uint16_t script = 0;
    const wchar_t* startAnim = L"";  // the first phase's animation
    const wchar_t* secondAction = L"";  // "0": the skill starts in its last phase
    const wchar_t* lastAnim = L"";
};

inline TB_SKILL SkillRow(const SkillFields& s) {
    TB_SKILL r{};
    r.key = s.id;
    r.f2 = s.script;
    r.f3 = s.divide;
    r.f4 = s.alternative;
    r.f5 = 1;
    r.f7 = s.requiredClass;
    r.f8 = s.requiredLevel;
    r.f19 = s.kind;
    r.f20 = s.type;
    r.f32 = s.costKind;
    r.f33 = s.cost;
    r.f34 = s.costUnit;
    r.f51 = s.usage;
    r.f57 = s.coolMs;
    r.f58 = s.coolGroup ? s.coolGroup : s.id;
    r.f60 = s.globalMs;
    r.f65 = s.startAnim;
    r.f68 = s.lastAnim;
    r.f75 = s.secondAction;
    return r;
}

inline TB_COMMON CommonRow(std::uint32_t key, float value) {
    TB_COMMON r{};
    r.key = key;
    r.f3 = value;
    return r;
}

inline TB_DECK_BONUS DeckBonusRow(std::uint16_t key, std::uint8_t kind, float rate) {
    TB_DECK_BONUS r{};
    r.key = key;
    r.f3 = kind;
    r.f6 = rate;
    return r;
}

// Decodes one record from its field bytes, as a handler receives it.
template <class Record>
Record Decoded(const nettest::Bytes& fields) {
    const nettest::Bytes frame = nettest::FrameWithFields(fields);
    XPacket packet{std::span<const std::uint8_t>(frame)};
    Record record{};
    EXPECT_TRUE(Wire::ReadRecord(packet, record));
    return record;
}

inline void Append(nettest::Bytes& to, const nettest::Bytes& more) { to.insert(to.end(), more.begin(), more.end()); }
inline nettest::Bytes U16(std::uint16_t v) { return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)}; }
inline nettest::Bytes U32(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 24)};
}

// Public: the table cases of the tests arrange through a reference to it.
class QuickSlotTest : public ::testing::Test {
public:
    void SetUp() override {
        list().Clear();
        CDebugLog::ClearAll();
        CDebugLog::SetEcho(false);
        UiMovie::ResetAll();
        g_bInMaze = 0;
        g_nCurrentMazeKind = 0;
        COptionManager::GetInstance().m_Game.skillNavigation = 0;
        CRoguelikeGameModeManager::GetInstance().ClearSkillEntries();
        ClearTables();
        m_timer.Set(100.0f);
        m_player = std::make_unique<ScopedLocalPlayer>();
        player().SetStanceState(1);
        player().SetLevel(50);
        player().SetClass(1);
        player().SetHP(1000);
        list().CreateSkillSets();

        m_panel = new InGamePanel_cl("GUI\\GameContainer.gfx");
        m_quick = new QuickSlotDialog_cl;
        m_navi = new SkillNaviUI_cl;
        m_book = new AkashicRecordBookDialog_cl;
        ASSERT_TRUE(m_panel->SetInGameUI(QuickSlotDialog_cl::kWindowIndex, m_quick));
        ASSERT_TRUE(m_panel->SetInGameUI(SkillNaviUI_cl::kWindowIndex, m_navi));
        ASSERT_TRUE(m_panel->SetInGameUI(AkashicRecordBookDialog_cl::kWindowIndex, m_book));
        m_movie = UiMovie::CreateMovie("GUI\\hotkey.gfx");
        ASSERT_NE(m_movie, nullptr);
        const Scaleform::GFx::Value root = UiMovie::Root(m_movie);
        ScaleformListener_cl::BindMovieValue(m_quick, QuickSlotDialog_cl::kValueName, UiMovie::AddClip(root, "QuickSlot"));
        ScaleformListener_cl::BindMovieValue(m_quick, QuickSlotDialog_cl::kPassiveValueName,
                                             UiMovie::AddClip(root, "OnPassive"));
        ScaleformListener_cl::BindMovieValue(m_navi, SkillNaviUI_cl::kValueName, UiMovie::AddClip(root, "SkillNavi"));
        list().SetInGamePanel(m_panel.GetPtr());
        // The windows and handlers find the panel through the UI manager, as
        // in the client.
        UIManager::RegisterPanel(InGamePanel_cl::kClassName, m_panel.GetPtr());
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        list().Clear();
        m_player.reset();
        UIManager::UnregisterPanel(InGamePanel_cl::kClassName);
        m_panel = nullptr;
        UiMovie::ResetAll();
        g_bInMaze = 0;
        g_nCurrentMazeKind = 0;
        ClearTables();
    }
    static void ClearTables() {
        LoadTableRows<TB_COMMON>({});
        LoadTableRows<TB_SKILL_SLOT_EXTEND>({});
        LoadTableRows<TB_AKASHIC_SLOT_EXTEND>({});
        LoadTableRows<TB_DECK_BONUS>({});
        LoadTableRows<TB_PVP_REVISE>({});
        LoadTableRows<TB_DIVERGENCE>({});
        LoadTableRows<TB_AKASHIC_RECORDS>({});
        LoadTableRows<TB_ITEM>({});
        LoadTableRows<TB_GESTURE>({});
        LoadTableRows<TB_SKILL_SCRIPT>({});
        LoadTableRows<TB_SKILL>({});
        LoadTableRows<TB_SKILL_DIVIDE>({});
    }
    static CMySkillList& list() { return CMySkillList::GetInstance(); }
    CMyPlayer& player() { return **m_player; }
    // The movie calls of a function, as "function(args)" text.
    std::vector<std::string> Calls(const char* function) const {
        std::vector<std::string> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Calls(m_movie, function)) {
            const std::size_t at = e.text.find(function);
            out.push_back(at == std::string::npos ? e.text : e.text.substr(at));
        }
        return out;
    }
    // Every movie call on one value, in order, as "function(args)" text.
    std::vector<std::string> CallsOn(const char* value) const {
        std::vector<std::string> out;
        const std::string marker = std::string(value) + ".";
        for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke, m_movie)) {
            const std::size_t at = e.text.find(marker);
            if (at != std::string::npos) out.push_back(e.text.substr(at + marker.size()));
        }
        return out;
    }
    void SetGroup(int group, std::vector<std::int32_t> skills) {
        for (int p = 0; p < CMySkillList::kGroupSize; ++p)
            list().m_ActiveGroups[group][p] = p < static_cast<int>(skills.size()) ? skills[p] : 0;
    }

    ScopedManualTimer m_timer;
    std::unique_ptr<ScopedLocalPlayer> m_player;
    VSmartPtr<InGamePanel_cl> m_panel;
    QuickSlotDialog_cl* m_quick = nullptr;
    SkillNaviUI_cl* m_navi = nullptr;
    AkashicRecordBookDialog_cl* m_book = nullptr;
    VScaleformMovieInstance* m_movie = nullptr;
};

}  // namespace qmtest
