#pragma once
// Social-item records (main 45): placed objects that up to four characters
// use, and the two-player card-match game; and the rule that finds a user's
// slot. Wire layouts: SocialItemRecordLayouts.h.
#include <cstdint>
#include <string>
#include <vector>

class XPacket;

// One of the four user slots (5 bytes).
struct STSocialItemSlot {
    std::uint32_t slotUserId = 0;  // 0 when free
    std::uint8_t slotState = 0;

    bool operator==(const STSocialItemSlot&) const = default;
};

// One social-item object: 43 bytes without users.
struct STSocialItemInfo {
    static constexpr int kSlots = 4;
    std::uint32_t objectId = 0;
    std::uint32_t ownerId = 0;
    std::uint32_t itemId = 0;
    std::uint16_t socialItemId = 0;  // social-item table key
    std::uint64_t socialValue64 = 0;
    std::vector<std::uint32_t> users;  // a count byte, at most 127
    STSocialItemSlot slots[kSlots];

    void Clear() { *this = STSocialItemInfo{}; }
    bool operator==(const STSocialItemInfo&) const = default;
};

// An object coming into view.
struct STSocialItemInInfo {
    STSocialItemInfo info;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float direction = 0.0f;

    bool operator==(const STSocialItemInInfo&) const = default;
};
struct STSocialItemInfos {
    std::vector<STSocialItemInInfo> objects;  // a count byte, at most 127

    bool operator==(const STSocialItemInfos&) const = default;
};

// (21 bytes)
struct STSocialItemUseRequest {
    std::uint32_t objectId = 0;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float direction = 0.0f;
    std::uint8_t useValue = 0;

    bool operator==(const STSocialItemUseRequest&) const = default;
};

struct STSocialItemUseResult {
    std::uint32_t userId = 0;
    STSocialItemInfo info;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float direction = 0.0f;
    std::uint8_t slotIndex = 0;
    std::uint8_t slotState = 0;

    bool operator==(const STSocialItemUseResult&) const = default;
};

struct STSocialItemStopResult {
    std::uint32_t userId = 0;
    STSocialItemInfo info;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float direction = 0.0f;

    bool operator==(const STSocialItemStopResult&) const = default;
};

// (5 bytes)
struct STCardPair {
    std::uint8_t cardIndex = 0;
    std::uint32_t cardValue = 0;

    bool operator==(const STCardPair&) const = default;
};
// The play-start request (object id and the cards) and its answer (a value
// and the cards).
struct STSocialItemPlayStart {
    std::uint32_t value = 0;
    std::vector<STCardPair> cards;  // a count byte, at most 127

    bool operator==(const STSocialItemPlayStart&) const = default;
};

// One player of the card-match game (12 bytes).
struct STCardPlayer {
    std::uint32_t playerValue = 0;  // the score at the end of the game
    std::uint8_t cardMarks[7] = {};
    std::uint8_t winFlag = 0;

    bool operator==(const STCardPlayer&) const = default;
};

struct STCardTurn {
    std::uint32_t turnValue = 0;
    std::uint32_t cardValue = 0;
    std::uint8_t cardIndex = 0;
    std::uint8_t turnFlag = 0;
    std::uint32_t turnPlayer = 0;
    std::uint32_t turnResult = 0;  // 0 a card was turned, 1 the game is over
    STCardPlayer playerA;
    STCardPlayer playerB;

    bool operator==(const STCardTurn&) const = default;
};

struct STCardUserInfo {
    std::uint32_t photoItemId = 0;
    std::wstring characterName;  // at most 20 units
    std::uint8_t characterClass = 0;
    std::uint8_t photoVariant = 0;
    std::uint8_t sideFlag = 0;
    std::uint8_t userValue = 0;

    bool operator==(const STCardUserInfo&) const = default;
};

// The slot a user takes in an object: the first of slots 0 to 3 that holds
// the user, else slot 0 with state 0.
struct STSocialItemUserSlot {
    std::uint8_t slotIndex = 0;
    std::uint8_t slotState = 0;

    bool operator==(const STSocialItemUserSlot&) const = default;
};
[[nodiscard]] STSocialItemUserSlot FindSocialItemSlot(const STSocialItemInfo& info, std::uint32_t userId);

[[nodiscard]] bool ReadSocialItemInfo(XPacket& packet, STSocialItemInfo& info);
[[nodiscard]] bool ReadSocialItemInInfo(XPacket& packet, STSocialItemInInfo& info);
[[nodiscard]] bool ReadSocialItemInfos(XPacket& packet, std::vector<STSocialItemInInfo>& objects);
bool WriteSocialItemUse(XPacket& packet, const STSocialItemUseRequest& request);
[[nodiscard]] bool ReadSocialItemUseResult(XPacket& packet, STSocialItemUseResult& result);
[[nodiscard]] bool ReadSocialItemStopResult(XPacket& packet, STSocialItemStopResult& result);
bool WriteSocialItemPlayStart(XPacket& packet, const STSocialItemPlayStart& start);
[[nodiscard]] bool ReadSocialItemPlayStart(XPacket& packet, STSocialItemPlayStart& start);
bool WriteCardPlayer(XPacket& packet, const STCardPlayer& player);
[[nodiscard]] bool ReadCardPlayer(XPacket& packet, STCardPlayer& player);
bool WriteSocialItemPlayGame(XPacket& packet, const STCardTurn& turn);
[[nodiscard]] bool ReadSocialItemPlayGame(XPacket& packet, STCardTurn& turn);
[[nodiscard]] bool ReadSocialItemPlayUserInfo(XPacket& packet, STCardUserInfo& info);
