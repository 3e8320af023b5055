#pragma once
// Another guild's information window (in-game window 57, movie
// "leagueinformation", unloaded on every close): a copy of the guild's record
// the guild list hands it, shown as its name, master, member count, emblem
// and recruitment text. It sends no request and reads no live league state.
#include <span>

#include "Network/Records/LeagueRecords.h"
#include "UI/Framework/InGameWindow_cl.h"

class AnotherLeagueInfoDialog_cl : public InGameWindow_cl<AnotherLeagueInfoDialog_cl, 57> {
public:
    static constexpr const char* kClassName = "AnotherLeagueInfoDialog_cl";
    static constexpr const char* kValueName = "AnotherLeagueInfoDialog";
    static constexpr std::uint32_t kMembersText = 49970;
    static std::span<const UICallbackEntry> CallbackTable();

    // Copies the whole record; none keeps the one shown before.
    void SetLeagueInfo(const STLeagueInfo* info) {
        if (info) m_LeagueInfo = *info;
    }
    const STLeagueInfo& GetLeagueInfo() const { return m_LeagueInfo; }

    // Its load name leaves the callback registry.
    void OnUnload() override;
    // The static texts once per movie load (only once they went out), then
    // the record's information.
    void Open(void* openData) override;

    void SetStaticTexts();
    void RefreshInfo();

private:
    STLeagueInfo m_LeagueInfo;
};
