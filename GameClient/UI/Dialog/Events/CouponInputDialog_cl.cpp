/*
 * Trims and checks a typed code before it goes to the server, and turns the numeric answer into
 * the text of a message box. A click runs through SendableCode, and a code it rejects ends at once
 * in ShowResultBox without being sent. OnCouponResult handles the answer later and by itself,
 * since nothing about the sent code is stored. The texts are pushed into the movie when a movie
 * value loads, and calls to the root wait until it can be found.
 */
#include "UI/Dialog/Events/CouponInputDialog_cl.h"

#include <cstdio>

#include "GamePlugin/CDebugLog.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/EventRecords.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"

namespace {

constexpr std::uint32_t kCouponTitleText = 18800;
constexpr std::uint32_t kCouponButtonText = 1;
constexpr std::uint32_t kCouponSuccessTitle = 18650;
constexpr std::uint32_t kCouponSuccessBody = 18652;
constexpr std::uint32_t kCouponRefusalTitle = 18651;
// Read a little past the longest code so that a longer one is seen and refused.
constexpr std::size_t kCouponTypedUnits = 64;

// 0x3000 is the ideographic space of Unicode, which SendableCode would otherwise refuse as a
// character outside ASCII.
bool IsCouponBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == 0x3000; }

}  // namespace

QM_REGISTER_INGAME_UI(CouponInputDialog_cl);

std::span<const UICallbackEntry> CouponInputDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadCouponInput", kValueName),
        UICallback<&CouponInputDialog_cl::onClickRegisterCoupon>("onClickRegisterCoupon", "s"),
    };
    return kTable;
}

void CouponInputDialog_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName(kValueName);
}

void CouponInputDialog_cl::OnLoadMovieValue(const char* name) {
    InGameWindow_cl::OnLoadMovieValue(name);
    // The name is not compared; SetText does nothing while the root value is not there.
    SetText();
}

void CouponInputDialog_cl::UnregisterCallbacks() {
    OnUnload();
    InGameWindow_cl::UnregisterCallbacks();
}

void CouponInputDialog_cl::ProcessToggleReservation() {
    CDebugLog::ShowLog(0, "CouponInputDialog_cl::ProcessToggleReservation()");
    InGameWindow_cl::ProcessToggleReservation();
}

bool CouponInputDialog_cl::OnEnterKey() {
    if (FindMovieValue(kValueName)) InvokeRoot("EnterCouponInput");
    // The key is also taken while the movie has no root value.
    return true;
}

void CouponInputDialog_cl::SetText() {
    if (!FindMovieValue(kValueName)) return;
    InvokeRoot("SetText", {GetUITextW(kCouponTitleText), GetUITextW(kCouponButtonText), std::wstring()});
}

std::optional<std::string> CouponInputDialog_cl::SendableCode(std::wstring_view typed) {
    while (!typed.empty() && IsCouponBlank(typed.front())) typed.remove_prefix(1);
    while (!typed.empty() && IsCouponBlank(typed.back())) typed.remove_suffix(1);
    // Measured after trimming, so "  AB12 " counts as 4 characters and blanks around a code of 21
    // do no harm.
    if (typed.empty() || typed.size() > kMaxCodeChars) return std::nullopt;
    std::string code;
    for (wchar_t c : typed) {
        // A blank inside the code fails here too: "AB 12" is refused. What passes fits in a char,
        // so the cast below loses nothing.
        if (c < 0x21 || c > 0x7E) return std::nullopt;
        code.push_back(static_cast<char>(c));
    }
    return code;
}

std::uint32_t CouponInputDialog_cl::RefusalBodyText(int resultCode) {
    // The ids do not follow the order of the codes (2 gives 18656, 3 gives 18654), so they cannot
    // be computed from the code.
    switch (resultCode) {
    case 1: return 18653;
    case 2: return 18656;
    case 3: return 18654;
    case 4: return 18655;
    default: return kCouponRefusalTitle;
    }
}

ScaleformListenerResult_t* CouponInputDialog_cl::onClickRegisterCoupon(VOnExternalInterfaceCall* call) {
    const std::optional<std::string> code = SendableCode(UIArgText(call, 0, kCouponTypedUnits));
    if (!code) {
        // Nothing the server could take: shown as an unknown answer.
        CDebugLog::ShowLog(1, "CouponInputDialog_cl::onClickRegisterCoupon>> code refused; not sent");
        ShowResultBox(GetUITextW(kCouponRefusalTitle), GetUITextW(kCouponRefusalTitle));
        return nullptr;
    }
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_EVENT_USE_COUPON_CODE(code->c_str());
    return nullptr;
}

void CouponInputDialog_cl::OnCouponResult(const STCouponResult& result) {
    if (result.result != 0) {
        ShowResultBox(GetUITextW(kCouponRefusalTitle), GetUITextW(RefusalBodyText(result.result)));
        return;
    }
    InGamePanel_cl* panel = GetInGamePanel();
    // Toggle flips the window, so an answer that arrives after the player closed it must not reach
    // this call.
    if (panel && IsOpen()) panel->Toggle(kWindowIndex, nullptr);
    std::wstring body;
    const std::wstring gained = result.textId >= 0 ? GetUITextW(static_cast<std::uint32_t>(result.textId)) : L"";
    if (!gained.empty()) {
        body = FormatUITextW(kCouponSuccessBody, {gained.c_str()});
    } else {
        // Fallback for a negative id or an empty text. The longest result, "String : -2147483648",
        // has 20 characters and a terminator, which fits in 24.
        wchar_t number[24] = {};
        std::swprintf(number, std::size(number), L"String : %d", result.textId);
        body = number;
    }
    ShowResultBox(GetUITextW(kCouponSuccessTitle), std::move(body));
}

void CouponInputDialog_cl::ShowResultBox(std::wstring title, std::wstring body) {
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box) return;
    MessageBoxRequest request;
    request.m_sTitle = std::move(title);
    request.m_sBody = std::move(body);
    request.m_iBoxId = -1;
    request.m_Callback = [](int) {};
    request.m_sButton[0] = L"OK";
    box->OpenMessageBox(std::move(request));
}
