// What the statistics and friends request tests share: a signed-in account with a token, and the
// answer a one-shot pool slot holds when its callback is posted (the slot goes back to the pool
// once the callback has run).
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "RequestWorld.h"
#include "VunksVUD/Online/OnlineRequestHandler.h"
#include "VunksVUD/Online/ServerRequests.h"

namespace RequestTest {

constexpr const char* kWorldGuid = "0123abcd-4567-89ef-0123-456789abcdef";
constexpr const char* kWorldToken = "0123456789abcdef0123456789abcd";

inline void SignedInWithToken() {
  ServerAccountRecord& account = GetChannelAccount();
  std::memset(&account, 0, sizeof account);
  account.Valid = 1;
  std::strcpy(account.Guid, kWorldGuid);
  std::strcpy(account.Password, kWorldToken);
}

struct SlotAnswer {
  int32_t result = -1;
  int32_t code = 0;
  float value = 0.0f;
  std::string text;
};

// Updates until the slot's callback is queued (bounded), reads the slot, then runs the queue.
inline SlotAnswer AwaitSlot(World& w, int32_t slot) {
  SlotAnswer answer;
  for (int i = 0; i < 60 && FrontEnd::Queue().empty(); ++i) w.Update();
  EXPECT_FALSE(FrontEnd::Queue().empty()) << "no callback was queued";
  const OnlineRequestHandler& pool = *g_pOnlineRequestHandler;
  answer.result = pool.GetResult(slot);
  answer.code = pool.GetReplyCode(slot);
  answer.value = pool.GetValue(slot);
  answer.text = g_pOnlineRequestHandler->GetText(slot);
  FrontEnd::Run();
  return answer;
}

}  // namespace RequestTest
