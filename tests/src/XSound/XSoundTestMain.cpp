// Starts the engine core once for the sound unit's tests, with a recording audio manager
// registered as the audio service.
#include <gtest/gtest.h>

#include "Support/EngineTest.h"
#include "XBase/XBaseUnit.h"
#include "XBase/Zelmo.h"
#include "XCtr/XCtrUnit.h"
#include "XSound/XSoundIds.h"
#include "XSound/XSoundUnit.h"
#include "XSoundFixture.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXBaseClasses, &RegisterXCtrUnit, &RegisterXCtrClasses,
                          &RegisterXSoundUnit, &RegisterXSoundClasses});
  Zelmo::GetInstance()->RegisterService(CLSID_XAudioMan, &XSoundTest::Audio());
  return RUN_ALL_TESTS();
}
