// Benchmark support for the front-end controls: the resources every styled control asks for,
// made in memory and filed under the bundle name given (the scene's null, the text of the test
// font, the standard button's box mesh with its four values); the program stops when they cannot
// be filed.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "XBase/ZelPtr.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshDescriptor.h"
#include "Xrm/XNullDescriptor.h"
#include "XrmBundleWriter.h"
#include "XrmMeshContent.h"
#include "XrmTemplates.h"

namespace FrontEndBench {

inline void LoadControlResources(const char* bundle) {
  ZelPtr<XNullDescriptor> null = XrmTest::MakeDescriptor<XNullDescriptor>("NULL");
  ZelPtr<XTextDescriptor> font = XrmTest::MakeText("Font");
  ZelPtr<XMeshDescriptor> button = XrmTest::MakeDescriptor<XMeshDescriptor>("FEStandardButton");
  if (!null || !font || !button) std::abort();
  XrmTest::SetMeshContent(button.Get(), {{XString("Width"), 1.0f}, {XString("Height"), 2.0f},
                                         {XString("Skew"), 4.0f}, {XString("BorderScale"), 8.0f}});
  XBaseResourceDescriptor* all[] = {null.Get(), font.Get(), button.Get()};
  if (GetGraphicalResourceManager()->LoadBundleDescriptors(bundle, all, 3) != ZEL_OK) std::abort();
}

}  // namespace FrontEndBench
