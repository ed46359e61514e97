#include "VunksVUD/Online/OnlineFrontEnd.h"

namespace OnlineFrontEnd {

namespace {
RunningQuery g_RunningQuery = nullptr;
}  // namespace

void SetRunningQuery(RunningQuery query) { g_RunningQuery = query; }
RunningQuery GetRunningQuery() { return g_RunningQuery; }
bool IsRunning() { return g_RunningQuery && g_RunningQuery(); }

}  // namespace OnlineFrontEnd
