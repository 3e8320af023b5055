#pragma once
// The check a table of request calls shares: each call's builder is named by
// its command's catalogue row and is a row of the request lists, and the
// builders of each command in the table are exactly those the catalogue
// names for it (a builder column may name several, ", " between them).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Network/CQMSocket.h"
#include "Network/Commands/CommandCatalogue.h"
#include "Network/Commands/CommandTable.h"

namespace nettest {

// The builders a catalogue row names (its builder column, ", " between them).
inline std::set<std::string> NamedBuilders(const STCommandInfo& info) {
    std::set<std::string> named;
    if (!info.builder) return named;
    std::string rest = info.builder;
    for (std::size_t comma; (comma = rest.find(", ")) != std::string::npos; rest.erase(0, comma + 2))
        named.insert(rest.substr(0, comma));
    named.insert(rest);
    return named;
}

// One call of a golden table: the command and the builder it calls.
struct BuilderUse {
    eSUB_CMD command;
    std::string member;
};

template <class Table>
std::vector<BuilderUse> BuildersOf(const Table& table) {
    std::vector<BuilderUse> uses;
    for (const auto& c : table) uses.push_back({c.command, c.member});
    return uses;
}

// The builders of each golden table, defined beside its table, for the check
// that every builder the catalogue names is called by one of them.
std::vector<BuilderUse> GoldenRequestBuilders();      // RequestGoldenTest.cpp
std::vector<BuilderUse> ContentRequestBuilders();     // ContentRequestTest.cpp
std::vector<BuilderUse> RoomHelperRequestBuilders();  // RoomHelperRequestTest.cpp
std::vector<BuilderUse> SkillAidRequestBuilders();    // SkillAidRequestTest.cpp
std::vector<BuilderUse> SkillWindowRequestBuilders();  // SkillWindowRequestTest.cpp
std::vector<BuilderUse> CharacterMonsterRequestBuilders();  // CharacterMonsterRequestTest.cpp

template <class Table>
void ExpectBuildersAreTheCataloguesForTheirCommands(const Table& table) {
    std::set<std::string> rows;
    for (const CQMSocket::RequestRow& row : CQMSocket::GetRequestRows()) rows.insert(row.member);
    std::map<eSUB_CMD, std::set<std::string>> inTable;
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(CommandTable::NamesBuilder(c.command, c.member));
        EXPECT_TRUE(rows.count(c.member));
        inTable[c.command].insert(c.member);
    }
    for (const auto& [command, members] : inTable) {
        const STCommandInfo* info = CommandCatalogue::Find(GetMainCmd(command), GetSubCmd(command));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(NamedBuilders(*info), members) << info->name;
    }
}

}  // namespace nettest
