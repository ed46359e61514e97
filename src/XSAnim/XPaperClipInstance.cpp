#include "XSAnim/XPaperClipInstance.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "XBase/XLog.h"
#include "XBase/Zelmo.h"
#include "XS/XColor4ubSet.h"
#include "XS/XCoord3fSet.h"
#include "XS/XGroup.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XShape.h"
#include "XS/XSimpleShader.h"
#include "XS/XTexCoord2fSet.h"
#include "XS/XTextureMap.h"
#include "XS/XTriangleSet.h"
#include "XSAnim/XPaperClip.h"
#include "XSAnim/XPaperClipLibrary.h"
#include "XSAnim/XPaperNode.h"
#include "XSAnim/XSAnimUnit.h"

ZEL_CLASS_RECORD(XPaperClipInstance, "XPaperClipInstance", CLSID_XPaperClipInstance, &g_XSAnimUnit, 0);
ZelClass XPaperClipInstance::s_Class(&s_XPaperClipInstance_Record, nullptr, &ZelFactory<XPaperClipInstance>,
                                     kZelCategoryPlain, nullptr);

ZEL_BEGIN_INTERFACE_MAP(XPaperClipInstance)
ZEL_INTERFACE_ENTRY(IXPaperClipInstance)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

namespace {

// The built shape is never culled and its bounds never recomputed.
constexpr float kStaticBoundRadius = 50000.0f;
// An override's angle this small turns nothing.
constexpr float kSmallestAngle = 0.00001f;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;

// Each byte of colour times the same byte of tint, 255 standing for 1.
uint32_t Tinted(uint32_t colour, uint32_t tint) {
  if (tint == kOpaqueWhite) return colour;
  uint32_t out = 0;
  for (uint32_t shift = 0; shift < 32; shift += 8) {
    const uint32_t c = (colour >> shift) & 0xFFu, t = (tint >> shift) & 0xFFu;
    out |= ((c * t + 127) / 255) << shift;
  }
  return out;
}

// Whether updates only note their frames, and the instances that hold a noted frame.
bool g_BuildsDeferred = false;
XPaperClipInstance* g_Noted = nullptr;

// The values of the parts a node's frame block holds: 4 for the matrix, 3 for the
// translation, 1 for the texture frame.
uint32_t PartValues(uint32_t parts) {
  return ((parts & kPaperPartMatrix) ? 4u : 0u) + ((parts & kPaperPartTranslation) ? 3u : 0u) +
         ((parts & kPaperPartTextureFrame) ? 1u : 0u);
}

// Where frame f's block starts in FrameData (frame 0 is the base block).
uint64_t FrameBase(const XPaperClip* clip, uint32_t nodes, uint64_t frame) {
  return frame == 0 ? 0 : uint64_t{kPaperBaseValuesPerNode} * nodes + (frame - 1) * clip->GetFrameNodeSize();
}

// A value of the frame data; 0 past its end (a library edited after Init).
int32_t DataAt(const XPaperClip* clip, uint64_t index) {
  return index < clip->m_FrameData.GetCount() ? clip->m_FrameData[static_cast<uint32_t>(index)] : 0;
}

template <class T>
T ArrayAt(const XMField<T>& array, uint32_t index) {
  return index < array.GetCount() ? array[index] : T{};
}

// The frame a local time shows: nothing before 0 (or for NaN), the largest count past 2^64.
uint64_t FrameAt(float frames) {
  if (!(frames >= 0.0f)) return 0;
  if (frames >= 18446744073709551616.0f) return UINT64_MAX;
  return static_cast<uint64_t>(frames);
}

template <class T>
ZelPtr<T> CreateContainer(const _ZELGUID& id) {
  ZelIUnknown* object = ZelCreateInstance(id);
  T* typed = object ? XSCast<T>(static_cast<XContainer*>(static_cast<IXSerializable*>(object))) : nullptr;
  if (object && !typed) {
    object->AddRef();  // a fresh object has count 0: this pair destroys it
    object->Release();
  }
  return ZelPtr<T>(typed);
}

bool Refuse(const char* what) {
  ZelLogPrint(kZelLogEngine, kZelLogError, "Paper clip library: %s; it cannot be played\n", what);
  return false;
}

// Whether clip can be played over the library's nodes: every read of every frame inside its
// arrays and every texture frame below frameUVs. Bit n of drawn is set when node n has UVs
// (the library's nodes, at most 64, are there).
bool IsClipPlayable(const XPaperClipLibrary* library, const XPaperClip* clip, uint64_t drawn) {
  const uint32_t nodes = library->m_PaperNodes.GetCount();
  const uint64_t data = clip->m_FrameData.GetCount();
  const uint32_t uvFrames = library->m_FrameUVs.GetCount();
  if (clip->m_NodeOrder.GetCount() < nodes || clip->m_ActiveNodeElements.GetCount() < nodes ||
      clip->m_NodeOffsets.GetCount() < nodes)
    return Refuse("a clip does not describe every node");
  for (uint32_t k = 0; k < nodes; ++k)
    if (clip->m_NodeOrder[k] >= nodes) return Refuse("a clip draws a node that is not there");
  if (uint64_t{kPaperBaseValuesPerNode} * nodes > data) return Refuse("a clip's base block lies outside its data");
  // Translations are divided by it: zero, negative or not a number would throw the nodes away.
  const float scale = clip->GetTranslationScale();
  if (!(scale > 0.0f && scale <= 3.4e38f)) return Refuse("a clip's translation scale is not a number above 0");
  auto validTexture = [uvFrames](int32_t t) { return t >= 0 && static_cast<uint32_t>(t) < uvFrames; };
  for (uint32_t n = 0; n < nodes; ++n) {
    if (!(drawn >> n & 1)) continue;  // never drawn
    if (!validTexture(DataAt(clip, uint64_t{kPaperBaseValuesPerNode} * n + 7)))
      return Refuse("a texture frame is not below the FrameUVs count");
  }
  const uint64_t frames = clip->GetNumFrames();
  if (frames < 2) return true;
  const uint64_t blockSize = clip->GetFrameNodeSize();
  const uint64_t first = uint64_t{kPaperBaseValuesPerNode} * library->GetNumNodes();
  // The last frame's block lies furthest in; blocks of one size grow with the frame.
  if (first > data || (blockSize != 0 && frames - 2 > (data - first) / blockSize))
    return Refuse("a clip's frames lie outside its data");
  const uint64_t lastBase = first + (frames - 2) * blockSize;
  for (uint32_t n = 0; n < nodes; ++n) {
    const uint32_t parts = clip->m_ActiveNodeElements[n];
    const uint32_t size = PartValues(parts);
    if (size == 0) continue;
    if (lastBase + clip->m_NodeOffsets[n] + size > data) return Refuse("a node's frame data lies outside the clip");
    if (!(parts & kPaperPartTextureFrame) || !(drawn >> n & 1)) continue;
    // Every block holds its own texture frame; with blocks of size 0 all frames share one.
    const uint64_t at = clip->m_NodeOffsets[n] + size - 1;
    const uint64_t lastFrame = blockSize == 0 ? 1 : frames - 1;
    for (uint64_t f = 1; f <= lastFrame; ++f)
      if (!validTexture(DataAt(clip, FrameBase(clip, library->GetNumNodes(), f) + at)))
        return Refuse("a texture frame is not below the FrameUVs count");
  }
  return true;
}

// Whether every clip of the library draws each of its nodes exactly once, so that a build of
// any clip writes every vertex of the mesh.
bool EveryClipDrawsEachNodeOnce(const XPaperClipLibrary* library) {
  const uint32_t nodes = library->m_PaperNodes.GetCount();
  const uint32_t clips = library->m_PaperClips.GetCount();
  if (clips == 0) return false;
  for (uint32_t c = 0; c < clips; ++c) {
    const XPaperClip* clip = library->GetClip(c);
    if (!clip || clip->m_NodeOrder.GetCount() < nodes) return false;
    uint64_t seen = 0;
    for (uint32_t k = 0; k < nodes; ++k) {
      const uint64_t bit = uint64_t{1} << clip->m_NodeOrder[k];
      if (seen & bit) return false;
      seen |= bit;
    }
  }
  return true;
}

}  // namespace

XPaperClipInstance::XPaperClipInstance() = default;
// The sets, the triangle set, the shape and the library go with their members; the shape stays
// in its group until the group lets it go, so a noted frame is built first.
XPaperClipInstance::~XPaperClipInstance() { BuildNoted(); }

XShape* XPaperClipInstance::GetShape() {
  BuildNoted();
  return m_Shape.Get();
}
XCoord3fSet* XPaperClipInstance::GetCoordSet() {
  BuildNoted();
  return m_Coords.Get();
}
XTexCoord2fSet* XPaperClipInstance::GetTexCoordSet() {
  BuildNoted();
  return m_TexCoords.Get();
}
XColor4ubSet* XPaperClipInstance::GetColorSet() {
  BuildNoted();
  return m_Colors.Get();
}

// ---- Deferred builds ----------------------------------------------------------------------

void XPaperClipInstance::SetBuildsDeferred(bool on) {
  g_BuildsDeferred = on;
  if (on) return;
  while (g_Noted) g_Noted->BuildNoted();
}

bool XPaperClipInstance::AreBuildsDeferred() { return g_BuildsDeferred; }

void XPaperClipInstance::Unnote() {
  if (!m_Noted) return;
  m_Noted = false;
  if (m_NotedPrev) m_NotedPrev->m_NotedNext = m_NotedNext;
  else g_Noted = m_NotedNext;
  if (m_NotedNext) m_NotedNext->m_NotedPrev = m_NotedPrev;
  m_NotedPrev = m_NotedNext = nullptr;
}

void XPaperClipInstance::BuildNoted() {
  if (!m_Noted) return;
  Unnote();
  if (m_NotedOwnPoses) {
    m_NotedOwnPoses = false;
    BuildFrame(m_NotedClip, m_NotedPoses, m_NotedFrame);
    return;
  }
  BuildFrame(m_CurrentClip, m_Poses, m_NotedFrame);
}

bool XPaperClipInstance::NewFrameCovers(uint32_t clip) const {
  // Which vertices a build writes depends on the clip alone.
  return m_EveryBuildWritesAll || clip == (m_NotedOwnPoses ? m_NotedClip : m_CurrentClip);
}

void XPaperClipInstance::ShowFrame(uint32_t frame) {
  if (!g_BuildsDeferred) {
    BuildNoted();
    BuildFrame(m_CurrentClip, m_Poses, frame);
    return;
  }
  // A newer frame of the same clip writes the very vertices an older one would (which they are
  // depends on the clip alone): the older is never built. A change of clip builds it first,
  // unless every build writes every vertex.
  if (m_Noted && !NewFrameCovers(m_CurrentClip)) BuildNoted();
  m_NotedOwnPoses = false;
  if (!m_Noted) {
    m_Noted = true;
    m_NotedPrev = nullptr;
    m_NotedNext = g_Noted;
    if (g_Noted) g_Noted->m_NotedPrev = this;
    g_Noted = this;
  }
  m_NotedFrame = frame;
}

bool XPaperClipInstance::IsPlayable(XPaperClipLibrary* library) {
  if (!library) return Refuse("there is no library");
  const uint32_t nodes = library->m_PaperNodes.GetCount();
  if (nodes > kPaperMaxNodes) return Refuse("it has more than 64 nodes");
  uint64_t vertices = 0;
  uint64_t drawn = 0;  // the nodes with UVs, found once for every clip
  for (uint32_t n = 0; n < nodes; ++n) {
    const XPaperNode* node = library->GetNode(n);
    if (!node) return Refuse("a node entry is empty");
    if (node->m_UVs.GetCount() != node->m_Positions.GetCount())
      return Refuse("a node's UVs and Positions counts differ");
    vertices += node->m_Positions.GetCount();
    if (node->m_UVs.GetCount() != 0) drawn |= uint64_t{1} << n;
  }
  if (vertices * sizeof(XCoord3f) > kZelArrayMaxBytes) return Refuse("its mesh is too large");
  for (uint32_t c = 0; c < library->m_PaperClips.GetCount(); ++c) {
    const XPaperClip* clip = library->GetClip(c);
    if (!clip) return Refuse("a clip entry is empty");
    if (!IsClipPlayable(library, clip, drawn)) return false;
  }
  return true;
}

ZelResult XPaperClipInstance::Init(XPaperClipLibrary* library, XGroup* parent) {
  if (!IsPlayable(library)) return ZEL_E_FAIL;
  BuildNoted();
  std::fill(std::begin(m_Lookups), std::end(m_Lookups), NodeLookup());
  m_NextLookup = 0;
  ZelPtr<XShape> shape = CreateContainer<XShape>(CLSID_XShape);
  ZelPtr<XTriangleSet> triangles = CreateContainer<XTriangleSet>(CLSID_XTriangleSet);
  ZelPtr<XCoord3fSet> coords = CreateContainer<XCoord3fSet>(CLSID_XCoord3fSet);
  ZelPtr<XTexCoord2fSet> texCoords = CreateContainer<XTexCoord2fSet>(CLSID_XTexCoord2fSet);
  ZelPtr<XColor4ubSet> colors = CreateContainer<XColor4ubSet>(CLSID_XColor4ubSet);
  if (!shape || !triangles || !coords || !texCoords || !colors) return ZEL_E_FAIL;

  std::fill(std::begin(m_Overrides), std::end(m_Overrides), PaperNodeOverride());
  std::fill(std::begin(m_OverrideTable), std::end(m_OverrideTable), nullptr);
  m_OverrideCount = 0;
  m_Library = library;
  shape->SetShader(library->GetShader());
  m_LastUpdateTime = 0.0f;
  m_LocalTime = 0.0f;
  m_CurrentClip = 0;
  m_CurrentFrame = 0;
  m_Speed = 1.0f;

  uint32_t vertices = 0;
  for (uint32_t n = 0; n < library->m_PaperNodes.GetCount(); ++n)
    vertices += library->GetNode(n)->m_Positions.GetCount();
  // A plain triangle list: three consecutive vertices per triangle.
  coords->m_Coord.Edit(vertices);
  texCoords->m_TexCoord.Edit(vertices);
  colors->m_Color.Edit(vertices);
  triangles->SetCoordSet(coords);
  triangles->SetTexCoordSet(texCoords);
  triangles->SetColorSet(colors);
  triangles->SetPrimitiveCount(vertices / 3);
  shape->SetGeometry(triangles);
  const XBoundSphere bounds = {0.0f, 0.0f, 0.0f, kStaticBoundRadius};
  shape->SetBounds(&bounds);
  shape->SetBoundMode(kUpdateModeStatic);

  m_Shape = shape;
  m_Triangles = triangles;
  m_Coords = coords;
  m_TexCoords = texCoords;
  m_Colors = colors;
  m_EveryBuildWritesAll = EveryClipDrawsEachNodeOnce(library);
  BuildFrame(m_CurrentClip, m_Poses, 0);
  if (parent) ZelAppendMFCtr(parent, XSFieldOffset(parent, &parent->m_Children), shape);
  return ZEL_OK;
}

// ---- Frames -------------------------------------------------------------------------------

XPaperClipInstance::NodeFrame XPaperClipInstance::ReadNodeFrame(const XPaperClip* clip, uint32_t node,
                                                                uint32_t frame) const {
  const uint64_t own = uint64_t{kPaperBaseValuesPerNode} * node;
  const uint32_t parts = frame == 0 ? 0 : ArrayAt(clip->m_ActiveNodeElements, node);
  uint64_t p = FrameBase(clip, m_Library->GetNumNodes(), frame) + ArrayAt(clip->m_NodeOffsets, node);
  NodeFrame out;
  const bool matrix = (parts & kPaperPartMatrix) != 0;
  for (uint32_t i = 0; i < 4; ++i)
    out.m[i] = static_cast<float>(DataAt(clip, matrix ? p + i : own + i)) / kPaperFixedPointScale;
  if (matrix) p += 4;
  const bool translation = (parts & kPaperPartTranslation) != 0;
  const float scale = clip->GetTranslationScale();
  for (uint32_t i = 0; i < 3; ++i)
    out.t[i] = static_cast<float>(DataAt(clip, translation ? p + i : own + 4 + i)) / scale;
  if (translation) p += 3;
  out.textureFrame = DataAt(clip, (parts & kPaperPartTextureFrame) ? p : own + 7);
  return out;
}

template <class FrameOf>
void XPaperClipInstance::BuildNodes(const XPaperClip* clip, FrameOf frameOf) {
  if (!clip || !m_Coords) return;
  const uint32_t vertices = m_Coords->m_Coord.GetCount();
  XCoord3f* coords = m_Coords->m_Coord.Edit(vertices);
  XCoord2f* texCoords = m_TexCoords->m_TexCoord.Edit(vertices);
  XColor4ub* colors = m_Colors->m_Color.Edit(vertices);
  const uint32_t nodes = m_Library->m_PaperNodes.GetCount();
  const bool yzPlane = m_Library->GetAxis() == kPaperAxis_X;
  const uint32_t uvFrames = m_Library->m_FrameUVs.GetCount();
  uint32_t written = 0;
  for (uint32_t k = 0; k < nodes && k < clip->m_NodeOrder.GetCount(); ++k) {
    const uint32_t n = clip->m_NodeOrder[k];
    const XPaperNode* node = m_Library->GetNode(n);
    if (!node) continue;
    const uint32_t m = std::min(node->m_UVs.GetCount(), node->m_Positions.GetCount());
    if (m == 0) continue;
    if (m > vertices - written) break;  // a node drawn twice: the mesh has no room for it
    const NodeFrame f = frameOf(n);
    const PaperNodeOverride* o = n < kPaperMaxNodes ? m_OverrideTable[n] : nullptr;
    const uint32_t overrides = o ? o->flags : 0;
    const XCoord4f uv = f.textureFrame >= 0 && static_cast<uint32_t>(f.textureFrame) < uvFrames
                            ? m_Library->m_FrameUVs[static_cast<uint32_t>(f.textureFrame)]
                            : XCoord4f{0.0f, 0.0f, 1.0f, 1.0f};
    const uint32_t bytes = Tinted((overrides & kPaperOverrideColor) ? o->color : kOpaqueWhite, m_Tint);
    XColor4ub color;
    std::memcpy(&color, &bytes, sizeof color);
    const float a = f.m[0], b = f.m[1], c = f.m[2], d = f.m[3];
    for (uint32_t i = 0; i < m; ++i) {
      const XVector3& p = node->m_Positions[i];
      float x = p.x, y = p.y, z = p.z;
      if (yzPlane) {
        const float ny = a * y + b * z;
        z = c * y + d * z;
        y = ny;
      } else {
        const float nx = a * x + b * y;
        y = c * x + d * y;
        x = nx;
      }
      if (overrides & kPaperOverrideRotation) {
        const float C = o->cosine, S = o->sine;
        if (yzPlane) {
          const float ny = y * C + z * S;
          z = C * z - y * S;
          y = ny;
        } else {
          const float nx = x * C + y * S;
          y = C * y - x * S;
          x = nx;
        }
      }
      x += f.t[0];
      y += f.t[1];
      z += f.t[2];
      if (overrides & kPaperOverrideOffset) {
        x += o->x;
        y += o->y;
      }
      coords[written + i] = {x, y, z};
      colors[written + i] = color;
      const XCoord2f& t = node->m_UVs[i];
      texCoords[written + i] = {t.x * uv.z + uv.x, t.y * uv.w + uv.y};
    }
    written += m;
  }
}

void XPaperClipInstance::BuildFrame(uint32_t clipIndex, const std::vector<ClipPose>& poses, uint32_t frame) {
  const XPaperClip* clip = m_Library ? m_Library->GetClip(clipIndex) : nullptr;
  if (!poses.empty()) {
    BuildNodes(clip, [&](uint32_t n) { return PosedNodeFrame(poses, n); });
    return;
  }
  BuildNodes(clip, [&](uint32_t n) { return ReadNodeFrame(clip, n, frame); });
}

XPaperClipInstance::NodeFrame XPaperClipInstance::ReadPosedFrame(const XPaperClip* clip, uint32_t node,
                                                                  const ClipPose& pose) const {
  const NodeFrame a = ReadNodeFrame(clip, node, pose.from);
  if (pose.blend == 0.0f) return a;
  const NodeFrame b = ReadNodeFrame(clip, node, pose.from + 1);
  const float s = pose.blend;
  NodeFrame out = a;
  for (int i = 0; i < 4; ++i) out.m[i] = a.m[i] + (b.m[i] - a.m[i]) * s;
  for (int i = 0; i < 3; ++i) out.t[i] = a.t[i] + (b.t[i] - a.t[i]) * s;
  // The picture is the one of the frame a playing clip would show.
  if (s >= 1.0f) out.textureFrame = b.textureFrame;
  return out;
}

XPaperClipInstance::NodeFrame XPaperClipInstance::PosedNodeFrame(const std::vector<ClipPose>& poses,
                                                                  uint32_t node) const {
  const auto moves = [&](const XPaperClip* clip) { return ArrayAt(clip->m_ActiveNodeElements, node) != 0; };
  // The rest: the base block of a clip that leaves the node alone.
  const XPaperClip* restClip = nullptr;
  for (uint32_t c = 0; c < m_Library->m_PaperClips.GetCount() && !restClip; ++c)
    if (const XPaperClip* clip = m_Library->GetClip(c); clip && !moves(clip)) restClip = clip;
  const auto determinant = [](const NodeFrame& f) { return f.m[0] * f.m[3] - f.m[1] * f.m[2]; };
  NodeFrame rest;
  if (restClip) {
    rest = ReadNodeFrame(restClip, node, 0);
  } else {
    // Every clip moves the node: the rest is the first frame of the first posed clip whose first
    // frame can be undone. A first frame that scales the node to nothing cannot: taken as the
    // rest, it would fold every pose to nothing.
    rest = ReadNodeFrame(m_Library->GetClip(poses.front().clip), node, 0);
    for (const ClipPose& pose : poses) {
      if (determinant(rest) != 0.0f) break;
      if (const XPaperClip* clip = m_Library->GetClip(pose.clip)) rest = ReadNodeFrame(clip, node, 0);
    }
    if (determinant(rest) == 0.0f) rest = ReadNodeFrame(m_Library->GetClip(poses.front().clip), node, 0);
  }
  // A rest matrix that cannot be undone gives way to the node's own shape (the identity), so
  // that each pose's matrix applies as it stands.
  if (determinant(rest) == 0.0f) {
    rest.m[0] = rest.m[3] = 1.0f;
    rest.m[1] = rest.m[2] = 0.0f;
  }
  NodeFrame out = rest;
  // The rest matrix's inverse turns each clip's matrix into its change from the rest.
  const float det = determinant(rest);
  const float inv[4] = {rest.m[3] / det, -rest.m[1] / det, -rest.m[2] / det, rest.m[0] / det};
  float change[4] = {1.0f, 0.0f, 0.0f, 1.0f};
  for (const ClipPose& pose : poses) {
    const XPaperClip* clip = m_Library->GetClip(pose.clip);
    if (!clip) continue;
    if (!moves(clip)) {
      // A clip that shows another picture on the node without moving it.
      const int32_t shown = ReadNodeFrame(clip, node, 0).textureFrame;
      if (shown != rest.textureFrame) out.textureFrame = shown;
      continue;
    }
    const NodeFrame f = ReadPosedFrame(clip, node, pose);
    if (f.textureFrame != rest.textureFrame) out.textureFrame = f.textureFrame;
    for (int i = 0; i < 3; ++i) out.t[i] += f.t[i] - rest.t[i];
    const float d[4] = {f.m[0] * inv[0] + f.m[1] * inv[2], f.m[0] * inv[1] + f.m[1] * inv[3],
                        f.m[2] * inv[0] + f.m[3] * inv[2], f.m[2] * inv[1] + f.m[3] * inv[3]};
    const float c[4] = {change[0] * d[0] + change[1] * d[2], change[0] * d[1] + change[1] * d[3],
                        change[2] * d[0] + change[3] * d[2], change[2] * d[1] + change[3] * d[3]};
    std::copy(std::begin(c), std::end(c), change);
  }
  out.m[0] = change[0] * rest.m[0] + change[1] * rest.m[2];
  out.m[1] = change[0] * rest.m[1] + change[1] * rest.m[3];
  out.m[2] = change[2] * rest.m[0] + change[3] * rest.m[2];
  out.m[3] = change[2] * rest.m[1] + change[3] * rest.m[3];
  return out;
}

ZelResult XPaperClipInstance::Pose(uint32_t clip, float seconds) {
  const XPaperClip* posed = m_Library ? m_Library->GetClip(clip) : nullptr;
  if (!posed) return ZEL_E_FAIL;
  // A noted frame of the same clip writes the very vertices this pose will: it need not be
  // built first. Another clip's is, unless every build writes every vertex.
  if (m_Noted && !NewFrameCovers(clip)) BuildNoted();
  // The frame a playing clip would show at that time; past the end, the last.
  const uint32_t frames = posed->GetNumFrames();
  const float length = m_Library->GetFrameTimeLength();
  const uint64_t reached = FrameAt(seconds / length);
  const uint32_t at = frames == 0 ? 0 : static_cast<uint32_t>(std::min<uint64_t>(reached, frames - 1));
  // Where between two frames the time falls, up to the clip's length (one frame past the last).
  ClipPose pose = {clip, at, 0, 0.0f};
  if (frames > 1) {
    const float position = seconds > 0.0f && length > 0.0f ? std::min(seconds / length, static_cast<float>(frames)) : 0.0f;
    pose.from = std::min(static_cast<uint32_t>(position), frames - 2);
    pose.blend = position - static_cast<float>(pose.from);
  }
  auto it = std::find_if(m_Poses.begin(), m_Poses.end(), [&](const ClipPose& p) { return p.clip >= clip; });
  if (it == m_Poses.end() || it->clip != clip)
    m_Poses.insert(it, pose);
  else
    *it = pose;
  // The clip stands at that time: its local time reads as the time shown.
  m_Playing = false;
  m_Looping = false;
  m_Advancing = false;
  m_LocalTime = seconds;
  m_CurrentClip = clip;
  m_CurrentFrame = at;
  ShowFrame(m_CurrentFrame);
  return ZEL_OK;
}

ZelResult XPaperClipInstance::Unpose(uint32_t clip) {
  auto it = std::find_if(m_Poses.begin(), m_Poses.end(), [&](const ClipPose& p) { return p.clip == clip; });
  if (it == m_Poses.end()) return ZEL_OK;
  // The vertices of the poses as they stood, before one goes: a noted frame keeps the poses it
  // was noted with where no other frame is noted in its place (the last pose goes), and is
  // replaced where the one noted next writes the same vertices.
  const bool last = m_Poses.size() == 1;
  if (m_Noted && last && !m_NotedOwnPoses) {
    m_NotedOwnPoses = true;
    m_NotedClip = m_CurrentClip;
    m_NotedPoses = m_Poses;
  } else if (m_Noted && (last || !NewFrameCovers((it == m_Poses.end() - 1 ? *(it - 1) : m_Poses.back()).clip))) {
    BuildNoted();
  }
  m_Poses.erase(it);
  if (!m_Poses.empty()) {
    m_CurrentClip = m_Poses.back().clip;
    m_CurrentFrame = m_Poses.back().frame;
    ShowFrame(m_CurrentFrame);
  }
  return ZEL_OK;
}

ZelResult XPaperClipInstance::Update(float time) {
  const XPaperClip* clip = m_Playing && m_Library ? m_Library->GetClip(m_CurrentClip) : nullptr;
  if (clip) {
    const uint64_t frames = clip->GetNumFrames();
    uint64_t f = FrameAt(m_LocalTime / m_Library->GetFrameTimeLength());
    if (f >= frames) {
      if (m_Looping) {
        // Past more than one clip length, the frame is taken modulo the frame count.
        m_LocalTime = 0.0f;
        f = frames ? (f - frames) % frames : 0;
      } else {
        Stop();
        f = frames ? frames - 1 : 0;
      }
    }
    ShowFrame(static_cast<uint32_t>(f));
    m_CurrentFrame = static_cast<uint32_t>(f);
  }
  // The frame built above is the one the previous updates reached.
  if (m_Advancing) m_LocalTime += (time - m_LastUpdateTime) * m_Speed;
  m_LastUpdateTime = time;
  return ZEL_OK;
}

ZelResult XPaperClipInstance::GetNodeTransform(uint32_t node, XMatrix43* out) {
  if (!out) return ZEL_E_POINTER;
  *out = XMatrix43::Identity;
  const XPaperClip* clip = m_Library ? m_Library->GetClip(m_CurrentClip) : nullptr;
  if (!clip || node >= m_Library->m_PaperNodes.GetCount()) return ZEL_E_FAIL;
  // A frame reached in another clip is past this clip's frames: its last frame stands.
  const uint32_t frames = clip->GetNumFrames();
  const uint32_t frame = frames == 0 ? 0 : std::min(m_CurrentFrame, frames - 1);
  const NodeFrame f = m_Poses.empty() ? ReadNodeFrame(clip, node, frame) : PosedNodeFrame(m_Poses, node);
  if (m_Library->GetAxis() == kPaperAxis_Z) {
    out->m11 = f.m[0];
    out->m21 = f.m[1];
    out->m12 = f.m[2];
    out->m22 = f.m[3];
  } else {
    out->m22 = f.m[0];
    out->m32 = f.m[1];
    out->m23 = f.m[2];
    out->m33 = f.m[3];
  }
  out->m41 = f.t[0];
  out->m42 = f.t[1];
  out->m43 = f.t[2];
  return ZEL_OK;
}

// ---- Playing and queries ------------------------------------------------------------------

ZelResult XPaperClipInstance::Play(uint32_t clip, bool loop) {
  if (!m_Library || !m_Library->GetClip(clip)) return ZEL_E_FAIL;
  if (clip != m_CurrentClip) BuildNoted();
  m_Poses.clear();
  m_Playing = true;
  m_Looping = loop;
  m_CurrentClip = clip;
  m_Advancing = true;
  return ZEL_OK;
}

ZelResult XPaperClipInstance::IsPlaying(bool* playing) {
  if (!playing) return ZEL_E_POINTER;
  *playing = m_Playing;
  return ZEL_OK;
}

ZelResult XPaperClipInstance::Stop() {
  m_Playing = false;
  m_Looping = false;
  m_CurrentFrame = 0;
  return ZEL_OK;
}

int32_t XPaperClipInstance::FindNode(const char* name) {
  if (!m_Library) return -1;
  if (name) {
    for (const NodeLookup& l : m_Lookups)
      if (l.name == name && std::strcmp(l.text, name) == 0) return l.node;
  }
  int32_t found = -1;
  for (uint32_t n = 0; n < m_Library->m_PaperNodes.GetCount(); ++n) {
    const XPaperNode* node = m_Library->GetNode(n);
    if (node && node->GetName() == name) {
      found = static_cast<int32_t>(n);
      break;
    }
  }
  if (name && std::strlen(name) < sizeof(NodeLookup::text)) {
    NodeLookup& l = m_Lookups[m_NextLookup];
    m_NextLookup = (m_NextLookup + 1) % kNodeLookups;
    l.name = name;
    std::strcpy(l.text, name);
    l.node = found;
  }
  return found;
}

int32_t XPaperClipInstance::FindNodeByPrefix(const char* text) {
  if (!m_Library) return -1;
  for (uint32_t n = 0; n < m_Library->m_PaperNodes.GetCount(); ++n) {
    const XPaperNode* node = m_Library->GetNode(n);
    if (node && node->GetName().StartsWith(text)) return static_cast<int32_t>(n);
  }
  return -1;
}

ZelResult XPaperClipInstance::SetTexture(XImage* image) {
  XSimpleShader* shader = GetShader();
  if (!shader || shader->m_TextureStages.GetCount() == 0) return ZEL_E_FAIL;
  XTextureMap* stage = XSCast<XTextureMap>(shader->m_TextureStages[0]);
  if (!stage) return ZEL_E_FAIL;
  stage->SetTexture(image);
  return ZEL_OK;
}

XSimpleShader* XPaperClipInstance::GetShader() {
  return m_Shape ? XSCast<XSimpleShader>(m_Shape->GetShader()) : nullptr;
}

ZelResult XPaperClipInstance::SetShader(XSimpleShader* shader) {
  if (!m_Shape) return ZEL_E_FAIL;
  m_Shape->SetShader(shader);
  return ZEL_OK;
}

// ---- Overrides ----------------------------------------------------------------------------

void XPaperClipInstance::SetTint(uint32_t rgba) {
  if (rgba == m_Tint) return;
  // A noted frame is built with the tint it was noted under; the current frame then shows the new one.
  BuildNoted();
  m_Tint = rgba;
  if (m_Library) ShowFrame(m_CurrentFrame);
}

ZelResult XPaperClipInstance::SetNodeOverride(int32_t node, uint32_t slot, uint32_t color, uint32_t flags, float x,
                                              float y, float angle) {
  if (slot >= kPaperOverrideSlots || node < 0 || node >= static_cast<int32_t>(kPaperMaxNodes)) return ZEL_E_FAIL;
  PaperNodeOverride& o = m_Overrides[slot];
  if (m_Noted) {
    // A noted frame is built with the overrides it was noted under, unless they stay as they are.
    PaperNodeOverride wished = o;
    SetOverrideValues(wished, color, flags, x, y, angle);
    if (m_OverrideTable[node] != &o || std::memcmp(&wished, &o, sizeof o) != 0) BuildNoted();
  }
  SetOverrideValues(o, color, flags, x, y, angle);
  m_OverrideTable[node] = &o;
  ++m_OverrideCount;
  return ZEL_OK;
}

void XPaperClipInstance::SetOverrideValues(PaperNodeOverride& o, uint32_t color, uint32_t flags, float x, float y,
                                           float angle) {
  o.flags = 0;
  if (flags & kPaperOverrideOffset) {
    o.x = x;
    o.y = y;
  }
  if (flags & kPaperOverrideRotation) {
    o.sine = 0.0f;
    o.cosine = 1.0f;
    if (std::fabs(angle) > kSmallestAngle) {
      o.sine = std::sin(angle);
      o.cosine = std::cos(angle);
    }
  }
  if (flags & kPaperOverrideColor) o.color = color;
  o.flags = flags;
}

ZelResult XPaperClipInstance::GetNodeOverride(int32_t, uint32_t slot, float* x, float* y, float* angle, uint32_t* color,
                                              uint32_t* flags) {
  if (slot >= kPaperOverrideSlots) return ZEL_E_FAIL;
  const PaperNodeOverride& o = m_Overrides[slot];
  if (x) *x = o.x;
  if (y) *y = o.y;
  if (angle) *angle = std::asin(o.sine);
  if (color) *color = o.color;
  if (flags) *flags = o.flags;
  return ZEL_OK;
}

ZelResult XPaperClipInstance::ClearNodeOverrides() {
  if (m_OverrideCount != 0) {
    BuildNoted();
    std::fill(std::begin(m_Overrides), std::end(m_Overrides), PaperNodeOverride());
    std::fill(std::begin(m_OverrideTable), std::end(m_OverrideTable), nullptr);
  }
  m_OverrideCount = 0;
  return ZEL_OK;
}
