// Starts the engine core once as the program does (every unit, every class), with the null audio
// manager of tests/Support under the audio manager's class id; each match then runs in a child
// process of its own (MatchChild.h).
#include <gtest/gtest.h>

#include "Support/NullAudioMan.h"
#include "VunksVUD/App/GameClasses.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "VunksiPhoneZIZ/Classes/EngineStart.h"
#include "XBase/XUnit.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ZelSetSettingsTable(VunksGetSettingsTable());
  RegisterAllUnits();
  RegisterAllClasses();
  RegisterNullAudioClasses();
  if (ZelInitialize(0) < 0) return 1;
  return RUN_ALL_TESTS();
}
