#pragma once
// The card-match game window (in-game window 103): a two-player memory game
// on a placed social item of kind 3. The owner of the item is player 0 (the
// host), the other player is player 1 (the guest). 36 face-down cards lie on
// the board; the player on turn turns two; equal cards score, with a bonus
// for a streak and for collecting cards of one faction. The server relays
// every move to both players; each client scores its own moves, keeps both
// players' blocks and sends the whole state with each move it makes.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "UI/Framework/InGameWindow_cl.h"

class CSocialItemObject;
struct STCardTurn;
struct STCardUserInfo;
struct STSocialItemPlayStart;
struct TB_MODE_CARDMATCH_FACTION;

class CardMatchGameDialog_cl : public InGameWindow_cl<CardMatchGameDialog_cl, 103> {
public:
    static constexpr const char* kClassName = "CardMatchGameDialog_cl";
    static constexpr const char* kValueName = "CardMatchGameDialog";
    static constexpr int kBoardCards = 36;
    static constexpr int kFactionSlots = 7;
    static constexpr int kLeaveBox = 1620;
    static std::span<const UICallbackEntry> CallbackTable();

    struct PlayerBlock {
        std::int32_t score = 0;
        std::array<std::uint8_t, kFactionSlots> factionCounts{};
    };
    struct MatchedCard {
        int position = 0;
        int owner = 0;
    };

    void Create() override;
    void UnregisterCallbacks() override;
    void Open(void* openData) override;
    void Close() override;
    // The UI base's step only, then the turn timer.
    void Update(float seconds) override;

    // Takes the game over from the placed object (the caller opens the window).
    void OnSocialItemUse(const CSocialItemObject* object);
    // Shows the other player.
    void OnPlayUserInfo(const STCardUserInfo& info);
    // Lays out the board of the server's start record and starts the game.
    void SetCardList(const STSocialItemPlayStart& start);
    // Applies a move of either player relayed by the server.
    void OnPlayGame(const STCardTurn& turn);
    // Sends the matched cards and the remaining time to the movie again.
    virtual void RefreshCurrectCard();

    // The movie does not animate: the game window is minimised, the session
    // locked or the caption held.
    static bool IsInstant();

    // --- State the handlers and tests read
    // Set up: a table was taken over (OnSocialItemUse), until the window closes.
    bool IsGameReady() const { return m_bGameReady; }
    // A board was laid out (SetCardList), until the window closes.
    bool IsGameStarted() const { return m_bGameStarted; }
    std::uint32_t GetGameObjectId() const { return m_dwGameObjectId; }
    bool IsGameOver() const { return m_bGameOver; }
    bool IsHost() const { return m_bHost; }
    const PlayerBlock& GetPlayer(int index) const { return m_Players[index == 0 ? 0 : 1]; }
    int GetCurrentTurnOwner() const { return m_iCurrentTurnOwner; }
    int GetNextTurnOwner() const { return m_iNextTurnOwner; }
    int GetTurnRun() const { return m_iTurnRun; }
    bool IsMyTurn() const { return m_bMyTurn; }
    bool IsTurnTimerArmed() const { return m_bTurnTimerArmed; }
    float GetRemainTime() const { return m_fRemainTime; }
    std::uint8_t GetRequestsThisTurn() const { return m_byRequests; }
    std::uint32_t GetFinishCount() const { return m_dwFinishCount; }
    bool IsAnimationEndPending() const { return m_bAnimationEndPending; }
    const std::vector<MatchedCard>& GetMatchedCards() const { return m_MatchedCards; }
    // The first card of the pair being turned (-1 for none).
    int GetFirstCardSlot() const { return m_iFirstCardSlot; }
    int GetFirstCardId() const { return m_iFirstCardId; }

    // The bonus of the first threshold the count equals exactly (0 for none).
    static int FactionBonusAt(const TB_MODE_CARDMATCH_FACTION& row, int count);
    // The sum of the bonuses of the thresholds the count has reached.
    static int FactionPlusScore(const TB_MODE_CARDMATCH_FACTION& row, int count);

    ScaleformListenerResult_t* onStartCardMatchGame(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onShuffleMatchCard(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onSelectCardMatchCard(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeCardMatchTurn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onCardMatchCurrectCard(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onCardMatchFinish(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickCloseCardMatch(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onEndCardMatchAni(VOnExternalInterfaceCall* call);

    // The local player's scoring (the movie's calls land here too).
    void ScorePair(bool matched, int streak, int factionSlot);
    void Finish();
    void TurnTimeOut();
    void EndAnimation();
    void SendMove(int kind, std::uint32_t cardId, int position);
    void Leave();

private:
    void ResetGame();
    void ApplyTurnRule(int owner, bool instant);
    int FactionBonus(int slot);
    void ShowOpeningTexts();
    void ShowLocalPlayer();
    void SendScores();
    void SendFactionScores();
    void ShowResult(bool win);
    PlayerBlock& LocalBlock() { return m_Players[m_bHost ? 0 : 1]; }

    bool m_bGameReady = false;
    bool m_bGameStarted = false;
    std::uint32_t m_dwGameObjectId = 0;
    std::uint32_t m_dwSecondObjectValue = 0;
    std::uint16_t m_wSocialItemId = 0;
    bool m_bAnimationEndPending = false;
    bool m_bMyTurn = false;
    bool m_bTurnTimerArmed = false;
    float m_fRemainTime = 0.0f;
    std::uint8_t m_byRequests = 0;
    int m_iStartScore = 0;
    int m_iMatchPoints = 0;
    int m_iStreakBonus = 0;
    int m_iPenalty = 0;
    int m_iFinishPoints = 0;
    float m_fTurnTime = 0.0f;
    std::array<std::uint32_t, kFactionSlots> m_FactionIds{};
    std::uint8_t m_byGuestClass = 0;
    std::uint8_t m_byGuestPhoto = 0;
    std::uint32_t m_dwGuestPhotoItem = 0;
    std::wstring m_sGuestName;
    int m_iCurrentTurnOwner = 0;
    int m_iNextTurnOwner = 0;
    int m_iTurnRun = 0;
    std::uint32_t m_dwFinishCount = 0;
    bool m_bGameOver = false;
    bool m_bHost = false;
    int m_iFirstCardSlot = -1;
    int m_iFirstCardId = -1;
    std::vector<MatchedCard> m_MatchedCards;
    std::array<PlayerBlock, 2> m_Players{};
};
