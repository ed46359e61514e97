// The cloud-file requests over the scripted connection: what each sends, how the cloud-file
// reply fills its record and the caller's buffer (never beyond the capacity), and the
// deletion that resets the cloud sync's record.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "RequestWorld.h"
#include "VunksVUD/Data/CloudFileMan.h"
#include "VunksVUD/Data/CloudSaveBlob.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Online/CloudFileRequests.h"
#include "VunksVUD/Online/OnlineRequestHandler.h"
#include "VunksiPhoneZIZ/Classes/DeviceInfo.h"
#include "ServiceFixture.h"

namespace {

using namespace RequestTest;
using Names = std::vector<std::string>;

// Runs each test as a table of cases, every case inside its own WithRequests call. A case first
// writes a signed-in account into the channel's shared record, then scripts the connection's
// answer, and only then starts the request, since the request needs both. The test passes no state
// of its own from case to case: what it checks comes from the connection's record of the sent
// request, from global getters, from the caller's buffer or from the save folder. Where a reply is
// expected, UntilCallback must come before these reads.
constexpr const char* kGuid = "0123abcd-4567-89ef-0123-456789abcdef";

// Zeroes the whole record first, so that just Valid and Guid are set. The copy is unbounded: Guid
// must hold the 36 characters of kGuid and the terminator.
void SignedIn() {
  ServerAccountRecord& account = GetChannelAccount();
  std::memset(&account, 0, sizeof account);
  account.Valid = 1;
  std::strcpy(account.Guid, kGuid);
}

// ---- What the requests send --------------------------------------------------------------------

struct SendCase {
  const char* name;
  // Called inside WithRequests, after the sign-in. The lambdas capture nothing, which is why the
  // buffers they use are static.
  std::function<void()> start;
  int32_t type;
  bool queryInUrl;
  Names names;
  // Looked up by name, so a case may list fewer pairs than names; the order is checked through
  // names alone.
  std::vector<std::pair<std::string, std::string>> values;
  // Built with an explicit length where the data holds a zero: "blob\0\1\2" with 7 keeps all seven
  // bytes, while a plain literal would stop after "blob".
  std::string rawBody;
};

TEST(CloudFileRequests, EveryCloudRequestSendsItsParametersInOrderAndMarksTheCloudFileWord) {
  static uint8_t buffer[64];
  static const uint8_t blob[] = {'b', 'l', 'o', 'b', 0, 1, 2};
  const std::vector<SendCase> cases = {
      {"the save stored: parameters in the URL, the data as the body",
       [] { SendCloudSave(blob, sizeof blob, nullptr); }, kRequestStoreCloudSave, true, {"guid", "op", "device"},
       {{"guid", kGuid}, {"op", "set_save2"}, {"device", GetComputerName()}}, std::string("blob\0\1\2", 7)},
      {"the save fetched", [] { RequestCloudSaveGame(buffer, sizeof buffer, nullptr); }, kRequestGetCloudSave, false,
       {"guid", "op"}, {{"op", "get_save2"}}, ""},
      {"another file fetched", [] { RequestCloudFile("notes", buffer, sizeof buffer, nullptr); },
       kRequestGetCloudFile, false, {"guid", "name", "op"}, {{"name", "notes"}, {"op", "get"}}, ""},
      {"the save's version", [] { RequestCloudSaveVersion(nullptr); }, kRequestCloudSaveVersion, false,
       {"guid", "op", "platform"}, {{"op", "get_save_ver2"}, {"platform", "3"}}, ""},
  };
  for (const SendCase& c : cases) {
    SCOPED_TRACE(c.name);
    WithRequests([&](World& w) {
      SignedIn();
      // With the reply withheld the request stays in flight, so the channel can be seen in its
      // sent state and no cloud-file reply exists yet.
      w.connector.SetDefault(ScriptedReply::Withheld());
      c.start();
      EXPECT_EQ(GetChannelRequestType(), c.type);
      EXPECT_EQ(GetChannelStatusWords().cloudFileState, kChannelSent);
      EXPECT_FALSE(GetCloudFileReply(nullptr));
      // Last() needs a sent request, so a wrong count ends this case. The assertion returns from
      // the lambda alone, and the loop goes on with the next case.
      ASSERT_EQ(w.connector.AttemptCount(), 1u);
      const SentRequest sent = w.Last();
      EXPECT_EQ(sent.verb, "POST");
      EXPECT_EQ(sent.path, "/duzuz3/file_man.php");
      EXPECT_TRUE(sent.enciphered);
      EXPECT_EQ(sent.queryInUrl, c.queryInUrl);
      EXPECT_EQ(sent.Names(), c.names);
      for (const auto& [name, value] : c.values) EXPECT_EQ(sent.Value(name), value) << name;
      EXPECT_EQ(sent.rawBody, c.rawBody);
    });
  }
}

// ---- The cloud-file reply ----------------------------------------------------------------------

enum class Start { kSave, kOther, kVersion, kStore };

struct ReplyCase {
  const char* name;
  Start start;
  std::string reply;  // as the service sends it (the store's reply is enciphered by the test)
  int32_t capacity;
  // 1 also stands for replies whose own code is negative, such as "-1^" and "-999^": the request
  // succeeded and the refusal is in the code. The empty reply is the one case here that gives 2.
  int32_t result;  // of the channel
  int32_t code;
  std::string fileName;
  // The reply carries numberB before numberA: in "0^savegame^7^12^host^5^hello" the 7 is numberB
  // and the 12 is numberA.
  int32_t numberA, numberB;
  std::string text;
  // The smallest of the stated length, the bytes that came and the capacity: 5 stated with a
  // capacity of 3 gives 3, and 500 stated with "hi" gives 2.
  int32_t length;    // the bytes stored, as the record says
  // Covers the whole capacity: "hello" in 8 bytes is followed by three zeros, while a reply
  // without data leaves the 0xAA fill untouched.
  std::string data;  // what the buffer holds over its capacity
  // Follows the name in the reply, not the request: the version and store replies named "savegame"
  // count, a save fetch answered with another name does not.
  bool isSave;
};

TEST(CloudFileRequests, TheCloudFileReplyFillsItsRecordAndCopiesAtMostTheCapacity) {
  const std::string longName(40, 'n');
  const std::string longText(200, 't');
  // The reply with separators is given as 24 bytes to keep its embedded zero; that count takes in
  // the literal's own terminator, which the stated length of 4 leaves out of the data.
  const std::vector<ReplyCase> cases = {
      {"the save whole", Start::kSave, "0^savegame^7^12^host^5^hello", 8, 1, 0, "savegame", 12, 7, "host", 5,
       std::string("hello\0\0\0", 8), true},
      {"the save cut to the capacity", Start::kSave, "0^savegame^7^12^host^5^hello", 3, 1, 0, "savegame", 12, 7,
       "host", 3, "hel", true},
      {"a length beyond the bytes that came", Start::kSave, "0^savegame^7^12^host^500^hi", 4, 1, 0, "savegame", 12, 7,
       "host", 2, std::string("hi\0\0", 4), true},
      {"data holding separators and zeros", Start::kSave, std::string("0^savegame^1^2^h^4^a^\0|", 24), 4, 1, 0,
       "savegame", 2, 1, "h", 4, std::string("a^\0|", 4), true},
      {"another file", Start::kOther, "0^notes^1^2^d^3^abc", 4, 1, 0, "notes", 2, 1, "d", 3, std::string("abc\0", 4),
       false},
      {"no save", Start::kSave, "-1^", 4, 1, -1, "", 0, 0, "", 0, std::string(4, '\xAA'), false},
      {"cloud saving disabled", Start::kSave, "-999^", 4, 1, -999, "", 0, 0, "", 0, std::string(4, '\xAA'), false},
      {"the version stores no data", Start::kVersion, "0^savegame^7^12^host^5^hello", 0, 1, 0, "savegame", 12, 7,
       "host", 0, "", true},
      {"the store's enciphered reply", Start::kStore, "0^savegame^7^13^host^10^", 0, 1, 0, "savegame", 13, 7, "host",
       0, "", true},
      {"long fields are cut to their record fields", Start::kSave, "0^" + longName + "^1^2^" + longText + "^1^x", 2, 1,
       0, longName.substr(0, 31), 2, 1, longText.substr(0, 123), 1, std::string("x\0", 2), false},
      {"an empty reply fails the request", Start::kSave, "", 4, 2, kNoAccountResult, "", 0, 0, "", 0,
       std::string(4, '\xAA'), false},
  };
  static const uint8_t blob[] = {1, 2, 3};
  for (const ReplyCase& c : cases) {
    SCOPED_TRACE(c.name);
    WithRequests([&](World& w) {
      SignedIn();
      // The buffer has a guard area past the capacity, which the reply must not touch.
      std::vector<uint8_t> buffer(static_cast<size_t>(c.capacity) + 16, 0xAA);
      w.connector.Queue(ScriptedReply::Text(c.start == Start::kStore ? Enciphered(c.reply) : c.reply));
      Counter done;
      // The version and store requests take no buffer, so their cases have a capacity of 0 and the
      // loop below finds all 16 guard bytes unchanged.
      switch (c.start) {
        case Start::kSave: RequestCloudSaveGame(buffer.data(), c.capacity, done.Callback()); break;
        case Start::kOther: RequestCloudFile("notes", buffer.data(), c.capacity, done.Callback()); break;
        case Start::kVersion: RequestCloudSaveVersion(done.Callback()); break;
        case Start::kStore: SendCloudSave(blob, sizeof blob, done.Callback()); break;
      }
      w.UntilCallback();
      EXPECT_EQ(done.runs, 1);
      EXPECT_EQ(GetLastRequestResult(), c.result);
      const CloudFileReply* reply = nullptr;
      // A reply record is expected even when the request failed; its code is then
      // kNoAccountResult.
      ASSERT_TRUE(GetCloudFileReply(&reply));
      ASSERT_NE(reply, nullptr);
      EXPECT_EQ(reply->resultCode, c.code);
      EXPECT_EQ(std::string(reply->name), c.fileName);
      EXPECT_EQ(reply->numberA, c.numberA);
      EXPECT_EQ(reply->numberB, c.numberB);
      EXPECT_EQ(std::string(reply->text), c.text);
      // Built from pointer and length, so zeros inside the data are compared too.
      const std::string data(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(c.capacity));
      EXPECT_EQ(data, c.data);
      EXPECT_EQ(reply->length, c.length);
      for (size_t i = static_cast<size_t>(c.capacity); i < buffer.size(); ++i)
        ASSERT_EQ(buffer[i], 0xAA) << "past the capacity at " << i;
      const CloudFileReply* save = nullptr;
      EXPECT_EQ(GetCloudSaveGameReply(&save), c.isSave);
      EXPECT_EQ(save != nullptr, c.isSave);
    });
  }
}

// ---- The deletion ------------------------------------------------------------------------------

struct DeleteCase {
  const char* name;
  std::string reply;
  // Read from the request's slot. Unlike the fetches above, a refusal of "-1^" makes the deletion
  // itself fail with 2.
  int32_t result;
  bool recordCleared;
};

TEST(CloudFileRequests, TheDeletionsSuccessClearsAndWritesTheSyncRecordAndNothingElseDoes) {
  const std::vector<DeleteCase> cases = {
      {"deleted", "0", 1, true},
      {"deleted, with more", "0^", 1, true},
      {"refused", "-1^", 2, false},
      {"an empty reply", "", 2, false},
  };
  for (const DeleteCase& c : cases) {
    SCOPED_TRACE(c.name);
    WithRequests(
        [&](World& w) {
          SignedIn();
          CloudSaveBlob::SyncRecord record;
          // Both values start nonzero, so a cleared record differs from an untouched one.
          record.serverVersion = 5;
          record.contentHash = 77;
          ASSERT_TRUE(CloudSaveBlob::WriteSyncRecord(w.saveFolder, record, ""));
          // Held until the checks are done, so the service exists while the deletion's reply is
          // handled.
          ZelPtr<CloudFileMan> cloud = CreateService<CloudFileMan>(CLSID_CloudFileMan);
          ASSERT_TRUE(cloud);
          w.connector.Queue(ScriptedReply::Text(Enciphered(c.reply)));
          OnlineRequestHandler& pool = *g_pOnlineRequestHandler;
          int32_t slot = -1;
          int32_t seen = -1;
          struct Reader {
            std::function<void()> read;
            void Done() { read(); }
          } reader{[&] { seen = pool.GetResult(slot); }};
          slot = DeleteCloudSave(GenericCallback::ZeroParam<Reader>::Make(&Reader::Done, &reader));
          ASSERT_GE(slot, 0);
          w.UntilCallback();
          EXPECT_EQ(seen, c.result);
          const SentRequest sent = w.Last();
          EXPECT_EQ(sent.path, "/duzuz3/file_man.php");
          EXPECT_TRUE(sent.enciphered);
          EXPECT_EQ(sent.Names(), (Names{"guid", "op"}));
          EXPECT_EQ(sent.Value("op"), "del_save");
          // Read back from the save folder, so the check covers what was written there and not
          // just a value in memory.
          const CloudSaveBlob::SyncRecord after = CloudSaveBlob::ReadSyncRecord(w.saveFolder);
          EXPECT_EQ(after.serverVersion, c.recordCleared ? 0u : 5u);
          EXPECT_EQ(after.contentHash, c.recordCleared ? 0u : 77u);
          cloud.Reset();
        },
        {&RegisterSaveServiceClasses});
  }
}

}  // namespace
