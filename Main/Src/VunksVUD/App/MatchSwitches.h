// The program's match switches: /MATCH asks for one headless match as soon as the front end is
// up, and /TEAMS, /CPU, /VUNKS, /SCHEME, /LANDSEED, /LEVEL, /SEED, /TURNS and /PADS describe it.
#pragma once
#include <memory>
#include <string>

#include "VunksVUD/App/MatchRunner.h"

struct MatchSwitches {
  bool match = false;     // /MATCH was given
  bool described = false; // some other match switch was given
  bool landSeedGiven = false;
  bool levelGiven = false;
  bool cpuGiven = false;
  uint32_t cpuCount = 0;
  std::string padsFile;
  MatchSetUp setUp;
};

enum class MatchSwitchResult { kNotMatchSwitch, kTaken, kBad };

// Takes one command-line argument if it is a match switch; kBad sets error to a line that names
// the switch and what is wrong with it.
MatchSwitchResult ParseMatchSwitch(const char* arg, MatchSwitches& switches, std::string& error);
// After every argument: the switches agree with each other (a match switch without /MATCH, more
// /CPU values than teams, both /LANDSEED and /LEVEL are refused), the level picture is in the
// data folder's "Contents/Resources/Levels/" and the pad script is read.
bool FinishMatchSwitches(MatchSwitches& switches, const std::string& dataFolder, std::string& error);

// The program's match for the switches: null without /MATCH. Its lines go to standard output;
// its saves go to a folder of its own (MatchRunner::DefaultSaveFolder), emptied now and removed
// with the runner. error is set (and null returned) when that folder cannot be made.
std::unique_ptr<MatchRunner> MakeProgramMatch(const MatchSwitches& switches, std::string& error);
