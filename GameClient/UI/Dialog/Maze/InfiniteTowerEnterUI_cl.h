#pragma once
// The infinite tower's entrance (in-game UI 127, HUD piece 21): the chapter
// list, facts about the chosen chapter's first maze and the daily entry
// count, and the entry request, one per opening. The tower portal opens it;
// while it is open the local player's input is locked.
#include <cstdint>
#include <span>
#include <string>

#include "UI/Framework/InGameWindow_cl.h"
#include "UI/Framework/VUserInterfaceHandler.h"

class InfiniteTowerEnterUI_cl : public InGameWindow_cl<InfiniteTowerEnterUI_cl, 127, QuillmarchUIBase_cl>,
                                public IUIPopupKeyTarget {
public:
    static constexpr const char* kClassName = "InfiniteTowerEnterUI_cl";
    static constexpr int kHudPosition = 21;
    static constexpr std::int16_t kLastChapter = 15;
    static constexpr int kSpaceKeyCode = 159;
    static constexpr std::uint32_t kNoWeaponText = 55016;
    static constexpr std::uint32_t kUnlimitedText = 18700;
    static std::span<const UICallbackEntry> CallbackTable();

    void UnregisterCallbacks() override;
    void ProcessToggleReservation() override;
    bool OnEscKey() override { return HandleEscape(); }
    bool OnPopupKey(int popupKeyCode) override {
        SpaceKey(popupKeyCode);
        return false;
    }

    void SetOpenUI(bool open, bool stepAway);
    bool HandleEscape();
    void SpaceKey(int key);
    void RequestEnterChapter();
    void onClickInfiniteMazeEnter();
    void SetText();
    void InitInfiniteChapterList();
    void SetMazeInfo();
    // The entry text: "count / limit" (+ the café's extra entries), or text
    // 18700 for a limit of 0.
    static std::wstring BuildEntryText(int entryCount, int limit, int extra, bool cafe);

    bool IsOpenUI() const { return m_bOpen; }
    std::int16_t GetChapterId() const { return m_nChapterId; }
    bool IsRequestSent() const { return m_bRequestSent; }
    // The error reply's box was answered: the next click may ask again.
    void ClearRequest() { m_bRequestSent = false; }
    const std::wstring& GetSoundName() const { return m_strSoundName; }

private:
    ScaleformListenerResult_t* OnClickEnterCall(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickCancelCall(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickChapterListCall(VOnExternalInterfaceCall* call);

    std::int16_t m_nChapterId = 1;
    std::int16_t m_nClearedChapter = 1;
    std::int16_t m_nEntryCount = 1;
    bool m_bOpen = false;
    std::wstring m_strSoundName;
    bool m_bRequestSent = false;
    bool m_bReservedOpen = false;
};
