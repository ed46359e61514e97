// The resources the older menu toolkit's windows make by name, filed as a test bundle while it
// lives: "NULL", the test font (with the glyph rasteriser of the tests) and the boxes' wipe
// mesh with its "MenuLocator".
#pragma once
#include "Support/TestFontImp.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "src/Xrm/XrmBundleWriter.h"
#include "src/Xrm/XrmMeshContent.h"
#include "src/Xrm/XrmTemplates.h"
#include "Xrm/XFontManager.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshDescriptor.h"
#include "Xrm/XNullDescriptor.h"

namespace FrontEndTest {

struct LegacyResources {
  explicit LegacyResources(const char* bundle) : m_Bundle(bundle) {
    XrmTest::SizePools(VunksGetSettingsTable());
    ZelPtr<XNullDescriptor> null = XrmTest::MakeDescriptor<XNullDescriptor>("NULL");
    ZelPtr<XTextDescriptor> font = XrmTest::MakeText("Font");
    ZelPtr<XMeshDescriptor> wipes = XrmTest::MakeDescriptor<XMeshDescriptor>("MenuWipes");
    XrmTest::SetMeshContent(wipes.Get(), {}, {{XString("MenuLocator"), {0, 0, 0}}});
    loaded = XrmTest::LoadDescriptors(m_Bundle, {null.Get(), font.Get(), wipes.Get()}) == ZEL_OK;
    XFontManager::GetInstance()->SetImplementation(&glyphs);
  }
  ~LegacyResources() {
    XFontManager::GetInstance()->SetImplementation(nullptr);
    GrmUnloadBundle(m_Bundle);
  }
  LegacyResources(const LegacyResources&) = delete;
  LegacyResources& operator=(const LegacyResources&) = delete;

  VunksTest::TestFontImp glyphs;
  bool loaded = false;

 private:
  const char* m_Bundle;
};

}  // namespace FrontEndTest
