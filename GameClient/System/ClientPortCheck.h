#pragma once
// The ports through which lower classes call higher ones (the players', the
// options' and the registry's neighbours, the creation hooks and the area
// ports), checked once the play scene is active: one line of the debug log
// says whether each is filled. A port whose owner is a window fills itself
// when that window loads; it counts as empty by design until then. One
// table in ClientPortCheck.cpp lists every port, with the reason of those
// that may wait; a new port is one row there.
//
// The line is one of
//   "PortCheck>> every port is filled"
//   "PortCheck>> empty ports: PlayerNeighbours.sound, OptionNeighbours.camera"
// followed, when some wait for their window, by
//   "; empty until their window loads: OptionNeighbours.miniMap (the minimap)".
// The scenario runner fails a run whose debug log holds kEmptyMarker.
#include <string>
#include <vector>

namespace ClientPortCheck {

inline constexpr const char* kEmptyMarker = "PortCheck>> empty ports: ";
inline constexpr const char* kAllFilled = "PortCheck>> every port is filled";

struct Result {
    // Empty ports that should be filled.
    std::vector<std::string> empty;
    // Empty ports whose window is not loaded, each "name (reason)".
    std::vector<std::string> waiting;
};

// Looks at every port now.
Result Check();
// The line of a result (without the log's level or end of line).
std::string Line(const Result& result);
// Checks and writes the line to the debug log: level 0 when a port is
// empty, else 1.
Result Report();

}  // namespace ClientPortCheck
