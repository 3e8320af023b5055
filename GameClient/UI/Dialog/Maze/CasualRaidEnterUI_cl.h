#pragma once
// The special-maze (casual raid) entrance of the head-up display (in-game
// UI 126, HUD piece 20): one maze chosen by the day's element, the entry
// count against its limit, the share progress with the next step's reward,
// the ticket, the images, the week's element order and the opening times;
// enter, auto-matching and cancel (back to the district map of the NPC the
// maze entrance was opened for).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "UI/Framework/InGameWindow_cl.h"

class ToolTip_cl;
struct TB_DAILYMAZE_PORTAL;
struct TB_MAZE_INFO;

class CasualRaidEnterUI_cl : public InGameWindow_cl<CasualRaidEnterUI_cl, 126, QuillmarchUIBase_cl> {
public:
    static constexpr const char* kClassName = "CasualRaidEnterUI_cl";
    static constexpr const char* kMovieKey = "CasualRaidEnterUI";
    static constexpr int kHudPosition = 20;
    static constexpr int kFreeChoiceElement = 99;
    static std::span<const UICallbackEntry> CallbackTable();

    // One day's entry of a tb_DailyMaze_Portal row.
    struct DayEntry {
        std::uint16_t element = 0;
        std::uint16_t nameText = 0;
        std::uint16_t baseMaze = 0;
        std::uint16_t levelMaze[3] = {};
    };
    // Entry 0 is Monday, 6 Sunday.
    static DayEntry EntryOfDay(const TB_DAILYMAZE_PORTAL& row, int index);

    CasualRaidEnterUI_cl();
    void Create() override;
    bool ReserveToggle(int kind, int index, void* argument) override;
    void ProcessToggleReservation() override;

    void SetOpenUI(bool open);
    bool IsOpenUI() const { return m_bOpen; }
    void ClearOpenFlag() { m_bOpen = false; }
    // Steps the player away from the entrance, then closes.
    void CloseUI();
    void ReleasePlayer();
    // Fills the panel; may run while closed (the load refills it).
    void RefreshMazeInfo(int mode, std::uint16_t portalId, std::int32_t portalBoxId, std::int32_t npcId);
    // The day entry in force now: before 09:00 server time the day before.
    DayEntry GetTodayEntry(std::uint16_t portalId) const;
    // Element 0: today's; otherwise the first Monday..Saturday entry of the
    // element.
    DayEntry GetElementEntry(int elementId) const;
    // The entry-count line(s) of a maze: one line, or two when the day's base
    // maze counts in another group. `serverTime` is the server clock (0: none).
    static std::vector<std::wstring> CountLines(const TB_MAZE_INFO& maze, const DayEntry& today, bool cafe,
                                                std::int64_t serverTime);
    // The weekday bonus entries of a maze row at a server time.
    static int DayBonus(const TB_MAZE_INFO& maze, std::int64_t serverTime);
    // Entries allowed today: the limit, the day bonus and the café extra.
    static int EntryLimit(const TB_MAZE_INFO& maze, bool cafe, std::int64_t serverTime);

    void EnterMaze(int elementId, int levelIndex);
    // Back to the maze entrance's district map of the stored NPC.
    void OpenForNpc();
    bool HandleEscape();
    // True when the key was used.
    bool HandleKeyName(int keyCode, int ignored = 0);

    int GetMode() const { return m_iMode; }
    void SetMode(int mode) { m_iMode = mode; }
    std::uint32_t GetNpcId() const { return static_cast<std::uint32_t>(m_iNpcId); }
    void SetNpcId(std::uint32_t id) { m_iNpcId = static_cast<std::int32_t>(id); }
    std::int32_t GetPortalBoxId() const { return m_iPortalBoxId; }
    std::int32_t GetChosenMaze() const { return m_iChosenMaze; }
    int GetMatchingType() const { return m_iMatchingType; }
    bool HasDailyPortal() const { return m_wDailyKey != 0; }
    // Set while the entrance's matching request waits; the matching pop-up
    // clears it when it closes.
    void SetMatching(bool on) { m_bRequestPending = on; }
    bool IsMatching() const { return m_bRequestPending; }

    // ---- Movie calls
    ScaleformListenerResult_t* onClickSpecialMazeEnter(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickSpecialMazeCancel(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickSpecialMazeAutoMatch(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverSpecialMazeTicket(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutSpecialMazeTicket(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverSpecialMazeRewardItem(VOnExternalInterfaceCall* call);

private:
    const TB_DAILYMAZE_PORTAL* _DailyRow() const;
    // The maze of an action; 0 for none.
    std::uint16_t _MazeOfAction(int elementId, int levelIndex, DayEntry* entry = nullptr);
    void _MazeList(std::uint16_t shareGroup, std::uint16_t portalId);
    void _OpeningTimes(std::uint16_t mazeId);

    ToolTip_cl* m_pToolTip = nullptr;
    int m_iMode = -1;
    std::int32_t m_iPortalBoxId = 0;
    std::uint16_t m_wDailyKey = 0;  // 0: no daily portal row held
    std::int32_t m_iChosenMaze = 0;
    std::wstring m_sEntranceSound;
    bool m_bOpen = false;
    int m_iMatchingType = 0;
    bool m_bRequestPending = false;
    std::int32_t m_iNpcId = 0;
};
