// Starts the engine core once for the XML archive tests, with the container test classes.
#include <gtest/gtest.h>

#include "Support/EngineTest.h"
#include "XBase/XBaseUnit.h"
#include "XCtr/XCtrUnit.h"
#include "XXml/XXmlUnit.h"
#include "XmlProbe.h"
#include "src/XCtr/XCtrTestClasses.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXBaseClasses, &RegisterXCtrUnit, &RegisterXCtrClasses,
                          &RegisterXXmlUnit, &RegisterXXmlClasses, &RegisterXCtrTestClasses,
                          &RegisterXmlTestClasses});
  return RUN_ALL_TESTS();
}
