#pragma once
// Three ticket-based event mini games that share the roulette window: the
// roulette (the first event), the rock-scissors-paper game (the second) and
// the dice board (the third). For each: what the server sent, whether it is
// open by server time (both ends included; time 0 while the server clock is
// not set), whether the player can play now, and the results as window
// calls. The event messages (main 42, subs 39 to 41 and 52 to 58) fill it;
// the roulette window and the quick menu read it.
#include <cstdint>
#include <string>
#include <vector>

#include "Network/Records/MiniGameRecords.h"

struct STThreeU32;
struct STU32U64;

class CRouletteEventManager {
public:
    static constexpr int kTitleUnits = 60;
    static constexpr int kDiceRewardSlots = 3;
    // What a roulette play costs.
    enum TicketKind : std::uint8_t { kTicketItem = 1, kTicketMoney, kTicketEther, kTicketSoulPoint, kTicketCash };

    struct RewardEntry {
        std::uint32_t nId = 0;
        std::uint32_t nValue1 = 0;
        std::uint32_t nValue2 = 0;

        bool operator==(const RewardEntry&) const = default;
    };

    static CRouletteEventManager& GetInstance();
    virtual ~CRouletteEventManager() = default;

    // The three events back to not received and no hand chosen; the
    // roulette's stored info is kept.
    void Reset();

    // ---- roulette (first event)
    // Stores the info; a changed ticket (kind, id or count) refreshes the
    // play button; the open window redraws its roulette page.
    void SetRouletteInfo(const STRouletteInfo& info);
    void SetRouletteMyInfo(const STU32U64& info);
    // The result of a play (result, reward index, uses): only with both
    // infos; clears the window's pending flag; 0 stores the uses and spins
    // the open window, 1 or more is a message box of that text.
    void OnRouletteUse(const STThreeU32& use);
    bool CanPlayRoulette() const;
    // Kind 0 (or below) or the ticket's kind: the cached can-play result is
    // taken again and the open window's play button follows.
    void UpdateDialog(int kind);
    const RewardEntry* FindReward(std::uint32_t id) const;
    bool IsFirstEventOpen() const;
    // The cached can-play result the quick menu reads.
    bool CanPlayFirstEvent() const { return m_bCanPlayRoulette; }

    // ---- rock-scissors-paper (second event)
    void SetRspInfo(const STRpsInfo& info);
    bool IsSecondEventOpen() const;
    bool CanPlaySecondEvent() const;
    // The opponent's hand from the outcome and the chosen hand (a draw
    // marker shows outcome 0 and the same hand).
    void ShowRspResult(int outcome, int value);
    void ShowRspReward(int outcome, std::uint32_t itemId, std::uint32_t count, int value);
    // The hand the player chose in the window (0 to 2; -1 none).
    void SetMyHand(int hand) { m_nMyHand = hand; }
    int GetMyHand() const { return m_nMyHand; }
    // The opponent's hand the window is given for an outcome.
    int OpponentHand(int outcome) const;

    // ---- dice board (third event)
    void SetDiceInfo(const STDiceInfo& info);
    bool IsThirdEventOpen() const;
    bool CanPlayThirdEvent() const;
    // The dice value and position, and up to three reward slots.
    void ShowDiceResult(const STDiceTry& result);
    // The position a dice record shows: 0 below cell 2, else cell - 1.
    static int DicePosition(const STDiceInfo& info) { return info.diceByteB < 2 ? 0 : info.diceByteB - 1; }
    // The local player's dice image of a pose (0 stand, 1 jump, 2 complete);
    // empty without a local player.
    static void BuildDiceCharacterImagePath(int pose, std::wstring* out);

    // The server clock's time, 0 while it is not set.
    static std::int64_t ServerTime();

    // How often the play-button refresh was asked for (the quick menu and
    // the item and currency messages ask, with their kinds).
    int GetDialogUpdateCount() const { return m_iDialogUpdates; }

    // ---- stored state
    bool m_bRouletteOn = false;
    bool m_bRouletteMine = false;
    std::wstring m_szRouletteTitle;
    std::int32_t m_nPlayCount = 0;
    std::int32_t m_bLimited = 0;
    std::int32_t m_nUseLimit = 0;
    std::int64_t m_nStart = 0;
    std::int64_t m_nEnd = 0;
    std::uint8_t m_nTicketKind = 0;
    std::uint32_t m_nTicketId = 0;
    std::int32_t m_nTicketCount = 0;
    std::vector<RewardEntry> m_Rewards;
    std::uint32_t m_nUsed = 0;
    std::uint64_t m_nMyValue = 0;
    bool m_bCanPlayRoulette = false;
    bool m_bRspLoaded = false;
    STRpsInfo m_Rsp;
    bool m_bDiceLoaded = false;
    STDiceInfo m_Dice;
    int m_nMyHand = -1;

private:
    CRouletteEventManager() = default;
    int m_iDialogUpdates = 0;
};
