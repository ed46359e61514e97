// Starts the engine core once for the shell's tests, with the saves in a folder of the
// program's own; the window tests draw on an X server the program starts (XvfbServer).
#include <gtest/gtest.h>

#include <cstdlib>

#include "Support/EngineTest.h"
#include "Support/TempFolder.h"
#include "VunksVUD/Data/SaveManager.h"
#include "XApp/XAppUnit.h"
#include "XBase/XBaseUnit.h"
#include "XCtr/XCtrUnit.h"
#include "XInput/XInputUnit.h"
#include "XS/XSUnit.h"
#include "XSAnim/XSAnimUnit.h"
#include "XSOGL/XSOglUnit.h"
#include "Xrm/XrmUnit.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests (as the build's test discovery does) starts nothing: the save manager's
  // log lines would be read as test names.
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXBaseClasses, &RegisterXCtrUnit, &RegisterXCtrClasses,
                          &RegisterXSUnit, &RegisterXSClasses, &RegisterXrmUnit, &RegisterXSAnimUnit, &RegisterXSOglUnit,
                          &RegisterXrmClasses, &RegisterXSAnimClasses, &RegisterXSOglClasses, &RegisterXAppUnit,
                          &RegisterXAppClasses, &RegisterXInputUnit, &RegisterXInputClasses});
  int result = 0;
  {
    const VunksTest::TempFolder saves("vunks-shell-saves");
    SaveManager::SetSaveRoot(saves.Path().c_str());
    SaveManager::GetInstance()->Load();
    result = RUN_ALL_TESTS();
  }
  return result;
}
