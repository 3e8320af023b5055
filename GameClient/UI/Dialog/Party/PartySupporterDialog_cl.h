#pragma once
// The applicants window (in-game window 46): the players who applied to the
// own recruit, one row each with name, level, class, place and the minutes
// left, on the bound value "onLoadPartyfind" (skipped while unbound). The
// rows are the party search manager's: it calls the list operations as the
// answers and notices arrive, and the window reads its list itself only on a
// later opening and after a carried-out reserved toggle. Accept (after box
// 2132 when the movie asks), reject and the character info go to the server.
#include <cstdint>
#include <span>
#include <string>

#include "UI/Framework/InGameWindow_cl.h"

class PartySupporterDialog_cl : public InGameWindow_cl<PartySupporterDialog_cl, 46> {
public:
    static constexpr const char* kClassName = "PartySupporterDialog_cl";
    static constexpr const char* kValueName = "onLoadPartyfind";
    static constexpr int kAcceptBox = 2132;
    static std::span<const UICallbackEntry> CallbackTable();

    void Create() override;
    // The first opening sends the static texts only; later ones refill.
    void Open(void* openData) override;
    void ProcessToggleReservation() override;

    // "setListClear".
    void ClearApplicants();
    // "SetList"(name, level, class name, place name, minutes text, id, blocked).
    void AddApplicant(std::uint32_t id, const std::wstring& name, int level, std::uint8_t characterClass,
                      std::uint16_t placeId, int minutes, bool blocked);
    // "changeList"(id, level, place name, minutes text).
    void UpdateApplicant(std::uint32_t id, int level, std::uint16_t placeId, int minutes);
    // "removeList"(id).
    void RemoveApplicant(std::uint32_t id);

    // The place's name: a district first, then a maze; "" without either.
    static std::wstring PlaceName(std::uint16_t placeId);
    // "%d %s" with text 770.
    static std::wstring MinutesText(int minutes);
    // Sends the accept for the own recruit found now; nothing without one.
    static void SendAccept(std::uint32_t applicantId);

private:
    void SetText();
    void RefillList();
    ScaleformListenerResult_t* OnAgreeClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnSupportCancelClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnSupportReportClick(VOnExternalInterfaceCall* call);
};
