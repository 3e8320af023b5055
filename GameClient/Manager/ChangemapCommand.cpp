/*
 * Parses a console action's arguments and reports success whenever at least one is given.
 */
#include "Manager/ChangemapCommand.h"

#include <cstdlib>

#include "System/GameConsoleModule.h"

V_IMPLEMENT_DYNCREATE(ChangemapCommand, VAction, &GetGameConsoleModule())

bool ChangemapCommand::Do(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        PrintWarning("changemap <mapid> <roomid>");
        return false;
    }
    const int mapId = std::atoi(arguments[0].c_str());
    // A missing room id becomes 0, as does non-numeric text through atoi.
    const int roomId = arguments.size() > 1 ? std::atoi(arguments[1].c_str()) : 0;
    (void)mapId;
    (void)roomId;
    return true;
}
