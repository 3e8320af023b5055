// The command catalogue: numbering, keys, names, handlers and the deferrable set.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "Network/Commands/CommandCatalogue.h"

namespace {

// Both keys of the ether update, usable at compile time by tables that need them.
static_assert(MakeReceiveKey(eSUB_CMD_ITEM_UPDATE_ETHER) == 2098);
// The cool-time key puts the sub command in the upper 16 bits and the main command below: 50 *
// 65536 + 8 = 3276808. The receive key has the opposite order and 8-bit parts: 8 * 256 + 50 =
// 2098. The two kinds of key are not interchangeable.
static_assert(MakeCoolTimeKey(eSUB_CMD_ITEM_UPDATE_ETHER) == 3276808);
static_assert(GetMainCmd(eSUB_CMD_ITEM_MOVE) == eMAIN_CMD_ITEM && GetSubCmd(eSUB_CMD_ITEM_MOVE) == 2);

// Sub commands stay below 128 because bit 7 marks an error reply. A sub of 128 or more could not
// be told apart from the reply to another command.
TEST(CommandCatalogue, HoldsUniquePairsWithoutTheErrorBit) {
    const auto commands = CommandCatalogue::GetCommands();
    std::set<std::pair<int, int>> pairs;
    for (const STCommandInfo& info : commands) {
        SCOPED_TRACE(info.name);
        EXPECT_LT(info.GetSub(), 128);
        EXPECT_FALSE(IsErrorReplySub(info.GetSub()));
        pairs.emplace(info.GetMain(), info.GetSub());
    }
    // The set drops duplicates, so equal sizes prove that no pair occurs twice. 791 is also the
    // sum of the counts in the group table below, so adding a command means changing both places.
    EXPECT_EQ(commands.size(), 791u);
    EXPECT_EQ(pairs.size(), 791u);
}

// The group table: main command, name, number of commands.
struct GroupCase {
    int main;
    const char* name;
    // Counted from the command rows by the test, not taken from the catalogue's group list.
    int commands;
};
// Sorted by main command. The test compares by index, so the order here must be the order
// GetGroups returns. The numbers have gaps, for example from 11 to 16.
constexpr GroupCase kGroupCases[] = {
    {1, "eMAIN_CMD_SYSTEM", 9},          {2, "eMAIN_CMD_LOGIN", 13},          {3, "eMAIN_CMD_CHARACTER", 75},
    {4, "eMAIN_CMD_WORLD", 44},          {5, "eMAIN_CMD_MOVE", 33},           {6, "eMAIN_CMD_SKILL", 69},
    {7, "eMAIN_CMD_CHAT", 9},            {8, "eMAIN_CMD_ITEM", 50},           {9, "eMAIN_CMD_SHOP", 25},
    {10, "eMAIN_CMD_TRADE", 15},         {17, "eMAIN_CMD_MAZE", 55},          {18, "eMAIN_CMD_PARTY", 31},
    {19, "eMAIN_CMD_ITEM_RESULT", 3},    {20, "eMAIN_CMD_DROP", 3},           {21, "eMAIN_CMD_QUEST", 12},
    {23, "eMAIN_CMD_MONSTER", 17},       {24, "eMAIN_CMD_ITEM2", 42},         {25, "eMAIN_CMD_FRIEND", 17},
    {32, "eMAIN_CMD_POST", 20},          {33, "eMAIN_CMD_FERALOGUE", 6},      {34, "eMAIN_CMD_LEAGUE", 59},
    {35, "eMAIN_CMD_GESTURE", 8},        {36, "eMAIN_CMD_DAILY_MISSION", 4},  {37, "eMAIN_CMD_VACCUM", 6},
    {38, "eMAIN_CMD_MYROOM", 35},        {39, "eMAIN_CMD_HELPER", 15},        {40, "eMAIN_CMD_INFINITE_TOWER", 4},
    {41, "eMAIN_CMD_BOOSTER", 4},        {42, "eMAIN_CMD_EVENT", 29},         {43, "eMAIN_CMD_EXCHANGE", 8},
    {44, "eMAIN_CMD_RANKING", 2},        {45, "eMAIN_CMD_SOCIAL", 10},        {46, "eMAIN_CMD_FORCE", 20},
    {48, "eMAIN_CMD_WORLD_MODE", 4},     {50, "eMAIN_CMD_WEEKLY_MISSION", 4}, {51, "eMAIN_CMD_MODE", 27},
    {52, "eMAIN_CMD_RESTART", 2},        {241, "eMAIN_CMD_CHANNEL", 2},
};

TEST(CommandCatalogue, GroupsMatchTheGroupTable) {
    std::map<int, int> counted;
    for (const STCommandInfo& info : CommandCatalogue::GetCommands()) ++counted[info.GetMain()];

    const auto groups = CommandCatalogue::GetGroups();
    // Stops the test on a size mismatch, since the loop uses the index of one table to read the
    // other.
    ASSERT_EQ(groups.size(), std::size(kGroupCases));
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const GroupCase& expected = kGroupCases[i];
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(groups[i].main, expected.main);
        EXPECT_STREQ(groups[i].name, expected.name);
        EXPECT_STREQ(CommandCatalogue::GetGroupName(static_cast<std::uint8_t>(expected.main)), expected.name);
        // operator[] inserts a zero for a group that has no commands. Every expected count is
        // above zero, so such a group fails here, before the inserted entry can affect the size
        // check after the loop.
        EXPECT_EQ(counted[expected.main], expected.commands);
    }
    EXPECT_EQ(counted.size(), groups.size());  // no command outside the table's groups
    // 11 lies in a gap and 0 comes before the first group. Both give a null name, so callers have
    // to check the result before printing it.
    EXPECT_EQ(CommandCatalogue::GetGroupName(11), nullptr);
    EXPECT_EQ(CommandCatalogue::GetGroupName(0), nullptr);
}

struct KeyCase {
    int main;
    int sub;
    // main * 256 + sub. The highest main command gives 241 * 256 + 2 = 61698, which needs an
    // unsigned 16-bit type.
    std::uint16_t receiveKey;
    // sub * 65536 + main, for example 3 * 65536 + 32 = 196640 for sending mail.
    std::uint32_t coolTimeKey;
};
constexpr KeyCase kKeyCases[] = {
    {8, 50, 2098, 3276808},       // the ether update
    {32, 3, 8195, 196640},        // sending mail
    {1, 5, 261, 327681},          // keep-alive
    {5, 1, 1281, 65541},          // the move the play scene drops silently
    {241, 2, 61698, 131313},      // the highest main command
    {17, 127, 4479, 8323089},     // the highest sub command
};

// The key functions take either a main and sub pair or an enumerator. Both forms have to give the
// same key, with the enumerator taken from the catalogue row so that the row is checked too.
TEST(CommandCatalogue, ReceiveAndCoolTimeKeys) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(testing::Message() << c.main << "_" << c.sub);
        const auto main = static_cast<std::uint8_t>(c.main);
        const auto sub = static_cast<std::uint8_t>(c.sub);
        EXPECT_EQ(MakeReceiveKey(main, sub), c.receiveKey);
        EXPECT_EQ(MakeCoolTimeKey(main, sub), c.coolTimeKey);
        // Has to be an ASSERT because the next line dereferences the result of the same lookup.
        ASSERT_NE(CommandCatalogue::Find(main, sub), nullptr);
        const eSUB_CMD cmd = CommandCatalogue::Find(main, sub)->cmd;
        EXPECT_EQ(MakeReceiveKey(cmd), c.receiveKey);
        EXPECT_EQ(MakeCoolTimeKey(cmd), c.coolTimeKey);
    }
}

// An enumerator's value is its receive key, so eSUB_CMD_ITEM_MOVE is 8 * 256 + 2 = 2050. That is
// what allows the main and sub commands to be recovered from an enumerator without a table. One
// with any other value would be taken for a different command.
TEST(CommandCatalogue, EveryEnumeratorIsItsReceiveKey) {
    for (const STCommandInfo& info : CommandCatalogue::GetCommands()) {
        SCOPED_TRACE(info.name);
        EXPECT_EQ(static_cast<std::uint16_t>(info.cmd), MakeReceiveKey(info.GetMain(), info.GetSub()));
        EXPECT_EQ(MakeCommand(info.GetMain(), info.GetSub()), info.cmd);
    }
}

// Names as the protocol writes them, with the enumerator a builder or handler uses.
struct NameCase {
    eSUB_CMD cmd;
    int main;
    int sub;
    const char* name;
};
// Makes each row a test of its own, so a failing name is reported separately and the other rows
// still run.
class CommandNames : public testing::TestWithParam<NameCase> {};

TEST_P(CommandNames, LookUpBothWays) {
    const NameCase& c = GetParam();
    const auto main = static_cast<std::uint8_t>(c.main);
    const auto sub = static_cast<std::uint8_t>(c.sub);
    EXPECT_EQ(GetMainCmd(c.cmd), main);
    EXPECT_EQ(GetSubCmd(c.cmd), sub);

    const STCommandInfo* byPair = CommandCatalogue::Find(main, sub);
    ASSERT_NE(byPair, nullptr);
    EXPECT_STREQ(byPair->name, c.name);
    EXPECT_STREQ(CommandCatalogue::GetName(main, sub), c.name);
    // Compares addresses, not contents: both lookups must lead to the same catalogue row.
    EXPECT_EQ(CommandCatalogue::FindByName(c.name), byPair);
}

// The unusual spellings are the real keys. Lookup by name is exact, so "correcting" esUB_, eUSB_,
// CHARATER or LEVLEUP here or in the catalogue breaks the match between the two. The names also
// serve as test names, so a command may appear here once.
INSTANTIATE_TEST_SUITE_P(
    Samples, CommandNames,
    testing::Values(NameCase{eSUB_CMD_ITEM_MOVE, 8, 2, "eSUB_CMD_ITEM_MOVE"},
                    // the same sub number in other groups stays a distinct command
                    NameCase{eSUB_CMD_LOGIN_RESULT, 2, 2, "eSUB_CMD_LOGIN_RESULT"},
                    NameCase{eSUB_CMD_MOVE_BT, 5, 2, "eSUB_CMD_MOVE_BT"},
                    NameCase{eSUB_CMD_POST_SEND, 32, 3, "eSUB_CMD_POST_SEND"},
                    NameCase{eSUB_CMD_SYSTEM_KEEP_ALIVE, 1, 5, "eSUB_CMD_SYSTEM_KEEP_ALIVE"},
                    NameCase{eSUB_CMD_ITEM_UPDATE_ETHER, 8, 50, "eSUB_CMD_ITEM_UPDATE_ETHER"},
                    NameCase{eSUB_CMD_CHARACTER_CLEAR_TITLE_Sub40, 3, 40, "eSUB_CMD_CHARACTER_CLEAR_TITLE_Sub40"},
                    NameCase{eSUB_CMD_SHOP_ITEM_UPDATE_Sub52, 9, 52, "eSUB_CMD_SHOP_ITEM_UPDATE_Sub52"},
                    NameCase{eSUB_CMD_CHARATER_CHANGE_SERVER, 3, 96, "eSUB_CMD_CHARATER_CHANGE_SERVER"},
                    NameCase{esUB_CMD_CHAT_MEGAPHONE, 7, 6, "esUB_CMD_CHAT_MEGAPHONE"},
                    NameCase{eUSB_CMD_NPC_CREDIT_INIT, 3, 103, "eUSB_CMD_NPC_CREDIT_INIT"},
                    NameCase{eSUB_CMD_LEAGUE_LEVLEUP, 34, 82, "eSUB_CMD_LEAGUE_LEVLEUP"},
                    NameCase{eSUB_CMD_MAZE_LUA_FUNCTION_RES, 17, 127, "eSUB_CMD_MAZE_LUA_FUNCTION_RES"},
                    NameCase{eSUB_CMD_CHANNEL_CHANGE, 241, 2, "eSUB_CMD_CHANNEL_CHANGE"},
                    NameCase{eSUB_CMD_RESTART_START, 52, 2, "eSUB_CMD_RESTART_START"},
                    // named from their content and handler
                    NameCase{eSUB_CMD_SYSTEM_LATENCY, 1, 6, "eSUB_CMD_SYSTEM_LATENCY"},
                    NameCase{eSUB_CMD_MOVE, 5, 1, "eSUB_CMD_MOVE"},
                    NameCase{eSUB_CMD_MONSTER_SKILL_TARGET, 23, 34, "eSUB_CMD_MONSTER_SKILL_TARGET"}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

// A second name for a command: the answer's name, or the spelling a handler or
// builder uses. It finds the command; the command keeps its first name.
struct AliasCase {
    // Has the same value as the enumerator in the next field. Two such names cannot both be case
    // labels in one switch.
    eSUB_CMD alias;
    eSUB_CMD cmd;
    const char* aliasName;
    const char* name;
};
// Has to list every alias, because the test compares the number of rows with the size of
// GetAliases. A new alias in the catalogue needs a row here.
constexpr AliasCase kAliasCases[] = {
    {eSUB_CMD_CHARACTER_GOBACK_LOBBY, eSUB_CMD_CHARATER_CHANGE_SERVER, "eSUB_CMD_CHARACTER_GOBACK_LOBBY",
     "eSUB_CMD_CHARATER_CHANGE_SERVER"},
    {eSUB_CMD_PARTY_USER_INFO, eSUB_CMD_PARTY_UPDATE_INFO, "eSUB_CMD_PARTY_USER_INFO", "eSUB_CMD_PARTY_UPDATE_INFO"},
    {eSUB_CMD_POST_ACCOUNT_DEL, eSUB_CMD_POST_RECV_DEL_Sub24, "eSUB_CMD_POST_ACCOUNT_DEL", "eSUB_CMD_POST_RECV_DEL_Sub24"},
    {eSUB_CMD_POST_DELETE_ALL, eSUB_CMD_POST_RECV_DEL_Sub25, "eSUB_CMD_POST_DELETE_ALL", "eSUB_CMD_POST_RECV_DEL_Sub25"},
    {eSUB_CMD_LEAGUE_DELEGATE_RES, eSUB_CMD_LEAGUE_DELEGATE, "eSUB_CMD_LEAGUE_DELEGATE_RES", "eSUB_CMD_LEAGUE_DELEGATE"},
    {eSUB_CMD_GESTURE_SHOW, eSUB_CMD_DO_GESTURE, "eSUB_CMD_GESTURE_SHOW", "eSUB_CMD_DO_GESTURE"},
    {eSUB_CMD_MYROOM_POLLEN_CANCEL, eSUB_CMD_MYROOM_PLLLEN_CANCEL, "eSUB_CMD_MYROOM_POLLEN_CANCEL",
     "eSUB_CMD_MYROOM_PLLLEN_CANCEL"},
    {eSUB_CMD_SOCIAL_ITEM_USE_Sub3, eSUB_CMD_SOCIAL_ITEM_STOP, "eSUB_CMD_SOCIAL_ITEM_USE_Sub3", "eSUB_CMD_SOCIAL_ITEM_STOP"},
    {eSUB_CMD_CHAT_MEGAPHONE, esUB_CMD_CHAT_MEGAPHONE, "eSUB_CMD_CHAT_MEGAPHONE", "esUB_CMD_CHAT_MEGAPHONE"},
    {eSUB_CMD_NPC_CREDIT_INIT, eUSB_CMD_NPC_CREDIT_INIT, "eSUB_CMD_NPC_CREDIT_INIT", "eUSB_CMD_NPC_CREDIT_INIT"},
    {eSUB_CMD_OUT_PC_INFO, eSUB_CMD_OUT_INFO_PC, "eSUB_CMD_OUT_PC_INFO", "eSUB_CMD_OUT_INFO_PC"},
    {eSUB_CMD_RANKING_MY_INFO, eSUB_CMD_RANKING_REWARD, "eSUB_CMD_RANKING_MY_INFO", "eSUB_CMD_RANKING_REWARD"},
    {eSUB_CMD_POST_Sub16, eSUB_CMD_POST_INFO, "eSUB_CMD_POST_Sub16", "eSUB_CMD_POST_INFO"},
};

// Looking up an alias returns the command's own row, so the name read back is the first name and
// not the one searched for: "eSUB_CMD_GESTURE_SHOW" yields "eSUB_CMD_DO_GESTURE".
TEST(CommandCatalogue, AliasesFindTheirCommand) {
    EXPECT_EQ(CommandCatalogue::GetAliases().size(), std::size(kAliasCases));
    for (const AliasCase& c : kAliasCases) {
        SCOPED_TRACE(c.aliasName);
        EXPECT_EQ(c.alias, c.cmd);
        const STCommandInfo* info = CommandCatalogue::FindByName(c.aliasName);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->cmd, c.cmd);
        EXPECT_STREQ(info->name, c.name);
    }
}

TEST(CommandCatalogue, EveryNameAndAliasFindsItsOwnCommand) {
    std::set<std::string> names;
    for (const STCommandInfo& info : CommandCatalogue::GetCommands()) {
        // Expects the address of the very row being visited. If two rows shared a name, the lookup
        // could return one of them at most, and the other would fail here.
        EXPECT_EQ(CommandCatalogue::FindByName(info.name), &info) << info.name;
        EXPECT_TRUE(names.insert(info.name).second) << info.name;
    }
    for (const STCommandAlias& alias : CommandCatalogue::GetAliases()) {
        const STCommandInfo* info = CommandCatalogue::FindByName(alias.name);
        ASSERT_NE(info, nullptr) << alias.name;
        EXPECT_EQ(info->cmd, alias.cmd) << alias.name;
        // The same set already holds all command names, so an alias that repeats a command's name
        // or another alias fails. The set stores strings, so it compares the text and not the
        // pointers.
        EXPECT_TRUE(names.insert(alias.name).second) << alias.name;
    }
}

// Unknown input gives null, not an error. The pairs cover a missing group (0, 11, 255), a missing
// sub in an existing group (5, 9 and 241, 3) and an error reply (32, 0x83). An error reply has no
// row of its own, so its sub has to go through GetRequestSub before the lookup.
TEST(CommandCatalogue, UnknownPairsAndNamesFindNothing) {
    constexpr std::pair<int, int> kUnknownPairs[] = {{0, 0}, {5, 9}, {11, 1}, {241, 3}, {255, 255}, {32, 0x83}};
    for (const auto& [main, sub] : kUnknownPairs) {
        SCOPED_TRACE(testing::Message() << main << "_" << sub);
        EXPECT_EQ(CommandCatalogue::Find(static_cast<std::uint8_t>(main), static_cast<std::uint8_t>(sub)), nullptr);
        EXPECT_EQ(CommandCatalogue::GetName(static_cast<std::uint8_t>(main), static_cast<std::uint8_t>(sub)), nullptr);
    }
    // A prefix, a name that is one character short, one that is one too long, a different case and
    // a group name all miss: the whole string has to match, case included.
    for (const char* name : {"", "eSUB_CMD_", "eSUB_CMD_ITEM_MOV", "eSUB_CMD_ITEM_MOVE_", "esub_cmd_item_move",
                             "eMAIN_CMD_ITEM"}) {
        EXPECT_EQ(CommandCatalogue::FindByName(name), nullptr) << name;
    }
}

// Setting bit 7 turns sub 3 into 0x83, and clearing it gives 3 again. With the request's sub
// recovered, the cool-time key and the name of the original command can be found from the reply.
TEST(CommandCatalogue, ErrorReplyIsTheRequestSubWithBit7) {
    // An error reply to sending mail arrives as (32, 0x83) and a uint16 code.
    EXPECT_EQ(GetErrorReplySub(GetSubCmd(eSUB_CMD_POST_SEND)), 0x83);
    EXPECT_TRUE(IsErrorReplySub(0x83));
    EXPECT_EQ(GetRequestSub(0x83), 3);
    EXPECT_EQ(MakeCoolTimeKey(32, GetRequestSub(0x83)), MakeCoolTimeKey(eSUB_CMD_POST_SEND));
    EXPECT_STREQ(CommandCatalogue::GetName(32, GetRequestSub(0x83)), "eSUB_CMD_POST_SEND");

    // The edges of the range: 0x80 to 0xFF are error replies, 0 to 0x7F are not. The highest sub
    // survives the round trip 127 to 0xFF to 127.
    EXPECT_TRUE(IsErrorReplySub(0x80));
    EXPECT_TRUE(IsErrorReplySub(0xFF));
    EXPECT_FALSE(IsErrorReplySub(0x7F));
    EXPECT_FALSE(IsErrorReplySub(0));
    EXPECT_EQ(GetRequestSub(GetErrorReplySub(127)), 127);
}

// Deferral can be asked in two ways, by IsDeferrable and by the handler flag in the row. The loop
// holds the two together for every command, and the set then fixes which commands they are. A
// change to the set has to be made in the catalogue and here.
TEST(CommandCatalogue, DeferrableSetIsExactlyTheSevenMessages) {
    const std::set<std::pair<int, int>> expected = {{3, 113}, {3, 82}, {8, 50}, {24, 18}, {23, 17}, {20, 2}, {20, 1}};
    std::set<std::pair<int, int>> found;
    for (const STCommandInfo& info : CommandCatalogue::GetCommands()) {
        EXPECT_EQ(CommandCatalogue::IsDeferrable(info.GetMain(), info.GetSub()),
                  info.IsHandledBy(eCommandHandler_Deferrable));
        if (info.IsHandledBy(eCommandHandler_Deferrable)) found.emplace(info.GetMain(), info.GetSub());
    }
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(CommandCatalogue::IsDeferrable(GetMainCmd(eSUB_CMD_DROP_INFOS), GetSubCmd(eSUB_CMD_DROP_INFOS)));
    EXPECT_FALSE(CommandCatalogue::IsDeferrable(20, 3));    // the drop delete is not deferred
    // 0xB2 is 50 with bit 7 set. The check uses the sub as received, so an error reply does not
    // inherit the deferral of its request. An unknown pair such as (99, 1) is simply not
    // deferrable.
    EXPECT_FALSE(CommandCatalogue::IsDeferrable(8, 0xB2));  // nor an error reply to the ether update
    EXPECT_FALSE(CommandCatalogue::IsDeferrable(99, 1));
}

// Who builds and who handles, for commands of each kind.
struct RoleCase {
    eSUB_CMD cmd;
    const char* builder;  // null: the client never sends it
    // A bit mask of the places that handle the command when it is received; 0 stands for a command
    // that the client sends but does not handle.
    std::uint8_t handlers;
};
// Short names that keep the table readable. Combining two of them gives an int, which the braces
// accept because the value is a constant that fits in 8 bits.
constexpr std::uint8_t kPlay = eCommandHandler_PlayScene;
constexpr std::uint8_t kLogin = eCommandHandler_LoginScene;
constexpr std::uint8_t kLoading = eCommandHandler_LoadingScene;
constexpr std::uint8_t kDeferrable = eCommandHandler_Deferrable;
// The builder is plain text, not a function pointer. It may name two functions in one string
// ("SendMove, SendMoveFrom") and need not follow the command's spelling, as the megaphone row
// shows. Renaming a builder in the catalogue means changing the text here too.
constexpr RoleCase kRoleCases[] = {
    {eSUB_CMD_ITEM_MOVE, "send_eSUB_CMD_ITEM_MOVE", kPlay},
    {eSUB_CMD_LOGIN_REQ, "send_eSUB_CMD_LOGIN_REQ", 0},
    {eSUB_CMD_LOGIN_RESULT, nullptr, kLogin},
    {eSUB_CMD_MOBILE_AUTH, "send_eSUB_CMD_MOBILE_AUTH", kLogin},
    {eSUB_CMD_SYSTEM_KEEP_ALIVE, "SendKeepAliveAnswer", kPlay},
    {eSUB_CMD_SYSTEM_TEXT_PAIR, nullptr, kPlay | kLogin | kLoading},
    {eSUB_CMD_CHARACTER_KICK_OUT, nullptr, kPlay | kLogin | kLoading},
    {eSUB_CMD_ENTER_GAMESERVER_RES, nullptr, kPlay | kLogin},
    {eSUB_CMD_MODE_MAZE_TIME_INFO, nullptr, kPlay | kLoading},
    {eSUB_CMD_MOVE, "SendMove, SendMoveFrom", 0},
    {eSUB_CMD_SKILL_CHARGE, "SendChargeStart, SendChargeRelease", 0},
    {eSUB_CMD_WORLD_ESCAPE, "SendWorldEscape", kPlay},
    {esUB_CMD_CHAT_MEGAPHONE, "send_eSUB_CMD_CHAT_MEGAPHONE", kPlay},
    {eSUB_CMD_CHARATER_CHANGE_SERVER, "send_eSUB_CMD_CHARATER_CHANGE_SERVER", kPlay | kLogin},
    {eSUB_CMD_POST_INFO, "SendPostInfoRequest", kPlay},
    {eSUB_CMD_PARTY_KICK_OUT, "send_eSUB_CMD_PARTY_KICK_OUT", 0},
    {eSUB_CMD_DROP_PICK_UP, "send_eSUB_CMD_DROP_PICK_UP", kPlay | kDeferrable},
    {eSUB_CMD_MONSTER_DIE, nullptr, kPlay | kDeferrable},
    {eSUB_CMD_FORCE_RESERVED_32, nullptr, kPlay},
};

TEST(CommandCatalogue, BuildersAndHandlers) {
    for (const RoleCase& c : kRoleCases) {
        const STCommandInfo* info = CommandCatalogue::Find(GetMainCmd(c.cmd), GetSubCmd(c.cmd));
        ASSERT_NE(info, nullptr);
        SCOPED_TRACE(info->name);
        if (c.builder) {
            EXPECT_STREQ(info->builder, c.builder);
        } else {
            EXPECT_EQ(info->builder, nullptr);
        }
        // Compares the whole mask, so an extra handler fails just as a missing one does.
        EXPECT_EQ(info->handlers, c.handlers);
    }
}

// A row with neither a builder nor a handler would be a command that nothing uses, and it fails by
// name.
TEST(CommandCatalogue, EveryCommandIsSentOrHandled) {
    int play = 0, login = 0, loading = 0;
    for (const STCommandInfo& info : CommandCatalogue::GetCommands()) {
        EXPECT_TRUE(info.builder != nullptr || info.handlers != eCommandHandler_None) << info.name;
        // The sums overlap: a command handled by the play and login scenes, such as
        // eSUB_CMD_ENTER_GAMESERVER_RES, counts in both. They therefore need not add up to the
        // number of commands.
        play += info.IsHandledBy(eCommandHandler_PlayScene);
        login += info.IsHandledBy(eCommandHandler_LoginScene);
        loading += info.IsHandledBy(eCommandHandler_LoadingScene);
    }
    EXPECT_EQ(play, 675);  // the rows of the play scene's receive table
    EXPECT_EQ(login, 29);
    // These three are the rows with kLoading in the role table above: the text pair, the kick-out
    // and the maze time info.
    EXPECT_EQ(loading, 3);
}

}  // namespace
