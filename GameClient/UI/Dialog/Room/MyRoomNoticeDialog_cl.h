#pragma once
// The personal room's board window (in-game window 81, movie "myroomboard",
// root value "MyRoomNoticeDialog"): four tabs (0 the posts, 1 the current
// room ranking, 2 the last period's ranking, 3 the favourite rooms), entering
// a listed room, and entering or creating the own room. Every tab's data is
// the board manager's; the room answers redraw the window while it is open
// on the tab of their data.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Engine/VCallback.h"
#include "Network/Records/MyRoomBoardRecords.h"
#include "UI/Framework/InGameWindow_cl.h"

struct TB_ROOMRANK_REWARD;
class CBatchObject;
class MoverPreviewComponent;

class MyRoomNoticeDialog_cl : public InGameWindow_cl<MyRoomNoticeDialog_cl, 81>, public IVisCallbackHandler_cl {
public:
    MyRoomNoticeDialog_cl();
    ~MyRoomNoticeDialog_cl() override;
    MyRoomNoticeDialog_cl(const MyRoomNoticeDialog_cl&) = delete;
    MyRoomNoticeDialog_cl& operator=(const MyRoomNoticeDialog_cl&) = delete;

    static constexpr const char* kClassName = "MyRoomNoticeDialog_cl";
    static constexpr const char* kValueName = "MyRoomNoticeDialog";
    static constexpr int kEnterBox = 22004;
    static constexpr int kCreateBox = 22000;
    static constexpr int kLevelTooLowBox = 22002;
    static constexpr int kNoGoldBox = 22003;
    static constexpr std::uint32_t kRoomInfoKey = 1;
    static std::span<const UICallbackEntry> CallbackTable();

    // ---- UI base
    void Create() override;
    void Destroy() override;
    void Update(float seconds) override;
    void OnLoadMovieValue(const char* name) override;
    void Open(void* openData) override;
    void Close() override;
    // Gamepad hooks: "SetPadStart"; 0 left, 1 up, 2 right, 3 down.
    virtual void OnPadStart();
    virtual void OnPadDirection(int direction);

    // Shows a tab: the board asks for page 1, the rankings come from the
    // manager once received (else they are asked for), the favourites are
    // asked for on every visit; any other value only hides the preview.
    void SelectTab(int tab);
    // "SetText", "SetMyroomBoardText", "SetMyroomBoardRankText".
    void SetLabelTexts();

    int GetTab() const { return m_nTab; }
    bool WasOpenedBefore() const { return (m_dwState & eDialogState_Initialized) != 0; }
    int GetPage() const { return m_nPage; }
    int GetPageCount() const { return m_nPageCount; }
    void SetPageCount(int count) { m_nPageCount = count; }
    std::uint32_t GetShownPostWriterId() const { return m_nShownPostWriterId; }
    const std::vector<std::uint32_t>& GetWriteItems() const { return m_vecWriteItems; }

    static constexpr int kNoRoomBox = 29094;
    static constexpr int kWriteWaitBox = 29093;
    static constexpr int kBlankPostBox = 29096;
    static constexpr std::size_t kPostTextUnits = 30;
    static constexpr std::size_t kItemListUnits = 1023;
    static constexpr int kPostItems = 12;

    // A page of posts: the list rows, the post for the detail (the own post
    // until it was shown once, else the first listed one), the page numbers.
    void OnBoardList();
    // One post in the detail area with its twelve items and six entries.
    void ShowBoardPost(const STRoomBoardPost& post);
    // The item ids of a typed item list: tokens split at '&', only the
    // first twelve read, each kept when above 0.
    static std::vector<std::uint32_t> ParsePostItems(const std::wstring& list);
    // "FillBoardPosts"(owner, text).
    void FillBoardPosts();
    void CloseMyroomBoardWritePopup();
    // The items the server offers for a post, as icon rows.
    void SetMyroomboardWriteItemList(const std::vector<std::uint32_t>& itemIds);
    // The favourites in ascending owner id ("SetMyroomBoardFavoriteList").
    void SetBoardFavoriteList();
    // The reward rows of tb_RoomRank_Reward, sent once per window.
    void SetMyroomBoardRankRewardList();
    bool IsRewardListSent() const { return m_bRewardListSent; }
    // Reward item 1 or 2 of a row: "<name> X <count>", its icon and grade
    // icon paths; all empty without its item or script row.
    static void GetRewardItemTexts(const TB_ROOMRANK_REWARD& row, int n, std::wstring& text, std::wstring& icon,
                                   std::wstring& grade);
    static constexpr int kRewardTakenBox = 58243;
    static constexpr int kNotRankedBox = 29095;
    static constexpr int kCancelFavouriteBox = 29097;
    // The current ranking: the own entry, then a row per entry with its
    // trend against the last period (4 new, 2 up, 3 down, 1 the same).
    void ShowRankList();
    // The last period's ranking: the same rows by last rank, without trend.
    void ShowLastRankList();

    // The answers of the enter and create boxes.
    void OnEnterAnswer(int button, std::uint32_t ownerId);
    void OnOwnRoomEnterAnswer(int button);
    static void OnCreateAnswer(int button, std::uint32_t roomInfoKey);

    // ---- The furniture preview under the post detail
    static constexpr const char* kPreviewBitmap = "myroomboard_preview";
    static constexpr int kPreviewWidth = 358, kPreviewHeight = 244;
    static constexpr float kPreviewDragStep = 18.0f, kPreviewWheelFactor = 0.1f;
    // "RegisterBitmapResToDialog"(81, bitmap, width, height) on the panel.
    void RegisterPreviewBitmap();
    // A new component and an empty furniture object.
    void OpenPreview();
    // Loads and shows the furniture of an item, or hides the shown one.
    void ShowFurniturePreview(bool show, std::int32_t itemId);
    // Before a video-mode change: both objects go, the item is kept.
    void ReleasePreview();
    // After it: the objects again, and on the board tab the kept item.
    void RestorePreview();
    // On closing: both objects go and the item is forgotten.
    void ResetPreview();
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;
    MoverPreviewComponent* GetPreview() const { return m_pPreview.get(); }
    CBatchObject* GetPreviewFurniture() const { return m_pFurniture.get(); }
    std::int32_t GetPreviewItemId() const { return m_nPreviewItemId; }
    bool IsMouseOverPreview() const { return m_bMouseOverPreview; }
    bool IsTurnDrag() const { return m_bTurnDrag; }
    bool IsTiltDrag() const { return m_bTiltDrag; }

private:
    ScaleformListenerResult_t* onClickMyroomBoardPostItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeMyroomBoardPreview(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverMyroomBoardPreviewArea(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeMyroomBoardTab(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverMyroomBoardItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutMyroomBoardItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onEnterMyroom(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickMyroomEnter(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickViewMyPost(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickMyroomBoardPageBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickMyroomBoardlist(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOpenMyroomBoardWritePopup(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickMyroomBoardPost(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickMyroomBoardTakeReward(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onCancelMyroomFavorite(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOpenMyroomBoardRewardPopup(VOnExternalInterfaceCall* call);

    int m_nTab = -1;
    int m_nPage = 0;
    int m_nPageCount = 0;
    std::vector<std::uint32_t> m_vecWriteItems;
    std::int32_t m_nPreviewItemId = 0;
    bool m_bRewardListSent = false;
    std::uint32_t m_nShownPostWriterId = 0;
    bool m_bOwnPostShown = false;
    std::unique_ptr<MoverPreviewComponent> m_pPreview;
    std::unique_ptr<CBatchObject> m_pFurniture;
    bool m_bMouseOverPreview = false;
    bool m_bTurnDrag = false;
    bool m_bTiltDrag = false;
    float m_fLastMouseX = 0.0f;
    float m_fLastMouseY = 0.0f;
    bool m_bMouseRegistered = false;
};
