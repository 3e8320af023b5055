#pragma once
// The client-wide local-interaction switch: while it is not 0 the client
// runs some follow-up steps itself instead of asking the server (a
// collection that goes on starts its next gauge at once). Off by default.
#include <cstdint>

extern std::intptr_t LocalInteractionSwitch;
