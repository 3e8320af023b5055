#pragma once
// The result display of enhancements (in-game UI 119, the in-game panel's
// HUD part 13): an evolved or kept item, an item whose soul stone was
// upgraded, a card that was made or composed with its progress, a dismantled
// card with the item it gave, or the items of several dismantled cards. Its
// movie is loaded on the first show; shows that come while it loads wait in
// order and are all replayed once it is there.
#include <cstdint>
#include <span>
#include <vector>

#include "Network/Records/StateRecords.h"
#include "UI/Framework/InGameWindow_cl.h"

struct TB_ITEM_SCRIPT;

class UpgradeResultUI_cl : public InGameWindow_cl<UpgradeResultUI_cl, 119, QuillmarchUIBase_cl> {
public:
    static constexpr const char* kClassName = "UpgradeResultUI_cl";
    // The in-game panel's HUD position of the display.
    static constexpr int kHudPosition = 13;
    static std::span<const UICallbackEntry> CallbackTable();

    void Destroy() override;
    void ProcessToggleReservation() override;

    // Kind 0 an evolved item (name only), 1 a kept item, 4 a soul stone;
    // nothing without the inventory window or the script row.
    void ShowItemResult(int kind, const TB_ITEM_SCRIPT* script, std::uint64_t serial, std::uint8_t level,
                        std::uint8_t grade, std::uint32_t tagId);
    // A card result: kind 0 made, 1 composed, 2 dismantled, 3 and 4 the
    // composition progress (the two values in per cent of the maximum).
    void ShowResult(int kind, std::uint32_t cardId, float first, float second);
    // Several dismantled cards; only the first word (the card id) of each
    // record is read.
    void ShowMultiLiberation(int kind, const std::vector<STThreeU32>& records);

    // Shows waiting for the movie, in the order they came; at most
    // kMaxWaiting wait (a movie that never loads keeps no growing list).
    static constexpr std::size_t kMaxWaiting = 8;
    std::size_t GetWaitingCount() const { return m_Waiting.size(); }
    ScaleformListenerResult_t* BlockTypePlayFailEffet(VOnExternalInterfaceCall* call);

private:
    struct Request {
        int reservedKind = 0;  // 1 item, 2 card, 3 several cards
        int kind = -1;
        const TB_ITEM_SCRIPT* script = nullptr;
        std::uint64_t serial = 0;
        std::uint8_t level = 0;
        std::uint8_t grade = 0;
        std::uint32_t tagId = 0;
        std::uint32_t cardId = 0;
        float first = 0.0f;
        float second = 0.0f;
        std::vector<STThreeU32> records;
    };
    // True when the request was kept for later (the movie is not there).
    bool _Wait(Request request);
    void _Show(const Request& request);
    void _ShowItem(const Request& r);
    void _ShowCard(const Request& r);
    void _ShowList(const Request& r);

    std::vector<Request> m_Waiting;
};
