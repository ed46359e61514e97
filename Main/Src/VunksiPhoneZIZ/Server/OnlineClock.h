// The online clock: milliseconds since its first call, which returns 0 and starts it. The HTTPS
// layer times its retries on it. Tests inject the underlying clock.
#pragma once
#include <cstdint>

int32_t GetOnlineTimeMs();
// The clock GetOnlineTimeMs reads (ZelGetTimeMs when null); setting it restarts the online
// clock, so its next call returns 0 again.
using OnlineClockSource = uint32_t (*)();
void SetOnlineClockSource(OnlineClockSource source);
