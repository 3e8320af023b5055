#pragma once
// The coupon entry window (in-game window 87): the player types a coupon code
// in the movie's field and registers it with the server; the server's answer
// is shown in a message box (the gained item's text on success, else the
// reason of the refusal). A successful registration closes the window. The
// window keeps no request state: every answer shows its own box.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "UI/Framework/InGameWindow_cl.h"

struct STCouponResult;

class CouponInputDialog_cl : public InGameWindow_cl<CouponInputDialog_cl, 87> {
public:
    static constexpr const char* kClassName = "CouponInputDialog_cl";
    static constexpr const char* kValueName = "CouponInputThis";
    // A code on the wire: 1 to 21 printable ASCII characters (0x21-0x7E).
    static constexpr std::size_t kMaxCodeChars = 21;
    static std::span<const UICallbackEntry> CallbackTable();

    void Create() override;
    void OnLoadMovieValue(const char* name) override;
    void UnregisterCallbacks() override;
    void ProcessToggleReservation() override;
    // Enter goes to the movie's field and is never passed on.
    bool OnEnterKey() override;

    // "SetText"(text 18800, text 1, "").
    void SetText();
    // Shows the server's answer; success closes an open window.
    void OnCouponResult(const STCouponResult& result);

    // The code as sent: blanks around it dropped; none when what is left is
    // not 1 to 21 characters of 0x21-0x7E.
    static std::optional<std::string> SendableCode(std::wstring_view typed);
    // The body text id of a refusal code (18651 for an unknown one).
    static std::uint32_t RefusalBodyText(int resultCode);

    ScaleformListenerResult_t* onClickRegisterCoupon(VOnExternalInterfaceCall* call);

private:
    void ShowResultBox(std::wstring title, std::wstring body);
};
