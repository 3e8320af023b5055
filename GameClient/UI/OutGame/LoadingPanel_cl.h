#pragma once
// The loading screen panel, current while the loading scene loads a world.
// It shows a loading image with a tip, the progress and, by loading kind, the
// people entering with the player or the battle's title and text. The movie
// reports "onLoadingFinish" when its closing animation has played; the
// loading scene waits for that before it changes scenes.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "UI/Framework/QuillmarchPanelBase_cl.h"

// One person of the loading screen's list.
struct LoadingUserInfo {
    int nCharacter = 0;    // character number: first value of the portrait frame
    int nPortraitSet = 0;  // second value of the portrait frame
    int nLevel = 0;
    int nRecord = 0;  // number in the battle room's record text
    int nPhotoItemId = 0;
    int nRankingPoint = 0;
    std::wstring sName;
    int nTitleId1 = 0;  // titles shown in the battle room, first and second
    int nTitleId2 = 0;
};

class LoadingPanel_cl : public QuillmarchPanelBase_cl {
public:
    static constexpr const char* kClassName = "LoadingPanel_cl";
    static constexpr const char* kRootValueName = "LoadingPanel";
    // Loading kinds the loading scene sets.
    enum ELoadingType {
        eLoadingType_Normal = 0,
        eLoadingType_Solo = 1,
        eLoadingType_Party = 2,
        eLoadingType_Force = 3,
        eLoadingType_Battle = 4,
        eLoadingType_BattleRoom = 5,
    };
    // UI text of the battle room's record ("{0}" = the record value).
    static constexpr std::uint32_t kRecordTextId = 1531;
    // Photo slot of the portrait pictures.
    static constexpr int kPhotoSlot = 9;

    explicit LoadingPanel_cl(const char* movieFileName);

    const char* GetClassName() const override { return kClassName; }
    static std::span<const UICallbackEntry> CallbackTable();
    std::span<const UICallbackEntry> GetCallbackTable() const override { return CallbackTable(); }
    void Create() override;
    // Loads the movie; the finished report of an earlier loading is cleared.
    void Show() override;
    // Unloads the movie, makes the panel invisible and empties the image,
    // cover and tip, so that the next loading fills the movie again.
    void Hide() override;
    // Fills the movie once per loading: while the loading image path is
    // empty (a pick that found no image repeats on the next frame).
    void UpdatePanel() override;

    void SetLoadingType(int kind) { m_iLoadingType = kind; }
    int GetLoadingType() const { return m_iLoadingType; }
    // "SetProgess"(percent), as it comes.
    void SetProgress(int percent);
    // Battle (kind 4): title, text and a copy of the list.
    void SetBattleInfo(int title, const std::wstring& text, const std::vector<LoadingUserInfo>& users);
    // Battle room (kind 5): cover image and a copy of the list.
    void SetBattleRoomInfo(const std::string& coverImagePath, const std::vector<LoadingUserInfo>& users);
    // The movie reported "onLoadingFinish" since the last Show.
    bool IsFinished() const { return m_bFinished; }

    const std::string& GetLoadingImagePath() const { return m_sLoadingImagePath; }
    const std::string& GetCoverImagePath() const { return m_sCoverImagePath; }
    const std::wstring& GetTipText() const { return m_sTipText; }
    const std::vector<LoadingUserInfo>& GetUserList() const { return m_UserList; }

private:
    friend struct LoadingPanelFill;
    ScaleformListenerResult_t* onLoadingFinish(VOnExternalInterfaceCall* call);
    // The list of kinds 1 and 2 (the local player, then the party) and 3
    // (the force).
    void _FillPartyList(bool withParty);
    void _FillForceList();
    void _SendUserInfo();
    void _SendBattleRoomUserInfo();
    void _PickTip();
    void _PickBattleTip();

    bool m_bFinished = false;
    int m_iLoadingType = eLoadingType_Normal;
    std::string m_sLoadingImagePath;
    std::string m_sCoverImagePath;
    std::wstring m_sTipText;
    int m_iBattleTitle = 0;
    std::wstring m_sBattleText;
    std::vector<LoadingUserInfo> m_UserList;
};
