// The network tests run with the engine core started and the game's data classes registered
// (the network container stream streams them), with the task tree's classes, the prompt screen
// and the network services for the tests of the network game service.
#include <gtest/gtest.h>

#include "NetworkManFixture.h"
#include "Support/EngineTest.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Framework/FrameworkClasses.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Network/NetworkClasses.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "XApp/XAppUnit.h"
#include "XBase/XBaseUnit.h"
#include "XCtr/XCtrUnit.h"
#include "XInput/XInputUnit.h"
#include "XS/XSUnit.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXBaseClasses, &RegisterXCtrUnit, &RegisterXCtrClasses,
                          &RegisterXSUnit, &RegisterXSClasses, &RegisterXAppUnit, &RegisterXAppClasses,
                          &RegisterXInputUnit, &RegisterXInputClasses, &RegisterVunksVUDUnit, &RegisterDataClasses,
                          &RegisterFrameworkClasses, &RegisterFrontEndClasses, &RegisterNetworkClasses,
                          &NetworkManTest::RegisterResultsScreenStandIn});
  return RUN_ALL_TESTS();
}
