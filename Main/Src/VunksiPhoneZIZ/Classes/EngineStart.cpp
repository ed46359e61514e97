/*
 * Runs one registration function for each listed unit, one after another on the calling thread.
 */
#include "VunksiPhoneZIZ/Classes/EngineStart.h"

#include "Landscape/XLandscapeUnit.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XApp/XAppUnit.h"
#include "XBase/XBaseUnit.h"
#include "XCtr/XCtrUnit.h"
#include "XInput/XInputUnit.h"
#include "XMath/XMathUnit.h"
#include "XRender/XRenderUnit.h"
#include "XS/XSUnit.h"
#include "XSAnim/XSAnimUnit.h"
#include "XSOGL/XSOglUnit.h"
#include "XSPx/XSPxUnit.h"
#include "XSound/XSoundUnit.h"
#include "XXml/XXmlUnit.h"
#include "XZip/XZipUnit.h"
#include "Xrm/XrmUnit.h"
#include "ZelHelp/ZelHelpUnit.h"

// The includes are sorted by name but these calls are not: XInput registers last, after XZip.
// Sorting the calls to match the includes would change the order in which the units are filed.
void RegisterAllUnits() {
  RegisterVunksVUDUnit();
  RegisterXLandscapeUnit();
  RegisterXAppUnit();
  RegisterXBaseUnit();
  RegisterXCtrUnit();
  RegisterXMathUnit();
  RegisterXSOglUnit();
  RegisterZelHelpUnit();
  RegisterXRenderUnit();
  RegisterXrmUnit();
  RegisterXSUnit();
  RegisterXSAnimUnit();
  RegisterXSoundUnit();
  RegisterXSPxUnit();
  RegisterXXmlUnit();
  RegisterXZipUnit();
  RegisterXInputUnit();
}
