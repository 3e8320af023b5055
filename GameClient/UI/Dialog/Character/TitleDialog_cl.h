#pragma once
// The title window (in-game window 22, movie "title"): the character's two
// title lists, one pick and one displayed title per list, favourites, each
// title's name, stat bonuses and texts; "apply" sends the four ids. The
// window keeps only the four ids and the pending favourite; the titles
// themselves are the title manager's (CTitleManager). Every movie call goes
// to the value "onLoadTitle" and is skipped while it is unbound.
#include <cstdint>
#include <span>
#include <string>

#include "UI/Framework/InGameWindow_cl.h"

class TitleDialog_cl : public InGameWindow_cl<TitleDialog_cl, 22> {
public:
    static constexpr const char* kClassName = "TitleDialog_cl";
    static constexpr const char* kValueName = "onLoadTitle";
    static std::span<const UICallbackEntry> CallbackTable();

    static constexpr std::uint32_t kNoneText = 2002;
    static constexpr std::uint32_t kFavoriteLimitRow = 40001;
    static constexpr int kFavoriteLimitBox = 59700;

    // First opening: "SetTitleText"; then the pending favourite is forgotten
    // and both lists are rebuilt.
    void Open(void* openData) override;
    void Close() override;
    // The per-class reset: the four ids zeroed.
    void ResetContents() override;

    void SetTitleList();
    void SetListSelected(std::uint32_t first, std::uint32_t second);
    void SetListCheckSelected(std::uint32_t first, std::uint32_t second);
    void SetFirstMainText(std::uint32_t titleId, bool detailMode);
    void SetSecondMainText(std::uint32_t titleId, bool detailMode);
    void SetMainTitle(std::uint32_t first, std::uint32_t second);
    // Puts the movie's favourite check box of a title to the manager's flag.
    void SetTitleFavorite(std::uint32_t titleId);
    // The favourite answer or its error reply arrived.
    void ClearFavoritePending() {
        m_dwPendingFavorite = 0;
        m_bFavoritePending = false;
    }
    // The name line and detail text of a title (the two main-text calls).
    static void BuildMainText(std::uint32_t titleId, bool detailMode, std::wstring& nameLine, std::wstring& detail);

    std::uint32_t GetFirstSelection() const { return m_dwFirstSelection; }
    std::uint32_t GetSecondSelection() const { return m_dwSecondSelection; }
    std::uint32_t GetFirstCheck() const { return m_dwFirstCheck; }
    std::uint32_t GetSecondCheck() const { return m_dwSecondCheck; }
    std::uint32_t GetPendingFavorite() const { return m_dwPendingFavorite; }
    bool IsFavoritePending() const { return m_bFavoritePending; }

    ScaleformListenerResult_t* OnClickTitleEvent(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickTitleCancleEvent(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickFirstTitleList(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickSecondTitleList(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickFirstTitleListCheckBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickSecondTitleListCheckBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnSelectFirstTitleFavorite(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnSelectSecondTitleFavorite(VOnExternalInterfaceCall* call);

private:
    void _RefreshAfterListClick();
    void _ChangeFavorite(int list, std::uint32_t titleId, bool favorite);

    std::uint32_t m_dwFirstSelection = 0;
    std::uint32_t m_dwSecondSelection = 0;
    std::uint32_t m_dwFirstCheck = 0;
    std::uint32_t m_dwSecondCheck = 0;
    std::uint32_t m_dwPendingFavorite = 0;
    bool m_bFavoritePending = false;
};
