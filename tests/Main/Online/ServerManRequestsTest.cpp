// The cloud sync's side of the online service manager over the scripted connection: each
// request's completion runs once from the channel's callback, the cloud-file record reaches the
// sync field for field, and a completion whose receiver went never runs. And the bypass requests
// the manager forwards to the pool.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "RequestWorld.h"
#include "WorldRequestsKit.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Online/AccountRequests.h"
#include "VunksVUD/Online/CloudFileRequests.h"
#include "VunksVUD/Online/OnlineRequestHandler.h"
#include "VunksVUD/Online/ServerMan.h"

namespace {

using namespace RequestTest;

constexpr const char* kGuid = "0123abcd-4567-89ef-0123-456789abcdef";

void SignedIn() {
  ServerAccountRecord& account = GetChannelAccount();
  std::memset(&account, 0, sizeof account);
  account.Valid = 1;
  std::strcpy(account.Guid, kGuid);
}

// Updates of the manager until the front end holds a callback (bounded), then runs it.
void UntilCallback(World& w, ServerMan& server) {
  for (int i = 0; i < 60 && FrontEnd::Queue().empty(); ++i) {
    server.LogicUpdate(20);
    w.Tick();
  }
  FrontEnd::Run();
}

enum class Call { kInfo, kDownload, kUpload };

struct CloudCase {
  const char* name;
  Call call;
  std::string reply;  // as the service sends it
  uint32_t result;
  CloudSaveReply expected;
  std::string data;  // the buffer after a download
};

CloudSaveReply Expected(const char* name, uint32_t length, uint32_t version, uint32_t number, int32_t status,
                        const char* text) {
  CloudSaveReply r;
  std::strcpy(r.name, name);
  r.length = length;
  r.serverVersion = version;
  r.number = number;
  r.status = status;
  std::strcpy(r.text, text);
  return r;
}

TEST(ServerManRequests, EachCloudSaveRequestRunsItsCompletionOnceAndHandsTheRecordOverFieldForField) {
  const std::vector<CloudCase> cases = {
      {"the save's record", Call::kInfo, "0^savegame^7^12^laptop^0^", 1, Expected("savegame", 0, 12, 7, 0, "laptop"),
       ""},
      {"no save", Call::kInfo, "-1^", 1, Expected("", 0, 0, 0, -1, ""), ""},
      {"cloud saving disabled", Call::kInfo, "-999^", 1, Expected("", 0, 0, 0, -999, ""), ""},
      {"negative numbers are no versions", Call::kInfo, "0^savegame^-7^-12^x^0^", 1,
       Expected("savegame", 0, 0, 0, 0, "x"), ""},
      {"another file's reply says nothing of the save", Call::kInfo, "0^notes^1^2^x^0^", 1,
       Expected("notes", 0, 2, 1, -1, "x"), ""},
      {"a download", Call::kDownload, "0^savegame^7^12^laptop^5^hello", 1, Expected("savegame", 5, 12, 7, 0, "laptop"),
       "hello"},
      {"an upload", Call::kUpload, "ENC0^savegame^7^13^laptop^3^", 1, Expected("savegame", 0, 13, 7, 0, "laptop"), ""},
      {"a failed request", Call::kInfo, "FAIL", 3, Expected("", 0, 0, 0, -1, ""), ""},
  };
  for (const CloudCase& c : cases) {
    SCOPED_TRACE(c.name);
    WithRequests([&](World& w) {
      SignedIn();
      if (c.reply == "FAIL")
        w.connector.SetDefault(ScriptedReply::Failure());
      else if (c.reply.rfind("ENC", 0) == 0)
        w.connector.Queue(ScriptedReply::Text(Enciphered(c.reply.substr(3))));
      else
        w.connector.Queue(ScriptedReply::Text(c.reply));
      ServerMan server;
      ICloudSaveServer& cloud = server;
      int runs = 0;
      uint8_t buffer[16];
      std::memset(buffer, 0xAA, sizeof buffer);
      static const uint8_t blob[] = {9, 8, 7};
      switch (c.call) {
        case Call::kInfo: cloud.RequestCloudSaveInfo([&] { ++runs; }); break;
        case Call::kDownload: cloud.DownloadCloudSave(buffer, 8, [&] { ++runs; }); break;
        case Call::kUpload: cloud.UploadCloudSave(blob, sizeof blob, [&] { ++runs; }); break;
      }
      EXPECT_EQ(cloud.GetLastRequestResult(), ICloudSaveServer::kRequestRunning);
      UntilCallback(w, server);
      EXPECT_EQ(runs, 1);
      EXPECT_EQ(cloud.GetLastRequestResult(), c.result);
      const CloudSaveReply reply = cloud.GetCloudSaveReply();
      EXPECT_STREQ(reply.name, c.expected.name);
      EXPECT_EQ(reply.length, c.expected.length);
      EXPECT_EQ(reply.serverVersion, c.expected.serverVersion);
      EXPECT_EQ(reply.number, c.expected.number);
      EXPECT_EQ(reply.status, c.expected.status);
      EXPECT_STREQ(reply.text, c.expected.text);
      if (c.call == Call::kDownload) {
        EXPECT_EQ(reply.buffer, buffer);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer), 5), c.data);
        EXPECT_EQ(buffer[8], 0xAA);  // nothing past the capacity
      }
      if (c.call == Call::kUpload) {
        const SentRequest sent = w.Last();
        EXPECT_EQ(sent.Value("op"), "set_save2");
        EXPECT_EQ(sent.rawBody, std::string("\x09\x08\x07", 3));
      }
      // Once only, whatever runs later.
      UntilCallback(w, server);
      EXPECT_EQ(runs, 1);
    });
  }
}

TEST(ServerManRequests, ACloudSaveCompletionIsDroppedWithTheManagersCallbacksAndQueuedOnesGoInOrder) {
  WithRequests([](World& w) {
    SignedIn();
    w.connector.Queue(ScriptedReply::Text("0^savegame^1^2^x^0^"));
    w.connector.Queue(ScriptedReply::Text("0^savegame^1^2^x^1^z"));
    w.connector.Queue(ScriptedReply::Text(Enciphered("0^savegame^1^3^x^1^")));
    w.connector.SetDefault(ScriptedReply::Withheld());
    ServerMan server;
    std::vector<std::string> runs;
    server.RequestCloudSaveInfo([&] { runs.push_back("info"); });
    // The link is busy: these two wait in the ring.
    uint8_t buffer[8] = {};
    server.DownloadCloudSave(buffer, sizeof buffer, [&] { runs.push_back("download"); });
    static const uint8_t blob[] = {1};
    server.UploadCloudSave(blob, sizeof blob, [&] { runs.push_back("upload"); });
    EXPECT_EQ(server.GetQueuedCount(), 2u);
    for (int i = 0; i < 40 && runs.size() < 3; ++i) {
      server.LogicUpdate(20);
      FrontEnd::Run();
    }
    EXPECT_EQ(runs, (std::vector<std::string>{"info", "download", "upload"}));
    const std::vector<SentRequest> sent = w.All();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].Value("op"), "get_save_ver2");
    EXPECT_EQ(sent[1].Value("op"), "get_save2");
    EXPECT_EQ(sent[2].Value("op"), "set_save2");

    // A completion whose receiver went does not run.
    runs.clear();
    server.RequestCloudSaveInfo([&] { runs.push_back("gone"); });
    server.RemoveCallbacksFor(&server);
    for (int i = 0; i < 10; ++i) {
      server.LogicUpdate(20);
      FrontEnd::Run();
    }
    EXPECT_TRUE(runs.empty());
  });
}

TEST(ServerManRequests, TheBypassRequestsGoStraightToThePoolWhateverTheLink) {
  WithRequests([](World& w) {
    SignedIn();
    w.connector.SetDefault(ScriptedReply::Withheld());
    ServerMan server;
    // The channel is busy with a cloud request; the pooled ones go out all the same.
    server.RequestCloudSaveInfo([] {});
    const int32_t find = server.FindUserGuid("you", kCredentialName, nullptr);
    const int32_t any = server.FindUserGuidAny("you@example.org", nullptr);
    const int32_t avatar = server.RequestUserAvatar(kGuid, nullptr);
    const int32_t data = server.RequestUserData(kCredentialName, nullptr, nullptr);
    ServerAccountRecord record{};
    const int32_t all = server.RequestUserData(record, "", nullptr);
    const int32_t code = server.RequestConfirmationCode("me@example.org", nullptr);
    const int32_t reset = server.ResetPassword("ABCDEFGHJKLMNPQR", nullptr);
    const int32_t deletion = server.DeleteCloudSave(nullptr);
    for (int32_t slot : {find, any, avatar, data, all, code, reset, deletion}) EXPECT_GE(slot, 0);
    w.Update();
    std::vector<std::string> ops;
    for (const SentRequest& sent : w.All()) ops.push_back(sent.Value("op"));
    EXPECT_EQ(ops, (std::vector<std::string>{"get_save_ver2", "get_guid", "get_guid", "get_avatar", "get", "set_all",
                                             "ConfCode", "ResetPwd", "del_save"}));
    EXPECT_EQ(w.All()[2].Value("CredentialsType"), "any");
    // Cancelled: the channel and every slot let their requests go.
    server.CancelAllRequests();
    EXPECT_EQ(w.connector.Pending(), 0u);
    EXPECT_FALSE(g_pOnlineRequestHandler->IsBusy());
  });
}

// What a pooled request's callback reads of its slot when it runs.
struct SlotReader {
  int32_t slot = -1;
  std::vector<std::pair<int32_t, int32_t>> read;  // result and reply code, per run
  void Read() { read.emplace_back(g_pOnlineRequestHandler->GetResult(slot), g_pOnlineRequestHandler->GetReplyCode(slot)); }
};

TEST(ServerManRequests, CancellingTheCurrentRequestEndsTheChannelsAndLeavesAQueuedPooledAnswerReadable) {
  WithRequests([](World& w) {
    SignedInWithToken();
    w.connector.SetDefault(ScriptedReply::Withheld());
    ServerMan server;
    // The channel's request in flight, and a pooled one whose answer came and whose callback
    // waits in the front end's queue.
    w.connector.Queue(ScriptedReply::Withheld());
    w.connector.Queue(ScriptedReply::Text(Enciphered("1^12.5")));
    Counter channel;
    ASSERT_TRUE(server.RequestCurrentGames(channel.Callback()));
    SlotReader reader;
    reader.slot = server.NudgePlayer(77, GenericCallback::ZeroParam<SlotReader>::Make(&SlotReader::Read, &reader));
    ASSERT_GE(reader.slot, 0);
    for (int i = 0; i < 20 && FrontEnd::Queue().empty(); ++i) w.Update();
    ASSERT_EQ(FrontEnd::Queue().size(), 1u) << "the pooled callback is queued";
    const int32_t result = g_pOnlineRequestHandler->GetResult(reader.slot);
    const int32_t code = g_pOnlineRequestHandler->GetReplyCode(reader.slot);
    EXPECT_EQ(result, OnlineRequestHandler::kResultSucceeded);
    EXPECT_EQ(GetLastRequestResult(), kChannelRunning);

    server.CancelCurrentRequest();
    // The channel's request counts as done and failed; its callback is queued with an empty
    // sender and id -1, behind the pooled one.
    EXPECT_EQ(GetChannelState(), kChannelDone);
    EXPECT_EQ(GetLastRequestResult(), kChannelRefused);
    ASSERT_EQ(FrontEnd::Queue().size(), 2u);
    EXPECT_STREQ(FrontEnd::Queue()[1]->GetSenderName().c_str(), "");
    EXPECT_EQ(FrontEnd::Queue()[1]->GetSenderId(), -1);
    // The pooled answer is still the one its callback reads.
    EXPECT_TRUE(g_pOnlineRequestHandler->IsInUse(reader.slot));
    EXPECT_EQ(g_pOnlineRequestHandler->GetResult(reader.slot), result);
    EXPECT_EQ(g_pOnlineRequestHandler->GetReplyCode(reader.slot), code);
    FrontEnd::Run();
    EXPECT_EQ(channel.runs, 1);
    EXPECT_EQ(reader.read, (std::vector<std::pair<int32_t, int32_t>>{{result, code}}));
    // Once its callback has run the slot is free again; the cancelled request sends nothing more.
    EXPECT_FALSE(g_pOnlineRequestHandler->IsInUse(reader.slot));
    const size_t attempts = w.All().size();
    w.Update(5);
    EXPECT_EQ(w.All().size(), attempts);
    EXPECT_TRUE(IsLinkFree());
    // Nothing in flight: cancelling again queues nothing.
    server.CancelCurrentRequest();
    EXPECT_TRUE(FrontEnd::Queue().empty());
  });
}

TEST(ServerManRequests, CancellingTheCurrentRequestLetsAPooledRequestUnderWayGoOn) {
  WithRequests([](World& w) {
    SignedInWithToken();
    w.connector.SetDefault(ScriptedReply::Withheld());
    ServerMan server;
    Counter pooled;
    const int32_t slot = server.NudgePlayer(78, pooled.Callback());
    ASSERT_GE(slot, 0);
    w.Update();
    ASSERT_TRUE(g_pOnlineRequestHandler->IsBusy());
    server.CancelCurrentRequest();
    EXPECT_TRUE(g_pOnlineRequestHandler->IsBusy()) << "still under way";
    EXPECT_TRUE(FrontEnd::Queue().empty());
    ASSERT_TRUE(w.connector.AnswerOldest(ScriptedReply::Text(Enciphered("0^60"))));
    for (int i = 0; i < 20 && FrontEnd::Queue().empty(); ++i) w.Update();
    EXPECT_EQ(g_pOnlineRequestHandler->GetResult(slot), OnlineRequestHandler::kResultSucceeded);
    FrontEnd::Run();
    EXPECT_EQ(pooled.runs, 1);
  });
}

}  // namespace
