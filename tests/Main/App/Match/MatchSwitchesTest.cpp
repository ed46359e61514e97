// The program's match switches and pad scripts: what they accept, and the one line naming the
// switch (or the script's line) for what they refuse.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Support/TempFolder.h"
#include "VunksVUD/App/MatchSwitches.h"

namespace {

struct Parsed {
  bool ok = true;
  std::string error;
  MatchSwitches switches;
};

Parsed Parse(const std::vector<std::string>& args, const std::string& dataFolder = "/nonexistent") {
  Parsed p;
  for (const std::string& a : args) {
    if (ParseMatchSwitch(a.c_str(), p.switches, p.error) == MatchSwitchResult::kBad) {
      p.ok = false;
      return p;
    }
  }
  p.ok = FinishMatchSwitches(p.switches, dataFolder, p.error);
  return p;
}

TEST(MatchSwitchesTest, DefaultsAndEverySwitchTaken) {
  const Parsed plain = Parse({"/MATCH"});
  ASSERT_TRUE(plain.ok) << plain.error;
  const MatchSetUp& d = plain.switches.setUp;
  EXPECT_EQ(d.teams, 2u);
  EXPECT_EQ(d.vunks, 2u);
  EXPECT_EQ(d.scheme, "Beginner");
  EXPECT_EQ(d.seed, 1u);
  EXPECT_EQ(d.turns, 0u);
  EXPECT_TRUE(d.level.empty());
  EXPECT_TRUE(d.pads.empty());
  for (uint32_t c : d.control) EXPECT_EQ(c, 0u);

  const Parsed all = Parse({"/MATCH", "/TEAMS:4", "/CPU:0,5,1", "/VUNKS:4", "/SCHEME:SuddenDeath", "/LANDSEED:1234",
                            "/SEED:77", "/TURNS:3"});
  ASSERT_TRUE(all.ok) << all.error;
  const MatchSetUp& s = all.switches.setUp;
  EXPECT_EQ(s.teams, 4u);
  EXPECT_EQ(s.control[0], 0u);
  EXPECT_EQ(s.control[1], 5u);
  EXPECT_EQ(s.control[2], 1u);
  EXPECT_EQ(s.control[3], 0u);  // not given: a human team
  EXPECT_EQ(s.vunks, 4u);
  EXPECT_EQ(s.scheme, "SuddenDeath");
  EXPECT_EQ(s.landSeed, 1234u);
  EXPECT_EQ(s.seed, 77u);
  EXPECT_EQ(s.turns, 3u);
  EXPECT_EQ(all.switches.matches, 1u);
  // Computer teams only: a turn limit of 200 unless one is given; several matches.
  struct Limit {
    std::vector<std::string> args;
    uint32_t turns;
  };
  for (const Limit& c : {Limit{{"/MATCH", "/CPU:5,4"}, 200}, Limit{{"/MATCH", "/CPU:5,4", "/TURNS:0"}, 0},
                         Limit{{"/MATCH", "/CPU:5,0"}, 0}, Limit{{"/MATCH", "/TEAMS:3", "/CPU:5,4"}, 0}}) {
    const Parsed p = Parse(c.args);
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.switches.setUp.turns, c.turns) << c.args.back();
  }
  EXPECT_EQ(d.tutorial, 0u);
  EXPECT_TRUE(d.cards.empty());
  // A card match's hand, by the card table's names in the order given; a tutorial by number,
  // with the switches that do not change its set-up.
  const Parsed cards = Parse({"/MATCH", "/CARDS:LowGravity,FastWalk,CrateSpy"});
  ASSERT_TRUE(cards.ok) << cards.error;
  EXPECT_EQ(cards.switches.setUp.cards, (std::vector<int32_t>{19, 9, 36}));
  // A card match left to the player: its card mode, and in mode 2 the collection, one name a
  // copy; only the results screen and such a match leave screens to the player's events.
  EXPECT_EQ(d.cardMode, 0u);
  EXPECT_TRUE(d.collection.empty());
  EXPECT_FALSE(d.LeavesScreensToThePlayer());
  const Parsed random = Parse({"/MATCH", "/CARDMODE:1"});
  ASSERT_TRUE(random.ok) << random.error;
  EXPECT_EQ(random.switches.setUp.cardMode, 1u);
  EXPECT_TRUE(random.switches.setUp.collection.empty());
  EXPECT_TRUE(random.switches.setUp.cards.empty());
  EXPECT_TRUE(random.switches.setUp.LeavesScreensToThePlayer());
  const Parsed built = Parse({"/MATCH", "/CARDMODE:2,HealthRations,GaleForce,HealthRations"});
  ASSERT_TRUE(built.ok) << built.error;
  EXPECT_EQ(built.switches.setUp.cardMode, 2u);
  EXPECT_EQ(built.switches.setUp.collection, (std::vector<int32_t>{1, 23, 1}));
  const Parsed ownDeck = Parse({"/MATCH", "/CARDMODE:2"});
  ASSERT_TRUE(ownDeck.ok) << ownDeck.error;
  EXPECT_EQ(ownDeck.switches.setUp.cardMode, 2u);
  EXPECT_TRUE(ownDeck.switches.setUp.collection.empty());
  const Parsed tutorial = Parse({"/MATCH", "/TUTORIAL:3", "/SEED:4", "/TURNS:2"});
  ASSERT_TRUE(tutorial.ok) << tutorial.error;
  EXPECT_EQ(tutorial.switches.setUp.tutorial, 3u);
  EXPECT_EQ(d.mission, 0u);
  const Parsed mission = Parse({"/MATCH", "/MISSION:33", "/SEED:4", "/TURNS:2"});
  ASSERT_TRUE(mission.ok) << mission.error;
  EXPECT_EQ(mission.switches.setUp.mission, 33u);
  const Parsed series = Parse({"/MATCH", "/CPU:1,1", "/MATCHES:20"});
  ASSERT_TRUE(series.ok) << series.error;
  EXPECT_EQ(series.switches.matches, 20u);
  EXPECT_FALSE(d.showResults);
  const Parsed results = Parse({"/MATCH", "/RESULTS"});
  ASSERT_TRUE(results.ok) << results.error;
  EXPECT_TRUE(results.switches.setUp.showResults);
  // The card detail screen pushed at a game tick with a card of the table by its name.
  EXPECT_EQ(d.cardDetailCard, 0);
  const Parsed detail = Parse({"/MATCH", "/CARDDETAIL:280,GaleForce"});
  ASSERT_TRUE(detail.ok) << detail.error;
  EXPECT_EQ(detail.switches.setUp.cardDetailTick, 280u);
  EXPECT_EQ(detail.switches.setUp.cardDetailCard, 23);
  // Not a match switch: left to the program.
  MatchSwitches other;
  std::string error;
  EXPECT_EQ(ParseMatchSwitch("/TICKS:5", other, error), MatchSwitchResult::kNotMatchSwitch);
  EXPECT_EQ(ParseMatchSwitch("/MATCHES", other, error), MatchSwitchResult::kNotMatchSwitch);
}

TEST(MatchSwitchesTest, BadSwitchesAreRefusedNamingTheSwitch) {
  struct Case {
    std::vector<std::string> args;
    const char* named;  // the text the message must hold
  };
  const Case cases[] = {
      {{"/MATCH", "/TEAMS:1"}, "/TEAMS"},
      {{"/MATCH", "/TEAMS:5"}, "/TEAMS"},
      {{"/MATCH", "/TEAMS:2x"}, "/TEAMS"},
      {{"/MATCH", "/TEAMS:"}, "/TEAMS"},
      {{"/MATCH", "/CPU:0,6"}, "/CPU"},
      {{"/MATCH", "/CPU:0,,1"}, "/CPU"},
      {{"/MATCH", "/CPU:0,1,2,3,4"}, "/CPU"},
      {{"/MATCH", "/CPU:1,2,3"}, "/CPU"},  // three values for the default two teams
      {{"/MATCH", "/VUNKS:0"}, "/VUNKS"},
      {{"/MATCH", "/VUNKS:5"}, "/VUNKS"},
      {{"/MATCH", "/SCHEME:Nope"}, "/SCHEME"},
      {{"/MATCH", "/SCHEME:Beginner.sch"}, "/SCHEME"},
      {{"/MATCH", "/SCHEME:../Beginner"}, "/SCHEME"},
      {{"/MATCH", "/LANDSEED:-1"}, "/LANDSEED"},
      {{"/MATCH", "/LANDSEED:4294967296"}, "/LANDSEED"},
      {{"/MATCH", "/LEVEL:../../etc/passwd"}, "/LEVEL"},
      {{"/MATCH", "/LEVEL:a/b"}, "/LEVEL"},
      {{"/MATCH", "/LEVEL:NoSuchLevel"}, "/LEVEL"},  // no such picture in the data folder
      {{"/MATCH", "/LANDSEED:3", "/LEVEL:TwinHills"}, "/LANDSEED and /LEVEL"},
      {{"/MATCH", "/SEED:one"}, "/SEED"},
      {{"/MATCH", "/TURNS:-3"}, "/TURNS"},
      {{"/MATCH", "/PADS:"}, "/PADS"},
      {{"/MATCH", "/PADS:/nonexistent/pads.txt"}, "/PADS"},
      {{"/MATCH", "/MATCHES:0"}, "/MATCHES"},
      {{"/MATCH", "/MATCHES:100001"}, "/MATCHES"},
      {{"/MATCH", "/CARDS:"}, "/CARDS"},
      {{"/MATCH", "/CARDS:NoCard"}, "/CARDS"},
      {{"/MATCH", "/CARDS:lowgravity"}, "/CARDS"},  // names as the table spells them
      {{"/MATCH", "/CARDS:FastWalk,,LowGravity"}, "/CARDS"},
      {{"/MATCH", "/CARDS:FastWalk,FastWalk"}, "/CARDS"},
      {{"/MATCH", "/CARDS:HealthRations,HealthBoost,RetreatBoost,NoRetreat,EasyMines,SocialEngineering,BioFuel,"
                  "SetWind,FastWalk,NoCollect,ReducedDamage"},
       "/CARDS"},  // eleven: more than a hand
      {{"/MATCH", "/CARDMODE:"}, "/CARDMODE"},
      {{"/MATCH", "/CARDMODE:0"}, "/CARDMODE"},
      {{"/MATCH", "/CARDMODE:3"}, "/CARDMODE"},
      {{"/MATCH", "/CARDMODE:2x"}, "/CARDMODE"},
      {{"/MATCH", "/CARDMODE:1,HealthRations"}, "/CARDMODE"},  // a random hand reads no collection
      {{"/MATCH", "/CARDMODE:2,"}, "/CARDMODE"},
      {{"/MATCH", "/CARDMODE:2,NoCard"}, "/CARDMODE"},
      {{"/MATCH", "/CARDMODE:2,healthrations"}, "/CARDMODE"},
      {{"/MATCH", "/CARDMODE:2,HealthRations,,GaleForce"}, "/CARDMODE"},
      {{"/MATCH", "/CARDS:FastWalk", "/CARDMODE:2"}, "/CARDMODE"},
      {{"/MATCH", "/CARDMODE:1", "/CARDS:FastWalk"}, "/CARDMODE"},
      {{"/MATCH", "/CARDMODE:1", "/PADS:/nonexistent/pads.txt"}, "/CARDMODE"},
      {{"/MATCH", "/TUTORIAL:1", "/CARDMODE:1"}, "/TUTORIAL"},
      {{"/CARDMODE:1"}, "/MATCH"},
      {{"/MATCH", "/TUTORIAL:0"}, "/TUTORIAL"},
      {{"/MATCH", "/TUTORIAL:4"}, "/TUTORIAL"},
      {{"/MATCH", "/TUTORIAL:1", "/TEAMS:3"}, "/TUTORIAL"},
      {{"/MATCH", "/SCHEME:Pro", "/TUTORIAL:1"}, "/TUTORIAL"},
      {{"/MATCH", "/TUTORIAL:2", "/CARDS:FastWalk"}, "/TUTORIAL"},
      {{"/TUTORIAL:1"}, "/MATCH"},
      {{"/MATCH", "/MISSION:0"}, "/MISSION"},
      {{"/MATCH", "/MISSION:34"}, "/MISSION"},
      {{"/MATCH", "/MISSION:2", "/CPU:1"}, "/MISSION"},
      {{"/MATCH", "/LANDSEED:5", "/MISSION:2"}, "/MISSION"},
      {{"/MATCH", "/MISSION:2", "/TUTORIAL:1"}, "/MISSION"},
      {{"/MISSION:1"}, "/MATCH"},
      {{"/MATCHES:2"}, "/MATCH"},
      {{"/TEAMS:3"}, "/MATCH"},  // a match switch without /MATCH
      {{"/RESULTS"}, "/MATCH"},
      {{"/MATCH", "/RESULTS", "/MATCHES:2"}, "/RESULTS"},
      {{"/MATCH", "/CARDDETAIL:280"}, "/CARDDETAIL"},
      {{"/MATCH", "/CARDDETAIL:0,HealthRations"}, "/CARDDETAIL"},
      {{"/MATCH", "/CARDDETAIL:x,HealthRations"}, "/CARDDETAIL"},
      {{"/MATCH", "/CARDDETAIL:280,NoCard"}, "/CARDDETAIL"},
      {{"/MATCH", "/CARDDETAIL:280,healthrations"}, "/CARDDETAIL"},
      {{"/CARDDETAIL:280,HealthRations"}, "/MATCH"},
  };
  for (const Case& c : cases) {
    const Parsed p = Parse(c.args);
    EXPECT_FALSE(p.ok) << c.args.back();
    EXPECT_NE(p.error.find(c.named), std::string::npos) << c.args.back() << ": " << p.error;
  }
  // A collection of /CARDMODE holds at most 1,000 copies.
  std::string copies = "/CARDMODE:2";
  for (int i = 0; i < 1000; ++i) copies += ",HealthRations";
  EXPECT_TRUE(Parse({"/MATCH", copies}).ok);
  const Parsed tooMany = Parse({"/MATCH", copies + ",HealthRations"});
  EXPECT_FALSE(tooMany.ok);
  EXPECT_NE(tooMany.error.find("/CARDMODE"), std::string::npos) << tooMany.error;
}

TEST(MatchSwitchesTest, NetworkSwitchesTakeTheHostsMatchAndRefuseWhatItDoesNotPlay) {
  // The host describes the match with the match switches (no /MATCH needed); the joiner takes
  // its pad script and turn limit only.
  const Parsed host = Parse({"/NET:host", "/NETNAME:Ann Lee", "/NETGAME:Friday game", "/TEAMS:3", "/VUNKS:4",
                             "/TURNS:6"});
  ASSERT_TRUE(host.ok) << host.error;
  EXPECT_EQ(host.switches.net.role, NetSwitches::kHost);
  EXPECT_EQ(host.switches.net.name, "Ann Lee");
  EXPECT_EQ(host.switches.net.game, "Friday game");
  EXPECT_EQ(host.switches.setUp.teams, 3u);
  EXPECT_TRUE(host.switches.match);
  const Parsed joiner = Parse({"/NET:join", "/MATCH", "/TURNS:6"});
  ASSERT_TRUE(joiner.ok) << joiner.error;
  EXPECT_EQ(joiner.switches.net.role, NetSwitches::kJoin);
  EXPECT_EQ(joiner.switches.net.name, "Player");
  EXPECT_EQ(joiner.switches.setUp.turns, 6u);
  // A network run makes no local match series.
  std::string error;
  EXPECT_EQ(MakeProgramMatch(host.switches, error), nullptr);
  EXPECT_EQ(error, "");

  struct Case {
    std::vector<std::string> args;
    const char* named;
  };
  const std::string tooLong(32, 'a');
  const Case cases[] = {
      {{"/NET:"}, "/NET"},
      {{"/NET:server"}, "/NET"},
      {{"/NET:host", "/NETNAME:"}, "/NETNAME"},
      {{"/NET:host", "/NETNAME:" + tooLong}, "/NETNAME"},
      {{"/NET:host", "/NETNAME:bad\x01name"}, "/NETNAME"},
      {{"/NET:host", "/NETGAME:"}, "/NETGAME"},
      {{"/NET:host", "/NETGAME:" + tooLong}, "/NETGAME"},
      {{"/NET:host", "/NETGAME:caf\xc3\xa9"}, "/NETGAME"},
      {{"/NETNAME:Ann"}, "/NET"},
      {{"/NETGAME:Room"}, "/NET"},
      {{"/NET:join", "/NETGAME:Room"}, "/NETGAME"},
      {{"/NET:join", "/TEAMS:3"}, "/NET:join"},
      {{"/NET:join", "/SEED:5"}, "/NET:join"},
      {{"/NET:host", "/CPU:0,5"}, "/CPU"},
      {{"/NET:host", "/MATCHES:2"}, "/MATCHES"},
      {{"/NET:host", "/TUTORIAL:1"}, "/TUTORIAL"},
      {{"/NET:host", "/MISSION:1"}, "/MISSION"},
      {{"/NET:host", "/RESULTS"}, "/RESULTS"},
      {{"/NET:host", "/CARDMODE:1"}, "/CARDMODE"},
      {{"/NET:host", "/SHAPELAND"}, "/SHAPELAND"},
#if VUNKS_DEVELOPER
      {{"/NET:join", "/NETDESYNC:1"}, "/NETDESYNC"},
      {{"/NET:join", "/NETDESYNC:x"}, "/NETDESYNC"},
      {{"/NETDESYNC:3"}, "/NET"},
#endif
  };
  for (const Case& c : cases) {
    const Parsed p = Parse(c.args);
    EXPECT_FALSE(p.ok) << c.args.back();
    EXPECT_NE(p.error.find(c.named), std::string::npos) << c.args.back() << ": " << p.error;
  }
#if VUNKS_DEVELOPER
  const Parsed desync = Parse({"/NET:join", "/NETDESYNC:3"});
  ASSERT_TRUE(desync.ok) << desync.error;
  EXPECT_EQ(desync.switches.net.desyncTurn, 3u);
#else
  // Without the developer tools the switch is no match switch: the program refuses it (exit 2).
  MatchSwitches s;
  EXPECT_EQ(ParseMatchSwitch("/NETDESYNC:3", s, error), MatchSwitchResult::kNotMatchSwitch);
#endif
}

TEST(MatchSwitchesTest, LevelAndPadScriptAreReadFromTheirFiles) {
  VunksTest::TempFolder folder("vunks-switches");
  const std::string data = folder.Path();
  std::filesystem::create_directories(data + "/Contents/Resources/Levels");
  std::ofstream(data + "/Contents/Resources/Levels/Hills_2.png") << "x";
  std::ofstream(data + "/pads.txt") << "# ready, then fire\n0 0\n5 0x2\n\n  8 0\n60 10\n";
  const Parsed p = Parse({"/MATCH", "/LEVEL:Hills_2", "/PADS:" + data + "/pads.txt"}, data);
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.switches.setUp.level, "Hills_2");
  const std::vector<PadScriptStep>& steps = p.switches.setUp.pads;
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[1].tick, 5u);
  EXPECT_EQ(steps[1].buttons, 0x2u);
  EXPECT_EQ(steps[3].tick, 60u);
  EXPECT_EQ(steps[3].buttons, 0x10u);
}

TEST(PadScriptTest, RefusedLinesAreNamed) {
  struct Case {
    const char* text;
    const char* line;  // "line N"
  };
  const Case cases[] = {
      {"0 1\nx 2\n", "line 2"},             // no tick
      {"0 1\n4\n", "line 2"},               // no word
      {"0 1\n4 zz\n", "line 2"},            // not hexadecimal
      {"0 1\n4 1 2\n", "line 2"},           // a pointer's x without its y
      {"0 1\n4 1 2 3 4\n", "line 2"},       // something after the pointer
      {"0 1\n4 1 2 y\n", "line 2"},
      {"4 1 65536 3\n", "line 1"},           // beyond any display
      {"5 1\n5 2\n", "line 2"},             // ticks do not rise
      {"5 1\n3 2\n", "line 2"},             // nor fall
      {"0 100000000\n", "line 1"},          // 33 bits
      {"99999999999 1\n", "line 1"},        // tick beyond 32 bits
      {"-1 1\n", "line 1"},
  };
  for (const Case& c : cases) {
    std::vector<PadScriptStep> steps;
    std::string error;
    EXPECT_FALSE(ParsePadScript(c.text, steps, error)) << c.text;
    EXPECT_NE(error.find(c.line), std::string::npos) << c.text << ": " << error;
    EXPECT_TRUE(steps.empty());
  }
  std::vector<PadScriptStep> steps;
  std::string error;
  EXPECT_TRUE(ParsePadScript("\r\n# nothing\r\n7\tFFFFFFFF\r\n", steps, error)) << error;
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].buttons, 0xFFFFFFFFu);
  EXPECT_FALSE(steps[0].pointer);
  // A pointer's place after the word, for as long as the line is in force.
  EXPECT_TRUE(ParsePadScript("3 10000 40 212\n9 0\n", steps, error)) << error;
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_TRUE(steps[0].pointer);
  EXPECT_EQ(steps[0].pointerX, 40u);
  EXPECT_EQ(steps[0].pointerY, 212u);
  EXPECT_FALSE(steps[1].pointer);
}

}  // namespace
