/*
 * Builds in-memory graphs from lists of clips and locators and hangs them on a mesh descriptor.
 * SetMeshContent makes the model graph first, then picks the source of the clips: PaperLibrary's
 * result when there are locators and paper clips are wanted, else a plain clip library when there
 * are clips, else none. The graphs go into one graph set, filed under the GUID of their kind. The
 * descriptor gets that set once it is filled, and resolves its graphs last.
 */
#include "XrmMeshContent.h"

#include <cmath>

#include "XCtr/ZelArray.h"
#include "XS/XGraphSet.h"
#include "XS/XGroup.h"
#include "XS/XOglTextureMap.h"
#include "XS/XSFieldRecords.h"
#include "XS/XShape.h"
#include "XS/XSimpleShader.h"
#include "XS/XTransform.h"
#include "XSAnim/XAnimClipLibrary.h"
#include "XSAnim/XPaperClip.h"
#include "XSAnim/XPaperClipLibrary.h"
#include "XSAnim/XPaperNode.h"
#include "Xrm/XMeshDescriptor.h"
#include "Xrm/XrmContainers.h"

namespace XrmTest {
namespace {

template <class T, class I>
ZelPtr<T> MakeObject() {
  return ZelPtr<T>(static_cast<T*>(static_cast<I*>(T::StaticClass()->CreateInstance())));
}

// The field is passed on as its offset inside the owner, so it must be a member of that very
// object.
void AppendTo(XContainer* owner, XMField<XContainer*>& field, XContainer* child) {
  ZelAppendMFCtr(owner, XSFieldOffset(owner, &field), child);
}

// The cast drops the fraction towards zero and does not clamp, so v times the scale has to fit an
// int16_t.
int16_t Fixed(float v) { return static_cast<int16_t>(v * kPaperFixedPointScale); }

ZelPtr<XPaperClipLibrary> PaperLibrary(const std::vector<XMeshClip>& clips, const std::vector<XMeshLocator>& locators) {
  ZelPtr<XPaperClipLibrary> library = XrmMake<XPaperClipLibrary>();
  const uint32_t nodes = static_cast<uint32_t>(locators.size());
  library->SetAxis(kPaperAxis_Z);
  library->SetStatus(kPaperLib_Complete);
  library->SetNumNodes(nodes);
  library->SetNumTexFrames(1);
  library->SetNumPaperClips(static_cast<uint32_t>(clips.size()));
  library->SetFrameTimeLength(kTestPaperFrameTime);
  ZelPtr<XSimpleShader> shader = XrmMake<XSimpleShader>();
  ZelPtr<XOglTextureMap> stage = XrmMake<XOglTextureMap>();
  AppendTo(shader.Get(), shader->m_TextureStages, stage.Get());
  library->SetShader(shader.Get());
  *library->m_FrameUVs.Edit(1) = {0.0f, 0.0f, 1.0f, 1.0f};
  for (const XMeshLocator& l : locators) {
    ZelPtr<XPaperNode> node = XrmMake<XPaperNode>();
    node->SetName(l.name);
    XVector3* p = node->m_Positions.Edit(3);
    p[0] = {0, 0, 0};
    p[1] = {1, 0, 0};
    p[2] = {0, 1, 0};
    XCoord2f* uv = node->m_UVs.Edit(3);
    uv[0] = {0, 0};
    uv[1] = {1, 0};
    uv[2] = {0, 1};
    AppendTo(library.Get(), library->m_PaperNodes, node.Get());
  }
  for (const XMeshClip& c : clips) {
    ZelPtr<XPaperClip> clip = XrmMake<XPaperClip>();
    clip->SetName(c.name);
    // Rounded, since the float division may land just under a whole number: 0.5 s at 0.001 s a
    // frame gives 500 frames. A length of zero still gets one frame.
    const long frames = std::lround(c.length / kTestPaperFrameTime);
    clip->SetNumFrames(frames > 0 ? static_cast<uint32_t>(frames) : 1u);
    clip->SetFrameNodeSize(0);  // nothing changes after the first frame
    if (nodes) {
      uint32_t* active = clip->m_ActiveNodeElements.Edit(nodes);
      uint32_t* offsets = clip->m_NodeOffsets.Edit(nodes);
      uint8_t* order = clip->m_NodeOrder.Edit(nodes);
      int16_t* data = clip->m_FrameData.Edit(kPaperBaseValuesPerNode * nodes);
      for (uint32_t n = 0; n < nodes; ++n) {
        const XMeshLocator& l = locators[n];
        active[n] = 0;
        offsets[n] = 0;
        order[n] = static_cast<uint8_t>(n);
        // Node n starts n blocks into the data. Its first four values are the 2x2 part, the next
        // three the offset, and the eighth stays zero.
        int16_t* base = data + kPaperBaseValuesPerNode * n;
        for (int i = 0; i < 4; ++i) base[i] = Fixed(l.matrix[i]);
        base[4] = Fixed(l.offset.x);
        base[5] = Fixed(l.offset.y);
        base[6] = Fixed(l.offset.z);
        base[7] = 0;
      }
    }
    AppendTo(library.Get(), library->m_PaperClips, clip.Get());
  }
  return library;
}

}  // namespace

void SetMeshContent(XMeshDescriptor* mesh, const std::vector<XMeshClip>& clips,
                    const std::vector<XMeshLocator>& locators, bool paperClips) {
  ZelPtr<XGraphSet> set = MakeObject<XGraphSet, IXGraphSet>();
  ZelPtr<XGroup> model = XrmMake<XGroup>();
  model->SetName(XString("Model"));
  ZelPtr<XShape> body = XrmMake<XShape>();
  body->SetName(XString("Body"));
  AppendTo(model.Get(), model->m_Children, body.Get());
  for (const XMeshLocator& l : locators) {
    ZelPtr<XGroup> node = XrmMake<XGroup>();
    ZelPtr<XTransform> place = XrmMake<XTransform>();
    node->SetName(l.name);
    place->SetTranslate(&l.offset);
    node->SetCore(place.Get());
    AppendTo(model.Get(), model->m_Children, node.Get());
  }
  set->AddGraph(GUID_GeometryGraph, model.Get(), XString("Model"));
  // Locators with paper clips take this branch even when the clip list is empty; the library then
  // has nodes but no clips.
  if (!locators.empty() && paperClips) {
    ZelPtr<XPaperClipLibrary> paper = PaperLibrary(clips, locators);
    set->AddGraph(GUID_PaperClipLibrary, paper.Get(), XString("Paper"));
  } else if (!clips.empty()) {
    ZelPtr<XAnimClipLibrary> library = MakeObject<XAnimClipLibrary, IXAnimClipLibrary>();
    for (const XMeshClip& c : clips) library->AddClip({c.name, c.length}, nullptr);
    set->AddGraph(GUID_AnimClipLibrary, library.Get(), XString("Clips"));
  }
  mesh->SetGraphSet(set.Get());
  mesh->ResolveGraphs();
}

}  // namespace XrmTest
