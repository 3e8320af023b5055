#pragma once
// The check a table of request calls shares: each call's builder is named by
// its command's catalogue row and is a row of the request lists, and the
// builders of each command in the table are exactly those the catalogue
// names for it (a builder column may name several, ", " between them).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "Network/CQMSocket.h"
#include "Network/Commands/CommandCatalogue.h"
#include "Network/Commands/CommandTable.h"

namespace nettest {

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
        std::set<std::string> named;
        std::string rest = info->builder;
        for (std::size_t comma; (comma = rest.find(", ")) != std::string::npos; rest.erase(0, comma + 2))
            named.insert(rest.substr(0, comma));
        named.insert(rest);
        EXPECT_EQ(named, members) << info->name;
    }
}

}  // namespace nettest
