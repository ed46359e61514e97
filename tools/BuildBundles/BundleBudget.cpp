/*
 * Measures finished descriptors against the engine's limits and collects one message for each
 * breach. Check picks the test by the descriptor's type: a sprite set has its sprites counted,
 * while a mesh has each graph of its set sent to CheckPaperLibrary or CheckGeometry by the graph's
 * GUID. The helpers only read the resource and add text to a list, so a breach in one graph does
 * not keep the others from being checked.
 */
#include "BundleBudget.h"

#include "BundleRules.h"
#include "XS/XCoord3fSet.h"
#include "XS/XCoord3sSet.h"
#include "XS/XCoord4fSet.h"
#include "XS/XCoord4sSet.h"
#include "XS/XGeoSet.h"
#include "XS/XGraphSet.h"
#include "XS/XInteriorNode.h"
#include "XS/XSFieldRecords.h"
#include "XS/XShape.h"
#include "XS/XSpriteSet.h"
#include "XSAnim/XPaperClip.h"
#include "XSAnim/XPaperClipLibrary.h"
#include "XSAnim/XPaperNode.h"
#include "Xrm/XMeshDescriptor.h"
#include "Xrm/XSpriteSetDescriptor.h"
#include "Xrm/XrmContainers.h"
#include "Xrm/XrmIds.h"

namespace BundleBudget {
namespace {

// The vertices of a coordinate set of any of the engine's coordinate kinds.
uint32_t CoordCount(XContainer* coords) {
  // The casts are tried one after the other. A set of some other kind counts as 0 vertices and so
  // stays under the limit.
  if (auto* c = XSCast<XCoord3fSet>(coords)) return c->m_Coord.GetCount();
  if (auto* c = XSCast<XCoord3sSet>(coords)) return c->m_Coord.GetCount();
  if (auto* c = XSCast<XCoord4fSet>(coords)) return c->m_Coord.GetCount();
  if (auto* c = XSCast<XCoord4sSet>(coords)) return c->m_Coord.GetCount();
  return 0;
}

// Recurses through the children of interior nodes and tests the geometry of each shape on the way.
// The depth limit makes the walk end even if a graph contains itself, and a null node is simply
// passed over.
void WalkGeometry(const std::string& resource, XContainer* node, uint32_t depth, std::vector<std::string>* out) {
  if (!node || depth > 64) return;
  if (auto* shape = XSCast<XShape>(node)) {
    if (auto* set = XSCast<XGeoSet>(shape->GetGeometry())) {
      const uint32_t n = CoordCount(set->GetCoordSet());
      if (n > BundleRules::kMaxGeometryVertices)
        out->push_back(resource + ": a geometry set of " + std::to_string(n) + " vertices, more than " +
                       std::to_string(BundleRules::kMaxGeometryVertices) + " (16-bit indices)");
    }
  }
  if (auto* interior = XSCast<XInteriorNode>(node))
    for (uint32_t i = 0; i < interior->m_Children.GetCount(); ++i)
      WalkGeometry(resource, interior->m_Children[i], depth + 1, out);
}

}  // namespace

// Compares the library's counts with each other, then follows the same index arithmetic a reader
// of the clip data needs, so that each texture frame number found there can be tested against
// FrameUVs.
std::vector<std::string> CheckPaperLibrary(const std::string& resource, const XPaperClipLibrary& library) {
  std::vector<std::string> out;
  const uint32_t nodes = library.m_PaperNodes.GetCount();
  const uint32_t frames = library.m_FrameUVs.GetCount();
  // Both the stored count and the real number of nodes are held to the limit, since they can
  // differ; the next test reports the difference itself.
  if (nodes > BundleRules::kMaxPaperNodes || library.GetNumNodes() > BundleRules::kMaxPaperNodes)
    out.push_back(resource + ": " + std::to_string(nodes) + " paper nodes, more than " +
                  std::to_string(BundleRules::kMaxPaperNodes));
  if (library.GetNumNodes() != nodes)
    out.push_back(resource + ": NumNodes is " + std::to_string(library.GetNumNodes()) + " for " +
                  std::to_string(nodes) + " paper nodes");
  // Reports an index outside FrameUVs and returns false so that the clip loops can stop. With 3
  // frames, 0 to 2 pass, while -1 and 3 give a message.
  const auto frameIndex = [&](const std::string& where, int32_t index) {
    if (index >= 0 && static_cast<uint32_t>(index) < frames) return true;
    out.push_back(resource + ": " + where + " takes texture frame " + std::to_string(index) + " of " +
                  std::to_string(frames) + " FrameUVs");
    return false;
  };
  for (uint32_t n = 0; n < nodes; ++n) {
    const XPaperNode* node = library.GetNode(n);
    if (!node) continue;
    const std::string name = std::string("the node ") + node->GetName().c_str();
    // Asked of nodes without triangles too. CutoutMesh meets this by giving such nodes frame 0 and
    // its library at least one frame.
    frameIndex(name, node->GetTextureFrameID());
    if (node->m_Positions.GetCount() != node->m_UVs.GetCount())
      out.push_back(resource + ": " + name + " has " + std::to_string(node->m_Positions.GetCount()) +
                    " positions and " + std::to_string(node->m_UVs.GetCount()) + " UVs");
  }
  for (uint32_t c = 0; c < library.m_PaperClips.GetCount(); ++c) {
    const XPaperClip* clip = library.GetClip(c);
    if (!clip) continue;
    const std::string name = std::string("the clip ") + clip->GetName().c_str();
    const uint32_t count = clip->m_FrameData.GetCount();
    const uint32_t size = clip->GetFrameNodeSize();
    // Frame 0 stores 8 values for each node: four of matrix, three of translation and a texture
    // frame. Each later frame stores one block of FrameNodeSize values. With 3 nodes, 5 frames and
    // a block of 15 that is 24 + 4 * 15 = 84. The sum is made in 64 bits so that large counts do
    // not wrap.
    const uint64_t needed =
        8ull * nodes + (clip->GetNumFrames() > 1 ? uint64_t(clip->GetNumFrames() - 1) * size : 0);
    // A clip with too little data is reported and left here, because the loops below index all
    // three arrays by node without another test.
    if (count < needed || clip->m_ActiveNodeElements.GetCount() < nodes || clip->m_NodeOffsets.GetCount() < nodes) {
      out.push_back(resource + ": " + name + " holds " + std::to_string(count) + " frame values of the " +
                    std::to_string(needed) + " its frames read");
      continue;
    }
    // The first texture frame of the clip past FrameUVs, if any.
    bool inRange = true;
    // The texture frame is the last of a node's 8 values in frame 0: for node 2 it is value 23.
    // The first bad index ends the search of this clip, which keeps it to one message.
    for (uint32_t n = 0; n < nodes && inRange; ++n) inRange = frameIndex(name + " frame 0", clip->m_FrameData[8 * n + 7]);
    for (uint32_t f = 1; f < clip->GetNumFrames() && inRange; ++f)
      for (uint32_t n = 0; n < nodes && inRange; ++n) {
        const uint32_t active = clip->m_ActiveNodeElements[n];
        // A node without this flag keeps no texture frame in the later frames, so there is nothing
        // to test.
        if (!(active & kPaperPartTextureFrame)) continue;
        // Skips frame 0, the blocks of the frames before f, the node's offset in the block, and
        // the matrix and translation if the node has them. With 3 nodes, a block of 15, an offset
        // of 7 and both parts present, frame 2 gives 24 + 15 + 7 + 4 + 3 = 53.
        const uint64_t at = 8ull * nodes + uint64_t(f - 1) * size + clip->m_NodeOffsets[n] +
                            ((active & kPaperPartMatrix) ? 4 : 0) + ((active & kPaperPartTranslation) ? 3 : 0);
        // Needed although the total was tested above: a node offset larger than the block can
        // still point past the end.
        if (at >= count) {
          out.push_back(resource + ": " + name + " frame " + std::to_string(f) + " reads past its frame data");
          inRange = false;
        } else {
          inRange = frameIndex(name + " frame " + std::to_string(f), clip->m_FrameData[static_cast<uint32_t>(at)]);
        }
      }
  }
  return out;
}

std::vector<std::string> CheckGeometry(const std::string& resource, XContainer* graph) {
  std::vector<std::string> out;
  WalkGeometry(resource, graph, 0, &out);
  return out;
}

// A null descriptor, or one of a type other than the two tested here, gives an empty list.
std::vector<std::string> Check(const std::string& resource, XBaseResourceDescriptor* descriptor) {
  std::vector<std::string> out;
  if (!descriptor) return out;
  if (descriptor->GetType() == kResourceTypeSpriteSet) {
    auto* d = static_cast<XSpriteSetDescriptor*>(descriptor);
    // Sprites are counted by their frame numbers. A descriptor without a shape, or with geometry
    // that is not a sprite set, gives no message.
    if (auto* sprites = d->GetSpriteSetShape() ? XSCast<XSpriteSet>(d->GetSpriteSetShape()->GetGeometry()) : nullptr;
        sprites && sprites->m_FrameNumber.GetCount() > kMaxSprites)
      out.push_back(resource + ": " + std::to_string(sprites->m_FrameNumber.GetCount()) + " sprites, more than the " +
                    std::to_string(kMaxSprites) + " a sprite set can stream");
  } else if (descriptor->GetType() == kResourceTypeMesh) {
    auto* d = static_cast<XMeshDescriptor*>(descriptor);
    if (IXGraphSet* set = d->GetGraphSet()) {
      for (uint32_t i = 0; i < set->GetCount(); ++i) {
        _ZELGUID type{};
        IXSerializable* graph = nullptr;
        XString name;
        if (set->GetGraph(i, &type, &graph, &name) < 0 || !graph) continue;
        ZelPtr<IXSerializable> held;
        held.Attach(graph);
        if (type == GUID_PaperClipLibrary) {
          if (auto* library = XrmAs<XPaperClipLibrary>(graph)) {
            const auto found = CheckPaperLibrary(resource, *library);
            out.insert(out.end(), found.begin(), found.end());
          }
        } else if (type == GUID_GeometryGraph) {
          // A graph that is not a container arrives as null, which the walk takes as nothing to
          // check.
          const auto found = CheckGeometry(resource, XrmAs<XContainer>(graph));
          out.insert(out.end(), found.begin(), found.end());
        }
      }
    }
  }
  return out;
}

}  // namespace BundleBudget
