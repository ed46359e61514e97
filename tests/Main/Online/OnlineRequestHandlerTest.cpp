// The pool of web-request slots on the scripted connection, the scripted reachability and an
// injected online clock, with a front end of the test's own: the slots' way from start to the
// posted callback, what a caller reads when its callback runs, the full pool, the receiver that
// goes, the cancel, the front end that is down, and the slot's text and reply code.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ServiceFixture.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Online/OnlineFrontEnd.h"
#include "VunksVUD/Online/OnlineRequestHandler.h"
#include "VunksiPhoneZIZ/Server/DDHTTPRequest.h"
#include "VunksiPhoneZIZ/Server/OnlineClock.h"
#include "VunksiPhoneZIZ/Server/OnlineService.h"
#include "VunksiPhoneZIZ/Server/Reachability.h"
#include "VunksiPhoneZIZ/Server/ScriptedHTTPConnection.h"

namespace {

using Pool = OnlineRequestHandler;

// ---- A front end of the test's own ----------------------------------------------------------

// Stands where the front-end manager stands: it takes what is queued, says whether it runs, and
// runs or drops what it holds when the test says so.
struct TestFrontEnd {
  static std::vector<ZelPtr<FrontEndCallback>>& Queue() {
    static std::vector<ZelPtr<FrontEndCallback>> queue;
    return queue;
  }
  static bool& Running() {
    static bool running = true;
    return running;
  }
  static void Take(FrontEndCallback* callback) { Queue().push_back(callback); }
  static bool IsRunning() { return Running(); }

  TestFrontEnd() {
    FrontEndCallback::SetQueueHandler(&Take);
    OnlineFrontEnd::SetRunningQuery(&IsRunning);
  }
  ~TestFrontEnd() {
    Drop();
    FrontEndCallback::SetQueueHandler(nullptr);
    OnlineFrontEnd::SetRunningQuery(nullptr);
  }
  // Runs what is queued, in order, as the front end's update does.
  static void Run() {
    std::vector<ZelPtr<FrontEndCallback>> taken = std::move(Queue());
    Queue().clear();
    for (ZelPtr<FrontEndCallback>& callback : taken) callback->execute();
  }
  // Lets go of what is queued without running it, as the front end's clean-up does.
  static void Drop() {
    std::vector<ZelPtr<FrontEndCallback>> taken = std::move(Queue());
    Queue().clear();
  }
};

// ---- Callers, builders and parsers ----------------------------------------------------------

// A caller of the pool: its callback notes what the slot reads when it runs.
struct Caller {
  struct Seen {
    int32_t result;
    int32_t replyCode;
    std::string text;
  };
  int32_t slot = -1;
  std::vector<Seen> seen;

  void Done() {
    Pool& pool = *g_pOnlineRequestHandler;
    seen.push_back({pool.GetResult(slot), pool.GetReplyCode(slot), pool.GetText(slot)});
  }
  ZelPtr<FrontEndCallback> Callback() { return GenericCallback::ZeroParam<Caller>::Make(&Caller::Done, this); }
};

// Sends the slot's text as the parameter "q", to an address no test reaches (the connection is
// scripted).
bool SendText(DDHTTPRequest* request, uint32_t* handle, int32_t slot) {
  request->SetURL("127.0.0.1:9/duzuz3/echo", 0);
  request->AddProperty("q", g_pOnlineRequestHandler->GetText(slot));
  *handle = static_cast<uint32_t>(slot) + 1;
  return request->Send();
}

bool CannotSend(DDHTTPRequest*, uint32_t*, int32_t) { return false; }

// Reads "code|text": the code as the reply code, the text as the slot's text; understood when
// the code is not negative.
bool ParseCodeAndText(const uint8_t* bytes, int32_t length, int32_t slot) {
  if (!bytes || length < 1) return false;
  const std::string reply(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
  const size_t bar = reply.find('|');
  const int32_t code = std::atoi(reply.substr(0, bar).c_str());
  Pool& pool = *g_pOnlineRequestHandler;
  pool.SetReplyCode(slot, code);
  const std::string text = bar == std::string::npos ? std::string() : reply.substr(bar + 1);
  pool.SetText(slot, text.data(), static_cast<int32_t>(text.size()));
  return code >= 0;
}

// ---- The world of a case --------------------------------------------------------------------

uint32_t& ClockNow() {
  static uint32_t now = 0;
  return now;
}
uint32_t TestClock() { return ClockNow(); }

struct PoolWorld {
  Pool& pool;
  ScriptedReachability& reachability;
  ScriptedHTTPConnector& connector;

  // One update of the pool, the online clock then 10,001 ms on, past any retry's wait.
  void Update(int times = 1) {
    for (int i = 0; i < times; ++i) {
      pool.Update();
      ClockNow() += 10001;
    }
  }
  // Updates until the slot is no longer started, sent or finished (bounded).
  void Finish(int32_t slot) {
    for (int i = 0; i < 40 && pool.IsInUse(slot) && pool.GetState(slot) != Pool::kStateIdle; ++i) Update();
  }
  int32_t StartFor(Caller& caller, bool autoRelease = true, const char* text = "hello",
                   Pool::Builder builder = &SendText) {
    caller.slot = pool.Create(0, builder, &ParseCodeAndText, autoRelease, caller.Callback(), 0.0f, text, 0);
    EXPECT_TRUE(pool.Start(caller.slot));
    return caller.slot;
  }
};

// The engine with the callback pool, the test's front end (running), reachability scripted and
// unknown, every attempt answered by the scripted connection, and the online clock injected.
void WithPool(const std::function<void(PoolWorld&)>& body) {
  WithGameServices([&] {
    ZelPtr<CallbackPool> callbacks = CreateService<CallbackPool>(CLSID_CallbackPool);
    ASSERT_TRUE(callbacks);
    ASSERT_EQ(SendBirth(callbacks.Get()), 0);
    ClockNow() = 1000;
    SetOnlineClockSource(&TestClock);
    // A configuration in force, so that no request looks for the runtime tree's.
    OnlineServiceConfig config;
    config.valid = true;
    config.webServiceHost = "127.0.0.1:9";
    SetOnlineServiceConfig(config);
    {
      TestFrontEnd frontEnd;
      ScriptedReachability reachability;
      ScriptedHTTPConnector connector;
      PoolWorld world{*g_pOnlineRequestHandler, reachability, connector};
      body(world);
      world.pool.CancelAll();
      for (int32_t i = 0; i < Pool::kSlotCount; ++i) world.pool.SetCallback(i, nullptr);
    }
    ResetOnlineServiceConfig();
    SetOnlineClockSource(nullptr);
  });
}

// ---- The way of a slot ----------------------------------------------------------------------

struct WayCase {
  const char* name;
  bool reachable;
  std::vector<ScriptedReply> replies;  // one per attempt
  Pool::Builder builder;
  int32_t result;
  int32_t replyCode;
  const char* text;  // what the slot's text reads when the callback runs
  size_t attempts;
};

TEST(OnlineRequestHandler, EverySlotEndsWithItsResultAndPostsItsCallbackWithAnEmptySenderAndIdMinusOne) {
  const std::vector<WayCase> cases = {
      {"an understood reply", true, {ScriptedReply::Text("7|seven")}, &SendText, 1, 7, "seven", 1},
      {"a refused reply", true, {ScriptedReply::Text("-3|no")}, &SendText, 2, -3, "no", 1},
      {"code 128 is kept as 127, not as a failure", true, {ScriptedReply::Text("128|big")}, &SendText, 1, 127, "big", 1},
      {"code 255 is kept as 127", true, {ScriptedReply::Text("255|")}, &SendText, 1, 127, "", 1},
      {"code -129 is kept as -128", true, {ScriptedReply::Text("-129|")}, &SendText, 2, -128, "", 1},
      {"an empty reply: the parser stores no code", true, {ScriptedReply::Text("")}, &SendText, 2, 129, "hello", 1},
      {"every attempt fails", true, {}, &SendText, 2, 129, "hello", 4},
      {"an error page is a failed attempt", true,
       {ScriptedReply::Text("9|page", 500), ScriptedReply::Text("9|page", 500), ScriptedReply::Text("9|page", 500),
        ScriptedReply::Text("9|page", 500)},
       &SendText, 2, 129, "hello", 4},
      {"the second attempt succeeds", true, {ScriptedReply::Failure(), ScriptedReply::Text("4|again")}, &SendText,
       1, 4, "again", 2},
      {"the request cannot be sent", true, {}, &CannotSend, 2, 129, "hello", 0},
      {"the network is unreachable", false, {ScriptedReply::Text("1|never")}, &SendText, 3, 129, "hello", 0},
  };
  for (const WayCase& c : cases) {
    SCOPED_TRACE(c.name);
    WithPool([&](PoolWorld& w) {
      for (const ScriptedReply& reply : c.replies) w.connector.Queue(reply);
      w.reachability.Report(c.reachable);
      Caller caller;
      const int32_t slot = w.StartFor(caller, true, "hello", c.builder);
      ASSERT_EQ(slot, 0);
      ZelPtr<FrontEndCallback> callback = caller.Callback();
      w.pool.SetCallback(slot, callback);
      EXPECT_EQ(static_cast<uint8_t>(w.pool.GetReplyCode(slot)), 129);
      EXPECT_TRUE(w.pool.IsBusy());
      w.Update();
      if (!c.reachable) {
        // Offline in the same update, without a request.
        EXPECT_EQ(w.pool.GetResult(slot), Pool::kResultOffline);
        EXPECT_EQ(w.pool.GetState(slot), Pool::kStateFinished);
        EXPECT_EQ(w.pool.GetRequest(slot), nullptr);
      }
      for (int i = 0; i < 40 && TestFrontEnd::Queue().empty(); ++i) w.Update();
      ASSERT_EQ(TestFrontEnd::Queue().size(), 1u);
      EXPECT_FALSE(w.pool.IsBusy());
      EXPECT_EQ(w.connector.AttemptCount(), c.attempts);
      EXPECT_STREQ(callback->GetSenderName().c_str(), "");
      EXPECT_EQ(callback->GetSenderId(), -1);
      EXPECT_TRUE(caller.seen.empty());
      TestFrontEnd::Run();
      ASSERT_EQ(caller.seen.size(), 1u);
      EXPECT_EQ(caller.seen[0].result, c.result);
      EXPECT_EQ(static_cast<uint8_t>(caller.seen[0].replyCode), static_cast<uint8_t>(c.replyCode));
      EXPECT_EQ(caller.seen[0].text, c.text);
      // Run, so freed, and its callback released.
      EXPECT_FALSE(w.pool.IsInUse(slot));
      EXPECT_EQ(callback->GetRefCount(), 1u);
      w.Update(3);
      EXPECT_EQ(caller.seen.size(), 1u);
    });
  }
}

TEST(OnlineRequestHandler, ASlotStartedBeforeReachabilityIsKnownWaitsAndGoesOutOnTheFirstUpdateAfterTheReport) {
  WithPool([](PoolWorld& w) {
    w.connector.Queue(ScriptedReply::Text("1|ok"));
    Caller caller;
    const int32_t slot = w.StartFor(caller);
    w.Update(5);
    EXPECT_EQ(w.pool.GetState(slot), Pool::kStateStart);
    EXPECT_EQ(w.pool.GetResult(slot), Pool::kResultNone);
    EXPECT_EQ(w.connector.AttemptCount(), 0u);
    EXPECT_TRUE(w.pool.IsBusy());
    w.reachability.Report(true);
    w.Update();
    EXPECT_EQ(w.pool.GetState(slot), Pool::kStateSent);
    ASSERT_EQ(w.connector.AttemptCount(), 1u);
    EXPECT_EQ(w.connector.Attempts()[0].url, "https://127.0.0.1:9/duzuz3/echo?q=hello&t=FINAL");
    w.Finish(slot);
    TestFrontEnd::Run();
    ASSERT_EQ(caller.seen.size(), 1u);
    EXPECT_EQ(caller.seen[0].result, Pool::kResultSucceeded);
  });
}

TEST(OnlineRequestHandler, TheThirtyThirdCreateFindsNoSlotAndATextIsKeptWithinItsBuffer) {
  WithPool([](PoolWorld& w) {
    const std::string longText(700, 'x');
    for (int32_t i = 0; i < Pool::kSlotCount; ++i)
      ASSERT_EQ(w.pool.Create(0, &SendText, &ParseCodeAndText, true, nullptr, 1.5f, longText.c_str(), 0), i);
    EXPECT_EQ(w.pool.Create(0, &SendText, &ParseCodeAndText, true, nullptr, 0.0f, "late", 0), -1);
    // Reserved, not started: in use, state 0, not busy.
    EXPECT_FALSE(w.pool.IsBusy());
    EXPECT_EQ(w.pool.GetState(31), Pool::kStateIdle);
    EXPECT_EQ(std::strlen(w.pool.GetText(31)), 603u);
    EXPECT_EQ(w.pool.GetValue(31), 1.5f);
    // With a length, that many bytes and a zero; SetText the same, and never past 603.
    w.pool.CancelAll();
    const int32_t slot = w.pool.Create(0, &SendText, &ParseCodeAndText, false, nullptr, 0.0f, "abcdef", 3);
    EXPECT_STREQ(w.pool.GetText(slot), "abc");
    w.pool.SetText(slot, longText.data(), 2000);
    EXPECT_EQ(std::strlen(w.pool.GetText(slot)), 603u);
    w.pool.SetText(slot, "zz", 0);
    EXPECT_STREQ(w.pool.GetText(slot), "");
    // Outside the pool nothing is read or written.
    EXPECT_FALSE(w.pool.Start(-1));
    EXPECT_FALSE(w.pool.Start(Pool::kSlotCount));
    w.pool.SetText(-1, "x", 1);
    EXPECT_STREQ(w.pool.GetText(-1), "");
    EXPECT_EQ(w.pool.GetResult(Pool::kSlotCount), 0);
  });
}

TEST(OnlineRequestHandler, APersistentSlotStaysInUseWithItsAnswerAndStartsAgain) {
  WithPool([](PoolWorld& w) {
    w.reachability.Report(true);
    w.connector.Queue(ScriptedReply::Text("5|first"));
    w.connector.Queue(ScriptedReply::Text("6|second"));
    Caller caller;
    const int32_t slot = w.StartFor(caller, false);
    w.Finish(slot);
    TestFrontEnd::Run();
    EXPECT_TRUE(w.pool.IsInUse(slot));
    EXPECT_EQ(w.pool.GetResult(slot), Pool::kResultSucceeded);
    EXPECT_STREQ(w.pool.GetText(slot), "first");
    ASSERT_TRUE(w.pool.Start(slot));
    w.Finish(slot);
    TestFrontEnd::Run();
    ASSERT_EQ(caller.seen.size(), 2u);
    EXPECT_EQ(caller.seen[1].replyCode, 6);
    EXPECT_EQ(caller.seen[1].text, "second");
  });
}

// ---- What a caller reads when its callback runs ---------------------------------------------

// An auto-release slot posts its callback and waits: until the callback has run or gone, the
// slot is its caller's, and a request created meanwhile takes another slot or none.
TEST(OnlineRequestHandler, AnAutoReleaseSlotKeepsItsAnswerUntilItsPostedCallbackHasRunOrGone) {
  enum class End { kRun, kDropped, kRemovedFromThePool };
  for (End end : {End::kRun, End::kDropped, End::kRemovedFromThePool}) {
    SCOPED_TRACE(static_cast<int>(end));
    WithPool([&](PoolWorld& w) {
      w.reachability.Report(true);
      w.connector.Queue(ScriptedReply::Text("12|mine"));
      w.connector.SetDefault(ScriptedReply::Text("-1|theirs"));
      Caller first;
      const int32_t slot = w.StartFor(first);
      w.Finish(slot);
      ASSERT_EQ(TestFrontEnd::Queue().size(), 1u);
      // Every other slot taken and finished while the callback waits in the queue.
      std::vector<Caller> others(Pool::kSlotCount - 1);
      for (Caller& other : others) {
        ASSERT_NE(w.StartFor(other), -1);
        EXPECT_NE(other.slot, slot);
      }
      Caller late;
      EXPECT_EQ(w.pool.Create(0, &SendText, &ParseCodeAndText, true, late.Callback(), 0.0f, "late", 0), -1);
      w.Update(6);
      EXPECT_EQ(w.pool.GetResult(slot), Pool::kResultSucceeded);
      EXPECT_EQ(w.pool.GetReplyCode(slot), 12);
      EXPECT_STREQ(w.pool.GetText(slot), "mine");
      EXPECT_FALSE(w.pool.Start(slot));  // no longer the owner's to start again
      if (end == End::kRun) {
        TestFrontEnd::Run();
        ASSERT_EQ(first.seen.size(), 1u);
        EXPECT_EQ(first.seen[0].result, Pool::kResultSucceeded);
        EXPECT_EQ(first.seen[0].replyCode, 12);
        EXPECT_EQ(first.seen[0].text, "mine");
        for (const Caller& other : others) {
          ASSERT_EQ(other.seen.size(), 1u);
          EXPECT_EQ(other.seen[0].text, "theirs");
        }
      } else if (end == End::kDropped) {
        TestFrontEnd::Drop();
      } else {
        w.pool.RemoveCallbacksFor(&first);
        TestFrontEnd::Run();
      }
      if (end != End::kRun) {
        EXPECT_TRUE(first.seen.empty());
      }
      // Free now: the next request takes it.
      EXPECT_FALSE(w.pool.IsInUse(slot));
      EXPECT_EQ(w.pool.Create(0, &SendText, &ParseCodeAndText, true, nullptr, 0.0f, "next", 0), slot);
    });
  }
}

TEST(OnlineRequestHandler, AReceiverRemovedBeforeItsSlotEndsGetsNothingAndTheSlotStillEnds) {
  WithPool([](PoolWorld& w) {
    ScriptedHTTPConnector deferred(false);
    w.reachability.Report(true);
    deferred.SetDefault(ScriptedReply::Text("3|late"));
    Caller gone, stays;
    const int32_t goneSlot = w.StartFor(gone, true);
    const int32_t staysSlot = w.StartFor(stays, false);
    w.Update();
    ASSERT_EQ(deferred.Pending(), 2u);
    w.pool.RemoveCallbacksFor(&gone);
    deferred.Deliver();
    w.Finish(goneSlot);
    w.Finish(staysSlot);
    TestFrontEnd::Run();
    EXPECT_TRUE(gone.seen.empty());
    ASSERT_EQ(stays.seen.size(), 1u);
    EXPECT_EQ(stays.seen[0].text, "late");
    // The removed one ended and, auto-released, freed itself.
    EXPECT_FALSE(w.pool.IsInUse(goneSlot));
    EXPECT_TRUE(w.pool.IsInUse(staysSlot));
    // A persistent slot's callback is cleared as well: started again, it posts nothing.
    w.pool.RemoveCallbacksFor(&stays);
    deferred.SetDefault(ScriptedReply::Text("4|again"));
    ASSERT_TRUE(w.pool.Start(staysSlot));
    w.Update();
    deferred.Deliver();
    w.Finish(staysSlot);
    TestFrontEnd::Run();
    EXPECT_EQ(stays.seen.size(), 1u);
    EXPECT_EQ(w.pool.GetResult(staysSlot), Pool::kResultSucceeded);
  });
}

// ---- Cancel, the front end down, the pool's end ---------------------------------------------

TEST(OnlineRequestHandler, CancelAllClosesEveryRequestAndFreesTheAutoReleaseSlots) {
  WithPool([](PoolWorld& w) {
    w.reachability.Report(true);
    w.connector.SetDefault(ScriptedReply::Withheld());
    std::vector<Caller> callers(4);
    for (size_t i = 0; i < callers.size(); ++i) w.StartFor(callers[i], i != 3);
    Caller waiting;  // started, not yet sent
    w.Update();
    const int32_t waitingSlot = w.StartFor(waiting);
    ASSERT_EQ(w.connector.Pending(), 4u);
    EXPECT_TRUE(w.pool.IsBusy());
    w.pool.CancelAll();
    EXPECT_EQ(w.connector.Pending(), 0u);
    EXPECT_FALSE(w.pool.IsBusy());
    for (const Caller& caller : callers) {
      EXPECT_EQ(w.pool.GetRequest(caller.slot), nullptr);
      EXPECT_EQ(w.pool.GetState(caller.slot), Pool::kStateIdle);
    }
    EXPECT_FALSE(w.pool.IsInUse(callers[0].slot));
    EXPECT_FALSE(w.pool.IsInUse(waitingSlot));
    EXPECT_TRUE(w.pool.IsInUse(callers[3].slot));  // persistent: reserved still
    w.Update(6);
    EXPECT_TRUE(TestFrontEnd::Queue().empty());
    EXPECT_EQ(w.connector.AttemptCount(), 4u);
  });
}

TEST(OnlineRequestHandler, WithTheFrontEndDownAFinishedSlotPostsNothingAndFreesItself) {
  WithPool([](PoolWorld& w) {
    w.reachability.Report(true);
    w.connector.SetDefault(ScriptedReply::Text("1|ok"));
    TestFrontEnd::Running() = false;
    Caller caller;
    const int32_t slot = w.StartFor(caller);
    ZelPtr<FrontEndCallback> callback = caller.Callback();
    w.pool.SetCallback(slot, callback);
    w.Finish(slot);
    EXPECT_EQ(w.pool.GetResult(slot), Pool::kResultSucceeded);
    EXPECT_TRUE(TestFrontEnd::Queue().empty());
    EXPECT_FALSE(w.pool.IsInUse(slot));
    EXPECT_EQ(callback->GetRefCount(), 1u);
    // With nothing installed the front end counts as down too.
    OnlineFrontEnd::SetRunningQuery(nullptr);
    TestFrontEnd::Running() = true;
    const int32_t next = w.StartFor(caller);
    w.Finish(next);
    EXPECT_TRUE(TestFrontEnd::Queue().empty());
    EXPECT_FALSE(w.pool.IsInUse(next));
    EXPECT_TRUE(caller.seen.empty());
  });
}

TEST(OnlineRequestHandler, APoolsEndReleasesEveryCallbackAndLetsGoOfAPostedOne) {
  WithPool([](PoolWorld& w) {
    w.reachability.Report(true);
    w.connector.SetDefault(ScriptedReply::Text("1|ok"));
    Caller held, posted;
    ZelPtr<FrontEndCallback> heldCallback = held.Callback(), postedCallback = posted.Callback();
    {
      Pool pool;
      EXPECT_EQ(pool.Create(0, &SendText, &ParseCodeAndText, false, heldCallback, 0.0f, nullptr, 0), 0);
      EXPECT_EQ(pool.Create(0, &SendText, &ParseCodeAndText, true, postedCallback, 0.0f, nullptr, 0), 1);
      ASSERT_TRUE(pool.Start(1));
      for (int i = 0; i < 10 && TestFrontEnd::Queue().empty(); ++i) pool.Update();
      ASSERT_EQ(TestFrontEnd::Queue().size(), 1u);
      EXPECT_EQ(heldCallback->GetRefCount(), 2u);
    }
    EXPECT_EQ(heldCallback->GetRefCount(), 1u);
    // The posted call outlives its pool: it runs nothing and touches nothing.
    TestFrontEnd::Run();
    EXPECT_TRUE(posted.seen.empty());
    EXPECT_EQ(postedCallback->GetRefCount(), 1u);
  });
}

}  // namespace
