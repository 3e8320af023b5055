#pragma once
// The engine timer's time as game code reads it: in seconds, 0 while no
// timer is installed.
namespace EngineClock {
float Now();
}  // namespace EngineClock
