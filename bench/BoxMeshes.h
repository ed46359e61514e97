// Benchmark support for the styled boxes: a mesh for every box graphic, each with the clips the
// box layouts look up.
#pragma once
#include <string>
#include <vector>

#include "VunksVUD/Ui/MenuBox.h"
#include "XBase/ZelPtr.h"
#include "Xrm/XMeshDescriptor.h"
#include "XrmBundleWriter.h"
#include "XrmMeshContent.h"

namespace FrontEndBench {

// Appends one mesh per box graphic name ("Width" 1.0, "Height" 2.0, "Skew" 4.0 and
// "BorderScale" 8.0 s); false when a descriptor cannot be made.
inline bool AddBoxMeshes(std::vector<ZelPtr<XBaseResourceDescriptor>>& held) {
  std::vector<std::string> names;
  for (int32_t id = 2; id <= MenuBox::kLayoutCount; ++id) {
    const std::string name = MenuBox::GetBoxGraphicName(id);
    bool seen = false;
    for (const std::string& n : names) seen = seen || n == name;
    if (seen) continue;
    names.push_back(name);
    ZelPtr<XMeshDescriptor> mesh = XrmTest::MakeDescriptor<XMeshDescriptor>(name.c_str());
    if (!mesh) return false;
    XrmTest::SetMeshContent(mesh.Get(), {{XString("Width"), 1.0f}, {XString("Height"), 2.0f},
                                         {XString("Skew"), 4.0f}, {XString("BorderScale"), 8.0f}});
    held.push_back(ZelPtr<XBaseResourceDescriptor>(mesh.Get()));
  }
  return true;
}

}  // namespace FrontEndBench
