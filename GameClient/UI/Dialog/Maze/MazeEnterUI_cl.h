#pragma once
// The maze entrance of the head-up display (in-game UI 118, HUD piece 12).
// Portal mode (1): a maze portal box lists its mazes, up to four rows in up
// to three difficulties, with the portal's share progress, boosts and hero
// mode. District mode (2): an NPC's maze function shows the district's
// portal map; a portal chosen there lists its mazes in the same window or
// hands over to the special-maze entrance.
//
// A choice is checked (the party's whereabouts, the player's points) and
// sent as the maze-create request, the party matching request or the hero
// mode's create request with its challenge options.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "UI/Framework/InGameWindow_cl.h"
#include "UI/Framework/PadFocusWindow.h"

class CNpc;
struct TB_MAZE_INFO;
struct TB_MAZE_PORTAL;
struct TB_MAZE_SELECT;

class MazeEnterUI_cl : public InGameWindow_cl<MazeEnterUI_cl, 118, QuillmarchUIBase_cl>, public IPadFocusWindow {
public:
    static constexpr const char* kClassName = "MazeEnterUI_cl";
    static constexpr const char* kMovieKey = "MazeEnterUI";
    static constexpr int kHudPosition = 12;
    // 0 none, 1 a portal's mazes, 2 a district's portals.
    enum MazeEntranceMode { kModeNone = 0, kModePortal = 1, kModeDistrict = 2 };
    static constexpr std::size_t kMaxChallengeOptions = 10;
    static std::span<const UICallbackEntry> CallbackTable();

    MazeEnterUI_cl();
    void Create() override;
    void OnLoadMovieValue(const char* name) override;
    bool ReserveToggle(int kind, int index, void* argument) override;
    void ProcessToggleReservation() override;

    void SetOpenUI(bool open);
    // Showing or hiding the entrance opens or closes it.
    void SetVisible(bool visible) override {
        if (visible != m_bOpen) SetOpenUI(visible);
    }
    bool IsOpenUI() const { return m_bOpen; }
    void ClearOpenFlag() { m_bOpen = false; }
    // Back (district mode with a portal's list shown) or close.
    void CloseUI();
    void ReleasePlayer();
    void SetOpenMode(int mode) { m_iMode = mode; }
    int GetOpenMode() const { return m_iMode; }
    // The escape query: true when it asked the open party search to leave.
    bool HandleEscape();
    // The mazes of one portal (portal mode, or a portal of the map).
    void ShowPortalMazes(std::uint16_t portalId, std::int32_t portalBoxId);
    // The district map of a tb_Maze_Select key, for an NPC (may be null).
    void BuildPortalList(int selectionKey, const CNpc* npc);
    // An NPC's maze function: the map of the current district (its world id
    // is the map's key), in district mode, opened or reserved until the movie
    // loads. Nothing while open.
    void OpenDistrictMap(const CNpc& npc);
    int GetPortalMapValue() const { return m_iSelectionKey; }
    std::uint32_t GetPortalNpcId() const { return m_dwNpcId; }
    // True when the key was used.
    bool HandleKeyName(int keyCode, int ignored = 0);
    // The play scene's enter action; true when it handled the key.
    bool EnterSelected();
    // The pad's Y (the play scene's trigger 95) is the enter action.
    bool ConfirmPadSelection() override { return EnterSelected(); }
    void EnterMaze(int listIndex, int difficulty, bool skipCutScene);
    void RequestMazeCreate(std::uint16_t mazeId, bool skipCutScene, const std::vector<std::uint16_t>& options = {});
    // Back to the lobby: the difficulty memory empties.
    void OnGoBackLobby() { m_DifficultyMemory.clear(); }
    // The day-event boosters by maze id (booster id of each).
    void OnBoosterList(const std::map<std::uint16_t, std::uint16_t>& boosters);
    const std::map<std::uint16_t, std::uint16_t>& GetDayBoosters() const { return m_DayBoosters; }
    void RefreshBoostInfo();
    void ShowHeroMode(std::uint16_t heroMazeId);
    void ShowChallengeOptions(std::uint16_t heroMazeId);
    // "MazeOnOff"(shown, difficulty) on the entrance's root.
    void MazeOnOff(bool shown, int difficulty);
    // "MazeKeyDisable"(disable) on the entrance's root.
    void SetMazeKeyDisable(bool disable) { InvokeRoot("MazeKeyDisable", {disable}); }
    // Set after the entrance asked for a party matching; cleared by the next
    // open or close and when the matching pop-up closes.
    void SetMatchingRequested(bool on) { m_bBusy = on; }
    bool IsMatchingRequested() const { return m_bBusy; }

    // The shown share grade, rate and cap of a portal's progress: the grade
    // of CalcProgressRate (0 without a list), capped at the maximum; 0 and
    // uncapped grades show one higher.
    struct ShareProgress {
        int grade = 0;  // shown
        int maximum = 5;
        int rate = 0;
        bool capped = false;
        int rewardGrade = 0;  // the step whose reward is shown
    };
    static ShareProgress ProgressOf(bool hasList, int grade, int maximum, int rate);

    int GetSelectedIndex() const { return m_iSelectedIndex; }
    int GetSelectedDifficulty() const { return m_iSelectedDifficulty; }
    int RememberedDifficulty(std::int32_t portalBoxId) const;
    std::int32_t GetPortalBoxId() const { return m_iPortalBoxId; }
    bool IsPortalListShown() const { return m_bPortalListShown; }
    const std::vector<std::uint16_t>& GetChallengeOptions() const { return m_ChallengeOptions; }

    // ---- Movie calls
    ScaleformListenerResult_t* onClickEnterBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickCancelBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickAutoMatchingBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickMazeList(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeMazeDifficulty(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverProgressRewardItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutProgressRewardItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onSelectPortal(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onEnterHeroMode(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverHeroModeChallengeOption(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutHeroModeChallengeOption(VOnExternalInterfaceCall* call);

private:
    bool AddMazeRow(int listIndex, int difficulty, const TB_MAZE_INFO& row);
    // The running quests whose target is the maze (its share group and, when
    // the quest names mazes, the maze among them): "AddQuestList"(list
    // index, difficulty, episode kinds, quest names); nothing without one.
    void AddQuestList(int listIndex, std::uint32_t mazeId, std::uint32_t shareGroup, int difficulty);
    void SelectPortal(std::uint16_t portalId);
    std::uint16_t _MazeOf(int listIndex, int difficulty) const;
    const TB_MAZE_PORTAL* _PortalRow() const;
    const TB_MAZE_SELECT* _SelectionRow() const;
    CNpc* _Npc() const;
    void _RemoveTooltip();
    void _AutoMatching(VOnExternalInterfaceCall* call);

    std::int32_t m_iPortalBoxId = 0;
    std::uint16_t m_wPortalKey = 0;  // 0: no portal row
    int m_iSelectionKey = 0;
    std::unordered_map<std::int32_t, int> m_DifficultyMemory;
    bool m_bOpen = false;
    std::map<std::uint16_t, std::uint16_t> m_DayBoosters;
    int m_iRowCount = 0;
    int m_iSelectedIndex = -1;
    int m_iSelectedDifficulty = 0;
    bool m_bBusy = false;
    std::uint16_t m_wSelectionRowKey = 0;  // 0: no selection row
    bool m_bSelectionRow = false;
    int m_iMode = kModeNone;
    bool m_bPortalListShown = false;
    std::uint32_t m_dwNpcId = 0;
    std::vector<std::uint16_t> m_ChallengeOptions;
};
