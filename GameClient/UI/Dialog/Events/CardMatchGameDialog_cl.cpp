/*
 * Runs a two-player card matching game between the movie, the server and the other player.
 * OnSocialItemUse must come before Open, since it loads the rules that Open needs; SetCardList
 * then deals the board and starts the first turn. The movie's callbacks score the pair and send
 * moves, and OnPlayGame applies the moves that come in. After a pair, EndAnimation shows the
 * scores and either starts the next turn or shows the result. Side 0 is the host, the owner of the
 * game object, and side 1 the guest, in scores, turns and matched cards alike.
 */
#include "UI/Dialog/Events/CardMatchGameDialog_cl.h"

#include <algorithm>

#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Objects/CSocialItemObject.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CPhotoManager.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/SocialItemRecords.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MODE_CARDMATCH_CARD.h"
#include "Table/Rows/TB_MODE_CARDMATCH_FACTION.h"
#include "Table/Rows/TB_MODE_CARDMATCH_RULE.h"
#include "Table/Rows/TB_SOCIAL_ITEM.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "Win32/Window.h"

namespace {

using Scaleform::GFx::Value;

// The slot passed with each player photo path; both sides use the same one.
constexpr int kMatchPhotoSlot = 8;

// The columns of the card-match tables.
namespace CM {
// These copy a faction's thresholds and bonuses into arrays in which the same index belongs
// together: reaching thresholds[i] earns bonuses[i].
inline std::array<int, 3> Thresholds(const TB_MODE_CARDMATCH_FACTION& r) { return {r.thresholds[0], r.thresholds[1], r.thresholds[2]}; }
inline std::array<int, 3> Bonuses(const TB_MODE_CARDMATCH_FACTION& r) { return {r.bonuses[0], r.bonuses[1], r.bonuses[2]}; }
}  // namespace CM

// A text id with the words shown when the text table has none for it.
struct OpeningText {
    std::uint32_t id;
    const wchar_t* fallback;
};
// The order is the argument order of the movie's SetText and not that of the ids: 1607 stands
// before 1606, and 1618 before 1617. ShowOpeningTexts reads exactly 19 entries by index, so both
// places must change together.
constexpr OpeningText kOpeningTexts[] = {
    {1600, L"카드 매치 게임"}, {1601, L"게임 화면"},     {1602, L"설명 타이틀 1"}, {1603, L"설명 내용 1"},
    {1604, L"설명 타이틀 2"},  {1605, L"설명 내용 2"},   {1607, L"TURN"},          {1606, L"WAIT"},
    {1608, L"제한 시간"},      {1609, L"총 점수"},       {1610, L"WIN"},           {1611, L"LOSE"},
    {1612, L"우편 지급 보상"}, {1613, L"나가기"},        {1615, L""},              {1616, L""},
    {1618, L""},               {1617, L""},              {1619, L""},
};

Value Num(double v) { return Value(v); }

// The movie that makes the window's arrays: its own, else the in-game panel's
// (the window's clip may live in the panel's movie).
Scaleform::GFx::Movie* MatchMovie(const QuillmarchUIBase_cl& window) {
    VScaleformMovieInstance* instance = window.GetMovieInstance();
    if (!instance)
        if (InGamePanel_cl* panel = GetInGamePanel()) instance = panel->GetMovieInstance();
    return instance ? instance->GetGFxMovieInstance() : nullptr;
}

}  // namespace

QM_REGISTER_INGAME_UI(CardMatchGameDialog_cl);

// The table is static, so the returned span stays valid after the call.
std::span<const UICallbackEntry> CardMatchGameDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadCardMatchGame", kValueName),
        UICallback<&CardMatchGameDialog_cl::onStartCardMatchGame>("onStartCardMatchGame", ""),
        UICallback<&CardMatchGameDialog_cl::onShuffleMatchCard>("onShuffleMatchCard", "o"),
        UICallback<&CardMatchGameDialog_cl::onSelectCardMatchCard>("onSelectCardMatchCard", "nn"),
        UICallback<&CardMatchGameDialog_cl::onChangeCardMatchTurn>("onChangeCardMatchTurn", "n?"),
        UICallback<&CardMatchGameDialog_cl::onCardMatchCurrectCard>("onCardMatchCurrectCard", "?nn"),
        UICallback<&CardMatchGameDialog_cl::onCardMatchFinish>("onCardMatchFinish", ""),
        UICallback<&CardMatchGameDialog_cl::onClickCloseCardMatch>("onClickCloseCardMatch", ""),
        UICallback<&CardMatchGameDialog_cl::onEndCardMatchAni>("onEndCardMatchAni", ""),
    };
    return kTable;
}

void CardMatchGameDialog_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName(kValueName);
}

void CardMatchGameDialog_cl::UnregisterCallbacks() {
    OnUnload();
    InGameWindow_cl::UnregisterCallbacks();
}

// True while the window is minimised, the session is locked or the window is being dragged. Moves
// are then shown without animation, and OnPlayGame ends the pair itself instead of waiting for the
// movie.
bool CardMatchGameDialog_cl::IsInstant() {
    const UIManager& ui = UIManager::GetInstance();
    const bool minimised = IsIconic(Vision::Video::GetWindow()) != FALSE;
    return minimised || ui.IsSessionLocked() || ui.IsWindowDragging();
}

// ---- Lifecycle ----------------------------------------------------------------------

void CardMatchGameDialog_cl::ResetGame() {
    m_bGameReady = false;
    m_bGameStarted = false;
    m_dwGameObjectId = 0;
    m_dwSecondObjectValue = 0;
    m_wSocialItemId = 0;
    m_fRemainTime = 0.0f;
    m_dwFinishCount = 0;
    m_bGameOver = false;
    m_bAnimationEndPending = false;
    m_bTurnTimerArmed = false;
    m_MatchedCards.clear();
    m_FactionIds.fill(0);
    for (PlayerBlock& block : m_Players) block.factionCounts.fill(0);
    m_byGuestClass = 0;
    m_byGuestPhoto = 0;
    m_dwGuestPhotoItem = 0;
    m_sGuestName.clear();
    m_iFirstCardSlot = -1;
    m_iFirstCardId = -1;
}

// Prepares a game from the object just used. The reset comes first, so a failed lookup leaves
// m_bGameReady false and Open stops before the board is set up.
void CardMatchGameDialog_cl::OnSocialItemUse(const CSocialItemObject* object) {
    ResetGame();
    CMyPlayer* me = GetMyPlayer();
    if (!object || !me) return;
    m_dwGameObjectId = object->GetID();
    m_dwSecondObjectValue = object->GetItemId();
    m_wSocialItemId = object->GetSocialItemId();
    const TB_MODE_CARDMATCH_RULE* rule = CTableManager::FindModeCardMatchRule(m_wSocialItemId);
    if (!CTableManager::FindSocialItem(m_wSocialItemId) || !rule) return;
    m_iStartScore = static_cast<int>(rule->startScore);
    m_iMatchPoints = static_cast<int>(rule->matchPoints);
    m_iStreakBonus = static_cast<int>(rule->streakBonus);
    m_iPenalty = static_cast<int>(rule->penalty);
    m_iFinishPoints = static_cast<int>(rule->finishPoints);
    m_fTurnTime = static_cast<float>(static_cast<int>(rule->turnSeconds));
    for (const TB_MODE_CARDMATCH_FACTION& row : CTableManager::GetTable<TB_MODE_CARDMATCH_FACTION>()) {
        // Takes the factions of the rule's group. Table slots count from 1 and the array from 0,
        // so slot 1 goes to index 0; a slot outside the range is ignored.
        const int slot = static_cast<int>(row.slot);
        if (static_cast<int>(row.group) == static_cast<int>(rule->factionGroup) && slot >= 1 && slot <= kFactionSlots)
            m_FactionIds[static_cast<std::size_t>(slot - 1)] = row.key;
    }
    m_bHost = object->GetOwnerID() == me->GetID();
    // Set last, when all the rule values are in place.
    m_bGameReady = true;
}

void CardMatchGameDialog_cl::ShowOpeningTexts() {
    // The texts go out once; later openings return here while the Initialized mark stands.
    if (GetState() & eDialogState_Initialized) return;
    SetState(GetState() | eDialogState_Initialized);
    std::vector<Value> texts;
    for (const OpeningText& t : kOpeningTexts) {
        std::wstring text = GetUITextW(t.id);
        texts.emplace_back(text.empty() ? std::wstring(t.fallback) : text);
    }
    InvokeRoot("SetText", {texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6],
                           texts[7], texts[8], texts[9], texts[10], texts[11], texts[12], texts[13],
                           texts[14], texts[15], texts[16], texts[17], texts[18]});
}

// Sends the local player's name, photo frame and photo to side 0 for the host or side 1 for the
// guest.
void CardMatchGameDialog_cl::ShowLocalPlayer() {
    CMyPlayer* me = GetMyPlayer();
    if (!me) return;
    const auto& base = me->GetCharInfo().base;
    const int photo = static_cast<int>(base.profilePhoto);
    InvokeRoot("SetUserInfo", {Num(m_bHost ? 0 : 1), Value(true), Value(std::wstring(me->GetNameW())),
                               Num(CPhotoManager::GetPhotoFrameIndex(me->GetClass(), base.classVariant, photo)),
                               Value(CPhotoManager::GetPhotoImagePath(photo, kMatchPhotoSlot)), Value(false)});
}

// Clears the movie's game, sends the rule's values and shows the players. When the game is not
// ready or a table row, the player or the movie value is missing, the window opens with its texts
// only and without the sound.
void CardMatchGameDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    ShowOpeningTexts();
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->CloseAllStackWindows();
    const TB_MODE_CARDMATCH_RULE* rule = CTableManager::FindModeCardMatchRule(m_wSocialItemId);
    if (!m_bGameReady || !CTableManager::FindSocialItem(m_wSocialItemId) || !rule || !GetMyPlayer() ||
        !FindMovieValue(kValueName))
        return;
    InvokeRoot("ClearGame");
    InvokeRoot("SetGameInfo", {Num(static_cast<int>(rule->displayValue1)), Num(1), Num(static_cast<int>(rule->turnSeconds)),
                               Num(static_cast<int>(rule->displayValue2))});
    ShowLocalPlayer();
    // The guest fields can be filled by OnPlayUserInfo before the window opens, so a known
    // opponent is sent again here. A class of 0 means that nobody has joined yet.
    if (m_byGuestClass > 0) {
        const int photo = static_cast<int>(m_dwGuestPhotoItem);
        InvokeRoot("SetUserInfo", {Num(m_bHost ? 1 : 0), Value(false), Value(m_sGuestName),
                                   Num(CPhotoManager::GetPhotoFrameIndex(m_byGuestClass, m_byGuestPhoto, photo)),
                                   Value(CPhotoManager::GetPhotoImagePath(photo, kMatchPhotoSlot)), Value(false)});
    }
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
}

// Resetting here also forgets the game object, so opening the window again needs a new
// OnSocialItemUse.
void CardMatchGameDialog_cl::Close() {
    InGameWindow_cl::Close();
    ResetGame();
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
}

// Counts the turn's time down and stops at the first value of 0 or below, so a timeout can happen
// once per turn.
void CardMatchGameDialog_cl::Update(float seconds) {
    QuillmarchUIBase_cl::Update(seconds);
    if (m_fRemainTime <= 0.0f) return;
    m_fRemainTime -= seconds;
    // Only the player whose turn it is has the timer armed, so one side alone reports the timeout.
    // After two requests both cards of the turn are already sent, and the timeout no longer
    // applies.
    if (m_bTurnTimerArmed && m_fRemainTime <= 0.0f && m_byRequests < 2) {
        TurnTimeOut();
        m_bTurnTimerArmed = false;
    }
}

// ---- Players and board --------------------------------------------------------------

void CardMatchGameDialog_cl::OnPlayUserInfo(const STCardUserInfo& info) {
    m_byGuestClass = info.characterClass;
    m_byGuestPhoto = info.photoVariant;
    m_dwGuestPhotoItem = info.photoItemId;
    m_sGuestName = info.characterName.substr(0, 21);
    const int photo = static_cast<int>(info.photoItemId);
    InvokeRoot("SetUserInfo", {Num(info.sideFlag ? 0 : 1), Value(false), Value(m_sGuestName),
                               Num(CPhotoManager::GetPhotoFrameIndex(info.characterClass, info.photoVariant, photo)),
                               Value(CPhotoManager::GetPhotoImagePath(photo, kMatchPhotoSlot)),
                               Value(info.userValue != 0)});
}

// Deals the board, sets both scores to the start score and begins with side 0.
void CardMatchGameDialog_cl::SetCardList(const STSocialItemPlayStart& start) {
    // A start meant for another game object is ignored.
    if (start.value != m_dwGameObjectId) return;
    Scaleform::GFx::Movie* movie = MatchMovie(*this);
    if (!movie) return;
    Value list;
    movie->CreateArray(&list);
    std::uint32_t index = 0;
    for (const STCardPair& pair : start.cards) {
        const TB_MODE_CARDMATCH_CARD* card = CTableManager::FindModeCardMatchCard(pair.cardValue);
        // One unknown card drops the whole deal before anything has been sent to the movie or
        // changed in the game.
        if (!card) return;
        Value entry;
        movie->CreateObject(&entry);
        entry.SetMember("sIconPath", Value(card->iconName + L".png"));
        entry.SetMember("nIndex", Num(pair.cardIndex));
        entry.SetMember("nCardIndex", Num(pair.cardValue));
        entry.SetMember("nFaction", Num(static_cast<int>(card->factionSlot)));
        list.SetElement(index++, entry);
    }
    InvokeRoot("SetCardList", {list});
    m_Players[0].score = m_iStartScore;
    m_Players[1].score = m_iStartScore;
    InvokeRoot("SetScore", {Num(0), Num(m_iStartScore)});
    InvokeRoot("SetScore", {Num(1), Num(m_iStartScore)});
    InvokeRoot("StartGame");
    m_bGameStarted = true;
    // A new board starts a fresh turn order: nothing of the previous game's
    // last turn carries over into the opening turn's run.
    m_iCurrentTurnOwner = -1;
    m_iNextTurnOwner = 0;
    m_byRequests = 0;
    m_iTurnRun = 0;
    // With the current owner at -1, side 0 counts as a new owner, so the first turn has a run of
    // 1.
    ApplyTurnRule(0, false);
}

// Takes in one move: a turnResult of 0 turns a card and 1 passes the turn. Scores, faction counts,
// next owner and the game-over mark are taken over from the message, so both players follow the
// totals of the one who sent it.
void CardMatchGameDialog_cl::OnPlayGame(const STCardTurn& turn) {
    // A turned card must lie on the board, be another than the pair's first
    // and not be matched already; such a move is dropped whole.
    if (turn.turnResult == 0) {
        const int position = turn.cardIndex;
        const bool matched = std::any_of(m_MatchedCards.begin(), m_MatchedCards.end(),
                                         [position](const MatchedCard& card) { return card.position == position; });
        if (position >= kBoardCards || position == m_iFirstCardSlot || matched) {
            CDebugLog::ShowLog(1, "CardMatchGameDialog_cl::OnPlayGame>> move refused: position %d", position);
            return;
        }
    }
    // winFlag does not name a winner: SendMove sets it on the player who has the next turn. If
    // neither side has it, side 0 is next.
    m_iNextTurnOwner = turn.playerA.winFlag ? 0 : (turn.playerB.winFlag ? 1 : 0);
    m_bGameOver = turn.turnFlag != 0;
    m_dwFinishCount = turn.turnPlayer;
    m_Players[0].score = static_cast<std::int32_t>(turn.playerA.playerValue);
    m_Players[1].score = static_cast<std::int32_t>(turn.playerB.playerValue);
    std::copy(std::begin(turn.playerA.cardMarks), std::end(turn.playerA.cardMarks), m_Players[0].factionCounts.begin());
    std::copy(std::begin(turn.playerB.cardMarks), std::end(turn.playerB.cardMarks), m_Players[1].factionCounts.begin());
    // Once the game is over no timeout may be sent any more.
    if (m_bGameOver) {
        m_bTurnTimerArmed = false;
        m_fRemainTime = 0.0f;
    }
    const bool instant = IsInstant();
    // A passed turn has no card animation to wait for. It drops a half-open pair, shows the scores
    // and starts the next turn directly.
    if (turn.turnResult == 1) {
        m_bAnimationEndPending = false;
        m_iFirstCardSlot = -1;
        m_iFirstCardId = -1;
        SendScores();
        ApplyTurnRule(m_iNextTurnOwner, instant);
        return;
    }
    if (turn.turnResult != 0) return;
    m_bAnimationEndPending = true;
    InvokeRoot("SelectCard", {Num(turn.cardIndex), Num(turn.cardValue), Value(instant)});
    // The first card of a pair is only remembered; scores and turn wait for the second.
    if (m_iFirstCardSlot < 0) {
        m_iFirstCardSlot = turn.cardIndex;
        m_iFirstCardId = static_cast<int>(turn.cardValue);
        return;
    }
    // Equal card ids make a pair. Both positions are stored with the side whose turn it still is,
    // so this must come before EndAnimation, which can change the turn's owner.
    if (static_cast<std::uint32_t>(m_iFirstCardId) == turn.cardValue) {
        m_MatchedCards.push_back({m_iFirstCardSlot, m_iCurrentTurnOwner});
        m_MatchedCards.push_back({turn.cardIndex, m_iCurrentTurnOwner});
    }
    m_iFirstCardSlot = -1;
    m_iFirstCardId = -1;
    if (instant) EndAnimation();
}

// Starts a turn for the given side: full time, no requests yet, and the timer armed only for the
// local player's own turn. Without the movie value nothing changes.
void CardMatchGameDialog_cl::ApplyTurnRule(int owner, bool instant) {
    if (!FindMovieValue(kValueName)) return;
    m_bMyTurn = (m_bHost && owner == 0) || (!m_bHost && owner == 1);
    m_bTurnTimerArmed = m_bMyTurn;
    m_fRemainTime = m_fTurnTime;
    // Counts how many turns in a row the same side has had: owners 0, 0, 1 give runs of 1, 2, 1.
    // TurnTimeOut uses it to decide on the penalty.
    m_iTurnRun = owner == m_iCurrentTurnOwner ? m_iTurnRun + 1 : 1;
    m_iCurrentTurnOwner = owner;
    m_byRequests = 0;
    InvokeRoot("SetTurn", {Num(owner), Value(instant)});
}

// ---- Scoring ------------------------------------------------------------------------

int CardMatchGameDialog_cl::FactionBonusAt(const TB_MODE_CARDMATCH_FACTION& row, int count) {
    const auto thresholds = CM::Thresholds(row);
    const auto bonuses = CM::Bonuses(row);
    for (std::size_t i = 0; i < thresholds.size(); ++i)
        if (thresholds[i] == count) return bonuses[i];
    return 0;
}

// The sum of all bonuses reached so far, for display. With thresholds 2, 4, 6 and bonuses 10, 20,
// 30, a count of 5 gives 30. The loop stops at the first threshold not reached, so they must be in
// rising order.
int CardMatchGameDialog_cl::FactionPlusScore(const TB_MODE_CARDMATCH_FACTION& row, int count) {
    const auto thresholds = CM::Thresholds(row);
    const auto bonuses = CM::Bonuses(row);
    int sum = 0;
    for (std::size_t i = 0; i < thresholds.size() && count >= thresholds[i]; ++i) sum += bonuses[i];
    return sum;
}

// Adds one to the local player's count for the faction and returns the bonus for the new count. It
// changes state, so it must run once per matched pair.
int CardMatchGameDialog_cl::FactionBonus(int slot) {
    if (slot < 1 || slot > kFactionSlots) return 0;
    const std::size_t index = static_cast<std::size_t>(slot - 1);
    const TB_MODE_CARDMATCH_FACTION* row = CTableManager::FindModeCardMatchFaction(m_FactionIds[index]);
    if (!row) return 0;
    std::uint8_t& count = LocalBlock().factionCounts[index];
    count = static_cast<std::uint8_t>(count + 1);
    return FactionBonusAt(*row, count);
}

// Scores a pair for the local player. With 10 match points, a streak bonus of 5 and a faction
// bonus of 20, a second match in a row gives 35. The result stays in m_Players and reaches the
// other player with the next SendMove.
void CardMatchGameDialog_cl::ScorePair(bool matched, int streak, int factionSlot) {
    int points = 0;
    if (matched) {
        points = m_iMatchPoints;
        if (streak > 1) points += m_iStreakBonus;
        if (factionSlot > 0) points += FactionBonus(factionSlot);
    } else {
        // A miss costs the penalty only while the streak is below 2; after that it costs nothing.
        points = streak >= 2 ? 0 : -m_iPenalty;
    }
    PlayerBlock& block = LocalBlock();
    // The score never drops below 0 here: 2 points with a penalty of 3 leave 0.
    block.score = std::max(0, block.score + points);
}

void CardMatchGameDialog_cl::Finish() {
    m_bGameOver = true;
    ++m_dwFinishCount;
    // Adds only the difference, so that match points already given for the last pair are replaced
    // by the finish points: with 10 and 50, another 40 are added.
    LocalBlock().score += m_iFinishPoints - m_iMatchPoints;
}

// Takes the penalty in the first turn of a run only, then hands the turn to the other side. The
// next owner must be set before SendMove, which writes it into the message.
void CardMatchGameDialog_cl::TurnTimeOut() {
    if (m_iTurnRun < 2) {
        PlayerBlock& block = LocalBlock();
        block.score = std::max(0, block.score - m_iPenalty);
    }
    m_iNextTurnOwner = m_bHost ? 1 : 0;
    SendMove(1, 0, 0);
}

// Packs the whole game state around one move: kind 0 turns a card and 1 passes the turn. The game
// object's id goes in turnValue and the finish count in turnPlayer, and OnPlayGame reads the
// fields back the same way.
void CardMatchGameDialog_cl::SendMove(int kind, std::uint32_t cardId, int position) {
    STCardTurn turn;
    turn.turnValue = m_dwGameObjectId;
    turn.cardValue = cardId;
    turn.cardIndex = static_cast<std::uint8_t>(position);
    turn.turnFlag = m_bGameOver ? 1 : 0;
    turn.turnPlayer = m_dwFinishCount;
    turn.turnResult = kind == 1 ? 1u : 0u;
    STCardPlayer* blocks[2] = {&turn.playerA, &turn.playerB};
    for (int i = 0; i < 2; ++i) {
        blocks[i]->playerValue = static_cast<std::uint32_t>(m_Players[static_cast<std::size_t>(i)].score);
        std::copy(m_Players[static_cast<std::size_t>(i)].factionCounts.begin(),
                  m_Players[static_cast<std::size_t>(i)].factionCounts.end(), blocks[i]->cardMarks);
        blocks[i]->winFlag = m_iNextTurnOwner == i ? 1 : 0;
    }
    (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_SOCIAL_ITEM_PLAY_GAME(turn);
    // Counted for each message sent; Update stops looking for a timeout at two.
    m_byRequests = static_cast<std::uint8_t>(m_byRequests + 1);
}

// ---- End of animation and result ---------------------------------------------------

void CardMatchGameDialog_cl::SendScores() {
    InvokeRoot("SetScore", {Num(0), Num(m_Players[0].score)});
    InvokeRoot("SetScore", {Num(1), Num(m_Players[1].score)});
}

// Builds one list per side with the count and total bonus of each faction. Factions without a row
// or a name, and counts of 0, are left out; each side has its own size, so its list has no gaps.
void CardMatchGameDialog_cl::SendFactionScores() {
    Scaleform::GFx::Movie* movie = MatchMovie(*this);
    if (!movie) return;
    Value lists[2];
    std::uint32_t sizes[2] = {0, 0};
    for (Value& list : lists) movie->CreateArray(&list);
    for (int slot = 1; slot <= kFactionSlots; ++slot) {
        const std::size_t index = static_cast<std::size_t>(slot - 1);
        const TB_MODE_CARDMATCH_FACTION* row = CTableManager::FindModeCardMatchFaction(m_FactionIds[index]);
        const std::wstring name = row ? GetUITextW(row->nameTextId) : std::wstring();
        if (!row || name.empty()) continue;
        for (int player = 0; player < 2; ++player) {
            const int count = m_Players[static_cast<std::size_t>(player)].factionCounts[index];
            if (count <= 0) continue;
            Value entry;
            movie->CreateObject(&entry);
            entry.SetMember("sName", Value(name));
            entry.SetMember("nScore", Num(count));
            entry.SetMember("nPlusScore", Num(FactionPlusScore(*row, count)));
            lists[player].SetElement(sizes[player]++, entry);
        }
    }
    InvokeRoot("SetFactionScore", {lists[0], lists[1]});
}

// Shows the winner's or loser's reward item of the rule. Without the item's script row no result
// is sent.
void CardMatchGameDialog_cl::ShowResult(bool win) {
    const TB_MODE_CARDMATCH_RULE* rule = CTableManager::FindModeCardMatchRule(m_wSocialItemId);
    const TB_ITEM* item = rule ? CTableManager::FindItem(win ? rule->winnerItem : rule->loserItem) : nullptr;
    const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
    if (!script) return;
    InvokeRoot("ResultGame", {Value(win), Value(script->iconName + L".png"),
                              Value(script->markedText)});
}

// Finishes a move once its cards are shown. It is reached from the movie or, in instant mode,
// straight from OnPlayGame; the pending mark lets the first call through and turns a second one
// into nothing.
void CardMatchGameDialog_cl::EndAnimation() {
    if (!m_bAnimationEndPending) return;
    SendScores();
    SendFactionScores();
    if (m_bGameOver) {
        // A tie goes to the host: with 30 to 30, hostWins is true and the guest is shown a loss.
        const bool hostWins = m_Players[0].score >= m_Players[1].score;
        ShowResult(m_bHost ? hostWins : !hostWins);
    } else {
        ApplyTurnRule(m_iNextTurnOwner, IsInstant());
    }
    m_bAnimationEndPending = false;
}

// Sends all matched cards with their owners and the time left in one go, so the movie can be
// brought back in step with the game.
void CardMatchGameDialog_cl::RefreshCurrectCard() {
    Scaleform::GFx::Movie* movie = MatchMovie(*this);
    if (!movie) return;
    Value list;
    movie->CreateArray(&list);
    std::uint32_t index = 0;
    for (const MatchedCard& card : m_MatchedCards) {
        Value entry;
        movie->CreateObject(&entry);
        entry.SetMember("nIndex", Num(card.position));
        entry.SetMember("nTurn", Num(card.owner));
        list.SetElement(index++, entry);
    }
    InvokeRoot("RefreshCurrectCard", {list});
    InvokeRoot("RefreshRemainTime", {Num(m_fRemainTime)});
}

// A guest leaves at once, while the host is asked first and leaves only on button 0. The answer
// comes later, so the object id is copied into the handler and stays right even after ResetGame
// has cleared the member.
void CardMatchGameDialog_cl::Leave() {
    const std::uint32_t objectId = m_dwGameObjectId;
    if (!m_bHost) {
        (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_SOCIAL_ITEM_STOP(objectId);
        return;
    }
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box) return;
    box->ShowMessageBox(kLeaveBox, kLeaveBox, [objectId](int button) {
        if (button == 0) (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_SOCIAL_ITEM_STOP(objectId);
    });
}

// ---- Movie calls --------------------------------------------------------------------

ScaleformListenerResult_t* CardMatchGameDialog_cl::onStartCardMatchGame(VOnExternalInterfaceCall*) {
    Scaleform::GFx::Movie* movie = MatchMovie(*this);
    if (!movie) return nullptr;
    Value ids;
    movie->CreateArray(&ids);
    std::uint32_t index = 0;
    for (const TB_MODE_CARDMATCH_CARD& card : CTableManager::GetTable<TB_MODE_CARDMATCH_CARD>())
        ids.SetElement(index++, Num(card.key));
    InvokeRoot("ShuffleCard", {ids});
    return nullptr;
}

// Checks the dealt board and sends it as the start of the game. The array must hold exactly
// kBoardCards entries, and one bad entry means that nothing is sent.
ScaleformListenerResult_t* CardMatchGameDialog_cl::onShuffleMatchCard(VOnExternalInterfaceCall* call) {
    const VScaleformValueConst& dealt = call->m_pArgs[0];
    if (!dealt.IsArray() || dealt.GetArraySize() != static_cast<unsigned>(kBoardCards)) return nullptr;
    STSocialItemPlayStart start;
    start.value = m_dwGameObjectId;
    for (unsigned i = 0; i < static_cast<unsigned>(kBoardCards); ++i) {
        const VScaleformValueConst id = dealt.GetElement(i);
        // 4294967295 is the largest 32-bit unsigned value. The range is tested before the cast,
        // because converting a number outside it is undefined.
        if (!id.IsNumeric() || id.GetNumber() < 0 || id.GetNumber() > 4294967295.0) return nullptr;
        const auto cardId = static_cast<std::uint32_t>(id.GetNumber());
        if (!CTableManager::FindModeCardMatchCard(cardId)) return nullptr;
        // The place in the array becomes the card's board position.
        start.cards.push_back({static_cast<std::uint8_t>(i), cardId});
    }
    (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_SOCIAL_ITEM_PLAY_START(start);
    return nullptr;
}

// The movie gives the position first and the card id second, the reverse of SendMove's order. The
// card is not turned here but in OnPlayGame, when the move comes in.
ScaleformListenerResult_t* CardMatchGameDialog_cl::onSelectCardMatchCard(VOnExternalInterfaceCall* call) {
    SendMove(0, static_cast<std::uint32_t>(UIArgInt(call, 1)), UIArgInt(call, 0));
    return nullptr;
}

ScaleformListenerResult_t* CardMatchGameDialog_cl::onChangeCardMatchTurn(VOnExternalInterfaceCall* call) {
    // Stored before the message is built, since SendMove reads the next owner from it. With a
    // false second argument the owner is only kept for the next message.
    m_iNextTurnOwner = UIArgInt(call, 0);
    if (UIArgBool(call, 1)) SendMove(1, 0, 0);
    return nullptr;
}

ScaleformListenerResult_t* CardMatchGameDialog_cl::onCardMatchCurrectCard(VOnExternalInterfaceCall* call) {
    ScorePair(UIArgBool(call, 0), UIArgInt(call, 1), UIArgInt(call, 2));
    return nullptr;
}

ScaleformListenerResult_t* CardMatchGameDialog_cl::onCardMatchFinish(VOnExternalInterfaceCall*) {
    Finish();
    return nullptr;
}

ScaleformListenerResult_t* CardMatchGameDialog_cl::onClickCloseCardMatch(VOnExternalInterfaceCall*) {
    Leave();
    return nullptr;
}

ScaleformListenerResult_t* CardMatchGameDialog_cl::onEndCardMatchAni(VOnExternalInterfaceCall*) {
    EndAnimation();
    return nullptr;
}
