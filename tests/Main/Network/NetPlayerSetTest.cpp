// The players of a network game and their lobby, machines over the in-memory bus: ids, joins,
// repeats, refusals, the cap of eight, a joiner with no answer, player lists, the departed
// players and names, silent players, malformed datagrams and datagrams from machines that may
// not send them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "NetLobbyFixture.h"
#include "VunksVUD/Network/NetworkMan.h"
#include "VunksVUD/Network/tNetMirror.h"

namespace {

using namespace NetLobbyTest;

// Peer ids on the bus, next to the host's 1001. A remote player's address is compared with them
// further down, so they must differ from each other, from the host's and from 0, the address of a
// machine's own players.
constexpr uint64_t kJoinerId = 1002;
constexpr uint64_t kThirdId = 1003;

// What the lobby cases start from: a host "Alice" and a joiner "Bob", both joined.
struct Joined {
  // The members are initialised in the order they are declared, and that order matters: the lobby
  // sets the clock and the bus, the host must have its game up before the joiner searches for it,
  // and only then can the lobby be stepped until both have joined.
  Lobby lobby;
  Machine& host = lobby.Host({"Alice"});
  Machine& joiner = lobby.Joiner(kJoinerId, {"Bob"});
  // A gtest ASSERT cannot be used while a member is initialised, so the outcome is kept here and a
  // test asserts it before it relies on either player.
  bool ok = lobby.RunUntilJoined();
};

// A snapshot of what a set holds, to tell that a datagram changed nothing.
struct SetState {
  // withTimer false: a re-armed player list (which only resends the host's list) is no change.
  explicit SetState(const tNetPlayerSet& s, bool withTimer = true) {
    live = s.GetNumPlayers();
    changes = s.GetChangeCount();
    // With the timer left out, both snapshots hold 0 here and compare equal even when the datagram
    // between them armed the list.
    playerList = withTimer ? s.GetPlayerListTimer() : 0;
    flags = s.GetFlags();
    for (uint32_t i = 0; i < live; ++i) {
      const tNetPlayer* p = s.GetPlayer(i);
      // One string a player, of name, id, address, flags and join deadline: Bob on the host begins
      // "Bob/16/1002/". The strings stand in the set's own order, so two players changing places
      // counts as a change too.
      players.push_back(std::string(p->GetName()) + "/" + std::to_string(p->GetId()) + "/" +
                        std::to_string(p->GetAddress().Get()) + "/" + std::to_string(p->GetFlags()) + "/" +
                        std::to_string(p->GetJoinDeadline()));
    }
    // The refusal is read through the class and not through the set given, so a refusal recorded
    // by one machine of the test shows in the snapshot of another.
    refused = tNetPlayerSet::GetRefusal().refused;
  }
  // The defaulted comparison takes in each member below, so a field added to the struct is
  // compared without further code; PrintTo has to be extended by hand.
  bool operator==(const SetState&) const = default;
  uint32_t live = 0, changes = 0, playerList = 0, flags = 0;
  std::vector<std::string> players;
  bool refused = false;
};
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of SetState. A
// failed comparison then prints both states as text.
void PrintTo(const SetState& s, std::ostream* out) {
  *out << "live " << s.live << " changes " << s.changes << " list " << s.playerList << " flags " << s.flags;
  for (const std::string& p : s.players) *out << " [" << p << "]";
  *out << (s.refused ? " refused" : "");
}

// Hands a datagram to a machine as if the peer `from` had sent it, whether or not such a machine
// exists. Only the receiving side is run: neither the session nor the set is updated and the clock
// stands still, so a snapshot before and after shows what reading it did. Pump also reads whatever
// else was waiting, which is why the tests that compare snapshots pump once beforehand.
void Deliver(Machine& to, uint64_t from, const Datagram& d) {
  to.wire.Inject(from, d.bytes);
  to.Pump();
}

// Three machines with one, one and two players make four, so the game covers a machine that brings
// two players in one join request as well as the host's view and a joiner's.
TEST(NetPlayerSet, AHostAndTwoJoinersAgreeOnTheirPlayers) {
  Lobby lobby;
  Machine& host = lobby.Host({"Alice"});
  Machine& bob = lobby.Joiner(kJoinerId, {"Bob"});
  Machine& carol = lobby.Joiner(kThirdId, {"Carol", "Dan"});
  ASSERT_TRUE(lobby.RunUntilJoined());
  for (Machine* m : {&host, &bob, &carol}) {
    SCOPED_TRACE(m->Id());
    ASSERT_EQ(m->set.GetNumPlayers(), 4u);
    // Every machine knows every player by the same id, and Alice as the host player.
    const tNetPlayer* alice = m->Player("Alice");
    ASSERT_NE(alice, nullptr);
    EXPECT_EQ(alice->GetId(), 64);
    EXPECT_EQ(m->set.GetHostPlayer(), alice);
    EXPECT_EQ(m->Player("Bob")->GetId(), host.Player("Bob")->GetId());
    EXPECT_EQ(m->Player("Carol")->GetId(), host.Player("Carol")->GetId());
    EXPECT_EQ(m->Player("Dan")->GetUniqueId(), carol.Player("Dan")->GetUniqueId());
    EXPECT_EQ(m->Player("Dan")->GetPlatform(), 6u);
    // Remote players are at their own machines.
    EXPECT_EQ(m->Player("Bob")->GetAddress().Get(), m == &bob ? 0u : kJoinerId);
    // The address depends on who is asking: Dan is at 0 on Carol's machine, where he is local, and
    // at 1003 on the other two.
    EXPECT_EQ(m->Player("Dan")->GetAddress().Get(), m == &carol ? 0u : kThirdId);
    EXPECT_EQ(m->Player("Alice")->GetAddress().Get(), m == &host ? 0u : Lobby::kHostId);
  }
  // The ids: 64 first, then 16 and on.
  std::vector<uint8_t> ids;
  // Which joiner is served first is not part of the rule, so the ids are sorted before they are
  // compared: Bob may hold 16 or 18, but the three together must be 16, 17 and 18 without a gap.
  for (const char* name : {"Bob", "Carol", "Dan"}) ids.push_back(host.Player(name)->GetId());
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<uint8_t>{16, 17, 18}));
  // A local player's block reaches the other machines through its mirror.
  const uint8_t block[] = {1, 2, 3, 4, 5};
  ASSERT_TRUE(bob.Player("Bob")->SetData(block, sizeof block));
  // 300 steps for the mirror to carry the five bytes across. Bob's own machine is left out of the
  // loop below because the block was set there.
  lobby.Run(6000);
  for (Machine* m : {&host, &carol}) {
    const uint8_t* data = nullptr;
    uint16_t length = 0;
    ASSERT_TRUE(m->Player("Bob")->GetData(data, length));
    ASSERT_EQ(length, sizeof block);
    EXPECT_EQ(std::vector<uint8_t>(data, data + length), std::vector<uint8_t>(block, block + sizeof block));
  }
}

TEST(NetPlayerSet, TheLobbyCompletesUnderLossDuplicationAndReordering) {
  Lobby lobby(NetBus::Faults{20, 10, 10}, 3);
  Machine& host = lobby.Host({"Alice"});
  lobby.Joiner(kJoinerId, {"Bob"});
  // The limit is 30 s instead of the default 20 s, since a lost datagram costs the wait for its
  // repeat. The count of two then shows that a duplicated join request did not add Bob twice.
  ASSERT_TRUE(lobby.RunUntilJoined(30000));
  EXPECT_EQ(host.set.GetNumPlayers(), 2u);
}

// The lobby's rules, one case each.
TEST(NetPlayerSet, LobbyRules) {
  // Each case builds a lobby of its own, which puts the clock back to 100000 and clears the static
  // refusal when it goes, so the cases do not depend on their order. A failed ASSERT leaves only
  // the lambda it stands in, and the remaining cases still run.
  struct Case {
    const char* name;
    std::function<void()> run;
  };
  const std::vector<Case> cases = {
      {"a repeated join request only re-arms the player list, sent within 200 ms",
       [] {
         Joined j;
         ASSERT_TRUE(j.ok);
         EXPECT_EQ(j.host.Player("Alice")->GetId(), 64);
         EXPECT_EQ(j.host.Player("Bob")->GetId(), 16);
         // The timer has to be off first, or the check after the repeated request could not tell a
         // newly armed list from one still pending.
         ASSERT_EQ(j.host.set.GetPlayerListTimer(), tNetPlayerSet::kTimerOff);
         const uint32_t lists = j.joiner.received[tNetPlayerSet::kTypePlayerList];
         const tNetPlayer* bob = j.joiner.Player("Bob");
         // The unique id is Bob's but the name is in lower case: the request still counts as a
         // repeat and adds no third player.
         Deliver(j.host, kJoinerId, JoinRequest({{bob->GetUniqueId(), "bob"}}));
         EXPECT_EQ(j.host.set.GetNumPlayers(), 2u);
         EXPECT_EQ(j.host.set.GetPlayerListTimer(), static_cast<uint32_t>(g_Now) + 200);
         // Eleven steps update the machines at 0, 20 and so on up to 200 ms from now, so the last
         // of them is the one in which the timer falls due. The host is updated before the joiner
         // within a step.
         j.lobby.Run(220);
         EXPECT_EQ(j.joiner.received[tNetPlayerSet::kTypePlayerList], lists + 1);
         EXPECT_EQ(j.host.set.GetNumPlayers(), 2u);
       }},
      {"a name of a player who left with notice is refused with reason 5",
       [] {
         Joined j;
         ASSERT_TRUE(j.ok);
         j.host.Player("Bob")->Remove(true);
         j.lobby.Run(200);
         ASSERT_EQ(j.host.set.GetNumPlayers(), 1u);
         EXPECT_STREQ(j.host.set.GetDepartedName(0), "Bob");
         // Another machine and another spelling: the refusal goes by the name, ignoring case, and
         // not by the machine that Bob left from.
         Machine& again = j.lobby.Joiner(kThirdId, {"BOB"});
         j.lobby.Run(2000);
         EXPECT_TRUE(again.set.IsFlagSet(tNetPlayerSet::kFlagFailed));
         EXPECT_TRUE(tNetPlayerSet::GetRefusal().refused);
         EXPECT_EQ(tNetPlayerSet::GetRefusal().reason, tNetPlayerSet::kRefusedNameLeft);
         EXPECT_EQ(j.host.set.GetNumPlayers(), 1u);
       }},
      {"a host that does not accept refuses with reason 0",
       [] {
         Lobby lobby;
         Machine& host = lobby.Host({"Alice"}, false);
         Machine& bob = lobby.Joiner(kJoinerId, {"Bob"});
         lobby.Run(2000);
         EXPECT_TRUE(bob.set.IsFlagSet(tNetPlayerSet::kFlagFailed));
         EXPECT_EQ(tNetPlayerSet::GetRefusal().reason, tNetPlayerSet::kRefusedNotAccepting);
         EXPECT_EQ(host.set.GetNumPlayers(), 1u);
       }},
      {"with 7 live players a request for 2 new ones is ignored",
       [] {
         Lobby lobby;
         Machine& host = lobby.Host({"A1", "A2", "A3", "A4", "A5", "A6", "A7"});
         // Two more would make nine, over the cap of eight. The request is taken whole or not at
         // all: the one player who would still fit is not let in either.
         Machine& joiner = lobby.Joiner(kJoinerId, {"Bob", "Ben"});
         lobby.Run(3000);
         EXPECT_EQ(host.set.GetNumPlayers(), 7u);
         EXPECT_FALSE(joiner.set.IsFlagSet(tNetPlayerSet::kFlagFailed));
         EXPECT_FALSE(tNetPlayerSet::GetRefusal().refused);
         // Being ignored is not being refused: the joiner has not failed and goes on asking, at
         // about two requests a second, so more than four arrive in 3 s.
         EXPECT_GT(host.received[tNetPlayerSet::kTypeJoinRequest], 4u);
       }},
      {"a joiner with no answer fails after 49 requests, about 24.5 s",
       [] {
         Lobby lobby;
         Machine& host = lobby.Add(Lobby::kHostId);  // hosting, but no set answers
         host.session.Host("Silent");
         // Lobby::Host is not used because it would open the set. The session still has to be
         // updated by hand until its game can be found, since Joiner searches for it at once. The
         // machine's Pump counts the requests although nothing answers them.
         for (int i = 0; i < 8; ++i) host.session.Update();
         Machine& joiner = lobby.Joiner(kJoinerId, {"Bob"});
         const uint64_t start = g_Now;
         while (!joiner.set.IsFlagSet(tNetPlayerSet::kFlagFailed) && g_Now - start < 40000) lobby.Step();
         EXPECT_TRUE(joiner.set.IsFlagSet(tNetPlayerSet::kFlagFailed));
         EXPECT_EQ(host.received[tNetPlayerSet::kTypeJoinRequest], 49u);
         // 49 requests 500 ms apart make 24500 ms; the upper bound leaves five steps of 20 ms. The
         // 40 s in the loop only keeps a joiner that never fails from hanging the test.
         EXPECT_GE(g_Now - start, 24500u);
         EXPECT_LE(g_Now - start, 24600u);
       }},
      {"a player list without a remote player removes it with notice; without a local one it is not read",
       [] {
         Joined j;
         ASSERT_TRUE(j.ok);
         const tNetPlayer* alice = j.joiner.Player("Alice");
         const tNetPlayer* bob = j.joiner.Player("Bob");
         const Entry a{alice->GetId(), alice->GetUniqueId(), "Alice"}, b{bob->GetId(), bob->GetUniqueId(), "Bob"};
         // A third player, then a list without Bob: nothing of it is taken.
         Deliver(j.joiner, Lobby::kHostId, PlayerList({a, b, {20, 777, "Carol"}}));
         ASSERT_NE(j.joiner.Player("Carol"), nullptr);
         const SetState before(j.joiner.set);
         // Carol is still listed and only Bob, the receiving machine's own player, is missing, so
         // the unchanged state shows that the whole list was passed over.
         Deliver(j.joiner, Lobby::kHostId, PlayerList({a, {20, 777, "Carol"}}));
         EXPECT_EQ(SetState(j.joiner.set), before);
         // A list without Carol removes her with notice.
         Deliver(j.joiner, Lobby::kHostId, PlayerList({a, b}));
         j.lobby.Run(100);
         EXPECT_EQ(j.joiner.Player("Carol"), nullptr);
         EXPECT_STREQ(j.joiner.set.GetDepartedName(0), "Carol");
         EXPECT_NE(j.joiner.Player("Alice"), nullptr);
       }},
      {"the 17th departed name pushes out the oldest; eight departed players are kept",
       [] {
         Joined j;
         ASSERT_TRUE(j.ok);
         for (uint32_t n = 0; n < 17; ++n) {
           const std::string name = "Gone" + std::to_string(n);
           tNetPlayer* p = j.host.set.AddPlayer(name.c_str(), tNetAddress(5000 + n), false, 900 + n);
           ASSERT_NE(p, nullptr);
           p->Remove(true);
           // The removal is finished in the updates that follow, so each player is gone before the
           // next is added and the live players stay far below the cap. The 1.7 s this takes in
           // total is also too short for the silence limit to close Bob or these players.
           j.lobby.Run(100);
         }
         // Names are read newest first: of Gone0 to Gone16 the sixteen kept run from Gone16 at 0
         // to Gone1 at 15, and Gone0 has dropped out.
         EXPECT_STREQ(j.host.set.GetDepartedName(0), "Gone16");
         EXPECT_STREQ(j.host.set.GetDepartedName(15), "Gone1");
         ASSERT_EQ(j.host.set.GetNumDeparted(), 8u);
         // Departed players are read the other way round, oldest first: the last eight of
         // seventeen are Gone9 at 0 to Gone16 at 7.
         EXPECT_STREQ(j.host.set.GetDeparted(0)->GetName(), "Gone9");
         EXPECT_STREQ(j.host.set.GetDeparted(7)->GetName(), "Gone16");
         EXPECT_TRUE(j.host.set.GetDeparted(7)->m_Departed);
       }},
      {"a remote player silent for 25 s is closed, and failed when it is the host player",
       [] {
         Joined j;
         ASSERT_TRUE(j.ok);
         // The joiner's machine stays in the game but falls silent.
         j.joiner.paused = true;
         const uint64_t start = g_Now;
         while (j.host.Player("Bob") && g_Now - start < 40000) j.lobby.Step();
         EXPECT_EQ(j.host.Player("Bob"), nullptr);
         // The bound is below 25 s because the silence counts from the last datagram heard, which
         // can be older than the moment the machine was paused.
         EXPECT_GE(g_Now - start, 23000u);
         ASSERT_EQ(j.host.set.GetNumDeparted(), 1u);
         // The qualified call asks the base class's IsFlagSet, whatever tNetPlayer declares under
         // that name. Bob is not the host player, so he is closed without the failed flag.
         EXPECT_FALSE(j.host.set.GetDeparted(0)->tNetStateObject::IsFlagSet(tNetPlayer::kFlagFailed));
         EXPECT_STREQ(j.host.set.GetDepartedName(0), "");
       }},
      {"a silent remote player stays while the match is over",
       [] {
         // The object is not handed to the lobby; that it exists is enough to change how the sets
         // treat silence. Declared before the lobby, it is also destroyed after it.
         NetworkMan net;  // no game logic and no lobby: the match is over
         Joined j;
         ASSERT_TRUE(j.ok);
         j.joiner.paused = true;
         // Longer than the 25 s after which the case before this one loses Bob.
         j.lobby.Run(30000);
         EXPECT_NE(j.host.Player("Bob"), nullptr);
       }},
      {"a machine that announces its leaving is taken off the host's players; one at an address goes with notice",
       [] {
         Joined j;
         ASSERT_TRUE(j.ok);
         j.joiner.set.AnnounceLeaving();
         j.lobby.Run(100);
         EXPECT_EQ(j.host.Player("Bob"), nullptr);
         EXPECT_STREQ(j.host.set.GetDepartedName(0), "");
         // Both new players share one address, and removing by Carol takes Dan along, which leaves
         // Alice alone.
         tNetPlayer* carol = j.host.set.AddPlayer("Carol", tNetAddress(7007), false, 71);
         j.host.set.AddPlayer("Dan", tNetAddress(7007), false, 72);
         j.host.set.RemoveByAddress(carol);
         j.lobby.Run(100);
         EXPECT_EQ(j.host.set.GetNumPlayers(), 1u);
         // The set closes its players from the last to the first: Carol's name is the newest.
         EXPECT_STREQ(j.host.set.GetDepartedName(0), "Carol");
         EXPECT_STREQ(j.host.set.GetDepartedName(1), "Dan");
       }},
      {"in the lobby a departed player is deleted at once",
       [] {
         NetworkMan net;
         net.SetFlags(true, NetworkMan::kFlagLobby, NetworkMan::kFlagEnd);
         Joined j;
         ASSERT_TRUE(j.ok);
         j.host.Player("Bob")->Remove(false);
         j.lobby.Run(100);
         EXPECT_EQ(j.host.set.GetNumPlayers(), 1u);
         // Outside the lobby, the player closed for silence stayed on as one departed player; here
         // none is kept.
         EXPECT_EQ(j.host.set.GetNumDeparted(), 0u);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.run();
  }
}

// Malformed datagrams change nothing: a wrong length, another key, a name without its end.
TEST(NetPlayerSet, MalformedDatagramsChangeNothing) {
  Joined j;
  ASSERT_TRUE(j.ok);
  const tNetPlayer* bob = j.joiner.Player("Bob");
  const tNetPlayer* alice = j.joiner.Player("Alice");
  const Entry a{alice->GetId(), alice->GetUniqueId(), "Alice"}, b{bob->GetId(), bob->GetUniqueId(), "Bob"};
  struct Case {
    const char* name;
    // Also picks the sender: a datagram to the host comes from Bob's machine and one to the joiner
    // from the host. The sender is thus a rightful one, and only the form of the datagram is at
    // fault.
    bool toHost;
    Datagram d;
  };
  // The helpers take the datagram by value, so the well-formed one they start from stays intact
  // for the next case and for the check at the end.
  auto longer = [](Datagram d) {
    d.bytes.push_back(0);
    return d;
  };
  auto shorter = [](Datagram d) {
    d.bytes.pop_back();
    return d;
  };
  // The builders write key 0 unless told otherwise, so 1 is a foreign key. U32 returns a reference
  // to the parameter, but the lambda's deduced return type is a plain Datagram, so a copy leaves
  // it.
  auto keyed = [](Datagram d) { return d.U32(2, 1); };
  // Overwrites a whole 128-byte name field, leaving no zero in it. In the join request this is the
  // fourth field, at 406, which the single player Eve does not use: an unused name has to be
  // terminated as well.
  auto unterminated = [](Datagram d, uint32_t at) {
    std::memset(d.bytes.data() + at, 'x', 128);
    return d;
  };
  // Eve is new to the game, so a join request or player list accepted by mistake would add a
  // player and show in the snapshot.
  const Datagram join = JoinRequest({{555, "Eve"}});
  const Datagram list = PlayerList({a, b, {30, 888, "Eve"}});
  const Datagram leave = LeaveNotice(bob->GetUniqueId(), "Bob");
  const Datagram ready = ReadyList(1, {bob->GetId()});
  const Datagram refusal = Refusal(bob->GetUniqueId(), "Bob", 5);
  const std::vector<Case> cases = {
      {"join request one byte long", true, longer(join)},
      {"join request one byte short", true, shorter(join)},
      {"join request of another key", true, keyed(join)},
      {"join request with an unterminated name", true, unterminated(join, 22 + 128 * 3)},
      {"player list one byte short", false, shorter(list)},
      {"player list of another key", false, keyed(list)},
      {"player list with an unterminated name", false, unterminated(list, 26 + 128 * 2)},
      {"leave notice one byte long", true, longer(leave)},
      {"leave notice of another key", true, keyed(leave)},
      {"leave notice with an unterminated name", true, unterminated(leave, 10)},
      {"ready list one byte short", true, shorter(ready)},
      {"refusal one byte long", false, longer(refusal)},
      {"refusal of another key", false, keyed(refusal)},
      {"refusal with an unterminated name", false, unterminated(refusal, 10)},
      {"an unknown type", true, Datagram(15, 11)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Machine& to = c.toHost ? j.host : j.joiner;
    to.Pump();  // what the other machines sent before
    const SetState before(to.set);
    Deliver(to, c.toHost ? kJoinerId : Lobby::kHostId, c.d);
    EXPECT_EQ(SetState(to.set), before);
  }
  // The well-formed leave notice does remove Bob: the cases above were refused for their fault.
  Deliver(j.host, kJoinerId, leave);
  j.lobby.Run(100);
  EXPECT_EQ(j.host.Player("Bob"), nullptr);
}

// Lobby datagrams from a machine that may not send them change nothing.
TEST(NetPlayerSet, LobbyDatagramsAreTakenOnlyFromWhereTheyMayCome) {
  Joined j;
  ASSERT_TRUE(j.ok);
  Machine& carol = j.lobby.Joiner(kThirdId, {"Carol"});
  // Run again because Carol came after the first wait; the cases need her id and three joined
  // players on each machine.
  ASSERT_TRUE(j.lobby.RunUntilJoined());
  const tNetPlayer* bob = j.host.Player("Bob");
  const tNetPlayer* alice = j.joiner.Player("Alice");
  const uint8_t carolId = j.host.Player("Carol")->GetId();
  struct Case {
    const char* name;
    Machine* to;
    uint64_t from;
    Datagram d;
  };
  const std::vector<Case> cases = {
      {"a leave notice for Bob from Carol's machine, at the host", &j.host, kThirdId, LeaveNotice(bob->GetUniqueId(), "Bob")},
      {"a leave notice for Bob from Carol's machine, at Carol's", &carol, kThirdId, LeaveNotice(bob->GetUniqueId(), "Bob")},
      {"a leave notice for Alice from Bob's machine", &carol, kJoinerId, LeaveNotice(alice->GetUniqueId(), "Alice")},
      {"a ready list from a stranger naming Bob", &j.host, 4242, ReadyList(1, {bob->GetId()})},
      {"a ready list from Bob's machine naming Carol", &j.host, kJoinerId, ReadyList(1, {carolId})},
      {"a player list from Bob's machine", &carol, kJoinerId, PlayerList({{alice->GetId(), alice->GetUniqueId(), "Alice"}})},
      {"a refusal of Carol from Bob's machine", &carol, kJoinerId, Refusal(carol.Player("Carol")->GetUniqueId(), "Carol", 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.to->Pump();  // what the other machines sent before
    const SetState before(c.to->set, false);
    Deliver(*c.to, c.from, c.d);
    EXPECT_EQ(SetState(c.to->set, false), before);
    // A removal that was only marked would take effect in later updates, so the number of players
    // is checked once more after five steps.
    j.lobby.Run(100);
    EXPECT_EQ(c.to->set.GetNumPlayers(), 3u);
  }
  // From the player's own machine the leave notice is taken.
  Deliver(j.host, kJoinerId, LeaveNotice(bob->GetUniqueId(), "Bob"));
  j.lobby.Run(100);
  EXPECT_EQ(j.host.Player("Bob"), nullptr);
}

TEST(NetPlayerSet, PlayersKeepTheQueriesTheirCallersUse) {
  // No session and no Open: local players, lookups and ids work on a set that is not part of a
  // game.
  tNetPlayerSet set;
  const char* names[] = {"Ann", "Ben"};
  ASSERT_TRUE(set.AddLocalPlayers(2, names));
  EXPECT_EQ(set.GetNumPlayers(), 2u);
  EXPECT_EQ(set.GetPlayer(2), nullptr);
  tNetPlayer* ann = set.GetPlayer(0);
  EXPECT_EQ(set.FindByName("ANN"), ann);
  EXPECT_EQ(ann->GetSlotNumber(), 4);
  EXPECT_EQ(set.GetPlayer(1)->GetSlotNumber(), 5);
  EXPECT_EQ(set.FindBySlot(5), set.GetPlayer(1));
  EXPECT_TRUE(ann->IsFlagSet(tNetPlayer::kFlagLocal));
  EXPECT_EQ(ann->GetId(), tNetPlayer::kNoId);
  // A local player is found again by its exact name, not a new one made.
  EXPECT_EQ(set.AddPlayer("Ann", tNetAddress(), true, 0), ann);
  set.AssignId(ann);
  set.AssignId(set.GetPlayer(1));
  EXPECT_EQ(ann->GetId(), 64);
  EXPECT_EQ(set.GetPlayer(1)->GetId(), 16);
  // The id doubles as the channel of the player's mirror, which is why the machines pass channels
  // 16 to 64 on to the set.
  EXPECT_EQ(ann->GetMirror()->GetChannel(), 64);
  EXPECT_EQ(set.FindById(16, false), set.GetPlayer(1));
  // An id is given only once.
  set.AssignId(ann);
  EXPECT_EQ(ann->GetId(), 64);
  EXPECT_NE(ann->GetUniqueId(), set.GetPlayer(1)->GetUniqueId());
  // The host mark is on one player at a time.
  set.SetHostPlayer(ann);
  set.SetHostPlayer(set.GetPlayer(1));
  EXPECT_FALSE(ann->IsFlagSet(tNetPlayer::kFlagHostPlayer));
  EXPECT_EQ(set.GetHostPlayer(), set.GetPlayer(1));
}

}  // namespace
