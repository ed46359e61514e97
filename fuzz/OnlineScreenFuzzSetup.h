// What the fuzz targets of whole online screens share beside the front end: the game services
// the screens call on (the friends service, the match object, the game data with a save of its
// own), set up once, and for each input the scripted web service with the online service manager
// signed in as "alice", let go again when the input ends.
#pragma once
#include <cstdio>

#include "FrontEndFuzzSetup.h"
#include "OnlineFuzzSetup.h"
#include "Support/MadeServerMan.h"
#include "Support/ScriptedOnline.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Online/Q7_FriendsMan.h"
#include "VunksVUD/Online/ServerMan.h"

namespace OnlineScreenFuzz {

struct World : FrontEndFuzz::Frame {
  ScriptedOnline::World* online = nullptr;
  ZelPtr<ServerMan> server;
  Q7_FriendsMan* friends = nullptr;
  TurnBasedMatchHelper* match = nullptr;
  CommonGameData* data = nullptr;
  ZelPtr<SaveGameData> save;
  uint32_t time = 1000;
};

// Once per process, after the front end: the save folder and the settings store in a scratch
// folder, and the services.
inline void StartGameServices(World& w) {
  OnlineFuzz::SetUp();
  w.friends = new Q7_FriendsMan();
  w.match = new TurnBasedMatchHelper();
  w.match->Initialize();
  w.data = new CommonGameData();
  w.save = NewData<SaveGameData>();
  OnlineFuzz::Check(w.save);
  w.save->SetnLockFlags1(1);
  w.data->SetSaveGameData(w.save.Get());
}

// For one input: the web service scripted and the online service manager signed in.
inline void SignIn(World& w) {
  w.online = new ScriptedOnline::World(false);
  w.server = ZelPtr<ServerMan>(VunksTest::NewServerMan());
  OnlineFuzz::Check(w.server);
  ServerAccountRecord account{};
  std::snprintf(account.UserName, sizeof account.UserName, "%s", "alice");
  account.Avatar[0] = 1;
  ScriptedOnline::SignIn(*w.server, account);
}

// The end of an input: what SignIn made goes.
inline void SignOut(World& w) {
  w.server.Reset();
  delete w.online;
  w.online = nullptr;
}

}  // namespace OnlineScreenFuzz
