// The front-end link's callback-queue part over the request tests' front end (RequestWorld.h),
// for the length of a scenario: a callback counts as queued while it waits in FrontEnd::Queue.
#pragma once
#include <cstring>

#include "RequestWorld.h"
#include "VunksVUD/Online/OnlineFrontEnd.h"

namespace RequestTest {

inline bool QueuedFor(const char* sender) {
  for (const ZelPtr<FrontEndCallback>& c : FrontEnd::Queue())
    if (c && std::strcmp(c->GetSenderName().c_str(), sender) == 0) return true;
  return false;
}

struct LinkWithQueue {
  OnlineFrontEnd::Link saved = OnlineFrontEnd::GetLink();
  LinkWithQueue() {
    OnlineFrontEnd::Link link = saved;
    link.isCallbackQueued = &QueuedFor;
    OnlineFrontEnd::SetLink(link);
  }
  ~LinkWithQueue() { OnlineFrontEnd::SetLink(saved); }
  LinkWithQueue(const LinkWithQueue&) = delete;
  LinkWithQueue& operator=(const LinkWithQueue&) = delete;
};

}  // namespace RequestTest
