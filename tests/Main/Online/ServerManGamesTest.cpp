// ServerMan's games operations over the scripted connection: a turn that is no turn blob goes
// nowhere, a turn queued behind a busy link keeps its two numbers and goes whole, the size sent
// reaches the match helper, and a retirement is followed by the game's meta request in order.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LinkWithQueue.h"
#include "RequestWorld.h"
#include "ServiceFixture.h"
#include "WorldRequestsKit.h"
#include "VunksVUD/Data/AsyncMatch.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Online/OnlineClasses.h"
#include "VunksVUD/Online/ServerMan.h"

namespace {

using namespace RequestTest;

// Kept outside RecordingMatch because the factory hands ownership of each instance away, leaving
// the test no object to ask.
std::vector<uint32_t> g_SentSizes;

// Records the sizes of the turns being sent.
class RecordingMatch : public IAsyncMatch {
 public:
  void Initialise() override {}
  void CleanUp() override {}
  void RefreshGames() override {}
  void SetSentBlobSize(uint32_t size) override { g_SentSizes.push_back(size); }
};

void WithServer(const std::function<void(World&, ServerMan&)>& body) {
  WithRequests(
      [&](World& w) {
        LinkWithQueue link;
        SignedInWithToken();
        g_SentSizes.clear();
        // The recording factory is in place before the manager is created and born, and the saved
        // one returns only after its death, so the manager's whole life falls under the recorder.
        const IAsyncMatch::Factory saved = IAsyncMatch::GetFactory();
        IAsyncMatch::SetFactory([]() -> IAsyncMatch::Owner { return IAsyncMatch::Owner(new RecordingMatch()); });
        // Requests stay unanswered unless a test answers them, which lets a test keep the link
        // busy for as long as it needs.
        w.connector.SetDefault(ScriptedReply::Withheld());
        ZelPtr<ServerMan> server = CreateService<ServerMan>(CLSID_ServerMan);
        ASSERT_TRUE(server);
        ASSERT_EQ(SendBirth(server.Get()), 0);
        body(w, *server);
        FrontEnd::Queue().clear();
        SendDeath(server.Get());
        IAsyncMatch::SetFactory(saved);
      },
      {&RegisterOnlineClasses});
}

void Updates(World& w, ServerMan& server, int times) {
  // Each step moves the clock on after the manager's update, so the next step sees a later time.
  // Queued front-end callbacks are not run here.
  for (int i = 0; i < times; ++i) {
    server.LogicUpdate(20);
    w.Tick();
  }
}

// A turn blob of the given size: "ALL ", then its total size at offset 12.
std::string TurnBlob(uint32_t size) {
  std::string blob(size, 't');
  blob.replace(0, 4, "ALL ");
  // The four size bytes fill offsets 12 to 15, so a blob needs at least 16 bytes. They are in the
  // machine's own byte order: 40000 is 40 9C 00 00 in hex on a little-endian one.
  std::memcpy(&blob[12], &size, sizeof size);
  return blob;
}

TEST(ServerManGames, ATurnThatIsNoTurnBlobNeitherGoesNorWaits) {
  WithServer([](World& w, ServerMan& server) {
    std::string blob = TurnBlob(100);
    // Only the marker is spoiled; the size field still says 100, so the refusal comes from the
    // marker alone.
    blob[0] = 'B';
    EXPECT_FALSE(server.SendTurnData(5, reinterpret_cast<const uint8_t*>(blob.data()), 0, 1));
    // Here the marker is right and the size is one byte over the limit. SendTurnData is given no
    // length, so the blob's own size field has to tell it.
    const std::string huge = TurnBlob(kMaxTurnBytes + 1);
    EXPECT_FALSE(server.SendTurnData(5, reinterpret_cast<const uint8_t*>(huge.data()), 0, 1));
    EXPECT_EQ(server.GetQueuedCount(), 0u);
    // A refused turn could still surface later, so two updates pass before the attempts are
    // counted.
    Updates(w, server, 2);
    EXPECT_EQ(w.connector.AttemptCount(), 0u);
    EXPECT_TRUE(g_SentSizes.empty());
  });
}

TEST(ServerManGames, ATurnQueuedBehindABusyLinkKeepsItsNumbersAndGoesWhole) {
  WithServer([](World& w, ServerMan& server) {
    // This request is withheld and occupies the link, which forces the turn below into the queue.
    ASSERT_TRUE(server.RequestPlayerStats(kWorldGuid, nullptr));
    ASSERT_FALSE(IsLinkFree());
    const std::string blob = TurnBlob(40000);
    ASSERT_TRUE(server.SendTurnData(31, reinterpret_cast<const uint8_t*>(blob.data()), 1, 7));
    ASSERT_EQ(server.GetQueuedCount(), 1u);
    const ServerMan::QueuedOperation& queued = server.GetQueuedRecord(server.GetHeadIndex());
    EXPECT_EQ(queued.operation, ServerMan::kOpSendTurnData);
    EXPECT_EQ(queued.text, "1,7");
    // The match helper has the size already at queueing time, before the turn itself has been
    // sent.
    EXPECT_EQ(g_SentSizes, (std::vector<uint32_t>{40000}));
    // The zero byte ending the name is added as a separate string, because a literal converted to
    // std::string would stop at it.
    ASSERT_TRUE(w.connector.AnswerOldest(ScriptedReply::Text(Enciphered("0^bob" + std::string(1, '\0') + "1^2^3^4^5"))));
    Updates(w, server, 6);
    EXPECT_EQ(server.GetQueuedCount(), 0u);
    ASSERT_EQ(w.connector.AttemptCount(), 2u);
    const SentRequest sent = w.Last();
    EXPECT_EQ(sent.path, "/duzuz3/turnData.php");
    EXPECT_EQ(sent.Value("game"), "31");
    EXPECT_EQ(sent.Value("winning"), "1");
    EXPECT_EQ(sent.Value("turnno"), "7");
    EXPECT_EQ(sent.Value("version"), "20");
    // The size field of 40000 contains zero bytes, so equality over the full string also shows
    // that the body was not cut at the first of them.
    EXPECT_EQ(sent.rawBody, blob);
  });
}

TEST(ServerManGames, ARetirementWhileTheLinkIsBusyQueuesItAndThenTheGamesMetaRequest) {
  WithServer([](World& w, ServerMan& server) {
    ASSERT_TRUE(server.RequestPlayerStats(kWorldGuid, nullptr));
    ASSERT_TRUE(server.RetireFromGame(12));
    ASSERT_EQ(server.GetQueuedCount(), 2u);
    EXPECT_EQ(server.GetQueuedRecord(server.GetHeadIndex()).operation, ServerMan::kOpRetireFromGame);
    EXPECT_EQ(server.GetQueuedRecord(server.GetHeadIndex() + 1).operation, ServerMan::kOpRequestGameMeta);
    EXPECT_EQ(server.GetQueuedRecord(server.GetHeadIndex() + 1).first, 12);
    // Even a reply of -1 ends the stats request and frees the link for the queue.
    ASSERT_TRUE(w.connector.AnswerOldest(ScriptedReply::Text(Enciphered("-1^"))));
    Updates(w, server, 6);
    // Six updates add just one attempt: the retirement is now withheld in its turn, so the meta
    // request has to wait until the "0" below answers it.
    ASSERT_EQ(w.connector.AttemptCount(), 2u);
    EXPECT_EQ(w.Last().path, "/duzuz3/endGame.php");
    EXPECT_EQ(w.Last().Value("retire"), "1");
    ASSERT_TRUE(w.connector.AnswerOldest(ScriptedReply::Text(Enciphered("0"))));
    Updates(w, server, 6);
    ASSERT_EQ(w.connector.AttemptCount(), 3u);
    EXPECT_EQ(w.Last().Value("type"), "get_meta");
    EXPECT_EQ(w.Last().Value("game"), "12");
  });
}

}  // namespace
