/*
 * Builds enough of a running game for a play scene handler to work, then feeds it packets and
 * reads back what it did. Setup goes from entity types and application to panel, local player,
 * table rows and chat window, and the later steps rely on the earlier ones. Deliver turns a packet
 * into bytes, finds the handler by main and sub command and calls it on the fixture's scene.
 * Results are read from the chat lines, the movie journal and the debug log. Some of this state is
 * shared by the whole process, so setup clears it and teardown empties the tables again.
 */
#pragma once
// Fixture of the play scene's character and buff message tests: the in-game
// panel current (its windows built), a local player (id 7, away from the
// origin) in a registry of its own, other players added by id, option and
// text rows for the stat lines, and messages handed to the play scene's
// handler of their key (whole or cut short).
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "Engine/Vision.h"
#include "Engine/VisGame.h"
#include "Engine/VisionApp.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "System/LoadTimeObjects.h"
#include "Manager/CHelperManager.h"
#include "Manager/COptionManager.h"
#include "Network/CPacketParser.h"
#include "Network/Commands/CommandIds.h"
#include "Network/NetworkTestUtil.h"
#include "Network/XPacket.h"
#include "Scene/AbstractScene.h"
#include "Scene/PlayScene.h"
#include "Scene/WorldFlags.h"
#include "Support/ChatWindow.h"
#include "Support/LocalPlayer.h"
#include "Support/TableRows.h"
#include "Table/Rows/AllRows.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Shop/ShopDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "../UI/UITestSupport.h"

namespace playmsgtest {

inline constexpr std::uint32_t kMe = 7;
inline constexpr std::uint32_t kOther = 0x00100020;

// StatList writes the members one by one, 4 + 2 + 8 = 14 bytes a stat. Alignment usually makes the
// struct itself larger, so it can't stand for the bytes of the message.
struct Stat {
    float value;
    std::uint16_t index;
    std::uint64_t large = 0;
};

inline XPacket StatList(std::uint32_t id, std::vector<Stat> stats, std::uint8_t quiet = 0) {
    XPacket m(3, 52);
    m.Write<std::uint8_t>(quiet);
    m.Write<std::uint32_t>(id);
    // The count is a single byte, so a list must stay at 255 stats or fewer for the count to match
    // what follows.
    m.Write<std::uint8_t>(static_cast<std::uint8_t>(stats.size()));
    for (const Stat& s : stats) {
        m.Write<float>(s.value);
        m.Write<std::uint16_t>(s.index);
        m.Write<std::uint64_t>(s.large);
    }
    return m;
}

// The parameter names don't match the fields one to one: kind goes into statLineKind, and percent
// goes into the row's own kind. The remaining fields are zero.
inline TB_OPTION_STRING OptionRow(std::uint16_t key, std::uint8_t kind, std::uint16_t text, std::uint8_t percent) {
    TB_OPTION_STRING r{};
    r.key = key;
    r.statLineKind = kind;
    r.nameTextId = text;
    r.kind = percent;
    return r;
}

// The scene the manager reports as current, without the play scene's start.
class StandInPlayScene : public AbstractScene {
public:
    // It shares only the name with PlayScene. The message handlers belong to PlayScene, so Deliver
    // calls them on the scene member and not on this class.
    StandInPlayScene() : AbstractScene("PlayScene") {}
};

// A queued chat line as the movie will get it: its type, filter channel
// and text.
struct ChatLine {
    int type;
    int channel;
    std::wstring text;
    // Compares type, channel and text, which lets a test compare whole vectors of lines at once.
    bool operator==(const ChatLine&) const = default;
};

// Used by the test library to print a line when a check fails. Each wide character is narrowed to
// a char, so text outside ASCII prints differently, while comparisons still use the wide text.
inline std::ostream& operator<<(std::ostream& out, const ChatLine& l) {
    return out << "(" << l.type << ", " << l.channel << ", " << std::string(l.text.begin(), l.text.end()) << ")";
}

class PlayMessagesTest : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        RunLoadTimeList();  // the client's entity classes AddPlayer makes
        RegisterGamePluginTypes();
        m_app = new VisionApp_cl();
        Vision::SetApplication(m_app.GetPtr());
        ASSERT_NE(uitest::ShowPanel("InGamePanel_cl"), nullptr);
        // me() dereferences this pointer, so the player must exist before any of the calls below.
        m_player = std::make_unique<qmtest::ScopedLocalPlayer>();
        me().SetID(kMe);
        me().SetNameW(L"Hero");
        me().SetClass(3);
        me().SetMaxHP(1000);
        me().SetHP(500);
        me().SetPosition(hkvVec3(120.0f, -340.0f, 8.0f));
        // The third argument links an option to its text row below: option 4 has text 901,
        // "Strength". Option 5 is the one with percent set, and option 6 differs by its line kind
        // of 2.
        qmtest::LoadTableRows<TB_OPTION_STRING>({OptionRow(1, 1, 900, 0), OptionRow(4, 1, 901, 0),
                                                 OptionRow(5, 1, 902, 1), OptionRow(6, 2, 903, 0)});
        std::vector<TB_UI_STRING> texts{uitest::TextRow(900, L"HP"),           uitest::TextRow(901, L"Strength"),
                                        uitest::TextRow(902, L"Critical"),     uitest::TextRow(903, L"Hidden"),
                                        uitest::TextRow(49613, L"Disconnected"), uitest::TextRow(1, L"Confirm"),
                                        uitest::TextRow(670, L"Revived here"), uitest::TextRow(671, L"Revived in town")};
        for (TB_UI_STRING& row : qmtest::SystemLineTextRows()) texts.push_back(std::move(row));
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        // The chat window draws the system lines only once its movie is there.
        ASSERT_TRUE(qmtest::BindChatWindow());
        // These are globals that a previous test may have changed, so each test sets them to known
        // values.
        g_bInMaze = 0;
        g_nCurrentMazeKind = 0;
        g_bWorldActive = true;
        // The clearing comes last, because the setup steps above may themselves log, send requests
        // or write chat lines.
        CDebugLog::ClearAll();
        COptionManager::GetInstance().ClearAutoWordEvents();
        CHelperManager::GetInstance().ClearAskedHelpPopups();
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
        chat()->ClearLines();
    }
    void TearDown() override {
        m_player.reset();
        qmtest::LoadTableRows<TB_OPTION_STRING>({});
        qmtest::LoadTableRows<TB_UI_STRING>({});
        qmtest::LoadTableRows<TB_UI_POPUP>({});
        // The application is withdrawn from Vision before m_app lets go of it, so Vision doesn't
        // name an object that may be gone.
        Vision::SetApplication(nullptr);
        m_app = nullptr;
        UIManagerTest::TearDown();
    }
    // The first dereference opens the unique_ptr and the second the scoped player. It is valid
    // only between SetUp and TearDown.
    CMyPlayer& me() { return **m_player; }
    CPlayer* AddPlayer(std::uint32_t id, const wchar_t* name, hkvVec3 at) {
        auto* player = static_cast<CPlayer*>(VisGame_cl::CreateEntity("CPlayer", at));
        // EXPECT records the failure but doesn't leave the method, so the null return below is
        // needed, and callers that use the result must check it themselves.
        EXPECT_NE(player, nullptr);
        if (!player) return nullptr;
        player->SetID(id);
        player->SetNameW(name);
        player->SetMaxHP(2000);
        player->SetHP(1500);
        // Registering under the id makes the player known to the object registry, which is keyed
        // by the same id that messages carry.
        g_pObjectMng->AppendEntity(id, player);
        return player;
    }
    void Deliver(const XPacket& built, std::size_t cut = static_cast<std::size_t>(-1)) {
        nettest::Bytes frame = nettest::Serialized(built);
        // The default of -1 becomes the largest size_t and means the whole message. Any other
        // value keeps that many leading bytes of the fields, so 7 keeps the first 7, and it must
        // not exceed their length.
        if (cut != static_cast<std::size_t>(-1)) {
            const nettest::Bytes fields = nettest::Fields(built);
            frame = nettest::FrameWithFields(nettest::Bytes(fields.begin(), fields.begin() + cut), built.GetMainCmd(),
                                             built.GetSubCmd());
        }
        XPacket view{std::span<const std::uint8_t>(frame)};
        // The key is taken from the packet as parsed back from its bytes, not from the one that
        // was built, so the lookup follows what was really sent.
        const auto handler = PlayScene::FindReceiveFunction(MakeReceiveKey(view.GetMainCmd(), view.GetSubCmd()));
        ASSERT_NE(handler, nullptr);
        (scene.*handler)(view);
    }
    static ChattingDialog_cl* chat() { return FindInGameDialog<ChattingDialog_cl>(); }
    // The shop window bound to its clip ("shop") of the panel's movie, as its
    // load leaves it, so that what it draws reaches the journal.
    static bool BindShopWindow() {
        InGamePanel_cl* panel = GetInGamePanel();
        auto* shop = panel ? panel->GetDialogAs<ShopDialog_cl>(ShopDialog_cl::kWindowIndex) : nullptr;
        if (!shop || !shop->GetRootValueName()) return false;
        VScaleformMovieInstance* movie = panel->GetMovieInstance();
        if (!movie) movie = VScaleformManager::GlobalManager().GetMovie(panel->GetMovieFileName());
        if (!movie) return false;
        // The clip is added only if none is bound yet, so calling this twice doesn't create a
        // second "shop" clip.
        if (!shop->FindMovieValue(shop->GetRootValueName()))
            ScaleformListener_cl::BindMovieValue(shop, shop->GetRootValueName(),
                                                 UiMovie::AddClip(UiMovie::Root(movie), "shop"));
        return shop->FindMovieValue(shop->GetRootValueName()) != nullptr;
    }
    // The shop's "SetMoney" calls, as their journal text after the function's
    // name ("(\"700\", \"0\")"), oldest first.
    static std::vector<std::string> ShopMoneyCalls(const char* function = "SetMoney") {
        std::vector<std::string> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, function)) {
            const std::string call = std::string("shop.") + function;
            // Looking for the name with its "shop." prefix skips calls of the same function on
            // other clips. The text after the match is kept, so only the argument list is
            // returned.
            const std::size_t at = e.text.find(call);
            if (at != std::string::npos) out.push_back(e.text.substr(at + call.size()));
        }
        return out;
    }
    static std::vector<ChatLine> Lines() {
        std::vector<ChatLine> out;
        for (const auto& line : chat()->GetLines()) out.push_back({line.type, line.channel, line.text});
        return out;
    }
    // Counts lines that contain the part anywhere, so a shorter part matches more:
    // "SetEnableInputProcess" counts the TRUE and the FALSE lines together.
    static int LogCount(const std::string& part) { return static_cast<int>(uitest::LogLinesWith(part).size()); }

    VSmartPtr<VisionApp_cl> m_app;
    std::unique_ptr<qmtest::ScopedLocalPlayer> m_player;
    PlayScene scene;
};

}  // namespace playmsgtest
