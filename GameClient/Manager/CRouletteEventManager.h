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
    // Stores the record; a changed cost (kind, id or amount) is an
    // UpdateDialog(0); the open window redraws its roulette while it is
    // present.
    void SetRouletteInfo(const STRouletteInfo& info);
    // The spins used; marks the player's info received.
    void SetRouletteMyInfo(const STU32U64& info);
    // The spin answer (result, entry id, spins used): only while the
    // roulette is present; the window stops waiting; a result above 0 is a
    // message box of that id, 0 stores the spins used and shows the entry
    // on the open window.
    void OnRouletteUse(const STThreeU32& use);
    // Present (record with an event id above 0 and the player's info),
    // within the spin limit when the limit kind is not 0, and the cost held.
    bool CanPlayRoulette() const;
    // Kind 0 (or below) or the roulette's cost kind: the open window's event
    // and cost lines are drawn again.
    void UpdateDialog(int kind);
    // The prize entry of that id; null also while the roulette is absent.
    const RewardEntry* FindReward(std::uint32_t id) const;
    bool IsFirstEventPresent() const { return m_bRouletteOn && m_bRouletteMine; }
    bool IsFirstEventOpen() const;

    // ---- rock-scissors-paper (second event)
    void SetRspInfo(const STRpsInfo& info);
    bool IsSecondEventOpen() const;
    bool CanPlaySecondEvent() const;
    // The shown result and the opponent's hand of an answer: a draw shows 0
    // and the player's hand; result 1 and 2 the hand 1 and 2 further on; any
    // other result itself and hand 0.
    struct ShownRpsResult {
        int result = 0;
        int opponentHand = 0;
    };
    static ShownRpsResult ShownSecondEventResult(bool draw, int hand, int result);
    // The shown result goes to the window whenever it exists.
    void ShowRspResult(std::uint8_t result, int step);
    // The result, then the reward item when it is in the item table.
    void ShowRspReward(std::uint8_t result, std::uint32_t itemId, std::uint32_t count, int step);
    // The hand the player chose in the window (-1 none yet).
    void SetMyHand(int hand) { m_nMyHand = hand; }
    int GetMyHand() const { return m_nMyHand; }
    bool IsSecondEventDraw() const { return m_bRspLoaded && m_Rsp.rpsValueA != 0; }

    // ---- dice board (third event)
    void SetDiceInfo(const STDiceInfo& info);
    bool IsThirdEventOpen() const;
    bool CanPlayThirdEvent() const;
    // A successful roll: the counters of the open window, the roll, then
    // the tile, repeat and completion rewards.
    void ShowDiceResult(const STDiceTry& result);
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
    std::int32_t m_nTicketCount = 0;  // the cost amount
    std::vector<RewardEntry> m_Rewards;
    std::uint32_t m_nUsed = 0;
    std::uint64_t m_nMyValue = 0;
    bool m_bRspLoaded = false;
    STRpsInfo m_Rsp;
    bool m_bDiceLoaded = false;
    STDiceInfo m_Dice;
    int m_nMyHand = -1;

private:
    CRouletteEventManager() = default;
    int m_iDialogUpdates = 0;
};
