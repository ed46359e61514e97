#include "VunksVUD/Data/AsyncMatch.h"

namespace {
// Installed by the application at start-up; none in the data library's own tests.
IAsyncMatch::Factory g_Factory = nullptr;
}  // namespace

void IAsyncMatch::SetFactory(Factory factory) { g_Factory = factory; }
IAsyncMatch::Factory IAsyncMatch::GetFactory() { return g_Factory; }
