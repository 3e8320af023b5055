#pragma once
// Personal-room records beside the room itself (main 38): favourite rooms,
// the room's message board and the room ranking. Room-owner names hold at
// most 19 units. Wire layouts: MyRoomBoardRecordLayouts.h.
#include <cstdint>
#include <string>
#include <vector>

class XPacket;

// In the single answer a non-zero favorite adds the room, 0 removes it.
struct STRoomFavoriteInfo {
    std::uint32_t roomId = 0;
    std::uint32_t secondId = 0;
    std::wstring ownerName;
    std::uint8_t favorite = 0;

    bool operator==(const STRoomFavoriteInfo&) const = default;
};
struct STRoomFavoriteList {
    std::vector<STRoomFavoriteInfo> rooms;  // a count byte, at most 127

    bool operator==(const STRoomFavoriteList&) const = default;
};

// One post of a room's board; the six pairs travel interleaved.
struct STRoomBoardPost {
    static constexpr int kPairs = 6;
    std::uint32_t values[4] = {};
    std::uint8_t valueByte = 0;
    std::wstring text;        // at most 30 units
    std::wstring writerName;  // at most 19 units
    std::uint32_t slots[12] = {};
    std::uint32_t pairValues[kPairs] = {};
    std::uint64_t pairValues64[kPairs] = {};
    std::uint64_t value64 = 0;
    std::uint32_t lastValue = 0;

    bool operator==(const STRoomBoardPost&) const = default;
};
struct STRoomBoardList {
    std::uint32_t value = 0;
    std::vector<STRoomBoardPost> posts;  // a count byte, at most 127

    bool operator==(const STRoomBoardList&) const = default;
};

struct STRoomBoardWriteResult {
    STRoomBoardPost post;
    std::uint32_t values[2] = {};

    bool operator==(const STRoomBoardWriteResult&) const = default;
};

// The write request: the record's text field holds up to 31 units.
struct STRoomBoardWriteRequest {
    static constexpr std::size_t kMaxTextUnits = 31;
    std::uint32_t id = 0;
    std::wstring text;
    std::uint32_t slots[12] = {};
    std::uint32_t pairValues[STRoomBoardPost::kPairs] = {};
    std::uint64_t pairValues64[STRoomBoardPost::kPairs] = {};

    bool operator==(const STRoomBoardWriteRequest&) const = default;
};

struct STRoomRankInfo {
    std::uint32_t values[5] = {};
    std::wstring ownerName;
    std::uint8_t valueByte = 0;

    bool operator==(const STRoomRankInfo&) const = default;
};
struct STRoomRankList {
    std::vector<STRoomRankInfo> rows;  // a count byte, at most 127

    bool operator==(const STRoomRankList&) const = default;
};

// The board list answer: the list, then the room's own post.
struct STRoomBoardListAnswer {
    STRoomBoardList list;
    STRoomBoardPost ownPost;

    bool operator==(const STRoomBoardListAnswer&) const = default;
};
// The rank answer: both lists, then the player's own entry of each.
struct STRoomRankAnswer {
    STRoomRankList listA;
    STRoomRankList listB;
    STRoomRankInfo myA;
    STRoomRankInfo myB;

    bool operator==(const STRoomRankAnswer&) const = default;
};
// The items a post may carry: an int16 count of item ids.
struct STRoomWriteItems {
    std::vector<std::uint32_t> itemIds;

    bool operator==(const STRoomWriteItems&) const = default;
};

[[nodiscard]] bool ReadRoomFavoriteInfo(XPacket& packet, STRoomFavoriteInfo& info);
[[nodiscard]] bool ReadRoomFavoriteList(XPacket& packet, std::vector<STRoomFavoriteInfo>& rooms);
[[nodiscard]] bool ReadRoomBoardPost(XPacket& packet, STRoomBoardPost& post);
[[nodiscard]] bool ReadRoomBoardList(XPacket& packet, STRoomBoardList& list);
bool WriteRoomBoardPost(XPacket& packet, const STRoomBoardWriteRequest& request);
[[nodiscard]] bool ReadRoomRankInfo(XPacket& packet, STRoomRankInfo& row);
[[nodiscard]] bool ReadRoomRankList(XPacket& packet, std::vector<STRoomRankInfo>& rows);
[[nodiscard]] bool ReadRoomBoardWriteResult(XPacket& packet, STRoomBoardWriteResult& result);
