// The premium shop's money side and its outward links: the balance refresh
// with its cool-down, the charge and drop-rate pages in the system browser,
// the mileage tooltip, the banner view and the server's switch.
#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CWMAuthManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "System/GameWebViewManager.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CASHSHOP.h"
#include "Table/Rows/TB_MILEAGE.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Shop/CashShopUI_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIConfig.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/WebAddress.h"
#include "UiMovie/VScaleformManager.h"
#include "Win32/Process.h"
#include "Win32/Window.h"

namespace CashShopBalanceParts {

constexpr float kRefreshCoolDown = 180.0f;
constexpr float kAnswerShortening = 120.0f;
constexpr int kRefreshBox = 45130;
constexpr int kChargeFeature = 3;
constexpr int kShopSwitch = 4;
constexpr int kMinimisedScreenMode = 2;
constexpr int kShowNormal = 5, kMinimise = 6;
constexpr std::uint32_t kMileageHeader = 61109;
constexpr std::uint32_t kMileageLines[3] = {61110, 61111, 61112};
constexpr int kBannerBitmapSlot = 16;

// The host of a web address, for log lines: the path (which may carry the
// account's charge number) is never written.
std::string_view HostOf(std::string_view address) {
    const std::size_t scheme = address.find("://");
    if (scheme != std::string_view::npos) address.remove_prefix(scheme + 3);
    return address.substr(0, address.find_first_of("/?#"));
}

std::string MovieText(const VOnExternalInterfaceCall* call, int index) {
    if (!call || index >= call->m_iArgCount) return {};
    const Scaleform::GFx::Value& value = call->m_pArgs[index].GetGFxValue();
    if (value.IsStringW()) return UIManager::WideToUTF8String(value.GetStringW());
    if (value.IsString()) return value.GetString();
    return {};
}

}  // namespace CashShopBalanceParts

// ---- Balance

ScaleformListenerResult_t* CashShopUI_cl::OnClickBtnRefreshCash(VOnExternalInterfaceCall*) {
    namespace P = CashShopBalanceParts;
    const float now = _Now();
    if (now < m_fCashRefreshReadyAt || m_bCashRefreshPending) return nullptr;
    m_fCashRefreshReadyAt = now + P::kRefreshCoolDown;
    SetRefreshCashButton(false);
    m_bCashRefreshPending = true;
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_ITEM_UPDATE_CASH();
    SetCash();
    _ShowBox(P::kRefreshBox);
    return nullptr;
}

void CashShopUI_cl::OnUpdateCash(std::int32_t cash) {
    namespace P = CashShopBalanceParts;
    m_iShownCash = cash;
    m_fCashRefreshReadyAt -= P::kAnswerShortening;
    m_bCashRefreshPending = false;
    SetRefreshCashButton(true);
    SetCash();
}

// ---- Pages in the system browser

ScaleformListenerResult_t* CashShopUI_cl::OnClickBtnBuyCash(VOnExternalInterfaceCall*) {
    namespace P = CashShopBalanceParts;
    if (!CGeneral::GetInstance().IsFeatureEnabled(P::kChargeFeature)) return nullptr;
    std::string address;
    CWMAuthManager::GetInstance().BuildChargePageAddress(&address);
    if (address.empty()) return nullptr;
    (void)ShellExecuteA(nullptr, "open", address.c_str(), "", "", P::kShowNormal);
    return nullptr;
}

bool CashShopUI_cl::_IsProductProbabilityAddress(const std::string& address) const {
    if (!WebAddress::IsPlain(address)) return false;
    for (const CashShopItem& product : m_Catalog.GetProducts())
        if (!product.probabilityPageAddress.empty() &&
            UIManager::WideToUTF8String(product.probabilityPageAddress.c_str()) == address)
            return true;
    return false;
}

// The movie hands the address of a product's row; only an address that a
// catalogue product holds as its drop-rate page, and a plain web address,
// reaches the shell.
ScaleformListenerResult_t* CashShopUI_cl::OnClickItemProbability(VOnExternalInterfaceCall* call) {
    namespace P = CashShopBalanceParts;
    const std::string address = P::MovieText(call, 0);
    if (address.empty()) return nullptr;
    if (!_IsProductProbabilityAddress(address)) {
        const std::string host(P::HostOf(address));
        CDebugLog::ShowLog(1, "CashShopUI_cl::onClickCashShopItemProbability>> not a product's page (host %s); ignored",
                           host.c_str());
        return nullptr;
    }
    if (UIConfig::GetScreenMode() == P::kMinimisedScreenMode) (void)ShowWindow(Vision::Video::GetWindow(), P::kMinimise);
    (void)ShellExecuteA(Vision::Video::GetWindow(), "open", address.c_str(), nullptr, nullptr, P::kShowNormal);
    return nullptr;
}

// ---- Mileage

ScaleformListenerResult_t* CashShopUI_cl::OnOverMileageInfo(VOnExternalInterfaceCall* call) {
    const int productId = UIArgInt(call, 0);
    if (productId <= 0) return nullptr;
    const CashShopItem* product = m_Catalog.FindProduct(static_cast<std::uint32_t>(productId));
    if (!product) return nullptr;
    const TB_CASHSHOP* row = CTableManager::GetTable<TB_CASHSHOP>().Find(product->productId);
    if (!row || CashShopMileageId(*row) == 0) return nullptr;
    const TB_MILEAGE* mileage = CTableManager::GetTable<TB_MILEAGE>().Find(CashShopMileageId(*row));
    if (!mileage) return nullptr;
    SetMileageTooltip(MileageTooltipText(*mileage));
    return nullptr;
}

std::wstring CashShopUI_cl::MileageTooltipText(const TB_MILEAGE& mileage) {
    namespace P = CashShopBalanceParts;
    const TB_UI_STRING* header = CTableManager::FindUIString(P::kMileageHeader);
    std::wstring text = header ? header->text : std::wstring();
    for (int i = 0; i < 3; ++i) {
        const std::uint16_t amount = mileage.amount[i];
        if (amount == 0 || !CTableManager::FindUIString(P::kMileageLines[i])) continue;
        const std::wstring amountText = std::to_wstring(amount);
        const std::wstring line = FormatUITextW(P::kMileageLines[i], {amountText.c_str()});
        if (line.empty()) continue;
        text += L"\n";
        text += line;
    }
    return text;
}

void CashShopUI_cl::SetMileageTooltip(const std::wstring& text) { InvokeRoot("SetMileageTooltip", {text}); }

// ---- Banners

bool CashShopUI_cl::ShowBanner(int index) {
    const auto& banners = m_Catalog.GetBanners();
    if (banners.empty()) return false;
    GameWebViewManager& views = GameWebViewManager::GetInstance();
    if (m_iBannerViewId != -1) {
        const GameWebView* view = views.FindWebView(m_iBannerViewId);
        if (view && view->GetWebView() && view->GetWebView()->IsLoading()) return false;
    }
    const int count = static_cast<int>(banners.size());
    m_iBannerIndex = index < 0 ? count - 1 : index >= count ? 0 : index;
    (void)LoadBannerPage(banners[static_cast<std::size_t>(m_iBannerIndex)]);
    m_fBannerShownAt = _Now();
    return true;
}

bool CashShopUI_cl::LoadBannerPage(const STCashShopBanner& banner) {
    namespace P = CashShopBalanceParts;
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return false;
    GameWebViewManager& views = GameWebViewManager::GetInstance();
    if (m_iBannerViewId == -1 || !views.FindWebView(m_iBannerViewId)) {
        const int id = views.CreateScaleformWebView(root.GetPtr(), CashShopUI_cl::kBannerAreaName, 0, 0, kBannerAreaWidth,
                                                    kBannerAreaHeight);
        if (id == -1 || !dynamic_cast<ScaleformWebView*>(views.FindWebView(id))) {
            m_iBannerViewId = -1;
            return false;
        }
        m_iBannerViewId = id;
        if (InGamePanel_cl* panel = GetInGamePanel())
            panel->InvokeRoot("RegisterBitmapResToUI",
                              {P::kBannerBitmapSlot, kBannerAreaName, kBannerAreaWidth, kBannerAreaHeight, 1});
    }
    if (banner.text.empty()) return false;
    // Server text: only a plain web address goes into the view.
    if (!WebAddress::IsPlain(banner.text)) {
        const std::string host(P::HostOf(banner.text));
        CDebugLog::ShowLog(1, "CashShopUI_cl::LoadBannerPage>> not a web address (host %s); ignored", host.c_str());
        return false;
    }
    (void)views.LoadURLInView(m_iBannerViewId, banner.text.c_str());
    if (views.GetActiveWebViewId() != m_iBannerViewId) views.SetActiveWebView(m_iBannerViewId, false);
    return true;
}

ScaleformListenerResult_t* CashShopUI_cl::OnClickBannerChange(VOnExternalInterfaceCall* call) {
    // A step back or on through the banners (ShowBanner wraps at the ends;
    // the sum is taken wide and held to the int range).
    int step = 0;
    if (!UIArgInRange(call, 0, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), step)) return nullptr;
    const long long index = static_cast<long long>(m_iBannerIndex) + step;
    (void)ShowBanner(static_cast<int>(std::clamp<long long>(index, std::numeric_limits<int>::min(),
                                                            std::numeric_limits<int>::max())));
    return nullptr;
}

ScaleformListenerResult_t* CashShopUI_cl::OnClickCashshopBanner(VOnExternalInterfaceCall*) {
    const auto& banners = m_Catalog.GetBanners();
    if (banners.empty() || m_iBannerIndex < 0 || static_cast<std::size_t>(m_iBannerIndex) >= banners.size())
        return nullptr;
    const STCashShopBanner& banner = banners[static_cast<std::size_t>(m_iBannerIndex)];
    (void)LoadBannerPage(banner);
    ChangeCategory(banner.values[2], banner.values[3]);
    return nullptr;
}

// ---- The server's switch

void CashShopUI_cl::SetEnableContents(int index, bool enable) {
    namespace P = CashShopBalanceParts;
    if (index != P::kShopSwitch) {
        CDebugLog::ShowLog(2, "CashShopUI_cl::SetEnableContents invalid index(%d)", index);
        return;
    }
    if (!enable && IsVisible()) SetVisible(false);
    SetEnable(enable);
}
