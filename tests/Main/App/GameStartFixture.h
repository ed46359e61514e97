// A headless game start to test on: the application and its engine units, probe classes
// under the class ids of the services and tasks that StartUp and GameFlow create (each logs
// what is done to it), a clock the test sets, and a runner that ticks the application.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "VunksVUD/App/VunksVUDApp.h"
#include "XrmBundleWriter.h"

std::vector<std::string>& GameLog();
// Entries of the log that start with prefix, with the prefix cut off.
std::vector<std::string> GameLogged(const char* prefix);
// The index of the first entry equal to text, or -1.
int GameLogIndex(const std::string& text);

// A LoadBundle (load) or UnloadBundle request the resource manager was given, with its result.
struct BundleRequest {
  std::string name;
  bool load;
  ZelResult result;
};
// Every request of the games run in this process, in order.
std::vector<BundleRequest>& BundleRequests();

// The engine clock the game sees (ms).
void SetTestClock(uint32_t ms);

// Starts the engine with the application's classes and the probes in a fresh process,
// creates the game application with the display width x height and runs body with it. With
// realServices the framework's own ParserMan, TextMan, SoundBankMan, LoadMan and SaveGameUI
// stand in place of their probes.
void WithGame(const std::function<void(VunksVUDApp&)>& body, float width = 1024, float height = 768,
              bool logo = true, bool realServices = false);
// The folder the next WithGame games keep the player's saves in ($XDG_DATA_HOME), which outlives
// them (the caller makes and removes it); "" (the default) gives each game a folder of its own.
void SetGameSaveFolder(const std::string& folder);
// The tables the next WithGame games find as "bundles:/BundleStrings.zel" (null: no file, the
// default).
void SetGameBundleStrings(const XrmTest::StringTables* tables);
// n logic ticks and render passes of 20 ms.
void Tick(VunksVUDApp& app, uint32_t n);
// Ticks until StartUp has counted n of its own ticks (the engine may run it more than once
// in one application tick); false if it never gets there.
bool TickUntilStartUpTick(VunksVUDApp& app, uint32_t n, uint32_t limit = 200);
// Ticks until GameFlow is in the state (at most limit ticks); false if it never gets there.
bool TickUntilState(VunksVUDApp& app, uint32_t state, uint32_t limit = 2000);
