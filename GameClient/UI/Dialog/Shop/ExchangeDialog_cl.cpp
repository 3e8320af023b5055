/*
 * Runs the item exchange window: it translates events from the Scaleform movie into search
 * requests to the server and into popup, tab and preview changes, and pushes texts and state back
 * to the movie. The filter handlers edit m_CurrentCriteria, RequestSearch sends it and keeps a
 * copy in m_LastCriteria, and the page buttons compare the two before turning a page. Parts of the
 * movie load separately, so tab and popup requests that come too early are stored in pending
 * fields and applied once loading or opening catches up. Open and Close are a pair: what Open
 * takes from the player and the camera, Close gives back.
 */
#include "UI/Dialog/Shop/ExchangeDialog_cl.h"

#include <algorithm>
#include <vector>

#include "Camera/CLogicCamera_cl.h"
#include "Engine/VInputCallbacks.h"
#include "Engine/VInputManager.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CBoosterEffectManager.h"
#include "Manager/CItemExchangeManager.h"
#include "Manager/CItemNameAutoCompleteManager.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Script/ScriptHookJournal.h"
#include "System/CGameServerTimeManager.h"
#include "System/CKeyboardBuffer.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_BOOSTER.h"
#include "Table/Rows/TB_BOOSTER_SCRIPT.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Shop/ItemPreviewStage.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/EngineInputCallbacks.h"
#include "UI/Framework/MoverPreviewComponent.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

QM_REGISTER_INGAME_UI(ExchangeDialog_cl);

namespace {

using Value = Scaleform::GFx::Value;
constexpr std::uint32_t kSearchLabelText = 16800;
constexpr int kEmptyFilterBox = 16851;
constexpr int kChangedCriteriaBox = 16855;
constexpr std::size_t kSearchTextUnits = 127;
constexpr std::size_t kSuggestionUnits = 63;
// Sent as the upper level bound when the criteria hold 0. An unset lower bound is sent as -1
// instead, so the two ends need separate handling in RequestSearch.
constexpr int kUnsetMaxLevel = 76;

// The grade dropdown per filter kind: its entries (UI texts) and the bounds
// sent for dropdown index i (minimum = i + offset).
struct GradeKindRow {
    std::uint32_t firstText, lastText;  // a range of texts (kind 4), else 0
    std::initializer_list<std::uint32_t> texts;
    // The chosen entry moves just the minimum; the maximum stays fixed per kind, so an entry means
    // "this grade and up to maxGrade".
    int minOffset, maxGrade;
};
// Indexed by the kind that GetGradeFilterKind returns, so the row order matters. In kinds 1 to 4
// the last entry lands on maxGrade: kind 2 has five texts and offset 2, so its last index 4 gives
// 4 + 2 = 6. Adding or removing a text means changing the bounds to match.
const GradeKindRow kGradeKinds[] = {
    {0, 0, {}, 0, -1},
    {0, 0, {16841, 16842, 16843, 16574, 16575, 16576}, 1, 6},
    {0, 0, {16844, 16583, 16845, 16846, 16586}, 2, 6},
    {0, 0, {16847, 16848, 16849}, 2, 4},
    {351, 357, {}, 0, 6},
};

CQMSocket& MarketSocket() { return CPacketParser::GetInstance().GetSocket(); }
// Without a player the balance counts as 0, so callers can show it without a check of their own.
std::int64_t MarketMoney() {
    const CMyPlayer* me = GetMyPlayer();
    return me ? me->GetMoney() : 0;
}

// The one id is passed for both leading arguments of ShowMessageBox. Callers that need no answer
// get the empty default callback, and without a message box dialog the notice is dropped.
void ShowMarketNotice(int id, MessageBoxCallback callback = [](int) {}) {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ShowMessageBox(id, id, std::move(callback));
}

}  // namespace

// Binds the names the movie calls to handlers. The string after a name gives the arguments and has
// to agree with what the handler reads: "snnnnnn" is one text and six numbers, which OnSearchBtn
// reads at positions 0 to 6. The names are plain strings, so the compiler notices neither a
// respelled name nor a wrong signature.
std::span<const UICallbackEntry> ExchangeDialog_cl::CallbackTable() {
    using W = ExchangeDialog_cl;
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadExchange"),
        UILoadCallback("onLoadExchangeSearch", kSearchValue),
        UILoadCallback("onLoadExchangeEntry", kEntryValue),
        UICallback<&W::OnChangeTab>("onChangeExchangeTab", "n"),
        UICallback<&W::OnArrowRightDown>("onMouseDownExchangeArrowRightBtn", ""),
        UICallback<&W::OnArrowRightUp>("onMouseUPExchangeArrowRightBtn", ""),
        UICallback<&W::OnArrowLeftDown>("onMouseDownExchangeArrowLeftBtn", ""),
        UICallback<&W::OnArrowLeftUp>("onMouseUPExchangeArrowLeftBtn", ""),
        UICallback<&W::OnOverPreviewArea>("onOverExchangePreviewArea", "b"),
        UICallback<&W::OnSearchIcon>("onClickExchangeSearchIcon", "n"),
        UICallback<&W::OnClassChange>("onDropdownMenuExchangeSearchClassChange", "n"),
        UICallback<&W::OnGradeChange>("onDropdownMenuExchangeSearchGradeChange", "n"),
        UICallback<&W::OnStepChange>("onDropdownMenuExchangeSearchStepChange", "n"),
        UICallback<&W::OnSearchBtn>("onClickExchangeSearchBtn", "snnnnnn"),
        UICallback<&W::OnSearchPageBtn>("onClickExchangeSearchPageBtn", "n"),
        UICallback<&W::OnCategory>("onClickExchangeCategory", "n"),
        UICallback<&W::OnSearchInputText>("onChangeExchangeSearchInputText", "s"),
        UICallback<&W::OnInputSearchList>("onClickExchangeInputSearchList", "n"),
        UICallback<&W::OnOverSearchIcon>("onOverExchangeSearchIcon", "n"),
        UICallback<&W::OnOutTooltip>("onOutExchangeSearchIcon", "*"),
        UICallback<&W::OnSearchContents>("onClickExchangeSearchContents", "n"),
        UICallback<&W::OnRightClickContents>("onRightClickExchangeSearchContents", "n"),
        UICallback<&W::OnBuyPopupConfirm>("onClickExchangeBuyPopupConfirm", "n"),
        UICallback<&W::OnBuyPopupCancel>("onClickExchangeBuyPopupCancle", "*"),
        UICallback<&W::OnOverBuyPopupIcon>("onOverExchangeBuyPopupIcon", "*"),
        UICallback<&W::OnOutTooltip>("onOutExchangeBuyPopupIcon", "*"),
        UICallback<&W::OnBookmarkBtn>("onClickExchangeBookmarkBtn", "*"),
        UICallback<&W::OnBookmarkConfirm>("onClickExchangeBookmarkPopupConfirm", "*"),
        UICallback<&W::OnBookmarkPopupCancel>("onClickExchangeBookmarkPopupCancle", "*"),
        UICallback<&W::OnBookmarkMark>("onClickExchangeBookmarkPopupMackBtn", "nb"),
        UICallback<&W::OnBookmarkList>("onClickExchangeBookmarkPopupList", "n"),
        UICallback<&W::OnOverBookmarkPopupList>("onOverExchangeBookmarkPopupList", "n"),
        UICallback<&W::OnOutTooltip>("onOutExchangeBookmarkPopupList", "*"),
        UICallback<&W::OnSearchBookmark>("onClickExchangeSearchBookmack", "nb"),
        UICallback<&W::OnEntryPageBtn>("onClickExchangeEntryPageBtn", "n"),
        UICallback<&W::OnOverEntryListIcon>("onOverExchangeEntryListIcon", "n"),
        UICallback<&W::OnOutTooltip>("onOutExchangeEntryListIcon", "*"),
        UICallback<&W::OnEntryRecall>("onClickExchangeEntryCancle", "n"),
        UICallback<&W::OnNothing>("onClickExchangeEntryList", "*"),
        UICallback<&W::OnOverSellListIcon>("onOverExchangeSellListIcon", "n"),
        UICallback<&W::OnOutTooltip>("onOutExchangeSellListIcon", "*"),
        UICallback<&W::OnOverEntryPopupIcon>("onOverExchangeEntryPopupIcon", "*"),
        UICallback<&W::OnOutTooltip>("onOutExchangeEntryPopupIcon", "*"),
        UICallback<&W::OnOverEntryPopupUserItem>("onOverExchangeEntryPopupUserItem", "n"),
        UICallback<&W::OnOutTooltip>("onOutExchangeEntryPopupUserItem", "*"),
        UICallback<&W::OnEntryPopupConfirm>("onClickExchangeEntryPopupConfirm", "*"),
        UICallback<&W::OnEntryPopupCancel>("onClickExchangeEntryPopupCancle", "*"),
        UICallback<&W::OnEntryFeeChange>("onChangeExchangeEntryFee", "b"),
        UICallback<&W::OnEntryDurationChange>("onChangeExchangeEntryDuration", "b"),
        UICallback<&W::OnEntryRecentTab>("onChangeEntryPopupRecentTab", "n"),
        UICallback<&W::OnOverStandbyPopupIcon>("onOverExchangeStandbyPopupIcon", "*"),
        UICallback<&W::OnOutTooltip>("onOutExchangeStandbyPopupIcon", "*"),
        UICallback<&W::OnNothing>("onClickExchangeStandbyPopupConfirm", "*"),
        UICallback<&W::OnStandbyPopupCancel>("onClickExchangeStandbyPopupCancle", "*"),
    };
    // The count is declared apart from this table, so adding or removing an entry without
    // adjusting kCallbackCount stops the build here.
    static_assert(std::size(kTable) == kCallbackCount);
    return kTable;
}

ExchangeDialog_cl::ExchangeDialog_cl() = default;
ExchangeDialog_cl::~ExchangeDialog_cl() = default;

// ---- Lifecycle ------------------------------------------------------------------

void ExchangeDialog_cl::Create() {
    InGameWindow_cl::Create();
    // Destroy has to pass the same mask and the same m_bEngineCallbacks, or the registration and
    // its removal no longer match. The mouse events registered here arrive in OnHandleCallback.
    EngineInputCallbacks::Register(this, EngineInputCallbacks::kMouseButtons | EngineInputCallbacks::kMouseWheel, m_bEngineCallbacks);
}

void ExchangeDialog_cl::Destroy() {
    InGameWindow_cl::Destroy();
    EngineInputCallbacks::Deregister(this, EngineInputCallbacks::kMouseButtons | EngineInputCallbacks::kMouseWheel, m_bEngineCallbacks);
}

// Runs once per loaded part of the movie and fills the part named. The root, the search page and
// the own listings page arrive as separate calls, so a branch should rely on no more than its own
// part being there.
void ExchangeDialog_cl::OnLoadMovieValue(const char* name) {
    InGameWindow_cl::OnLoadMovieValue(name);
    InGamePanel_cl* panel = GetInGamePanel();
    if (panel) SetToolTip(panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
    const std::string value = name ? name : "";
    if (value == kRootValue) {
        // The bitmap size announced here uses the same constants that OpenPreview passes to the
        // stage, so the picture drawn and the area reserved for it agree. Change them together.
        if (VSmartPtr<VScaleformValue> root = panel ? GetInGamePanelValue() : nullptr)
            root->Invoke("RegisterBitmapResToDialog",
                         {Value(kWindowIndex), Value(ItemPreviewStage::kBitmapName),
                          Value(ItemPreviewStage::kBitmapWidth), Value(ItemPreviewStage::kBitmapHeight)});
        // These lists are positional: the movie receives texts without their ids. Repeated ids,
        // such as 16819 in the search list, hold a place of their own and must not be merged.
        static constexpr std::uint32_t kMainTexts[] = {16806, 16807, 16808, 16809, 16810, 16811, 6017, 16877};
        static constexpr std::uint32_t kSearchTexts[] = {16812, 16813, 16814, 16815, 16816, 16817, 16818, 16819,
                                                         16820, 16819, 16821, 16872, 16815, 16817, 18037, 16825};
        // The buy popup's labels: buy, unit price, quantity, total, fee and
        // its two buttons.
        static constexpr std::uint32_t kBuyPopupTexts[] = {16826, 16822, 16824, 16823, 16827, 16828, 16829};
        VScaleformValueArg main, search, buyPopup;
        for (const std::uint32_t id : kMainTexts) main.Add(Value(GetUITextW(id)));
        for (const std::uint32_t id : kSearchTexts) search.Add(Value(GetUITextW(id)));
        for (const std::uint32_t id : kBuyPopupTexts) buyPopup.Add(Value(GetUITextW(id)));
        if (VSmartPtr<VScaleformValue> root = GetRootValue()) {
            root->Invoke("SetText", &main);
            root->Invoke("SetExchangeSearchText", &search);
            root->Invoke("SetBuyPopupText", &buyPopup);
        }
        _SendEntryPopupTexts();
    } else if (value == kSearchValue) {
        // Both criteria are reset together so that a page click before the first search finds no
        // difference between them. This comes before InitSearchPage, which writes the text and the
        // levels into the input fields.
        m_wsSearchText.clear();
        m_iSearchPageCount = 1;
        m_CurrentCriteria = SearchCriteria{};
        m_LastCriteria = SearchCriteria{};
        InitSearchPage();
    } else if (value == kEntryValue) {
        m_iOwnPage = m_iOwnPageCount = 1;
        // The own listings page's labels.
        static constexpr std::uint32_t kEntryPageTexts[] = {16866, 16821, 16872, 16815, 16817,
                                                            18037, 16835, 16837, 16830};
        if (VSmartPtr<VScaleformValue> page = GetMovieValue(kEntryValue)) {
            VScaleformValueArg texts;
            for (const std::uint32_t id : kEntryPageTexts) texts.Add(Value(GetUITextW(id)));
            page->Invoke("SetEntryText", &texts);
        }
    }
    // The post-load step: a request recorded before the load.
    if (IsLoaded() && IsOpen() && m_bPendingEntryPopup) {
        _ApplyPendingEntryPopup();
        if (m_iPendingTab != 0) {
            m_iCurrentTab = m_iPendingTab;
            m_iPendingTab = 0;
            SetSelectedTab(m_iCurrentTab);
        }
    }
}

// Applies a tab that SetCurrentTab stored before the movie was loaded. It comes after the base
// step so that the stored tab wins over the one selected so far, and it is then cleared so that it
// applies once.
void ExchangeDialog_cl::ProcessToggleReservation() {
    InGameWindow_cl::ProcessToggleReservation();
    if (m_iPendingTab != 0) {
        m_iCurrentTab = m_iPendingTab;
        SetSelectedTab(m_iCurrentTab);
        m_iPendingTab = 0;
    }
}

// Puts the dialog into a fresh state, whatever the last visit left behind: popups closed, criteria
// reset, then the page, the player lock, the preview and the first search. The order matters at
// several steps below.
void ExchangeDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    CloseAllPopups();
    // Tab 0 means that no tab has been chosen yet. A waiting item forces the search tab, since its
    // result is listed there.
    if (m_iCurrentTab == 0 || m_uPendingSearchItem != 0) m_iCurrentTab = 1;
    SetSelectedTab(m_iCurrentTab);
    m_CurrentCriteria = SearchCriteria{};
    m_LastCriteria = SearchCriteria{};
    m_iTriedPackageListingId = 0;
    ClearRemainTimers(2);
    // Brings the visible inputs in line with the criteria just reset. The text is cleared before
    // _SetInputText sends it, and the grade list is rebuilt before SelectDropdownMenu picks an
    // entry from it.
    if (m_iCurrentTab == 1) {
        m_wsSearchText.clear();
        _SetInputText();
        InvokeMovieValue(kSearchValue, "ReduceExchangeCategory");
        _RefreshGradeDropdown(GetGradeFilterKind(m_CurrentCriteria.categoryType, m_CurrentCriteria.categorySub));
        InvokeMovieValue(kSearchValue, "SelectDropdownMenu",
                         {Value(_ClassIndexOf(m_CurrentCriteria.classId)), Value(m_CurrentCriteria.gradeIndex),
                          Value(m_CurrentCriteria.step)});
        // The stored results go first, so that the refresh below does not draw the rows of the
        // previous visit again.
        CItemExchangeManager::GetInstance().ClearSearchResults();
        SetSearchPages(1, 1);
        RefreshSearchResult();
    } else if (m_iCurrentTab == 2) {
        RefreshMyList();
    }
    SetMoney(MarketMoney());
    // Close reverses these calls, passing true to SetUIInputLock and switching the camera input
    // back on. Anything added here that holds the player needs its counterpart there.
    if (CMyPlayer* me = GetMyPlayer()) {
        me->SetUIInputLock(false, this);
        me->StopMoving();
        if (CLogicCamera_cl* camera = g_spMainCamera.GetPtr()) camera->SetEnableInput(false);
    }
    OpenPreview();
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
    // The item is copied and the field cleared before use, so one request is served once.
    // PreviewItem sends its own search, which is why the unfiltered search sits in the other
    // branch.
    if (m_uPendingSearchItem != 0) {
        const std::uint32_t item = m_uPendingSearchItem;
        m_uPendingSearchItem = 0;
        (void)PreviewItem(item);
    } else {
        RequestSearch(m_CurrentCriteria, 1);
    }
    // Has to come after CloseAllPopups at the top, which would close the popup again. If the movie
    // is still loading, OnLoadMovieValue makes the same call later.
    _ApplyPendingEntryPopup();
}

void ExchangeDialog_cl::Close() {
    InGameWindow_cl::Close();
    CloseAllPopups();
    ClearRemainTimers(2);
    m_iTriedPackageListingId = 0;
    // The recall question is a message box and not one of the popups CloseAllPopups handles, so it
    // is removed separately and does not outlast the window.
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox(); box && box->IsMessageBoxOpen(kRecallBox))
        box->RemoveMessageBox(kRecallBox);
    if (CMyPlayer* me = GetMyPlayer()) me->SetUIInputLock(true, this);
    if (CLogicCamera_cl* camera = g_spMainCamera.GetPtr()) camera->SetEnableInput(true);
    ClosePreview();
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
    m_uPendingSearchItem = 0;
    // OnHandleCallback ignores events while the dialog is closed, so a button released after
    // closing would leave its drag flag set. Clearing the flags here prevents a drag from carrying
    // over into the next visit.
    m_bTurnDrag = m_bHeightDrag = m_bOverPreview = false;
}

// The preview runs by the state of its stage, the countdowns by the window being open. The model's
// position is passed as a pointer that is null when there is no model, because the local vector
// holds nothing useful then.
void ExchangeDialog_cl::Update(float seconds) {
    InGameWindow_cl::Update(seconds);
    if (m_pPreview && m_pPreview->IsUp()) {
        const VMousePC& mouse = VInputManagerPC::GetMouse();
        CPlayer* model = GetPreviewCharacter();
        hkvVec3 at;
        if (model) at = model->GetPosition();
        m_pPreview->Frame(seconds, mouse.GetX(), mouse.GetY(), model ? &at : nullptr);
    }
    if (IsOpen()) UpdateRemainTimers(MarketNow());
}

// Offers Enter to one receiver in a fixed order: the search field, the suggestion list, then the
// open popup. True tells the caller that the key was used here; false leaves it to others.
bool ExchangeDialog_cl::OnEnterKey() {
    if (!IsOpen()) return false;
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return false;
    if (IsSearchTextFocus()) {
        EnterSearchInputText();
        return true;
    }
    // While suggestions are shown, Enter is swallowed so that it does not confirm a popup.
    if (m_bSuggestionListVisible) return true;
    // Hands the confirmation to the popup object in the movie instead of calling the C++ handler.
    // A member that is missing or is no display object yields false, and the key counts as unused.
    auto dispatch = [&](const char* member) {
        const VScaleformValueConst popup = root->GetMember(member);
        if (!popup.IsDisplayObject()) return false;
        VSmartPtr<VScaleformValue> target = root->GetMemberValue(member);
        return target && target->Invoke("DispatchConfirmEvent", {});
    };
    if (m_bBuyPopupOpen) return dispatch("buyPopup");
    // The confirm button of this popup can be disabled, and Enter must not get past that. An
    // "enabled" value that is missing or not a boolean is treated as disabled.
    if (m_bEntryPopupOpen) {
        const VScaleformValueConst popup = root->GetMember("entryPopup");
        if (!popup.IsDisplayObject()) return false;
        const VScaleformValueConst button = popup.GetMember("confirmBtn");
        if (!button.IsDisplayObject()) return false;
        const VScaleformValueConst enabled = button.GetMember("enabled");
        if (!enabled.IsBool() || !enabled.GetBool()) return false;
        return dispatch("entryPopup");
    }
    if (m_bStandbyPopupOpen) return dispatch("standbypopup");
    if (m_bBookmarkPopupOpen) return dispatch("bookmarkPopup");
    return false;
}

// Works in two stages: the first Esc closes whatever popups are open and leaves the window, the
// next one closes the window. The closing goes through the panel's Toggle instead of a direct call
// to Close.
bool ExchangeDialog_cl::OnEscKey() {
    if (IsAnyPopupOpen()) {
        CloseAllPopups();
        return true;
    }
    InGamePanel_cl* panel = GetInGamePanel();
    if (!IsOpen() || !panel) return false;
    panel->Toggle(kWindowIndex, nullptr);
    return true;
}

// Receives the mouse events registered in Create. A press or a wheel turn counts just over the
// preview area, but a release is handled anywhere, so a drag ends even when the cursor has left
// the area.
void ExchangeDialog_cl::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!data || !IsOpen()) return;
    const VMousePC& mouse = VInputManagerPC::GetMouse();
    if (data->m_pSender == &VInputCallbacks::OnMouseButtonUp) {
        const int button = static_cast<VInputMouseButtonDataObject*>(data)->m_iButton;
        if (button == 0) m_bTurnDrag = false;
        if (button == 1) m_bHeightDrag = false;
        if (m_pPreview) (void)m_pPreview->OnMouseUp(button);
    } else if (data->m_pSender == &VInputCallbacks::OnMouseButtonDown) {
        if (!m_bOverPreview) return;
        const int button = static_cast<VInputMouseButtonDataObject*>(data)->m_iButton;
        if (button == 0) m_bTurnDrag = true;
        if (button == 1) m_bHeightDrag = true;
        // Keeps the cursor position of the press, which is also what the stage receives as the
        // start of the drag.
        m_fLastMouseX = mouse.GetX();
        m_fLastMouseY = mouse.GetY();
        if (m_pPreview) (void)m_pPreview->OnMouseDown(button, true, m_fLastMouseX, m_fLastMouseY);
    } else if (data->m_pSender == &VInputCallbacks::OnMouseWheel) {
        if (!m_bOverPreview || !m_pPreview) return;
        m_pPreview->OnWheel(static_cast<VInputMouseWheelDataObject*>(data)->m_fDelta, true);
    }
}

// ---- The preview stage -------------------------------------------------------------

void ExchangeDialog_cl::OpenPreview() {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    if (!m_pPreview) m_pPreview = std::make_unique<ItemPreviewStage>();
    (void)m_pPreview->Open(panel->GetMovieInstance(), ItemPreviewStage::kBitmapWidth, ItemPreviewStage::kBitmapHeight);
    CMyPlayer* owner = GetMyPlayer();
    // Without a player the class falls back to kNoPreviewClass, and the preview still opens.
    m_iPreviewClass = owner ? owner->GetClass() : kNoPreviewClass;
    // ReleasePreview hides the model but does not delete it, so a later visit normally finds it
    // here and creates a new one just when there is none.
    CPlayer* model = GetPreviewCharacter();
    if (!model) model = CreatePreviewCharacter(m_iPreviewClass);
    if (model) {
        if (MoverPreviewComponent* component = m_pPreview->Component()) component->StageCharacter(*model);
    }
    SnapshotPlayerEquipment();
    DressPreviewFromSnapshot();
    if (CMyPlayer* me = GetMyPlayer()) {
        me->SetUIInputLock(false, this);
        me->StopMoving();
    }
    // Keys typed and skills queued before the dialog came up are dropped, so that they do not take
    // effect behind it.
    if (g_pKeyboardBuffer) {
        g_pKeyboardBuffer->Clear();
        g_pKeyboardBuffer->ClearPendingSkillInput();
    }
}

// Hides the model first, even when the stage is already gone. The return below therefore skips the
// stage part alone, and a second call does no harm.
void ExchangeDialog_cl::ReleasePreview() {
    if (CPlayer* model = GetPreviewCharacter()) {
        model->SetVisible(false);
        model->SetStatus(MoverPreviewComponent::kPreviewHiddenStatus);
    }
    if (!m_pPreview) return;
    // The component is reached through the stage, so its light grid and its model are detached
    // while the stage still exists. After reset there would be nothing left to detach them from.
    if (MoverPreviewComponent* component = m_pPreview->Component()) {
        component->EndLightGrid();
        component->SetPreviewMover(nullptr, nullptr, -1.0f);
    }
    m_pPreview->Close();
    m_pPreview.reset();
}

// Does more than ReleasePreview: it also forgets the recorded equipment, so the next OpenPreview
// dresses the model from what the player wears then.
void ExchangeDialog_cl::ClosePreview() {
    ReleasePreview();
    for (SnapshotEntry& entry : m_EquipSnapshot) entry = SnapshotEntry{};
    m_bHasSnapshot = false;
    if (CMyPlayer* me = GetMyPlayer()) me->SetUIInputLock(true, this);
}

// ---- Tabs, popups and hand-overs ---------------------------------------------------

void ExchangeDialog_cl::SetCurrentTab(int tab) {
    m_iCurrentTab = tab;
    if (!IsLoaded()) m_iPendingTab = tab;
}

void ExchangeDialog_cl::SetSelectedTab(int tab) { InvokeRoot("SetSelectedTab", {tab}); }

// Stores the page and the page count that OnSearchPageBtn checks clicks against, then shows them.
// SetSearchPage below does the showing alone, so calling it directly would leave the check with
// old numbers.
void ExchangeDialog_cl::SetSearchPages(int page, int pageCount) {
    m_CurrentCriteria.page = page;
    m_iSearchPageCount = pageCount;
    SetSearchPage(static_cast<std::uint32_t>(page), static_cast<std::uint32_t>(pageCount));
}

// Each popup has its own flag and is closed just when that flag is set, so closed popups get no
// needless call. A new popup needs a line here, because Open, Close and Esc rely on this method.
void ExchangeDialog_cl::CloseAllPopups() {
    if (m_bBookmarkPopupOpen) ShowBookmarkPopup(false);
    if (m_bBuyPopupOpen) (void)ShowBuyPopup(false, nullptr);
    if (m_bEntryPopupOpen) ShowEntryPopup(false, nullptr);
    if (m_bStandbyPopupOpen) ShowStandbyPopup(false, nullptr);
}

void ExchangeDialog_cl::SetMoney(std::int64_t money) {
    m_i64Money = money;
    InvokeRoot("SetMoney", {money});
}

// ---- The booster display ------------------------------------------------------------

std::wstring ExchangeDialog_cl::BoosterEffectLines(std::uint16_t boosterId) {
    const TB_BOOSTER* row = CTableManager::FindBooster(boosterId);
    if (!row) return {};
    // The four arrays run in parallel: slot i of each describes the same effect.
    const std::uint8_t types[8] = {row->effectTypes[0], row->effectTypes[1], row->effectTypes[2], row->effectTypes[3], row->effectTypes[4], row->effectTypes[5], row->effectTypes[6], row->effectTypes[7]};
    const std::uint8_t percent[8] = {row->effectPercents[0], row->effectPercents[1], row->effectPercents[2], row->effectPercents[3], row->effectPercents[4], row->effectPercents[5], row->effectPercents[6], row->effectPercents[7]};
    const float values[8] = {row->effectValues[0], row->effectValues[1], row->effectValues[2], row->effectValues[3], row->effectValues[4], row->effectValues[5], row->effectValues[6], row->effectValues[7]};
    const std::uint16_t texts[8] = {row->effectTexts[0], row->effectTexts[1], row->effectTexts[2], row->effectTexts[3], row->effectTexts[4], row->effectTexts[5], row->effectTexts[6], row->effectTexts[7]};
    std::wstring joined;
    // Type 0 ends the list, so slots after a gap are not read. Other types are passed over without
    // ending it: types 3, 14, 0, 15 give one line, for the 14.
    for (int i = 0; i < 8 && types[i] != 0; ++i) {
        if (types[i] < 14 || types[i] > 16) continue;
        // A percent flag of 1 marks a fraction: 0.25 is shown as 25. Other values are shown
        // unscaled.
        const double scaled = static_cast<double>(values[i]) * (percent[i] == 1 ? 100.0 : 1.0);
        // The limit of two billion either way comes before the cast, because converting a double
        // that does not fit the integer type is undefined. The cast drops the decimals, so 12.9
        // becomes 12.
        const auto value = static_cast<std::int64_t>(scaled > 2e9 ? 2e9 : (scaled < -2e9 ? -2e9 : scaled));
        std::wstring number;
        CGeneral::GetInstance().FormatNumberGrouped(number, value);
        const std::wstring line = FormatTextW(GetUITextW(texts[i]), {number.c_str()});
        if (line.empty()) continue;
        if (!joined.empty()) joined += L"\n";
        joined += line;
    }
    return joined;
}

// Rebuilds the whole list: the movie's entries are cleared first, so repeated calls do not pile
// up. On other tabs it returns before touching the movie.
void ExchangeDialog_cl::RefreshVIPInfo() {
    if (m_iCurrentTab != kBoosterMode) return;
    InvokeMovieValue(kEntryValue, "ClearVIPInfo");
    const CBoosterEffectManager& boosters = CBoosterEffectManager::GetInstance();
    std::vector<std::uint16_t> ids;
    // These are the same three types that BoosterEffectLines accepts. A type added in one place
    // alone would either be collected with no text or not be collected.
    for (const int type : {14, 15, 16}) boosters.CollectBoostersWithEffect(type, &ids);
    for (const std::uint16_t id : ids) {
        const TB_BOOSTER* row = CTableManager::FindBooster(id);
        const TB_BOOSTER_SCRIPT* script = row ? CTableManager::FindBoosterScript(row->scriptId) : nullptr;
        if (!script) continue;
        const std::wstring text = BoosterEffectLines(id);
        if (!text.empty()) InvokeMovieValue(kEntryValue, "AddVIPInfo", {Value(script->markedText), Value(text)});
    }
}

// ===== item search block =====
bool ExchangeDialog_cl::PreviewItem(std::uint32_t itemId) {
    const TB_ITEM* row = CTableManager::FindItem(itemId);
    const TB_ITEM_SCRIPT* script = row ? CTableManager::FindItemScript(row->scriptId) : nullptr;
    if (!script) return false;
    m_uPreviewedItem = itemId;
    ++m_iPreviews;
    if (m_iCurrentTab != 1) {
        m_iCurrentTab = 1;
        SetSelectedTab(1);
    }
    // Starts from empty criteria so that filters left over from earlier cannot hide the item. The
    // text is set before RequestSearch, which writes it into the input field.
    m_CurrentCriteria = SearchCriteria{};
    m_CurrentCriteria.itemId = static_cast<std::int32_t>(itemId);
    m_wsSearchText = script->markedText;
    _SetInputText();
    RequestSearch(m_CurrentCriteria, 1);
    return true;
}
// ===== end of item search block =====
void ExchangeDialog_cl::SetSearchPage(std::uint32_t page, std::uint32_t pageCount) {
    InvokeMovieValue(kSearchValue, "SetExchangeSearchPage", {static_cast<double>(page), static_cast<double>(pageCount)});
}

// ===== registration and purchase block =====

void ExchangeDialog_cl::SelectTab(int tab) {
    m_iSelectedTab = tab;
    SetCurrentTab(tab);
    SetSelectedTab(tab);
}

// Opens the entry popup for a slot, or closes it. Asking to set without a slot ends in the same
// call as clearing: ShowEntryPopup(false, nullptr), with serial 0 in both logs.
void ExchangeDialog_cl::SetRegisterItem(bool set, const VUserInterfaceItem* slot) {
    const std::int64_t serial = set && slot ? slot->GetItemData().serial : 0;
    ScriptHookJournal::Record("ExchangeDialog_cl.SetRegisterItem %d %lld", set ? 1 : 0,
                              static_cast<long long>(serial));
    CDebugLog::ShowLog(2, "ExchangeDialog_cl::SetRegisterItem>> %s %lld", set ? "set" : "cleared",
                       static_cast<long long>(serial));
    ShowEntryPopup(set && slot, set ? slot : nullptr);
}

void ExchangeDialog_cl::SetPurchaseEntry(int mode, std::uint32_t entryId) {
    ScriptHookJournal::Record("ExchangeDialog_cl.SetPurchaseEntry %d %u", mode, entryId);
    // Other modes are recorded in the journal and have no further effect.
    if (mode == 1) (void)ShowBuyPopup(true, CItemExchangeManager::GetInstance().FindExchange(entryId));
}
// ===== end of registration and purchase block =====

// ---- The search page ----------------------------------------------------------------

int ExchangeDialog_cl::GetGradeFilterKind(int categoryType, int categorySub) {
    if (categoryType == -1 || categorySub == -1) return 0;
    if (categoryType == 16) return categorySub == 2 ? 2 : 4;
    if (categoryType == 20) return 3;
    if (categoryType == 22) return 1;
    return 4;
}

// Turns a dropdown position into the grade range to send. Kind 2 with index 1 gives 3 to 6; kind 0
// or an unknown kind gives -1 for both, meaning no grade limit.
void ExchangeDialog_cl::GetGradeBounds(int kind, int index, int& minGrade, int& maxGrade) {
    if (kind <= 0 || kind >= static_cast<int>(std::size(kGradeKinds))) {
        minGrade = maxGrade = -1;
        return;
    }
    minGrade = index + kGradeKinds[kind].minOffset;
    maxGrade = kGradeKinds[kind].maxGrade;
}

// Reverses the number built in InitSearchPage as type * 100 + kind: 1602 becomes 16 and 2. This
// works as long as the second part stays below 100. Numbers below 1 become -1 and -1, which
// GetGradeFilterKind reads as no category.
void ExchangeDialog_cl::SplitCategoryNumber(int number, int& type, int& sub) {
    if (number < 1) {
        type = sub = -1;
        return;
    }
    type = number / 100;
    sub = number % 100;
}

// Zero and negative values both count as unset, so the -1 stored for "any class" does not pass as
// a filter. Category and item are left out of this test; OnSearchBtn checks them itself.
bool ExchangeDialog_cl::IsSearchFilterEmpty(const SearchCriteria& c) {
    return c.classId < 1 && c.minLevel < 1 && c.maxLevel < 1 && c.gradeIndex < 1 && c.price <= 0 && c.step < 1;
}

// Writes the text, both levels and the price in one call, so whatever the user has typed is
// replaced by the stored values. Update m_wsSearchText and m_CurrentCriteria first. The price
// travels as a double, which is exact up to 2^53.
void ExchangeDialog_cl::_SetInputText() {
    InvokeMovieValue(kSearchValue, "SetInputText",
                     {Value(GetUITextW(kSearchLabelText)), Value(m_wsSearchText), Value(m_CurrentCriteria.minLevel),
                      Value(m_CurrentCriteria.maxLevel), Value(static_cast<double>(m_CurrentCriteria.price))});
}

// Replaces the grade entries with those of the kind. Kind 0 sends an empty list and disables the
// dropdown, so no entries of the previous category remain.
void ExchangeDialog_cl::_RefreshGradeDropdown(int kind) {
    VSmartPtr<VScaleformValue> page = GetMovieValue(kSearchValue);
    if (!page) return;
    InGamePanel_cl* panel = GetInGamePanel();
    VScaleformMovieInstance* movie = panel ? panel->GetMovieInstance() : nullptr;
    if (!movie) return;
    Value names;
    CreatePanelMovieArray(names, true);
    if (kind > 0 && kind < static_cast<int>(std::size(kGradeKinds))) {
        const GradeKindRow& row = kGradeKinds[kind];
        // A range row is checked id by id against the text table, and ids without a text are
        // skipped. The listed ids of the other rows are used as they stand.
        if (row.firstText != 0) {
            for (std::uint32_t id = row.firstText; id <= row.lastText; ++id)
                if (CTableManager::FindUIString(id)) names.PushBack(Value(GetUITextW(id)));
        } else {
            for (const std::uint32_t id : row.texts) names.PushBack(Value(GetUITextW(id)));
        }
    }
    page->Invoke("SetDropdownMenuGrade", {names});
    page->Invoke("SetDropdownMenuGradeEnabled", {Value(kind != 0)});
}

int ExchangeDialog_cl::_ClassIndexOf(int classId) const {
    // Unused slots of m_ClassTable hold 0, so searching for 0 would return the first free slot
    // rather than the first entry. Class -1 is found in slot 0, and a class that is not listed
    // also gives 0.
    if (classId == 0) return 0;
    for (int i = 0; i < kClassEntries; ++i)
        if (m_ClassTable[i] == classId) return i;
    return 0;
}

// The flag mirrors what the movie shows, and OnEnterKey reads it. Change the visibility through
// here so that the two stay equal; a call without a change costs no movie call.
void ExchangeDialog_cl::_SetSuggestionListVisible(bool visible) {
    if (m_bSuggestionListVisible == visible) return;
    m_bSuggestionListVisible = visible;
    InvokeMovieValue(kSearchValue, "SetInputSearchListVisible", {Value(visible)});
}

// Fills the category tree and the dropdowns after the search page has loaded. The categories are
// added one by one, so a second run on the same page would append them again.
void ExchangeDialog_cl::InitSearchPage() {
    InGamePanel_cl* panel = GetInGamePanel();
    VScaleformMovieInstance* movie = panel ? panel->GetMovieInstance() : nullptr;
    VSmartPtr<VScaleformValue> page = GetMovieValue(kSearchValue);
    if (!movie || !page) return;
    _SetInputText();
    for (const auto& [type, category] : CItemExchangeManager::GetInstance().GetCategories())
        for (const auto& [kind, entry] : category->kinds)
            page->Invoke("AddExchangeCategory", {Value(category->name), Value(entry->name), Value(type * 100 + kind)});
    // Slot i of this table must describe entry i of the class dropdown. Slot 0 is "any class",
    // stored as -1, and the rest is cleared so that no class from an earlier run remains.
    std::fill(std::begin(m_ClassTable) + 1, std::end(m_ClassTable), 0);
    m_ClassTable[0] = -1;
    Value classes;
    CreatePanelMovieArray(classes, true);
    classes.PushBack(Value(GetUITextW(16840)));
    static constexpr int kClassOrder[] = {1, 2, 3, 5, 4, 6, 7, 8, 9};
    int next = 1;
    CGeneral& general = CGeneral::GetInstance();
    // A class that is not open or has no name takes no slot, so positions close up. With class 2
    // closed, the table begins -1, 1, 3, and dropdown index 2 means class 3. The name and the slot
    // are added together to keep list and table aligned.
    for (const int c : kClassOrder) {
        const TB_UI_STRING* name = general.IsCharacterClassOpen(c) ? general.GetClassNameText(c) : nullptr;
        if (!name || next >= kClassEntries) continue;
        classes.PushBack(Value(GetUITextW(name->key)));
        m_ClassTable[next++] = c;
    }
    page->Invoke("SetDropdownMenuClass", {classes});
    _RefreshGradeDropdown(0);
    Value steps;
    CreatePanelMovieArray(steps, true);
    // The entries run from "0" to "+9", so the dropdown index is itself the step number and needs
    // no table.
    for (int i = 0; i < 10; ++i) steps.PushBack(Value(i == 0 ? std::wstring(L"0") : L"+" + std::to_wstring(i)));
    page->Invoke("SetDropdownMenuStep", {steps});
}

// The one place here that sends a search. It converts unset fields to the values the request uses,
// remembers the criteria, and then writes them back to the inputs. The current page is not changed
// here; SetSearchPages does that.
void ExchangeDialog_cl::RequestSearch(const SearchCriteria& criteria, int page) {
    const int kind = GetGradeFilterKind(criteria.categoryType, criteria.categorySub);
    int minGrade = -1, maxGrade = -1;
    GetGradeBounds(kind, criteria.gradeIndex, minGrade, maxGrade);
    // Callers pass m_CurrentCriteria by reference, so the copy keeps one set of values for the
    // rest of the call. _SetInputText still reads the member, which is why callers fill it first.
    const SearchCriteria copy = criteria;
    // OnSearchPageBtn compares against this to tell whether the filters were edited after the last
    // request, and restores it when the user goes back.
    m_LastCriteria = copy;
    // Price 0 means no limit and is sent as -1. The request carries the price as two 32-bit
    // halves: 5,000,000,000 goes out as low 705,032,704 and high 1, and -1 sets all bits in both.
    const std::int64_t price = copy.price == 0 ? -1 : copy.price;
    const auto priceBits = static_cast<std::uint64_t>(price);
    (void)MarketSocket().send_eSUB_CMD_EXCHANGE_SEARCH(
        static_cast<std::uint32_t>(page), static_cast<std::uint32_t>(copy.itemId), copy.categoryType,
        copy.categorySub, static_cast<std::uint32_t>(copy.classId), copy.minLevel == 0 ? -1 : copy.minLevel,
        copy.maxLevel == 0 ? kUnsetMaxLevel : copy.maxLevel, minGrade, maxGrade,
        static_cast<std::uint32_t>(priceBits & 0xFFFFFFFFu), static_cast<std::uint32_t>(priceBits >> 32),
        static_cast<std::uint32_t>(copy.step));
    _SetInputText();
    // The entries are replaced before SelectDropdownMenu runs, because the index it selects refers
    // to the new list.
    _RefreshGradeDropdown(kind);
    InvokeMovieValue(kSearchValue, "SelectDropdownMenu",
                     {Value(_ClassIndexOf(copy.classId)), Value(copy.gradeIndex), Value(copy.step)});
}

// Asks the movie, which alone knows where the text cursor is. A failed call or an answer that is
// not a boolean counts as no focus, so OnEnterKey goes on to the popups.
bool ExchangeDialog_cl::IsSearchTextFocus() {
    if (!IsOpen()) return false;
    Value result;
    if (!InvokeMovieValue(kSearchValue, "IsSearchTextFocus", {}, &result)) return false;
    return result.IsBool() && result.GetBool();
}

void ExchangeDialog_cl::EnterSearchInputText() {
    if (IsOpen()) InvokeMovieValue(kSearchValue, "onEnterSearchInputText");
}

void ExchangeDialog_cl::_RequestPage(int page) { RequestSearch(m_CurrentCriteria, page); }

// ---- Callbacks ------------------------------------------------------------------------

ScaleformListenerResult_t* ExchangeDialog_cl::OnNothing(VOnExternalInterfaceCall*) { return nullptr; }

// Shared by the onOut entries of the callback table, since leaving an icon or a list row ends in
// the same action wherever it was.
ScaleformListenerResult_t* ExchangeDialog_cl::OnOutTooltip(VOnExternalInterfaceCall*) {
    if (ToolTip_cl* tip = GetToolTip()) tip->RemoveTooltip(false);
    return nullptr;
}

// The movie has already switched its tab when this arrives, so the number is stored and not sent
// back through SetSelectedTab. The balance is read anew on any change of tab.
ScaleformListenerResult_t* ExchangeDialog_cl::OnChangeTab(VOnExternalInterfaceCall* call) {
    m_iCurrentTab = UIArgInt(call, 0);
    if (m_iCurrentTab == 1) {
        RefreshSearchResult();
    } else if (m_iCurrentTab == 2) {
        // A suggestion list left open behind the other tab would keep its flag set, and OnEnterKey
        // would go on swallowing Enter.
        if (m_bSuggestionListVisible) {
            InvokeMovieValue(kSearchValue, "ClearInputSearchListContents");
            _SetSuggestionListVisible(false);
        }
        RefreshMyList();
    }
    SetMoney(MarketMoney());
    return nullptr;
}

// The arrows hold the stage's turn keys (0 left, 1 right); the stage's frame
// turns the copy while one is held.
void ExchangeDialog_cl::_HoldStageKey(int key, bool held) {
    if (!m_pPreview) return;
    if (MoverPreviewComponent* component = m_pPreview->Component()) component->SetControlState(key, held);
}

ScaleformListenerResult_t* ExchangeDialog_cl::OnArrowRightDown(VOnExternalInterfaceCall*) {
    _HoldStageKey(1, true);
    return nullptr;
}
ScaleformListenerResult_t* ExchangeDialog_cl::OnArrowRightUp(VOnExternalInterfaceCall*) {
    _HoldStageKey(1, false);
    return nullptr;
}
ScaleformListenerResult_t* ExchangeDialog_cl::OnArrowLeftDown(VOnExternalInterfaceCall*) {
    _HoldStageKey(0, true);
    return nullptr;
}
ScaleformListenerResult_t* ExchangeDialog_cl::OnArrowLeftUp(VOnExternalInterfaceCall*) {
    _HoldStageKey(0, false);
    return nullptr;
}

ScaleformListenerResult_t* ExchangeDialog_cl::OnOverPreviewArea(VOnExternalInterfaceCall* call) {
    // Gates mouse presses and wheel turns in OnHandleCallback. Without a stage the flag keeps its
    // value.
    if (m_pPreview) m_bOverPreview = UIArgBool(call, 0);
    return nullptr;
}

ScaleformListenerResult_t* ExchangeDialog_cl::OnClassChange(VOnExternalInterfaceCall* call) {
    int index = 0;
    // An index outside the table is refused before it is used, and the class stays as it was.
    if (!UIArgIndex(call, 0, kClassEntries, index)) return nullptr;
    m_CurrentCriteria.classId = m_ClassTable[index];
    return nullptr;
}

// Like the class and step handlers, this edits the criteria without sending anything. The change
// takes effect with the search button, and until then a page click asks which criteria to use.
ScaleformListenerResult_t* ExchangeDialog_cl::OnGradeChange(VOnExternalInterfaceCall* call) {
    m_CurrentCriteria.gradeIndex = UIArgInt(call, 0);
    return nullptr;
}

ScaleformListenerResult_t* ExchangeDialog_cl::OnStepChange(VOnExternalInterfaceCall* call) {
    m_CurrentCriteria.step = UIArgInt(call, 0);
    return nullptr;
}

// Takes over the full set of inputs, so values typed without an event of their own, such as levels
// and price, reach the criteria here. The class index is checked first, so a bad one leaves the
// criteria unchanged.
ScaleformListenerResult_t* ExchangeDialog_cl::OnSearchBtn(VOnExternalInterfaceCall* call) {
    int classIndex = 0;
    if (!UIArgIndex(call, 1, kClassEntries, classIndex)) return nullptr;
    m_wsSearchText = UIArgText(call, 0, kSearchTextUnits);
    // The request carries an item id and not the text. Emptying the field therefore has to drop
    // the item as well, or the search would still be narrowed to it.
    if (m_wsSearchText.empty()) m_CurrentCriteria.itemId = 0;
    m_CurrentCriteria.classId = m_ClassTable[classIndex];
    m_CurrentCriteria.minLevel = UIArgInt(call, 2);
    m_CurrentCriteria.maxLevel = UIArgInt(call, 3);
    m_CurrentCriteria.gradeIndex = UIArgInt(call, 4);
    m_CurrentCriteria.price = UIArgInt64(call, 5);
    m_CurrentCriteria.step = UIArgInt(call, 6);
    // Refuses a search with nothing to narrow it: no category, no item and no filter. One of them
    // is enough, so a step of 3 alone is sent.
    if (GetGradeFilterKind(m_CurrentCriteria.categoryType, m_CurrentCriteria.categorySub) == 0 &&
        m_CurrentCriteria.itemId == 0 && IsSearchFilterEmpty(m_CurrentCriteria)) {
        ShowMarketNotice(kEmptyFilterBox);
        return nullptr;
    }
    RequestSearch(m_CurrentCriteria, 1);
    return nullptr;
}

// Ignores pages outside 1 to m_iSearchPageCount and a click on the page already shown, which
// spares a request.
ScaleformListenerResult_t* ExchangeDialog_cl::OnSearchPageBtn(VOnExternalInterfaceCall* call) {
    const int page = UIArgInt(call, 0);
    if (page <= 0 || page > m_iSearchPageCount || page == m_CurrentCriteria.page) return nullptr;
    if (m_CurrentCriteria.SameAs(m_LastCriteria)) {
        _RequestPage(page);
        return nullptr;
    }
    // Page numbers belong to the last search, so they mean nothing for edited filters. Button 0
    // searches with the new filters from page 1; button 1 restores the old ones and opens the page
    // that was clicked.
    ShowMarketNotice(kChangedCriteriaBox, [this, page](int button) {
        if (button == 0) {
            _RequestPage(1);
        } else if (button == 1) {
            // Must precede the request: RequestSearch sends these values and also writes them back
            // to the inputs, so the edited filters disappear from view too.
            m_CurrentCriteria = m_LastCriteria;
            _RequestPage(page);
        }
    });
    return nullptr;
}

// Stores the category and rebuilds the grade list for it, as the available grades depend on the
// category. The search itself waits for the button.
ScaleformListenerResult_t* ExchangeDialog_cl::OnCategory(VOnExternalInterfaceCall* call) {
    SplitCategoryNumber(UIArgInt(call, 0), m_CurrentCriteria.categoryType, m_CurrentCriteria.categorySub);
    _RefreshGradeDropdown(GetGradeFilterKind(m_CurrentCriteria.categoryType, m_CurrentCriteria.categorySub));
    return nullptr;
}

// Rebuilds the suggestions for the text typed so far. The old rows are cleared in either case, and
// with no match, which includes empty input, the list is hidden.
ScaleformListenerResult_t* ExchangeDialog_cl::OnSearchInputText(VOnExternalInterfaceCall* call) {
    const std::wstring text = UIArgText(call, 0, kSuggestionUnits);
    CItemNameAutoCompleteManager::Matches matches;
    if (!text.empty()) CItemNameAutoCompleteManager::GetInstance().Search(text, matches);
    InvokeMovieValue(kSearchValue, "ClearInputSearchListContents");
    if (matches.empty()) {
        _SetSuggestionListVisible(false);
        return nullptr;
    }
    InGamePanel_cl* panel = GetInGamePanel();
    VScaleformMovieInstance* movie = panel ? panel->GetMovieInstance() : nullptr;
    if (!movie) return nullptr;
    Value names, ids, colours, suffixes;
    // Four parallel arrays: position i in each belongs to the same item. The checks in the loop
    // therefore come before the first PushBack, so that an item is added to all four or to none.
    for (Value* array : {&names, &ids, &colours, &suffixes}) CreatePanelMovieArray(*array, true);
    CGeneral& general = CGeneral::GetInstance();
    for (const auto& [id, name] : matches) {
        const TB_ITEM* row = name.empty() ? nullptr : CTableManager::FindItem(static_cast<std::uint32_t>(id));
        if (!row) continue;
        const int itemClass = row->itemClass;
        // Class 0 marks an item without a class of its own and passes; items of a class that is
        // not open are left out.
        if (itemClass != 0 && !general.IsCharacterClassOpen(itemClass)) continue;
        // The colour number of the grade (0xRRGGBB); a grade without a
        // colour leaves the item out.
        std::wstring coloured;
        int colour = 0;
        ColorizeByGrade(name.c_str(), row->grade, coloured, colour);
        if (coloured.empty()) continue;
        std::wstring suffix;
        // The suffix stays empty for class 0 but is still pushed, which keeps the arrays the same
        // length.
        if (itemClass >= 1 && itemClass <= 10)
            if (const TB_UI_STRING* className = general.GetClassNameText(itemClass))
                suffix = L"(" + GetUITextW(className->key) + L")";
        names.PushBack(Value(name));
        ids.PushBack(Value(id));
        colours.PushBack(Value(colour));
        suffixes.PushBack(Value(suffix));
    }
    InvokeMovieValue(kSearchValue, "AddInputSearchListContentsAll", {names, ids, colours, suffixes});
    _SetSuggestionListVisible(true);
    return nullptr;
}

// Takes the clicked suggestion as the item to search for, without starting the search. The list is
// closed first, so it also goes away when the id is unknown.
ScaleformListenerResult_t* ExchangeDialog_cl::OnInputSearchList(VOnExternalInterfaceCall* call) {
    InvokeMovieValue(kSearchValue, "ClearInputSearchListContents");
    _SetSuggestionListVisible(false);
    const int itemId = UIArgInt(call, 0);
    const TB_ITEM* row = CTableManager::FindItem(static_cast<std::uint32_t>(itemId));
    // An unknown id resets the item to 0, so an earlier choice does not remain in force. The input
    // text is left alone in that case.
    m_CurrentCriteria.itemId = row ? itemId : 0;
    if (!row) return nullptr;
    const TB_ITEM_SCRIPT* script = CTableManager::FindItemScript(row->scriptId);
    m_wsSearchText = script ? script->markedText : std::wstring();
    _SetInputText();
    return nullptr;
}

ScaleformListenerResult_t* ExchangeDialog_cl::OnBuyPopupCancel(VOnExternalInterfaceCall*) {
    (void)ShowBuyPopup(false, nullptr);
    return nullptr;
}

ScaleformListenerResult_t* ExchangeDialog_cl::OnBookmarkPopupCancel(VOnExternalInterfaceCall*) {
    ShowBookmarkPopup(false);
    return nullptr;
}

// The check keeps a cancel that arrives after the popup has closed from running the closing steps
// twice.
ScaleformListenerResult_t* ExchangeDialog_cl::OnEntryPopupCancel(VOnExternalInterfaceCall*) {
    if (m_bEntryPopupOpen) ShowEntryPopup(false, nullptr);
    return nullptr;
}

ScaleformListenerResult_t* ExchangeDialog_cl::OnStandbyPopupCancel(VOnExternalInterfaceCall*) {
    if (m_bStandbyPopupOpen) ShowStandbyPopup(false, nullptr);
    return nullptr;
}
