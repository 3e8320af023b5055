#pragma once
// The login scene's backgrounds (3-D scenes behind the character selection):
// the list from tb_Character_Background, which of them the account owns,
// the chosen one (kept in the account's option file) and the one shown.
#include <cstdint>
#include <span>
#include <vector>

struct TB_CHARACTER_BACKGROUND;

struct LoginBackgroundEntry {
    bool owned = false;
    const TB_CHARACTER_BACKGROUND* row = nullptr;
};

class CLoginBackgroundManager {
public:
    // The background the customising and class steps show.
    static constexpr std::uint32_t kDefaultBackground = 1102;
    static constexpr std::uint32_t kSecondBackground = 1103;

    static CLoginBackgroundManager& GetInstance() {
        static CLoginBackgroundManager instance;
        return instance;
    }
    virtual ~CLoginBackgroundManager() = default;

    // Start-up: nothing loaded, an empty list, 1102 shown.
    void Init() { Reset(); }
    void Reset();
    // Builds the list once per run (kinds 0 and 1 owned, kind 0 the
    // default, sorted by the rows' order value) and chooses `preferredId`,
    // or the default when it is not listed.
    void Load(std::uint32_t preferredId);
    bool IsLoaded() const { return m_wLoaded != 0; }
    // Marks the listed ids owned; refreshes the selection panel's list when
    // any was marked.
    void SetOwned(std::span<const std::uint32_t> ids);
    LoginBackgroundEntry* GetEntry(std::uint32_t id);
    const LoginBackgroundEntry* GetEntry(std::uint32_t id) const;
    // The id at the chosen index; 0 when the index is outside the list.
    std::uint32_t GetCurrentBackground() const;
    int GetCurrentIndex() const { return m_wCurrentIndex; }
    const std::vector<LoginBackgroundEntry>& GetList() const { return m_List; }
    bool IsSelectable(std::uint32_t id) const;
    bool IsOwned(std::uint32_t id) const;
    // Only while the login scene is current and for a listed id: chooses it
    // and writes it to the account's option file. Quiet: true; otherwise the
    // selection panel's list is refreshed and the answer is false.
    bool Select(std::uint32_t id, bool quiet);
    // Only while the login scene is current: loads the background's scene
    // behind the login panels. A background without a scene name changes
    // nothing.
    bool Apply(std::uint32_t id);
    // Shows the chosen background, then refreshes the selection panel (with
    // `rebuildPreview`, its preview model first).
    void ApplyCurrent(bool rebuildPreview);
    std::uint32_t GetAppliedBackground() const { return m_dwApplied; }
    void SetAppliedBackground(std::uint32_t id) { m_dwApplied = id; }

private:
    static void RefreshSelectPanel(bool rebuildPreview);

    std::uint16_t m_wLoaded = 0;
    std::uint16_t m_wCurrentIndex = 0;
    std::vector<LoginBackgroundEntry> m_List;
    std::uint32_t m_dwApplied = kDefaultBackground;
};
