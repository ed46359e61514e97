// What the front-end fuzz targets set up once per process before their screens are built: the
// graphical resource manager (made under the game's settings table) with its cull-sort action, a
// bundle of the null descriptor and the font text under the target's own name, and the tests'
// font in place of the rasteriser. A step that fails aborts the target.
#pragma once
#include <cstdlib>

#include "Support/TestFontImp.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "XBase/Zelmo.h"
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

}  // namespace FrontEndFuzz
