// Whether the front end runs, for the online services that post callbacks to it. Online stands
// below the front-end toolkit, so the front-end manager installs the answer while it exists and
// removes it as it goes; with nothing installed the front end counts as not running.
#pragma once

namespace OnlineFrontEnd {

// Answers whether the front end runs (initialised and not cleaned up).
using RunningQuery = bool (*)();

void SetRunningQuery(RunningQuery query);
RunningQuery GetRunningQuery();
// The installed answer; false when none is installed.
bool IsRunning();

}  // namespace OnlineFrontEnd
