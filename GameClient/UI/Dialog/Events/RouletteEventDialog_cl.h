#pragma once
// The event mini-game window (in-game window 95, movie "roulette"): three
// server-run games on one tab each, the roulette (tab 0), rock-scissors-paper
// (tab 1) and the dice board (tab 2). The window keeps only two flags: a play
// request is on its way (waiting, shared by the three play buttons) and a
// game animation runs in the movie (animating: Escape does not close the
// window and the roulette is not redrawn). The game data is the event
// manager's (CRouletteEventManager); the manager and the event handlers call
// the display operations below when answers arrive.
#include <cstdint>
#include <ctime>
#include <span>
#include <string>

#include "UI/Framework/InGameWindow_cl.h"

class InGamePanel_cl;
class InventoryDialog_cl;

class RouletteEventDialog_cl : public InGameWindow_cl<RouletteEventDialog_cl, 95> {
public:
    static constexpr const char* kClassName = "RouletteEventDialog_cl";
    static constexpr const char* kValueName = "RouletteEventDialog";
    static constexpr int kInventoryWindow = 0;
    static constexpr int kChatWindow = 9;
    static constexpr int kTalkWindow = 13;
    static constexpr int kMailWindow = 28;
    static constexpr int kDiceTiles = 25;
    static constexpr int kRpsRewardCounts = 12;
    static constexpr std::uint32_t kMazeEpisodeText = 49114;

    static std::span<const UICallbackEntry> CallbackTable();

    // ---- Display rules the three games share
    // An item as the window shows it: icon path (script icon + ".png"), the
    // grade path of its grade, the grade and the name; empty texts and grade
    // 0 for what a missing row does not give.
    struct ItemLook {
        bool item = false;    // the tb_Item row exists
        bool script = false;  // ... and its tb_item_script row
        std::wstring icon;
        std::wstring gradePath;
        int grade = 0;
        std::wstring name;
    };
    static ItemLook LookOfItem(std::uint32_t itemId);
    // The tb_UI_String text; empty for a missing row.
    static std::wstring Text(std::uint32_t id);
    // The inventory window (null when it does not exist) and the amount it
    // holds of an item (0 without the window).
    static const InventoryDialog_cl* Inventory();
    static std::int64_t HeldItems(std::uint32_t itemId);
    // What the player holds of a roulette cost kind: 1 the item, 2 money,
    // 3 ether, 4 soul points, 5 cash; 0 for any other kind or without the
    // inventory window.
    static std::int64_t HeldOfCostKind(int kind, std::uint32_t itemId);
    // A time in local time as "%d/%02d/%02d", with " %02d:%02d" added when
    // asked for.
    static std::wstring LocalDate(std::int64_t seconds, bool withTime);
    // A table date text "%d-%d-%d %d:%d:%d" as a local time; a text that
    // does not read or whose numbers are out of range (years 2000 to 2040)
    // is 2000-01-01 00:00:00.
    static std::int64_t ParseDateText(const std::wstring& text);
    // The tile index the movie gets for a board position.
    static int TileIndex(int position) { return position < 2 ? 0 : position - 1; }

    // ---- Shell
    void Create() override;
    bool OnEscKey() override;
    void Open(void* openData) override;
    void Close() override;
    void ProcessToggleReservation() override;
    // "InitTab" with an (id, label) pair per open event, in tab order.
    void InitTabs();

    bool IsWaiting() const { return m_byWaiting != 0; }
    bool IsAnimating() const { return m_byAnimating != 0; }
    void SetWaiting(bool on) { m_byWaiting = on ? 1 : 0; }

    // ---- Roulette
    // The event line, the cost line, then the prizes; only while no
    // animation runs.
    void RefreshRoulette();
    void RefreshRouletteInfo();
    void ShowRouletteResult(int entryId);

    // ---- Rock-scissors-paper
    void OnRPSGameStarted();
    // A refused start: the play buttons and Escape work again.
    void OnRPSGameRefused();
    void RefreshRPSRemainCount();
    void ShowRPSResult(int result, int opponentHand, int step);
    void ShowRPSReward(const std::wstring& icon, const std::wstring& gradePath, int grade, const std::wstring& name,
                       int count);
    void RefreshRPSTicketInfo();
    void RefreshRPSText();
    void RefreshRPSEventInfo();
    void RefreshRPSRewardCount();

    // ---- Dice board
    void RefreshDiceBoard();
    void RefreshDiceCounters();
    void PlayDiceRoll(int dieValue, int tileIndex);
    // A refused roll: the play buttons work again.
    void OnDiceRollRefused();
    void ShowDiceGameReward(int kind, const std::wstring& icon, const std::wstring& gradePath, int count);
    void SetDiceGameRestart();

    // ---- Callbacks
    ScaleformListenerResult_t* onOverRouletteItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutRouletteItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickRouletteStart(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onEndRouletteAni(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverRPSTicketItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickStartRPSGame(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onSelectRPS(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickRollDice(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickDiceGameEpisode(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickDiceGameRestart(VOnExternalInterfaceCall* call);

private:
    InGamePanel_cl* _Panel() const;
    void _SetRouletteEventInfo();
    void _SetRouletteCostInfo();
    void _SetRouletteItemArray();
    void _SetDiceImages();
    void _SetDiceEpisodes();
    void _SetDiceTiles();
    void _SetDiceRewardList(std::uint8_t listKind);
    void _SetDicePosition();
    void _SetDiceTicketNum();
    void _SetDiceText();
    void _SetDiceEventInfo();
    void _SetDiceTicketIcon();

    InGamePanel_cl* m_pPanel = nullptr;
    std::uint8_t m_byWaiting = 0;
    std::uint8_t m_byAnimating = 0;
};
