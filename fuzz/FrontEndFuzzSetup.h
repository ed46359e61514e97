// What the front-end fuzz targets set up once per process before their screens are built: the
// graphical resource manager (made under the game's settings table) with its cull-sort action, a
// bundle of the null descriptor and the font text under the target's own name, and the tests'
// font in place of the rasteriser; the units and classes they register, and the front end their
// screens stand on. A step that fails aborts the target.
#pragma once
#include <cstdlib>
#include <initializer_list>

#include "Support/TestFontImp.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Framework/FrameworkClasses.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "XApp/Message.h"
#include "XApp/XAppUnit.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XUnit.h"
#include "XBase/Zelmo.h"
#include "XCtr/XCtrUnit.h"
#include "XInput/DisplayMetrics.h"
#include "XInput/XInputUnit.h"
#include "XMath/XMathUnit.h"
#include "XS/XSUnit.h"
#include "XSAnim/XSAnimUnit.h"
#include "XSound/XSoundUnit.h"
#include "Xrm/XrmUnit.h"
#include "XS/XCullSortAction.h"
#include "XS/XSIds.h"
#include "Xrm/XFontManager.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XNullDescriptor.h"
#include "Xrm/XTextDescriptor.h"
#include "XrmBundleWriter.h"  // MakeDescriptor
#include "XrmTemplates.h"

namespace FrontEndFuzz {

inline void LoadTestResources(const char* bundle) {
  const auto check = [](bool ok) {
    if (!ok) std::abort();
  };
  const ZelSettingPair* saved = ZelGetSettingsTable();
  ZelSetSettingsTable(VunksGetSettingsTable());
  static ZelPtr<XGraphicalResourceManager> grm = GetGraphicalResourceManager();
  ZelSetSettingsTable(saved);
  check(grm);
  static ZelPtr<XCullSortAction> cullSort;
  cullSort = static_cast<XCullSortAction*>(static_cast<IXCullSortAction*>(ZelCreateInstance(CLSID_XCullSortAction)));
  check(cullSort && grm->Initialize(cullSort.Get()) == ZEL_OK);
  static ZelPtr<XNullDescriptor> null = XrmTest::MakeDescriptor<XNullDescriptor>("NULL");
  static ZelPtr<XTextDescriptor> font = XrmTest::MakeText("Font");
  XBaseResourceDescriptor* loaded[] = {null.Get(), font.Get()};
  check(grm->LoadBundleDescriptors(bundle, loaded, 2) == ZEL_OK);
  static VunksTest::TestFontImp fonts;
  XFontManager::GetInstance()->SetImplementation(&fonts);
}

// The engine's and the game's units and class tables, then the target's own classes, then the
// classes initialised.
inline void RegisterClasses(std::initializer_list<ZelClass*> own) {
  for (auto* fn : {&RegisterXBaseUnit, &RegisterXAppUnit, &RegisterXInputUnit, &RegisterXCtrUnit, &RegisterXMathUnit,
                   &RegisterXrmUnit, &RegisterXSUnit, &RegisterXSAnimUnit, &RegisterXSoundUnit, &RegisterVunksVUDUnit,
                   &RegisterXBaseClasses, &RegisterXAppClasses, &RegisterXInputClasses, &RegisterXCtrClasses,
                   &RegisterXMathClasses, &RegisterXrmClasses, &RegisterXSClasses, &RegisterXSAnimClasses,
                   &RegisterXSoundClasses, &RegisterFrameworkClasses, &RegisterFrontEndClasses, &RegisterDataClasses})
    fn();
  for (ZelClass* cls : own) ZelRegisterClass(cls);
  ZelInitialize(0);
  ZelInitializeAllClasses();
}

// What a front-end target's screens stand on, held for the process.
struct Frame {
  ZelPtr<TaskMan> tasks;
  ZelPtr<CallbackPool> pool;
  ZelPtr<FrontendMan> frontEnd;
  ZelPtr<ZelIUnknown> edges;
  ZelPtr<TextMan> texts;
};

// The target's resources (LoadTestResources under bundle), a 480 x 320 display, the edge manager
// with its table, the task manager with its callback pool born, the front end as the root task,
// and the text manager.
inline void StartFrontEnd(Frame& frame, const char* bundle) {
  const auto check = [](bool ok) {
    if (!ok) std::abort();
  };
  LoadTestResources(bundle);
  SetDisplayWidth(480);
  SetDisplayHeight(320);
  ClearDisplaySizeChanged();
  if (ZelIUnknown* made = ScreenEdgeManageriPhone::StaticClass()->CreateInstance())
    frame.edges = ZelPtr<ZelIUnknown>(made);
  ScreenEdgeManager::InitEdgeTable(800);
  frame.tasks = CreateByClassId<TaskMan>(CLSID_TaskMan);
  frame.pool = CreateByClassId<CallbackPool>(CLSID_CallbackPool);
  TaskBirthMessage birth(1);
  check(frame.tasks && frame.pool && frame.pool->HandleMessage(&birth) == 0);
  frame.frontEnd = CreateByClassId<FrontendMan>(CLSID_FrontendMan);
  check(frame.frontEnd);
  frame.tasks->SetRootTask(frame.frontEnd.Get());
  frame.texts = ZelPtr<TextMan>(static_cast<TextMan*>(static_cast<IXSerializable*>(ZelCreateInstance(CLSID_TextMan))));
}

}  // namespace FrontEndFuzz
