/*
 * Keeps the one registered match and its factory, and answers for the current data version when no
 * match is being played.
 */
#include "VunksVUD/Data/AsyncMatch.h"

namespace {
// Installed by the application at start-up; none in the data library's own tests.
IAsyncMatch::Factory g_Factory = nullptr;
IAsyncMatch* g_Instance = nullptr;
}  // namespace

IAsyncMatch::~IAsyncMatch() {
  // A match destroyed after another has been registered must not clear the newer one.
  if (g_Instance == this) g_Instance = nullptr;
}

IAsyncMatch* IAsyncMatch::GetInstance() { return g_Instance; }
void IAsyncMatch::SetInstance(IAsyncMatch* match) { g_Instance = match; }

void IAsyncMatch::SetFactory(Factory factory) { g_Factory = factory; }
IAsyncMatch::Factory IAsyncMatch::GetFactory() { return g_Factory; }

bool IsAsyncMatchRunning() {
  const IAsyncMatch* match = IAsyncMatch::GetInstance();
  return match && match->IsInAsyncMatch();
}

uint32_t IAsyncMatch::GetMatchDataVersion() {
  const IAsyncMatch* match = IAsyncMatch::GetInstance();
  // An existing match that is not being played counts as none.
  return match && match->IsInAsyncMatch() ? match->MatchDataVersion() : kCurrentDataVersion;
}
