// The relay's matchmaking and forwarding in process, on a scripted clock: the answers to every
// request, the checks of who may hide, kick and send frames, liveness, and the control faults.
#include <gtest/gtest.h>

#include "RelayTestKit.h"

namespace {

using namespace RelayTest;

// What a client has learned from the relay's answers so far; a value stays 0 until the answer that
// carries it has arrived.
struct Client {
  Endpoint at;
  uint32_t user = 0;
  uint32_t key = 0;
  uint32_t room = 0;
  uint32_t leaveKey = 0;
};

class RelayCoreTest : public ::testing::Test {
 protected:
  explicit RelayCoreTest(RelaySettings settings = TestSettings())
      : core(settings, [this](const std::string& line) { log.push_back(line); }) {}

  // Hands over the datagram at the current nowMs and returns every packet the relay wants sent, in
  // order. Time stands still between calls unless the test moves nowMs.
  std::vector<Outgoing> Send(const Endpoint& from, const std::vector<uint8_t>& bytes) {
    return core.Handle(bytes.data(), bytes.size(), from, nowMs);
  }
  // The single answer to a request (a failure when there is none or more than one).
  std::vector<uint8_t> Ask(const Endpoint& from, const std::vector<uint8_t>& bytes) {
    // Further packets are let pass, since a join or a hide is followed by updates to the members;
    // only the first is returned, and it must go to the asker. Where the answer comes last, as
    // after a successful kick, a test has to use Send.
    const std::vector<Outgoing> out = Send(from, bytes);
    EXPECT_GE(out.size(), 1u);
    if (out.empty()) return {};
    EXPECT_TRUE(out[0].to == from);
    return out[0].bytes;
  }
  Client NewUser(uint16_t port) {
    Client c;
    c.at = Endpoint{0x7F000001, port};
    const std::vector<uint8_t> ack = Ask(c.at, CreateUser());
    EXPECT_EQ(TypeOf(ack), P::kCreateUserAckSuccess);
    EXPECT_EQ(ack.size(), 29u);
    c.user = WordAt(ack, 20);
    c.key = WordAt(ack, 24);
    return c;
  }
  Client NewHost(uint16_t port, const std::string& name = "Room", uint32_t maxPlayers = 4, bool isPrivate = false) {
    Client c = NewUser(port);
    const std::vector<uint8_t> ack = Ask(c.at, Host(c.user, c.key, name, maxPlayers, 0, isPrivate));
    EXPECT_EQ(TypeOf(ack), P::kCreateJoinGameAckSuccess);
    c.room = WordAt(ack, 20);
    // The host's answer has the room at 20 and the leave key at 24, whereas a join's answer has
    // the leave key at 20.
    c.leaveKey = WordAt(ack, 24);
    return c;
  }
  Client NewMember(uint16_t port, const Client& host) {
    Client c = NewUser(port);
    const std::vector<uint8_t> ack = Ask(c.at, Join(c.user, host.room, c.key));
    EXPECT_EQ(TypeOf(ack), P::kJoinGameAckSuccess);
    // The room is taken from the host because the join's answer does not repeat it: 20 holds the
    // leave key and 24 the number of members.
    c.room = host.room;
    c.leaveKey = WordAt(ack, 20);
    return c;
  }

  // The scripted clock in milliseconds. It and log are declared before core, so both exist when
  // core is constructed and outlive it.
  int64_t nowMs = 1000;
  std::vector<std::string> log;
  RelayCore core;
};

TEST_F(RelayCoreTest, AHeaderNotOfThisProtocolIsAnsweredAsAnOldClientAndBadRequestsAreIgnoredAndCounted) {
  const Endpoint from{0x7F000001, 4000};
  std::vector<uint8_t> badTag = CreateUser();
  badTag[7] = '_';
  std::vector<uint8_t> badVersion = CreateUser();
  PutWord(badVersion, 8, 65557);
  // A wrong tag or version is answered with a bare header of 20 bytes, while the faults further
  // down get silence.
  for (const auto& bytes : {badTag, badVersion}) {
    const std::vector<uint8_t> answer = Ask(from, bytes);
    EXPECT_EQ(TypeOf(answer), P::kClientVersionOld);
    EXPECT_EQ(answer.size(), 20u);
  }
  std::vector<uint8_t> badMarker = CreateUser();
  badMarker[12] = 0;
  std::vector<uint8_t> longer = CreateUser();
  longer.push_back(0);
  std::vector<uint8_t> badCheck = CreateUser();
  PutWord(badCheck, 20, 0x1112);
  const std::vector<uint8_t> unknown = P::MakePacket(99, 40);
  // One byte less than the 28 that a frame without contents takes.
  const std::vector<uint8_t> shortFrame = P::MakePacket(P::kRelayedVisible, 27);
  const std::vector<uint8_t> tiny(19, 0x51);
  // Of these six, badCheck counts as a bad check word and the other five as malformed. None may
  // leave a user behind.
  for (const auto& bytes : {badMarker, longer, badCheck, unknown, shortFrame, tiny})
    EXPECT_TRUE(Send(from, bytes).empty());
  const RelayCounters counters = core.Counters();
  EXPECT_EQ(counters.versionOld, 2u);
  EXPECT_EQ(counters.malformed, 5u);
  EXPECT_EQ(counters.badCheckWord, 1u);
  EXPECT_EQ(counters.usersLive, 0u);
}

TEST_F(RelayCoreTest, AUserIsBoundToItsSourceAndTheUserCapRefusesMore) {
  RelaySettings settings = TestSettings();
  settings.maxUsers = 2;
  // The cap is fixed when a relay is constructed, so this test builds its own instead of using the
  // fixture's core.
  RelayCore small(settings, [](const std::string&) {});
  auto create = [&small, this](uint16_t port) {
    const std::vector<uint8_t> request = CreateUser();
    // at(0) throws when there is no answer, so a missing one fails the test instead of reading
    // outside the vector.
    return small.Handle(request.data(), request.size(), Endpoint{0x7F000001, port}, nowMs).at(0).bytes;
  };
  const std::vector<uint8_t> first = create(5000);
  EXPECT_NE(WordAt(first, 20), 0u);
  // With a cap of 2, port 5000 takes the first place, its repeat takes none, 5001 takes the
  // second, and 5002 is refused.
  EXPECT_EQ(create(5000), first) << "a repeat from the same source gets the same user";
  EXPECT_NE(WordAt(create(5001), 20), WordAt(first, 20));
  EXPECT_EQ(TypeOf(create(5002)), P::kCreateUserAckFail);
  EXPECT_EQ(small.Counters().usersLive, 2u);
}

TEST_F(RelayCoreTest, HostingTakesTheUserAtItsOwnSourceClampsThePlayersAndRepeatsTheSameRoom) {
  Client ann = NewUser(5000);
  const Endpoint elsewhere{0x7F000001, 5999};
  // Each case spoils one thing: the user, the key or the source port. All three must get the same
  // reason, so the answer does not tell which one was wrong.
  for (const auto& [from, user, key] : {std::tuple{ann.at, ann.user + 1, ann.key}, std::tuple{ann.at, ann.user, ann.key + 1},
                                        std::tuple{elsewhere, ann.user, ann.key}}) {
    const std::vector<uint8_t> refused = Ask(from, Host(user, key, "Ann"));
    EXPECT_EQ(TypeOf(refused), P::kCreateJoinGameAckFail);
    EXPECT_EQ(refused.size(), 24u);
    EXPECT_EQ(WordAt(refused, 20), 7u) << "the start-over reason";
  }
  const std::vector<uint8_t> ack = Ask(ann.at, Host(ann.user, ann.key, "Ann"));
  ASSERT_EQ(TypeOf(ack), P::kCreateJoinGameAckSuccess);
  EXPECT_EQ(ack.size(), 28u);
  // A client whose answer was lost can ask again: it gets the same bytes, leave key included, and
  // no second room is opened.
  EXPECT_EQ(Ask(ann.at, Host(ann.user, ann.key, "Ann")), ack) << "a repeat changes nothing";
  EXPECT_EQ(core.Counters().roomsLive, 1u);

  // The maximum players as listed by a search: 0 and over 4 read as 4, under 2 as 2.
  for (const auto& [asked, kept] : {std::pair{0u, 4u}, {1u, 2u}, {3u, 3u}, {5u, 4u}}) {
    // A user and a room name of its own for each value, so the named search finds exactly the room
    // just hosted.
    Client host = NewUser(static_cast<uint16_t>(6000 + asked));
    const std::vector<uint8_t> hosted = Ask(host.at, Host(host.user, host.key, "Clamp" + std::to_string(asked), asked));
    const std::vector<uint8_t> found = Ask(host.at, SearchNamed("Clamp" + std::to_string(asked)));
    ASSERT_EQ(WordAt(found, 20), 1u);
    // The entries start at 24 with the room's id, and the maximum players stand 72 bytes into the
    // entry.
    EXPECT_EQ(WordAt(found, 24), WordAt(hosted, 20));
    EXPECT_EQ(WordAt(found, 24 + 72), kept) << asked;
  }
}

TEST_F(RelayCoreTest, TheRoomCapRefusesAHostWithAnotherReason) {
  RelaySettings settings = TestSettings();
  settings.maxRooms = 1;
  RelayCore small(settings, [](const std::string&) {});
  auto ask = [&small, this](uint16_t port, const std::vector<uint8_t>& bytes) {
    return small.Handle(bytes.data(), bytes.size(), Endpoint{0x7F000001, port}, nowMs).at(0).bytes;
  };
  const std::vector<uint8_t> a = ask(1, CreateUser()), b = ask(2, CreateUser());
  EXPECT_EQ(TypeOf(ask(1, Host(WordAt(a, 20), WordAt(a, 24), "A"))), P::kCreateJoinGameAckSuccess);
  const std::vector<uint8_t> refused = ask(2, Host(WordAt(b, 20), WordAt(b, 24), "B"));
  EXPECT_EQ(TypeOf(refused), P::kCreateJoinGameAckFail);
  // Reason 7 would tell the client to start over, which does not apply here because its user is
  // valid.
  EXPECT_NE(WordAt(refused, 20), 7u);
  EXPECT_EQ(small.Counters().roomsLive, 1u);
}

TEST_F(RelayCoreTest, SearchesListVisibleRoomsThatFitAndTheNamedSearchFindsPrivateOnes) {
  const Client open = NewHost(5000, "Open", 2);
  const Client secret = NewHost(5001, "Secret", 4, true);
  const Client hidden = NewHost(5002, "Hidden");
  Ask(hidden.at, Hide(hidden.user, hidden.room));
  const Client full = NewHost(5003, "Full", 2);
  // The second of two places is now taken, so this room must drop out of the lists although it is
  // neither private nor hidden.
  NewMember(5004, full);
  // Only Open is public, visible and not full, and its maximum is 2, so Search(2) lists it and
  // Search(3) does not. A named search reaches the private room but not the hidden one, and "Ope"
  // shows that the whole name has to match.
  const struct {
    std::vector<uint8_t> request;
    std::vector<uint32_t> rooms;
  } cases[] = {
      {Search(), {open.room}},
      {Search(2), {open.room}},
      {Search(3), {}},
      {Search(0, 5), {}},
      {SearchNamed("Secret"), {secret.room}},
      {SearchNamed("Hidden"), {}},
      {SearchNamed("Ope"), {}},
  };
  for (const auto& c : cases) {
    const std::vector<uint8_t> found = Ask(open.at, c.request);
    // The size is fixed at 24 bytes plus five entries of 80, which makes 424 however many rooms
    // were found. The count at 20 says how many entries are filled.
    EXPECT_EQ(found.size(), 424u);
    EXPECT_EQ(TypeOf(found), TypeOf(c.request) == P::kSearchGame ? P::kSearchGameAckSuccess : P::kSearchGameNamedAckSuccess);
    ASSERT_EQ(WordAt(found, 20), c.rooms.size());
    for (size_t i = 0; i < c.rooms.size(); ++i) EXPECT_EQ(WordAt(found, 24 + 80 * i), c.rooms[i]);
  }
  const std::vector<uint8_t> listed = Ask(open.at, Search());
  EXPECT_EQ(TextAt(listed, 28), "Open");
  EXPECT_EQ(TextAt(listed, 60), "iphone scheme name 2");
  EXPECT_EQ(WordAt(listed, 24 + 68), 0u);
  EXPECT_EQ(WordAt(listed, 24 + 76), 1u);
  // With Open these make seven rooms that could be listed, two more than the answer has places
  // for.
  for (uint16_t i = 0; i < 6; ++i) NewHost(static_cast<uint16_t>(5100 + i), "Many");
  EXPECT_EQ(WordAt(Ask(open.at, Search()), 20), 5u) << "at most 5 entries";
}

TEST_F(RelayCoreTest, AJoinAnswersTheJoinerAndUpdatesEveryMemberAtOnce) {
  const Client host = NewHost(5000, "Room", 3);
  Client bob = NewUser(5001);
  // Send instead of Ask, because the order of all three packets matters: the joiner's answer, then
  // one update for each of the two members.
  const std::vector<Outgoing> out = Send(bob.at, Join(bob.user, host.room, bob.key));
  ASSERT_EQ(out.size(), 3u);
  EXPECT_TRUE(out[0].to == bob.at);
  EXPECT_EQ(TypeOf(out[0].bytes), P::kJoinGameAckSuccess);
  // A header part of 28 bytes and four places of 32 bytes each, one per possible member, make 156.
  // The members' ids are written there as decimal text, the host's first.
  EXPECT_EQ(out[0].bytes.size(), 156u);
  EXPECT_EQ(WordAt(out[0].bytes, 24), 2u);
  EXPECT_EQ(TextAt(out[0].bytes, 28), std::to_string(host.user));
  EXPECT_EQ(TextAt(out[0].bytes, 60), std::to_string(bob.user));
  EXPECT_TRUE(out[1].to == host.at) << "the host hears of the joiner in the same step";
  EXPECT_EQ(TypeOf(out[1].bytes), P::kPingUpdateRoomAckSuccess);
  EXPECT_EQ(out[1].bytes.size(), 154u);
  EXPECT_EQ(WordAt(out[1].bytes, 20), host.room);
  // Byte 152 is the number of members and byte 153 tells whether the room is hidden.
  EXPECT_EQ(out[1].bytes[152], 2);
  EXPECT_EQ(out[1].bytes[153], 0);
  EXPECT_TRUE(out[2].to == bob.at);

  EXPECT_EQ(Ask(bob.at, Join(bob.user, host.room, bob.key)), out[0].bytes) << "a repeat: the same answer";
  EXPECT_EQ(core.MembersOf(host.room).size(), 2u);

  // Host, bob and this member fill the room's three places, so the next join is refused as full.
  NewMember(5002, host);
  Client late = NewUser(5003);
  const std::vector<uint8_t> full = Ask(late.at, Join(late.user, host.room, late.key));
  EXPECT_EQ(TypeOf(full), P::kJoinGameAckFail);
  EXPECT_EQ(WordAt(full, 20), 8u) << "the game-full reason";
  const Client hidden = NewHost(5004);
  Ask(hidden.at, Hide(hidden.user, hidden.room));
  // A hidden room and one that was not opened are both refused, and neither may be reported as
  // full.
  for (const uint32_t room : {hidden.room, hidden.room + 1}) {
    const std::vector<uint8_t> refused = Ask(late.at, Join(late.user, room, late.key));
    EXPECT_EQ(TypeOf(refused), P::kJoinGameAckFail);
    EXPECT_NE(WordAt(refused, 20), 8u);
  }
}

TEST_F(RelayCoreTest, OnlyTheHostAtItsOwnSourceHidesAndKicksAndRefusalsChangeNothing) {
  const Client host = NewHost(5000);
  const Client bob = NewMember(5001, host);
  const Client cat = NewMember(5002, host);
  // The same port as the host but another address; both together make up the source.
  const Endpoint elsewhere{0x7F000002, 5000};
  // The host's own user id does not help from another source, a member cannot act for the host,
  // and the host cannot kick itself.
  const struct {
    Endpoint from;
    std::vector<uint8_t> request;
    int32_t answer;
  } refused[] = {
      {bob.at, Hide(bob.user, host.room), P::kHideRoomAckFail},
      {elsewhere, Hide(host.user, host.room), P::kHideRoomAckFail},
      {bob.at, Kick(cat.user, host.room), P::kKickPlayerAckFail},
      {elsewhere, Kick(cat.user, host.room), P::kKickPlayerAckFail},
      {host.at, Kick(host.user, host.room), P::kKickPlayerAckFail},
  };
  for (const auto& c : refused) EXPECT_EQ(TypeOf(Ask(c.from, c.request)), c.answer);
  // The members are listed in the order they came in, and the refused requests must have left that
  // list as it was.
  EXPECT_EQ(core.MembersOf(host.room), (std::vector<uint32_t>{host.user, bob.user, cat.user}));
  EXPECT_FALSE(core.IsHidden(host.room));

  const std::vector<Outgoing> kicked = Send(host.at, Kick(cat.user, host.room));
  ASSERT_FALSE(kicked.empty());
  // After a kick the answer is the last packet, behind whatever else the relay sends, hence back()
  // and not the first.
  EXPECT_EQ(TypeOf(kicked.back().bytes), P::kKickPlayerAckSuccess);
  EXPECT_EQ(WordAt(kicked.back().bytes, 20), cat.user);
  EXPECT_EQ(core.MembersOf(host.room), (std::vector<uint32_t>{host.user, bob.user}));
  // The relay remembers who was kicked: cat gets reason 9, while the stranger below, who was not
  // in the room, gets a different one.
  const std::vector<uint8_t> pingRefused = Ask(cat.at, Ping(cat.user, host.room));
  EXPECT_EQ(TypeOf(pingRefused), P::kPingUpdateRoomAckFail);
  EXPECT_EQ(WordAt(pingRefused, 20), 9u) << "the removed-from-room reason";
  const Client stranger = NewUser(5003);
  EXPECT_NE(WordAt(Ask(stranger.at, Ping(stranger.user, host.room)), 20), 9u);

  const std::vector<Outgoing> hid = Send(host.at, Hide(host.user, host.room));
  // Cat has been kicked, so two members are left and the packets are one answer and two updates.
  ASSERT_EQ(hid.size(), 3u) << "the answer, then the update to both members";
  EXPECT_EQ(TypeOf(hid[0].bytes), P::kHideRoomAckSuccess);
  EXPECT_EQ(hid[1].bytes[153], 1);
  EXPECT_TRUE(core.IsHidden(host.room));
}

TEST_F(RelayCoreTest, FramesAreStampedWithTheRealSenderAndGoToEveryOtherMember) {
  const Client host = NewHost(5000);
  const Client bob = NewMember(5001, host);
  const Client cat = NewMember(5002, host);
  const Client stranger = NewUser(5003);
  // Bob claims to be cat in the frame. The relay goes by the source it came from and overwrites
  // the word at 20 with bob's id.
  const std::vector<Outgoing> out = Send(bob.at, Frame(cat.user, host.room, "hello"));
  ASSERT_EQ(out.size(), 2u);
  for (const Outgoing& o : out) {
    EXPECT_FALSE(o.to == bob.at);
    EXPECT_EQ(TypeOf(o.bytes), P::kRelayedVisible);
    EXPECT_EQ(WordAt(o.bytes, 20), bob.user) << "the stamp is the sender's own id";
    EXPECT_EQ(std::string(o.bytes.begin() + 28, o.bytes.end()), "hello");
  }
  EXPECT_TRUE(Send(stranger.at, Frame(stranger.user, host.room, "x")).empty());
  // Bob's real id and port, but a different address.
  EXPECT_TRUE(Send(Endpoint{0x7F000002, 5001}, Frame(bob.user, host.room, "x")).empty()) << "another source";
  EXPECT_TRUE(Send(bob.at, Frame(bob.user, host.room + 1, "x")).empty()) << "another room";
  EXPECT_TRUE(Send(bob.at, Frame(bob.user, host.room, std::string(10241, 'x'))).empty());
  // The limit of 10240 bytes counts the contents without the 28 bytes before them, and it is
  // itself still allowed.
  EXPECT_EQ(Send(bob.at, Frame(bob.user, host.room, std::string(10240, 'x'))).size(), 2u);
  EXPECT_EQ(Send(bob.at, Frame(bob.user, host.room, "")).at(0).bytes.size(), 28u);
  // The three refusals are the stranger, the other address and the other room. The oversized frame
  // has its own counter and is not among them.
  EXPECT_EQ(core.Counters().framesRefused, 3u);
  EXPECT_EQ(core.Counters().framesOversize, 1u);

  Send(host.at, Hide(host.user, host.room));
  EXPECT_EQ(TypeOf(Send(bob.at, Frame(bob.user, host.room, "late")).at(0).bytes), P::kRelayedHidden)
      << "a visible-room frame sent after the hide goes on as hidden";
}

TEST_F(RelayCoreTest, AMemberSendsAtMost500FramesInASecondOfTheServersClock) {
  const Client host = NewHost(5000);
  const Client bob = NewMember(5001, host);
  size_t forwarded = 0;
  // The clock does not move, so all 600 frames fall into one second. The host is the only other
  // member, so each accepted frame yields one packet and the sum of the sizes counts the frames
  // let through.
  for (int i = 0; i < 600; ++i) forwarded += Send(bob.at, Frame(bob.user, host.room, "f")).size();
  EXPECT_EQ(forwarded, 500u);
  EXPECT_EQ(core.Counters().framesOverRate, 100u);
  nowMs += 1000;
  EXPECT_EQ(Send(bob.at, Frame(bob.user, host.room, "f")).size(), 1u);
}

TEST_F(RelayCoreTest, ASilentMemberIsRemovedAndASilentUserForgotten) {
  const Client host = NewHost(5000);
  const Client bob = NewMember(5001, host);
  nowMs += 20000;
  // Bob has been silent for 20,000 ms here and is not removed yet. The ping also renews the host's
  // own time, which is why the host survives the next step.
  Ask(host.at, Ping(host.user, host.room));
  nowMs += 10001;  // bob silent for 30,001 ms, the host for 10,001
  // Handling a request also removes silent members first, without a call to Sweep: the update
  // about bob goes ahead of the answer to the ping.
  const std::vector<Outgoing> out = Send(host.at, Ping(host.user, host.room));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_TRUE(out[0].to == host.at) << "the room update the removal sends, unasked";
  EXPECT_EQ(out[0].bytes[152], 1);
  EXPECT_EQ(core.MembersOf(host.room), std::vector<uint32_t>{host.user});
  EXPECT_NE(core.UserOf(bob.at), 0u) << "the user lives on";
  EXPECT_EQ(core.Counters().membersIdle, 1u);

  // Now both users have been silent for more than 300,000 ms. Sweep returns nothing, since the
  // room loses its last member too and nobody is left to be told.
  nowMs += 300001;
  EXPECT_TRUE(core.Sweep(nowMs).empty());
  EXPECT_EQ(core.UserOf(bob.at), 0u);
  EXPECT_EQ(core.UserOf(host.at), 0u);
  EXPECT_EQ(core.Counters().roomsLive, 0u);
  EXPECT_EQ(WordAt(Ask(host.at, Host(host.user, host.key, "Again")), 20), 7u)
      << "a forgotten user is told to start over";
}

TEST_F(RelayCoreTest, LeavingPassesTheHostsRoleOnAndTheLastOneOutClosesTheRoom) {
  const Client host = NewHost(5000);
  const Client bob = NewMember(5001, host);
  const Client cat = NewMember(5002, host);
  EXPECT_TRUE(Send(host.at, Leave(host.user, host.room, host.leaveKey + 1)).empty()) << "a wrong leave key";
  // The updates to bob and cat come first and the leaver's answer last.
  const std::vector<Outgoing> out = Send(host.at, Leave(host.user, host.room, host.leaveKey));
  ASSERT_EQ(out.size(), 3u);
  EXPECT_TRUE(out[0].to == bob.at);
  EXPECT_EQ(TypeOf(out[2].bytes), P::kLeaveRoomAckSuccess);
  // The host is no longer a member, yet the same leave key is answered with success again, so a
  // client that missed the answer can repeat the request.
  EXPECT_EQ(TypeOf(Ask(host.at, Leave(host.user, host.room, host.leaveKey))), P::kLeaveRoomAckSuccess) << "a lost answer";
  // Only a host may hide a room, so this success proves that the role went to bob, who joined
  // before cat.
  EXPECT_EQ(TypeOf(Ask(bob.at, Hide(bob.user, host.room))), P::kHideRoomAckSuccess) << "bob stood longest";
  Send(bob.at, Leave(bob.user, host.room, bob.leaveKey));
  Send(cat.at, Leave(cat.user, host.room, cat.leaveKey));
  EXPECT_EQ(core.Counters().roomsLive, 0u);
  EXPECT_EQ(core.Counters().roomsClosed, 1u);
}

TEST_F(RelayCoreTest, TheControlFaultsWithholdScriptAndDisturbFrames) {
  const Client host = NewHost(5000);
  const Client bob = NewMember(5001, host);
  core.SetWithhold(true);
  EXPECT_TRUE(Send(host.at, Ping(host.user, host.room)).empty());
  // Withholding stops answers to requests, not the frames between members.
  EXPECT_EQ(Send(bob.at, Frame(bob.user, host.room, "still relayed")).size(), 1u);
  core.SetWithhold(false);
  EXPECT_EQ(core.Counters().withheld, 1u);

  // The next join gets this answer with reason 8, although the room has places free, and the
  // joiner is not added. The script is then used up, and the same request succeeds.
  core.ScriptReply(P::kJoinGame, P::kJoinGameAckFail, 8);
  Client late = NewUser(5002);
  const std::vector<uint8_t> scripted = Ask(late.at, Join(late.user, host.room, late.key));
  EXPECT_EQ(TypeOf(scripted), P::kJoinGameAckFail);
  EXPECT_EQ(WordAt(scripted, 20), 8u);
  EXPECT_EQ(core.MembersOf(host.room).size(), 2u);
  EXPECT_EQ(TypeOf(Ask(late.at, Join(late.user, host.room, late.key))), P::kJoinGameAckSuccess) << "only the next one";

  // The first three arguments are set to 1 in turn: the first drops a frame, the second doubles it
  // and the third swaps it with the next one. Bob's frames have two receivers by now, the host and
  // late.
  core.SetFrameFaults(1, 0, 0, 1);
  EXPECT_EQ(Send(bob.at, Frame(bob.user, host.room, "a")).size(), 0u);
  core.SetFrameFaults(0, 1, 0, 1);
  const std::vector<Outgoing> twice = Send(bob.at, Frame(bob.user, host.room, "a"));
  EXPECT_EQ(twice.size(), 4u) << "two copies to each of the two others";
  core.SetFrameFaults(0, 0, 1, 1);
  // Nothing goes out until another frame arrives, so a frame held back with no successor stays
  // with the relay.
  EXPECT_TRUE(Send(bob.at, Frame(bob.user, host.room, "first")).empty()) << "held back";
  const std::vector<Outgoing> swapped = Send(bob.at, Frame(bob.user, host.room, "second"));
  // Two frames for two receivers make four packets, with the newer frame ahead of the one held
  // back.
  ASSERT_EQ(swapped.size(), 4u);
  EXPECT_EQ(std::string(swapped[0].bytes.begin() + 28, swapped[0].bytes.end()), "second");
  EXPECT_EQ(std::string(swapped[1].bytes.begin() + 28, swapped[1].bytes.end()), "first");
}

}  // namespace
