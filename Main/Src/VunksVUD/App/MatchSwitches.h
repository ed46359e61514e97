// The program's match switches: /MATCH asks for headless matches as soon as the front end is
// up, and /TEAMS, /CPU, /VUNKS, /SCHEME, /LANDSEED, /LEVEL, /CARDS, /CARDMODE, /SEED, /TURNS,
// /PADS and /MATCHES describe them, or /TUTORIAL plays a tutorial and /MISSION a campaign mission with
// its own set-up; /RESULTS shows the
// results screen at the end and runs on until it is left; /CARDDETAIL pushes the card detail
// screen at a game tick. A match of computer
// teams only has a turn limit of 200 unless /TURNS gives one.
// /NET:host or /NET:join plays one match over the network through the relay that /ONLINECONFIG's
// configuration names (NetworkGameStart.h): /NETNAME names the local player, /NETGAME the hosted
// game, the host's match switches describe the match, and in developer builds /NETDESYNC:turn
// puts this machine out of step just before that turn starts.
#pragma once
#include <memory>
#include <string>

#include "VunksVUD/App/MatchRunner.h"
#include "VunksVUD/App/MatchSeries.h"

struct NetSwitches {
  enum Role : uint32_t { kNone, kHost, kJoin };
  static constexpr size_t kMaxPlayerName = 31;  // bytes of /NETNAME
  static constexpr size_t kMaxGameName = 31;    // bytes of /NETGAME: the relay's name field less its end
  Role role = kNone;
  bool nameGiven = false, gameGiven = false;
  std::string name = "Player";  // /NETNAME: the local player's name
  std::string game = "Vunks";   // /NETGAME: the hosted game's name
  uint32_t desyncTurn = 0;      // /NETDESYNC: the turn put out of step (developer builds); 0 none
};

struct MatchSwitches {
  bool match = false;     // /MATCH was given
  bool described = false; // some other match switch was given
  bool landSeedGiven = false;
  bool levelGiven = false;
  bool cpuGiven = false;
  uint32_t cpuCount = 0;
  bool turnsGiven = false;
  bool setUpGiven = false;  // a switch that describes the teams, the scheme, the land or the cards
  uint32_t matches = 1;   // /MATCHES: matches played one after the other
  std::string padsFile;
  MatchSetUp setUp;
  NetSwitches net;
};

enum class MatchSwitchResult { kNotMatchSwitch, kTaken, kBad };

// Takes one command-line argument if it is a match switch; kBad sets error to a line that names
// the switch and what is wrong with it.
MatchSwitchResult ParseMatchSwitch(const char* arg, MatchSwitches& switches, std::string& error);
// After every argument: the switches agree with each other (a match switch without /MATCH or
// /NET, more /CPU values than teams, both /LANDSEED and /LEVEL, /TUTORIAL with a switch of the
// set-up it brings, a network switch without /NET, a joiner describing the match the host
// describes, and what a network match does not play are refused), the level picture is in the
// data folder's "Contents/Resources/Levels/" and the pad script is read.
bool FinishMatchSwitches(MatchSwitches& switches, const std::string& dataFolder, std::string& error);

// The program's matches for the switches: null without /MATCH, and with /NET (its match is the
// network game's, NetworkGameStart.h). Their lines go to standard
// output; their saves go to a folder of the run's own (MatchRunner::DefaultSaveFolder), emptied
// now and before every match, and removed with the series. error is set (and null returned)
// when that folder cannot be made.
std::unique_ptr<MatchSeries> MakeProgramMatch(const MatchSwitches& switches, std::string& error);
