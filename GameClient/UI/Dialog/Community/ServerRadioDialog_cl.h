#pragma once
// The megaphone window (in-game window 61, movie "cashradiopopup"): a
// server-wide message written after using a megaphone item, with up to three
// item links shift-clicked in while the window is open. The send checks the
// text against the chat window's banned words (text inside item links
// excepted), resolves the links through the chat window's link cache and
// sends the message with the megaphone item's bag and slot; then the window
// closes. A refused text keeps the window open.
#include <cstdint>
#include <span>
#include <string>

#include "UI/Framework/InGameWindow_cl.h"

struct STChatMegaphoneRequest;
struct STItemInfo;
class VUserInterfaceItem;

class ServerRadioDialog_cl : public InGameWindow_cl<ServerRadioDialog_cl, 61> {
public:
    static constexpr const char* kClassName = "ServerRadioDialog_cl";
    static constexpr std::size_t kMessageUnits = 255;
    static constexpr int kMaxLinks = 3;  // as a chat line holds
    static constexpr std::uint32_t kTexts[3] = {45208, 45209, 45211};
    static std::span<const UICallbackEntry> CallbackTable();

    void OnUnload() override;
    // Opened with the megaphone item's slot (a VUserInterfaceItem); the slot's
    // bag and position are kept, never the widget. Without a slot holding an
    // item with its item and classification rows the window closes again.
    void Open(void* openData) override;
    // A toggle that waits for the movie keeps the slot's bag and position
    // for the Open it leads to.
    bool ReserveToggle(int kind, int index, void* argument) override;
    // "addLink"(label, link type, serial as decimal digits, the item row's
    // grade or 0): the shift-clicked item goes into the message.
    void addLink(const std::wstring& label, std::uint8_t linkType, const STItemInfo& item);
    // The send of a message and its link objects ("start", "size", "type",
    // "id"), as the send button hands them over; links is an array value.
    void Send(const std::wstring& message, const Scaleform::GFx::Value& links);

    bool HasMegaphoneItem() const { return m_bHasItem; }
    int GetItemBag() const { return m_iItemBag; }
    int GetItemSlot() const { return m_iItemSlot; }

    // The request the send builds: bag, slot, reserved 0, empty sender, the
    // text, the links. False (nothing built) when the text is refused.
    bool BuildRequest(const std::wstring& message, const Scaleform::GFx::Value& links,
                      STChatMegaphoneRequest& request) const;

protected:
    ScaleformListenerResult_t* onCashRadioPopupSendButton(VOnExternalInterfaceCall* call);

private:
    // The slot's bag and position when it holds an item with both rows.
    static bool ReadSlot(const void* slot, int& bag, int& index);

    bool m_bHasItem = false;
    int m_iItemBag = 0;
    int m_iItemSlot = 0;
    // A waiting toggle's slot.
    bool m_bReservedItem = false;
    int m_iReservedBag = 0;
    int m_iReservedSlot = 0;
};
