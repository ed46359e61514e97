// Facts of the machine the game runs on.
// Stand-in: the time since 1970 only (a case may put a clock of its own in its place).
#pragma once

// The current time in seconds since 1970.
double GetTimeSince1970();
// A clock in place of the system's (null: the system's again), for cases that need a fixed time.
using TimeSince1970Fn = double (*)();
void SetTimeSince1970Source(TimeSince1970Fn source);
