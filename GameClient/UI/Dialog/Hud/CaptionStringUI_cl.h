#pragma once
// The two caption overlays the cutscenes show (HUD 18 and 19 of the in-game
// panel): the boss caption with a boss monster's tb_Monster_script text, and
// the prologue caption with a line of text and a number for the movie. A
// caption asked for before its movie is loaded loads the movie and is shown
// once the movie has announced itself; a newer caption replaces one still
// waiting.
#include <cstdint>
#include <span>
#include <string>

#include "UI/Framework/InGameWindow_cl.h"

class BossStringUI_cl : public InGameWindow_cl<BossStringUI_cl, 124, QuillmarchUIBase_cl> {
public:
    static constexpr const char* kClassName = "BossStringUI_cl";
    static constexpr int kHudPosition = 18;
    static std::span<const UICallbackEntry> CallbackTable();

    void ShowBossString(const wchar_t* text);
    // The text of the monster's tb_Monster_script row (empty when the
    // monster or its script row is missing).
    void ShowBossStringForMonster(std::uint32_t monsterId);

    void Create() override;
    void ProcessToggleReservation() override;
    const std::wstring& GetPendingText() const { return m_sPendingText; }

private:
    std::wstring m_sPendingText;
};

class PrologueStringUI_cl : public InGameWindow_cl<PrologueStringUI_cl, 125, QuillmarchUIBase_cl> {
public:
    static constexpr const char* kClassName = "PrologueStringUI_cl";
    static constexpr int kHudPosition = 19;
    static std::span<const UICallbackEntry> CallbackTable();

    void ShowString(std::int32_t number, const wchar_t* text);

    void Create() override;
    void ProcessToggleReservation() override;
    std::int32_t GetPendingNumber() const { return m_iPendingNumber; }
    const std::wstring& GetPendingText() const { return m_sPendingText; }

private:
    std::int32_t m_iPendingNumber = 0;
    std::wstring m_sPendingText;
};

// The game functions a cutscene's clips call by name: "ShowString" <caption
// slot> <text id>, "ShowBossString" <boss id> (10190034 when it is no
// number) and "ShowSub" <subtitle id> <milliseconds>. The name is compared
// byte for byte; false for another name or when the function's checks fail
// (the caller logs it). Arguments 3 and 4 are not used by any of them.
bool ExecuteCutsceneFunction(const char* name, const char* argument1, const char* argument2,
                             const char* argument3, const char* argument4);
bool CutsceneFunction_ShowString(const char* slot, const char* textId);
bool CutsceneFunction_ShowBossString(const char* bossId);
bool CutsceneFunction_ShowSub(const char* subtitleId, const char* milliseconds);

// A cut's timed message: its argument text holds the function's arguments
// parted by blanks.
namespace CutSceneStrings {
bool HandleMessage(const std::string& name, const std::string& argument);
}  // namespace CutSceneStrings
