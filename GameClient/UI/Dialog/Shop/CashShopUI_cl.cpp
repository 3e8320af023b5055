/*
 * Runs the shop window: it connects the movie's calls to handlers, shows and hides the shop,
 * passes server answers to the catalogue and redraws what they change. Showing it reserves and
 * loads the movie if needed, then does a one-time setup and OnOpen; OnClose undoes the locks on
 * player, camera and cursor. Tabs, cart, buy list and try-on looks are kept in the catalogue,
 * while the window holds the current page, preview class and timers. Scene updates drive banners,
 * expiring looks and the balance refresh, and work just while the shop is requested visible.
 */
#include "UI/Dialog/Shop/CashShopUI_cl.h"
#include "System/GameWebViewManager.h"
#include "UI/Framework/VScaleformGamePadManager.h"

#include <string>

#include "Camera/CLogicCamera_cl.h"
#include "Engine/IVTimer.h"
#include "Engine/VInputCallbacks.h"
#include "Engine/VInputManager.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Objects/CBatchObject.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CServerOptionManager.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/SceneInterface.h"
#include "Scene/SceneManager.h"
#include "System/CKeyboardBuffer.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MYROOM_FURNITURE.h"
#include "Table/Rows/TB_SOCIAL_ITEM.h"
#include "Table/Rows/TB_SHOP_STRING.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Shop/ItemPreviewStage.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Shop/CashShopGameWorld.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/Dialog/Community/SocialItemUseDialog_cl.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Objects/CSocialItemObject.h"
#include "UI/Framework/MoverPreviewComponent.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"

QM_REGISTER_INGAME_UI(CashShopUI_cl);

namespace CashShopFrame {

constexpr unsigned kEnabledFlag = 0x20;
constexpr int kSystemMenuIndex = 36;
// A social item placed as room furniture (its social-item row's kind).
constexpr int kSocialFurnitureKind = 2;
constexpr const char* kBitmapName = "cashshop_preview";
constexpr int kBitmapSlot = 16, kBitmapWidth = 1200, kBitmapHeight = 1080;
// Sent to the movie in one call in exactly this order; the texts carry no keys, so inserting or
// moving an id shifts the ones after it.
constexpr std::uint32_t kMainPageTexts[] = {45140, 45182, 45184, 45186, 45143, 45145, 45188, 18755, 18756,
                                            45187, 45146, 45147, 45148, 45149, 45150, 45151, 45152, 45153,
                                            45154, 45155, 18765, 18766, 18767, 18768, 18769, 18770, 18771};
constexpr std::uint32_t kHomeTabText = 45015;
constexpr std::uint32_t kRefreshingText = 45127;
constexpr int kRefreshBoxOpen = 45130, kRefreshBoxDone = 45131;
constexpr int kNoNamesBox = 45000, kCubeBox = 45120, kNamedBox = 45117;
constexpr std::uint32_t kOkText = 1;
// Seconds after which the rows of the shown page are sent again while the shop stays open.
constexpr float kRowRefreshSeconds = 60.0f;
// The movie's turn buttons 1..6 and the renderer's held keys.
constexpr int kTurnKeys[7] = {-1, 0, 1, 2, 3, 5, 4};

}  // namespace CashShopFrame

std::span<const UICallbackEntry> CashShopUI_cl::CallbackTable() {
    using W = CashShopUI_cl;
    // Each row ties a movie call to its handler and argument kinds: n is read as a number, s as
    // text, b as a yes or no, so "nb" is a number followed by a flag. The pattern has to agree
    // with the UIArg calls in the handler. Static storage keeps the returned span valid.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadCashShop"),
        UICallback<&W::OnClickBtnMainCategory>("onClickCashShopBtnMainCategory", "n"),
        UICallback<&W::OnClickBtnSubCategory>("onClickCashShopBtnSubCategory", "n"),
        UICallback<&W::OnClickBtnClose>("onClickCashShopBtnClose", ""),
        UICallback<&W::OnClickBtnPreviewReset>("onClickCashShopBtnPrevewReset", ""),
        UICallback<&W::OnClickBtnBuyAll>("onClickCashShopBtnBuyAll", ""),
        UICallback<&W::OnClickBtnSetManageOpen>("onClickCashShopBtnSetManageOpen", ""),
        UICallback<&W::OnClickBtnSetManageSave>("onClickCashShopBtnSetManageSave", ""),
        UICallback<&W::OnClickBtnShowCostume>("onClickCashShopBtnShowCostume", ""),
        UICallback<&W::OnClickBtnHideCostume>("onClickCashShopBtnHideCostume", ""),
        UICallback<&W::OnClickShowWeaponCostume>("onClickShowWeaponCostume", "b"),
        UICallback<&W::OnClickBtnBuyEquipItem>("onClickCashShopBtnBuyEquipItem", ""),
        UICallback<&W::OnClickBtnBuyCash>("onClickCashShopBtnBuyCash", ""),
        UICallback<&W::OnClickBtnRefreshCash>("onClickCashShopBtnRefreshCash", ""),
        UICallback<&W::OnClickBtnSearch>("onClickCashShopBtnSearch", "s"),
        UICallback<&W::OnClickRemoveCartItem>("onClickCashShopRemoveCartItem", "n"),
        UICallback<&W::OnClickPreviewItem>("onClickCashShopPreviewItem", "n"),
        UICallback<&W::OnClickItemAddCart>("onClickCashShopItemAddCart", "n"),
        UICallback<&W::OnClickItemGift>("onClickCashShopItemGift", "n"),
        UICallback<&W::OnClickItemBuy>("onClickCashShopItemBuy", "n"),
        UICallback<&W::OnClickNormalItemPage>("onClickCashShopNormalItemPage", "n"),
        UICallback<&W::OnClickBuyPopupBtnBuy>("onClickCashShopBuyPopupBtnBuy", ""),
        UICallback<&W::OnClickBuyPopupBtnCancel>("onClickCashShopBuyPopupBtnCancel", ""),
        UICallback<&W::OnClickBuyItemRemove>("onClickCashShopBuyItemRemove", "n"),
        UICallback<&W::OnClickBuyPopupUpdateOption>("onClickCashShopBuyPopupUpdateOption", "nn"),
        UICallback<&W::OnClickPreviewTurn>("onClickCashShopPreviewTurn", "nb"),
        UICallback<&W::OnClickFashionItemSelect>("onClickCashShopFashionItemSelect", "ns"),
        UICallback<&W::OnClassDropdownMenuChange>("onClassDropdownMenuChange", "n"),
        UICallback<&W::OnClickItemProbability>("onClickCashShopItemProbability", "s"),
        UICallback<&W::OnClickSaveSet>("onCashshopClickSaveSet", "ns"),
        UICallback<&W::OnSetSavePopupDropdownSelect>("onCashshopSetSavePopupDropdownSelect", "n"),
        UICallback<&W::OnSetSavePopupBtnCancel>("onCashshopSetSavePopupBtnCancel", ""),
        UICallback<&W::OnSetListIndexChange>("onCashshopSetListIndexChange", "n"),
        UICallback<&W::OnClickSetManagePopupBtnClose>("onClickCashShopSetManagePopupBtnClose", ""),
        UICallback<&W::OnClickGiftPopupBtnBuy>("onClickCashShopGiftPopupBtnBuy", "s"),
        UICallback<&W::OnClickGiftPopupBtnCancel>("onClickCashShopGiftPopupBtnCancel", ""),
        UICallback<&W::OnShopIconMouseOver>("onShopIconMouseOver", "n"),
        UICallback<&W::OnShopIconMouseOut>("onShopIconMouseOut", ""),
        UICallback<&W::OnShopFashionIconMouseOver>("onShopFashionIconMouseOver", "ns"),
        UICallback<&W::OnShopIconMouseOut>("onShopFashionIconMouseOut", ""),
        UICallback<&W::OnClickBtnClearCart>("onClickCashShoponBtnClearCart", ""),
        UICallback<&W::OnClickShopGestureBtn>("onClickShopGestureBtn", "n"),
        UICallback<&W::OnClickBannerChange>("onClickBannerChange", "n"),
        UICallback<&W::OnNothing>("CachShopPadPosition", "*"),
        UICallback<&W::OnClickCashshopBanner>("onClickCashshopBanner", ""),
        UICallback<&W::OnOverPreviewArea>("onOverPreviewArea", "b"),
        UICallback<&W::OnOverMileageInfo>("onOverMileageMileageInfo", "n"),
    };
    return kTable;
}

CashShopUI_cl::CashShopUI_cl() = default;
CashShopUI_cl::~CashShopUI_cl() = default;

// Without an engine timer the time stands at 0 and the timed steps do not advance.
float CashShopUI_cl::_Now() { return Vision::GetTimer() ? Vision::GetTimer()->GetTime() : 0.0f; }

// A plain notice with an empty callback; nothing waits for its answer. Without a message box
// dialog the notice is dropped.
void CashShopUI_cl::_ShowBox(int id) const {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ShowMessageBox(id, id, [](int) {});
}

// ---- Slots

void CashShopUI_cl::Create() {
    InGameWindow_cl::Create();
    m_Catalog.SetWorld(&CashShopGameWorld::Instance());
    // The flag keeps a second Create from registering the callbacks again, which would deliver
    // each input twice. Destroy takes back the same six.
    if (!m_bCallbacksRegistered) {
        Vision::Callbacks().OnUpdateSceneBegin.RegisterCallback(this);
        VInputCallbacks::OnKeyUp.RegisterCallback(this);
        VInputCallbacks::OnKeyDown.RegisterCallback(this);
        VInputCallbacks::OnMouseButtonUp.RegisterCallback(this);
        VInputCallbacks::OnMouseButtonDown.RegisterCallback(this);
        VInputCallbacks::OnMouseWheel.RegisterCallback(this);
        m_bCallbacksRegistered = true;
    }
    CServerOptionManager::GetInstance().AddUIWatcher(4, kHudMember);
}

void CashShopUI_cl::Destroy() {
    InGameWindow_cl::Destroy();
    // Must follow every registration in Create, as the engine would otherwise go on calling a
    // window that has been torn down.
    if (m_bCallbacksRegistered) {
        Vision::Callbacks().OnUpdateSceneBegin.DeregisterCallback(this);
        VInputCallbacks::OnKeyUp.DeregisterCallback(this);
        VInputCallbacks::OnKeyDown.DeregisterCallback(this);
        VInputCallbacks::OnMouseButtonUp.DeregisterCallback(this);
        VInputCallbacks::OnMouseButtonDown.DeregisterCallback(this);
        VInputCallbacks::OnMouseWheel.DeregisterCallback(this);
        m_bCallbacksRegistered = false;
    }
}

void CashShopUI_cl::OnUnload() {
    InGameWindow_cl::OnUnload();
    // The banner's web view lives in the manager, not in the movie, so it is removed by hand; -1
    // marks that there is none.
    if (m_iBannerViewId != -1) {
        (void)GameWebViewManager::GetInstance().RemoveWebView(m_iBannerViewId);
        m_iBannerViewId = -1;
    }
}

void CashShopUI_cl::Update(float seconds) {
    InGameWindow_cl::Update(seconds);
    // The preview does not advance while the shop is hidden.
    if (m_bRequestedVisible) UpdatePreview(seconds);
}

void CashShopUI_cl::SetVisible(bool show) {
    namespace F = CashShopFrame;
    // The enabled flag blocks opening but not closing, so a shop that is disabled while open can
    // still be hidden.
    if (!(m_uFlags & F::kEnabledFlag) && show) {
        CDebugLog::ShowLog(2, "CashShopUI_cl::SetVisible disable state");
        return;
    }
    // Counts openings: a repeated show request while the shop is already wanted does not add one.
    if (show && !m_bRequestedVisible) ++m_iShowCount;
    m_bRequestedVisible = show;
    // The wish to show is stored already, but the movie is not there yet. The toggle is reserved
    // and loading is started once; the flag keeps further calls from reserving it again while the
    // load runs.
    if (!IsLoaded()) {
        if (!(m_uFlags & UI_FLAG_TOGGLE_RESERVED)) {
            ReserveToggle(2, kHudMember, nullptr);
            if (InGamePanel_cl* panel = GetInGamePanel()) panel->LoadDialogUI(kHudMember);
        }
        return;
    }
    InGameWindow_cl::SetVisible(show);
    // The product list is requested the first time it is needed, and again on later calls for as
    // long as the catalogue is not built.
    if (!m_Catalog.IsBuilt()) CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_SHOP_CASH_LOAD();
    // Comes before ShowPanel and OnOpen, so that texts, categories and the class dropdown are in
    // the movie when the panel appears.
    if (!m_bSetupDone) FirstSetup();
    InvokeRoot("ShowPanel", {show});
    m_bShown = show;
    if (show) {
        OnOpen();
    } else {
        OnClose();
    }
}

// ---- First setup, open, close

void CashShopUI_cl::FirstSetup() {
    // Without a root value the done flag stays false, and the next SetVisible tries the setup
    // again.
    if (!GetRootValue()) return;
    m_bSetupDone = true;
    m_iMainCategoryIndex = 0;
    m_iSubCategoryIndex = 0;
    RegisterPreviewBitmap();
    SetMainPageText();
    SetMainCategories();
    SetSubCategoryString(0);
    SetBuyPopupString();
    SetClassDropdown();
}

void CashShopUI_cl::RegisterPreviewBitmap() {
    namespace F = CashShopFrame;
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    // Goes to the panel's movie and not to the shop's own, because the preview picture is
    // registered there under its name and slot.
    panel->InvokeRoot("RegisterBitmapResToUI", {F::kBitmapSlot, F::kBitmapName, F::kBitmapWidth, F::kBitmapHeight});
}

namespace CashShopFrame {
std::wstring TextOrNone(std::uint32_t id) {
    const TB_UI_STRING* row = CTableManager::FindUIString(id);
    return row ? row->text : std::wstring(L"NoneStr");
}
}  // namespace CashShopFrame

void CashShopUI_cl::SetMainPageText() {
    namespace F = CashShopFrame;
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    VScaleformValueArg args;
    for (const std::uint32_t id : F::kMainPageTexts) args.Add(F::TextOrNone(id));
    root->Invoke("SetMainPageText", &args);
}

void CashShopUI_cl::SetMainCategories() {
    namespace F = CashShopFrame;
    const std::vector<CashShopTab> tabs = m_Catalog.GetTabs();
    VSmartPtr<VScaleformValue> root = GetRootValue();
    // With no tabs the movie keeps its categories; empty lists would wipe them.
    if (tabs.empty() || !root) return;
    VScaleformValueArg icons, labels;
    for (const CashShopTab& tab : tabs) {
        // The home tab has no category id to look up, so it takes a fixed text and icon 0. Both
        // lists grow by one for each tab, which keeps icon and label at the same position.
        if (tab.special == 1) {
            labels.Add(F::TextOrNone(F::kHomeTabText));
            icons.Add(0);
        } else {
            const TB_SHOP_STRING* row = CTableManager::FindShopString(tab.mainCategoryId);
            labels.Add(row ? row->text : std::wstring());
            // The icon number is the tens digit of the category id: 1230 gives 123, then 3.
            icons.Add(static_cast<int>((tab.mainCategoryId / 10) % 10));
        }
    }
    root->Invoke("SetMainCategoryIcon", &icons);
    root->Invoke("SetMainCategoryString", &labels);
}

// Prepares what the open shop needs, from cursor and cart to preview, pad, banner and balance.
// Without a player it stops after the cart, since the later steps need the character.
void CashShopUI_cl::OnOpen() {
    m_bSearchArmed = true;
    InGamePanel_cl* panel = GetInGamePanel();
    if (panel) {
        if (!panel->IsUIMode()) panel->SetCursorMode(true);
        panel->SetHiddenQuestMainEffect(true);
        // The system menu is toggled just when it is visible; a toggle on a hidden menu would open
        // it.
        if (QuillmarchUIBase_cl* menu = panel->GetDialog(CashShopFrame::kSystemMenuIndex); menu && menu->IsVisible())
            panel->Toggle(CashShopFrame::kSystemMenuIndex, nullptr);
    }
    m_bBuyFromCart = false;
    RefreshCart();
    CMyPlayer* me = GetMyPlayer();
    if (!me) return;
    // kNoClass means that no class has been chosen since the character was set up, so the preview
    // starts with the player's own. Later openings keep the class chosen last.
    if (m_iPreviewClass == kNoClass) {
        SelectClassDropDown(me->GetClass());
        m_iPreviewClass = me->GetClass();
    }
    OpenPreview();
    SetPreviewBtnEnable(true, true, true, true);
    MakeGestureBtnList(m_iPreviewClass);
    // The counterpart in OnClose passes true with the same owner, so the two calls have to stay
    // paired.
    me->SetUIInputLock(false, this);
    me->StopMoving();
    me->SetPreview(true);
    // Keys and skill input buffered before the shop opened are dropped, so they do not act while
    // it is open.
    if (g_pKeyboardBuffer) {
        g_pKeyboardBuffer->Clear();
        g_pKeyboardBuffer->ClearPendingSkillInput();
    }
    // The pad works the shop while the cursor shows.
    if (panel && panel->IsUIMode()) {
        VScaleformGamePadManager& pad = VScaleformGamePadManager::GetInstance();
        pad.SetActivePanel(kMovieName);
        // The shop's buttons come in group 0 as its pages draw.
        pad.m_iActiveGroup = 0;
        (void)SendPadStart(0);
    }
    GameWebViewManager& views = GameWebViewManager::GetInstance();
    // The stored id can outlive its view, so the manager is asked for it before the view is
    // touched.
    if (m_iBannerViewId != -1 && views.FindWebView(m_iBannerViewId)) views.SetActiveWebView(m_iBannerViewId, false);
    // With no banners from the server a local one is shown; with them, each opening starts again
    // at the first.
    if (m_Catalog.GetBanners().empty()) {
        LoadLocalBanner();
    } else {
        ShowBanner(0);
    }
    SetBannerChangeBtnVisible(m_Catalog.GetBanners().size() > 1);
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
    if (CLogicCamera_cl* camera = g_spMainCamera.GetPtr()) camera->SetEnableInput(false);
    const float now = _Now();
    // The waiting time may have run out while the shop was closed, when OnEngineEvent ignores
    // scene updates. The pending state is settled here, without the box that reports a finished
    // refresh.
    if (now >= m_fCashRefreshReadyAt) {
        m_bCashRefreshPending = false;
        m_fCashRefreshReadyAt = now;
        SetRefreshCashButton(true);
    }
    // Comes after the pending flag is settled, because that flag decides between the balance and
    // the refreshing text.
    SetCash();
}

// Reverses OnOpen and drops what the visit built up. It does not depend on the player or panel
// being there; each part is skipped if its object is gone.
void CashShopUI_cl::OnClose() {
    m_bBuyFromCart = false;
    m_bOverPreview = false;
    ShowBuyPopup(false);
    // The character leaves preview mode before ReleasePreview gives up the stage it stands on.
    if (CPlayer* model = GetPreviewCharacter()) model->SetPreview(false);
    ReleasePreview();
    if (m_pPreviewFurniture) {
        m_pPreviewFurniture->SetVisible(false);
        m_pPreviewFurniture.reset();
    }
    InGamePanel_cl* panel = GetInGamePanel();
    if (panel) {
        panel->SetHiddenQuestMainEffect(false);
        if (panel->IsUIMode()) panel->SetCursorMode(false);
    }
    if (CMyPlayer* me = GetMyPlayer()) {
        me->SetUIInputLock(true, this);
        me->SetPreview(false);
        // Done after preview mode ends, so that the weapon's visibility follows the normal state
        // again.
        me->RefreshWeaponVisibility();
    }
    // Tried-on looks last for one visit; products in the cart are not affected.
    m_Catalog.ResetTryOnStates();
    if (GameWebViewManager& views = GameWebViewManager::GetInstance();
        m_iBannerViewId != -1 && views.GetActiveWebViewId() == m_iBannerViewId)
        views.SetActiveWebView(-1, false);
    if (panel) _ReopenSocialItemUse(*panel);
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
    if (CLogicCamera_cl* camera = g_spMainCamera.GetPtr()) camera->SetEnableInput(true);
}

// A social item the player still uses that is no room furniture (its row
// missing, or the item placed as furniture) gets its use window back when
// the shop closes over it: the item's marker goes, the window takes the
// object and opens.
void CashShopUI_cl::_ReopenSocialItemUse(InGamePanel_cl& panel) {
    const CMyPlayer* me = GetMyPlayer();
    if (!me || me->GetSocialItemID() == 0 || !g_pObjectMng) return;
    const TB_SOCIAL_ITEM* item = CTableManager::FindSocialItem(me->GetSocialItemID());
    const bool noRoomFurniture = !CTableManager::FindMyroomFurniture(me->GetSocialFurnitureID());
    // Returns when the item stands for a room furniture row and is not of kind 2. A kind 2 item
    // goes on even if its furniture row exists.
    if (!noRoomFurniture && !(item && item->kind == CashShopFrame::kSocialFurnitureKind)) return;
    auto* use = panel.GetDialogAs<SocialItemUseDialog_cl>(SocialItemUseDialog_cl::kWindowIndex);
    if (!use || use->IsOpen() || use->IsActive()) return;
    const CSocialItemObject* object = g_pObjectMng->GetSocialItemObject(me->GetSocialObjectID());
    if (!object) return;
    if (auto* hud = panel.GetDialogAs<HeadUpDisplay_cl>(InGameWindowIndex::kHeadUpDisplay))
        hud->RemoveDropTarget(object->GetID());
    // The window needs its object before it opens, so the toggle comes last.
    use->SetSocialItemObject(object);
    panel.Toggle(SocialItemUseDialog_cl::kWindowIndex, nullptr);
}

void CashShopUI_cl::ResetForCharacter() {
    // Before the first setup the movie has no lists to reset.
    if (!m_bSetupDone) return;
    // Makes the next OnOpen start from the new character's class instead of the old character's
    // choice.
    m_iPreviewClass = kNoClass;
    SelectClassDropDown(0);
    m_iPageIndex = 0;
    m_Catalog.ClearCart();
    m_Catalog.ClearBuyList();
    m_Catalog.ResetSetPresets();
    m_Catalog.ResetTryOnStates();
    m_Catalog.SetPreviewClass(CCashShopCatalog::kNoTryOnClass);
    // Runs after the try-on states are reset, so the marks of the former character disappear and
    // none are set in their place.
    RefreshItemSelected();
}

void CashShopUI_cl::SetCash() {
    namespace F = CashShopFrame;
    const CMyPlayer* me = GetMyPlayer();
    if (!me) return;
    // While a refresh is pending the known balance may be out of date, so a waiting text takes its
    // place.
    if (m_bCashRefreshPending) {
        const TB_UI_STRING* row = CTableManager::FindUIString(F::kRefreshingText);
        InvokeRoot("SetCash", {row ? row->text : std::wstring(L"...")});
    } else {
        InvokeRoot("SetCash", {std::to_wstring(me->GetCash())});
    }
}

void CashShopUI_cl::SetBuyCash() {
    const CMyPlayer* me = GetMyPlayer();
    if (!me) return;
    std::int64_t total = 0;
    for (const CashShopBuyListEntry& entry : m_Catalog.GetBuyList()) total += CCashShopCatalog::EntryPrice(entry);
    const std::int64_t balance = me->GetCash();
    const std::int64_t left = balance - total;
    // The difference goes out without its sign, and the flag tells the movie which way it points.
    // With 1000 in hand and a total of 1500 the movie gets 500 and false; with 1500 in hand it
    // gets 0 and true.
    InvokeRoot("SetBuyCash", {std::to_wstring(balance), std::to_wstring(total), std::to_wstring(left < 0 ? -left : left),
                              left >= 0});
}

// ---- Entry points

void CashShopUI_cl::OnCashLoad(const std::vector<STCashShopProduct>& list, bool last) { m_Catalog.Build(list, last); }

void CashShopUI_cl::OnCashUpdate(const std::vector<STCashShopProduct>& list, bool last) {
    m_Catalog.ApplyServerUpdate(list, last);
}

void CashShopUI_cl::OnTabLoad(const std::vector<STCashShopTab>& tabs) {
    // The category ids are read before SortTabs, because the stored tab indexes may mean other
    // tabs afterwards. ChangeCategory then finds the same category again by its ids.
    const CashShopTab* tab = _CurrentTab();
    const std::uint32_t mainId = tab ? tab->mainCategoryId : 0;
    const std::uint32_t subId = _CurrentSubId();
    m_Catalog.SortTabs(tabs);
    if (m_bRequestedVisible) ChangeCategory(mainId, subId);
}

void CashShopUI_cl::OnBuyCountLoad(const std::vector<STCashBuyCount>& counts) {
    // Counts belong to products, so without a built catalogue there is nothing to attach them to.
    if (!m_Catalog.IsBuilt()) return;
    m_Catalog.SetBuyCounts(counts);
    if (!m_bRequestedVisible) return;
    const CashShopTab* tab = _CurrentTab();
    if (!tab) return;
    // The counts are stored even for a hidden shop. For a visible one the list is filtered anew
    // before page and rows are drawn, and the page index is kept.
    m_Catalog.FilterProducts(m_iClassFilter, tab->mainCategoryId, _CurrentSubId(), {});
    SetNormalItemPage(m_iPageIndex, tab->special == 1);
    AddNormalItems(m_iPageIndex, tab->special == 1);
}

void CashShopUI_cl::OnBannerLoad(const std::vector<STCashShopBanner>& banners) { m_Catalog.SetBanners(banners); }

void CashShopUI_cl::OnSetPresetLoad(const std::vector<STCashShopSet>& sets) {
    m_Catalog.LoadSetPresets(sets);
    // The cart is stored through the same kind of record as the sets, so loaded or saved records
    // can change the cart rows as well.
    if (m_bRequestedVisible) RefreshCart();
}

void CashShopUI_cl::OnSetPresetSave(const STCashShopSet& set) {
    m_Catalog.UpdateSetPreset(set);
    if (m_bRequestedVisible) RefreshCart();
}

void CashShopUI_cl::OnSetPresetDelete(int index) {
    // A negative index is dropped here; as an unsigned number it would become a very large one.
    if (index >= 0) m_Catalog.ResetSetPreset(static_cast<std::uint32_t>(index));
}

// Settles a purchase or gift after the server's answer: empties the cart if the purchase came from
// it, closes both popups, reports the outcome, redraws the shown set and stores the cart. The buy
// list still holds what was requested and supplies the items for the report.
void CashShopUI_cl::OnBuyResult(const std::vector<std::uint32_t>& ids, bool gift) {
    namespace F = CashShopFrame;
    m_LastBoughtIds = ids;
    m_bLastBuyGift = gift;
    // Has to come before the popups are closed, because both close functions reset the flag and
    // the cart would then stay full.
    if (m_bBuyFromCart) {
        m_Catalog.ClearCart();
        ClearCartRows();
        m_bBuyFromCart = false;
    }
    _CloseBuyPopup();
    _CloseGiftPopup();
    const std::vector<CashShopBuyListEntry> list = m_Catalog.GetBuyList();
    auto optionItem = [](const CashShopBuyListEntry& e) -> std::uint32_t {
        // An option index outside the product's options gives item id 0 instead of reading past
        // the end.
        return e.optionIndex < e.product->options.size() ? e.product->options[e.optionIndex].itemId : 0;
    };
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (ids.empty()) {
        bool cube = false;
        // Gifts do not go to the buyer's own inventory, so the cube box is considered for own
        // purchases alone. One entry with inventory type 9 is enough to choose it.
        if (!gift)
            for (const CashShopBuyListEntry& entry : list) {
                const TB_ITEM* item = CTableManager::FindItem(optionItem(entry));
                const TB_ITEM_CLASSIFY* classify = item ? CTableManager::FindItemClassify(item->classifyId) : nullptr;
                if (classify && classify->inventoryType == 9) cube = true;
            }
        _ShowBox(cube ? F::kCubeBox : F::kNoNamesBox);
    } else {
        std::wstring names;
        for (const CashShopBuyListEntry& entry : list) {
            const std::uint32_t itemId = optionItem(entry);
            // Entries whose item id is among the returned ids are passed over; the others are
            // joined with commas for the box text.
            if (std::find(ids.begin(), ids.end(), itemId) != ids.end()) continue;
            const TB_ITEM* item = CTableManager::FindItem(itemId);
            const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
            if (!names.empty()) names += L",";
            if (script) names += script->markedText;
        }
        if (box) {
            MessageBoxRequest request;
            request.m_sBody = FormatUITextW(F::kNamedBox, {names.c_str()});
            request.m_iBoxId = F::kNamedBox;
            request.m_Callback = [](int) {};
            const TB_UI_STRING* ok = CTableManager::FindUIString(F::kOkText);
            request.m_sButton[0] = ok ? ok->text : std::wstring(L"OK");
            (void)box->OpenMessageBox(std::move(request));
        }
    }
    // The purchase may have made products of the shown set owned, which turns off their buy state
    // in that popup.
    if (m_iShownSetIndex != -1) {
        m_Catalog.RefreshSetOwnedBits(m_iShownSetIndex);
        ShowSetManageItems(m_iShownSetIndex);
    }
    // Runs after the cart may have been emptied, so the stored copy is emptied with it.
    StoreCart();
    CUISoundManager::PlayButtonSound("Button_Cash", 1);
}

void CashShopUI_cl::OnCashBuy(const std::vector<STSerialValue>& appearances) {
    if (appearances.empty()) return;
    std::vector<CashShopAppearance> bought;
    bought.reserve(appearances.size());
    for (const STSerialValue& appearance : appearances)
        bought.push_back({static_cast<std::uint16_t>(appearance.value), appearance.serial});
    m_Catalog.AddAppearances(bought);
    _RefreshTryOnLists();
    _ReshowShownSet();
}

void CashShopUI_cl::_RefreshTryOnLists() {
    MakeFashionList();
    MakeCostumeList();
    // The marks come last, because they apply to the entries the two list calls have just added.
    RefreshItemSelected();
}

void CashShopUI_cl::_ReshowShownSet() {
    // -1 means that the manage popup shows no set, so there is nothing to redraw.
    if (m_iShownSetIndex == -1) return;
    m_Catalog.RefreshSetOwnedBits(m_iShownSetIndex);
    ShowSetManageItems(m_iShownSetIndex);
}

// ---- Balance and appearances


void CashShopUI_cl::OnAppearanceUpdate(std::uint16_t appearanceId, std::int64_t value) {
    // The catalogue is changed first; the fashion list, its marks and the set rows are all drawn
    // from it.
    m_Catalog.UpdateAppearance(appearanceId, value);
    _RefreshTryOnLists();
    _ReshowShownSet();
}

void CashShopUI_cl::OnAppearanceLoad(std::span<const CashShopAppearance> list) {
    m_Catalog.LoadAppearances(list);
    _RefreshTryOnLists();
}

void CashShopUI_cl::SetSelectFashionItem(const FashionChange& change) {
    // Kept even when the shop is hidden or no player exists, while the preview below is changed
    // just for an open shop.
    m_SelectedFashion = change;
    const CMyPlayer* me = GetMyPlayer();
    if (!m_bRequestedVisible || !me) return;
    // The position is the kind number used by the fashion list, with the face as kind 4, so the
    // order must not change. An id of 0 means that this part stays as it was.
    const std::uint16_t ids[] = {change.hairStyle, change.hairColour, change.eyeTexture, change.skinColour, change.face};
    for (int kind = 0; kind < 5; ++kind)
        if (ids[kind] != 0) m_Catalog.SetPreviewAppearance(me->GetClass(), kind, ids[kind]);
    for (const auto& [kind, id] : m_Catalog.GetTryOnState(m_iPreviewClass).wornLook)
        InvokeRoot("SetSelectFashionItem", {kind, std::to_wstring(id)});
    RefreshPreviewEquipment();
}

// ---- Per frame and the mouse

void CashShopUI_cl::OnEngineEvent(IVisCallbackDataObject_cl* data) {
    namespace F = CashShopFrame;
    if (!m_bRequestedVisible || !data) return;
    // One handler serves all registered callbacks, and the sender tells them apart. It also proves
    // the data type, which is what makes the casts in the mouse branches valid.
    if (data->m_pSender == &Vision::Callbacks().OnUpdateSceneBegin) {
        SceneManager& scenes = SceneManager::GetInstance();
        SceneInterface* scene = scenes.GetCurrentScene();
        // The timed work waits until the play scene is current and active.
        if (!scene || !scene->IsActive() || !scenes.IsCurrentScene("PlayScene")) return;
        if (m_Catalog.ExpireAppearances()) _RefreshTryOnLists();
        const float now = _Now();
        const auto& banners = m_Catalog.GetBanners();
        if (!banners.empty() && m_bShown) {
            // The stored index may run past the end, so it wraps for the lookup: with three
            // banners, index 4 reads banner 1. The first value of a banner is its display time in
            // seconds.
            const std::size_t index = static_cast<std::size_t>(m_iBannerIndex) % banners.size();
            if (now >= m_fBannerShownAt + static_cast<float>(banners[index].values[0])) ShowBanner(m_iBannerIndex + 1);
        }
        if (m_bShown && !m_Catalog.Tabs().empty() && now - m_fLastPageSendTime >= F::kRowRefreshSeconds) {
            const CashShopTab* tab = _CurrentTab();
            AddNormalItems(m_iPageIndex, tab && tab->special == 1);
        }
        SetRefreshCashButton(now >= m_fCashRefreshReadyAt);
        if (now >= m_fCashRefreshReadyAt && m_bCashRefreshPending) {
            // Cleared before SetCash, which would otherwise write the waiting text again. The flag
            // also makes this block run once per refresh, not on each later frame.
            m_bCashRefreshPending = false;
            SetCash();
            if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) {
                // The waiting box goes before the finished one appears, so the two do not stand
                // together.
                if (box->IsMessageBoxOpen(F::kRefreshBoxOpen)) box->RemoveMessageBox(F::kRefreshBoxOpen);
                if (m_bShown) _ShowBox(F::kRefreshBoxDone);
            }
        }
        return;
    }
    if (data->m_pSender == &VInputCallbacks::OnMouseButtonDown) {
        // A drag can start just over the preview, so clicks on the shop's buttons do not turn the
        // character.
        if (!m_bOverPreview || !m_pStage) return;
        const auto* button = static_cast<VInputMouseButtonDataObject*>(data);
        const VMousePC& mouse = VInputManagerPC::GetMouse();
        if (m_pStage->OnMouseDown(button->m_iButton, m_bOverPreview, mouse.GetX(), mouse.GetY()))
            SetMouseControl(true);
        return;
    }
    if (data->m_pSender == &VInputCallbacks::OnMouseButtonUp) {
        if (!m_pStage) return;
        const auto* button = static_cast<VInputMouseButtonDataObject*>(data);
        // The release is handled wherever the pointer is; a drag that ends outside the preview
        // would otherwise keep hold of the mouse.
        if (m_pStage->OnMouseUp(button->m_iButton)) SetMouseControl(false);
        return;
    }
    if (data->m_pSender == &VInputCallbacks::OnMouseWheel) {
        if (m_pStage) m_pStage->OnWheel(static_cast<VInputMouseWheelDataObject*>(data)->m_fDelta, m_bOverPreview);
    }
}

// Accepts a movie call that needs no reaction, so that its name still has a handler in the table.
ScaleformListenerResult_t* CashShopUI_cl::OnNothing(VOnExternalInterfaceCall*) { return nullptr; }

ScaleformListenerResult_t* CashShopUI_cl::OnOverPreviewArea(VOnExternalInterfaceCall* call) {
    // Ignored until the stage is up, so hovering during the build-up does not arm mouse control.
    if (m_pStage && m_pStage->IsUp()) m_bOverPreview = UIArgBool(call, 0);
    return nullptr;
}

ScaleformListenerResult_t* CashShopUI_cl::OnClickPreviewTurn(VOnExternalInterfaceCall* call) {
    if (!m_pStage || !m_pStage->IsUp()) return nullptr;
    const int button = UIArgInt(call, 0);
    // Guards the table lookup below, since the number comes from the movie; 0 would pick the
    // filler.
    if (button < 1 || button > 6) return nullptr;
    // The flag says whether the button is held or released, so the movie has to report both for
    // the turning to stop. Button 6 held sets key 4.
    m_pStage->Component()->SetControlState(CashShopFrame::kTurnKeys[button], UIArgBool(call, 1));
    return nullptr;
}
