// Starts the engine core once for the platform shell's tests, with the sound unit and the
// platform's audio manager, and the input units for the keyboard's tests.
#include <gtest/gtest.h>

#include <cstdlib>

#include "PlayerFixture.h"
#include "Support/EngineTest.h"
#include "VunksiPhoneZIZ/Classes/PlatformClasses.h"
#include "XApp/XAppUnit.h"
#include "XBase/XBaseUnit.h"
#include "XCtr/XCtrUnit.h"
#include "XInput/XInputUnit.h"
#include "XSound/XSoundUnit.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Every test plays on a loopback device; OpenAL Soft is not to probe the machine's sound
  // servers either (it would start their client threads).
  setenv("ALSOFT_DRIVERS", "null", 1);
  OpenALSoundPlayer::SetDeviceOpener(&PlatformTest::OpenLoopback);
  VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXBaseClasses, &RegisterXCtrUnit, &RegisterXCtrClasses,
                          &RegisterXSoundUnit, &RegisterXSoundClasses, &RegisterXAppUnit, &RegisterXAppClasses,
                          &RegisterXInputUnit, &RegisterXInputClasses, &RegisterPlatformClasses,
                          &PlatformTest::RegisterTestClasses});
  return RUN_ALL_TESTS();
}
