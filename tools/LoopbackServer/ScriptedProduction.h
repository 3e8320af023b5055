#pragma once
// The production window's request, answered on a loopback server with the
// client's own records (part of --items):
//
//   (24, 1)  a production of a recipe -> (24, 1) the make notice for the
//            own character with the recipe's product, then (8, 104) the
//            production limits with flag 1 (the window redraws)
//
// SetRecipe tells the server which item a recipe makes. Every request and
// answer is kept as a line.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"

namespace qmloop {

class ScriptedProduction {
public:
    ScriptedProduction(LoopbackServer& server, std::uint32_t ownCharacter);
    ScriptedProduction(const ScriptedProduction&) = delete;
    ScriptedProduction& operator=(const ScriptedProduction&) = delete;

    void SetRecipe(std::uint32_t recipe, std::uint32_t product);
    // True when the request was a production.
    bool OnRequest(const ReceivedFrame& request);
    std::vector<std::string> GetJournal() const;

private:
    void _Note(const std::string& line);

    LoopbackServer& m_Server;
    const std::uint32_t m_uOwnCharacter;
    mutable std::mutex m_Lock;
    std::map<std::uint32_t, std::uint32_t> m_Products;
    std::vector<std::string> m_Journal;
};

}  // namespace qmloop
