// Benchmark support for the screens that show creature previews: the four class meshes, each
// with a clip for every animation row the preview control plays and the locators its
// accessories hang on, made in memory; and the logic and graphic passes over a task tree as the
// front end's frame makes them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Framework/TaskObject.h"
#include "VunksVUD/Vunks/BaseVunkMesh.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"
#include "XBase/ZelPtr.h"
#include "Xrm/XMeshDescriptor.h"
#include "XrmBundleWriter.h"
#include "XrmMeshContent.h"
#include "XrmTemplates.h"

namespace FrontEndBench {

// Appends the four class meshes to `held`: the base clip, one clip per distinct animation row
// (lengths spread over 0.5-0.8 s so that the rows differ), and the hat, glasses, mouth and main
// locators.
inline void AppendPreviewMeshes(std::vector<ZelPtr<XBaseResourceDescriptor>>& held) {
  std::vector<XMeshClip> clips = {{XString("Base"), 1.0f}};
  std::vector<std::string> seen;
  for (uint32_t r = 0; r < Q7_VunkControl::kNumRows; ++r) {
    const std::string name = Q7_VunkControl::GetAnimationRow(r).name;
    bool again = false;
    for (const std::string& s : seen) again = again || s == name;
    if (again) continue;
    seen.push_back(name);
    clips.push_back({XString(name.c_str()), 0.5f + 0.05f * static_cast<float>(r % 7)});
  }
  const std::vector<XMeshLocator> body = {{XString("HatLocator"), {0.5f, 7.0f, 0.0f}},
                                          {XString("GlassesLocator"), {0.8f, 6.0f, 0.0f}},
                                          {XString("MouthLocator"), {1.0f, 5.0f, 0.0f}},
                                          {XString("mainlocator"), {0.0f, 0.0f, 0.0f}}};
  for (uint32_t c = 0; c < 4; ++c) {
    ZelPtr<XMeshDescriptor> d = XrmTest::MakeDescriptor<XMeshDescriptor>(BaseVunkMesh::GetClassMeshName(c));
    XrmTest::SetMeshContent(d.Get(), clips, body);
    held.push_back(ZelPtr<XBaseResourceDescriptor>(d.Get()));
  }
}

// One logic (or graphic) update of a task and of every task below it, parents first.
inline void LogicPass(TaskObject& task, uint32_t now) {
  task.LogicUpdate(now);
  for (TaskObject* child = task.GetFirstChild(); child; child = child->GetNextSibling()) LogicPass(*child, now);
}
inline void GraphicPass(TaskObject& task, uint32_t now) {
  task.GraphicUpdate(now);
  for (TaskObject* child = task.GetFirstChild(); child; child = child->GetNextSibling()) GraphicPass(*child, now);
}

}  // namespace FrontEndBench
