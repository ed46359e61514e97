/*
 * Draws geometry through OpenGL client arrays or a stored display list. A geometry handler first
 * clears what the last geometry left behind, then either calls the list or dispatches the
 * geometry's sets, whose handlers point GL at their data and lower one shared vertex limit.
 * Weights have to be dispatched before coordinates and normals, because those are skinned with
 * them. Without a list, counts and indices are held against the limit before a draw call is
 * issued. The handlers share fields of the draw action and one file-level pointer, so one geometry
 * has to finish before the next begins.
 */
#include "XSOGL/XOglDrawGeom.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "XCtr/ZelArray.h"
#include "XS/XActionHandlers.h"
#include "XS/XBone.h"
#include "XS/XHeldArray.h"
#include "XS/XColor4fSet.h"
#include "XS/XColor4ubSet.h"
#include "XS/XConstColorSet.h"
#include "XS/XCoord3fSet.h"
#include "XS/XCoord3sSet.h"
#include "XS/XCoord4fSet.h"
#include "XS/XIndexSet.h"
#include "XS/XIndexSet8.h"
#include "XS/XIndexedGeoSet.h"
#include "XS/XIndexedLineStripSet.h"
#include "XS/XIndexedTriangleFanSet.h"
#include "XS/XIndexedTriangleSet.h"
#include "XS/XIndexedTriangleStripSet.h"
#include "XS/XLineStripSet.h"
#include "XS/XMultiTexCoordSet.h"
#include "XS/XNormal3fSet.h"
#include "XS/XPaletteWeightSet.h"
#include "XS/XTexCoord2fSet.h"
#include "XS/XTexCoord2sSet.h"
#include "XS/XTexCoord3fSet.h"
#include "XS/XTriangleFanSet.h"
#include "XS/XTriangleSet.h"
#include "XS/XTriangleStripSet.h"
#include "XS/XWeightSet.h"
#include "XSOGL/XOglApiResourceManager.h"
#include "XSOGL/XOglDrawAction.h"
#include "XSOGL/Xgl.h"

namespace XOglDrawGeom {

namespace {
// The cast is unchecked, so the handlers here may only be registered with an action that really is
// an XOglDrawAction.
XOglDrawAction* Self(XActionBase* action) { return static_cast<XOglDrawAction*>(action); }

// An array the geometry's draw calls read holds count elements: no draw may reach past it.
void Limit(XOglDrawAction* d, uint32_t count) { d->m_ArrayLimit = std::min(d->m_ArrayLimit, count); }

// ---- Skinning --------------------------------------------------------------------------------

// The bone of a weight index, or null when the index is past Bones or names no bone.
const XMatrix4* BoneMatrix(const XOglDrawAction* d, uint32_t index) {
  // Weight indices come from the geometry's data, so the range test has to precede the array read.
  // With 20 bones, index 19 is the last one looked up; index 20 gives null and Skin leaves that
  // influence out.
  if (index >= d->m_BoneCount) return nullptr;
  XContainer* bone = d->m_Bones[index];
  ZelClass* cls = bone ? bone->GetClass() : nullptr;
  return cls && cls->IsKindOf(XBone::StaticClass()) ? static_cast<XBone*>(bone)->GetTransform() : nullptr;
}

// p x M (row vector, the translation row included when point is set).
void AddWeighted(XVector3& sum, const XVector3& p, const XMatrix4& m, float w, bool point) {
  // The factor t switches the translation row: 1 for positions, 0 for directions such as normals,
  // which turn with a bone but do not move with it. The result is added to sum, so the caller has
  // to start sum at zero.
  const float t = point ? 1.0f : 0.0f;
  sum.x += w * (p.x * m.m11 + p.y * m.m21 + p.z * m.m31 + t * m.m41);
  sum.y += w * (p.x * m.m12 + p.y * m.m22 + p.z * m.m32 + t * m.m42);
  sum.z += w * (p.x * m.m13 + p.y * m.m23 + p.z * m.m33 + t * m.m43);
}

// Skins n vectors into out with the current weight set; false (nothing written) when the
// weights do not cover the vectors.
bool Skin(XOglDrawAction* d, XGeometry* owner, const XVector3* in, uint32_t n, std::vector<XVector3>& out,
          bool point) {
  XWeightSet* weights = d->m_WeightSet;
  const bool palette = weights->GetClass()->IsKindOf(XPaletteWeightSet::StaticClass());
  // A row is the run of weights belonging to one vertex. A palette set states its own row length
  // and names a bone for each weight; a plain set holds one weight per bone, so weight k of a row
  // belongs to bone k.
  const uint32_t row = palette ? weights->GetWeightCount() : d->m_BoneCount;
  // The product is formed in 64 bits so that a large vertex count cannot wrap around and pass the
  // test. For example, 100 vertices with rows of 4 need 400 weights, and in a palette set 400
  // indices as well.
  const uint64_t needed = uint64_t{n} * row;
  const bool covered = row > 0 && weights->m_Weight.GetCount() >= needed &&
                       (!palette || static_cast<XPaletteWeightSet*>(weights)->m_Indices.GetCount() >= needed);
  if (!covered) {
    XOglDrawAction::LogFaultOnce(owner, XOglDrawAction::kFaultWeights,
                                 "its weights do not cover its vertices: not drawn");
    return false;
  }
  // Resizing may move the vector's storage, so callers take its data pointer only after this
  // function has returned.
  out.resize(n);
  const float* w = weights->m_Weight.GetData();
  const uint8_t* bones = palette ? static_cast<XPaletteWeightSet*>(weights)->m_Indices.GetData() : nullptr;
  bool skipped = false;
  for (uint32_t v = 0; v < n; ++v) {
    XVector3 sum = {0.0f, 0.0f, 0.0f};
    for (uint32_t k = 0; k < row; ++k) {
      const float weight = w[size_t{v} * row + k];
      // The first entry always counts; later ones only with a weight.
      if (k > 0 && weight == 0.0f) continue;
      const uint32_t index = palette ? bones[size_t{v} * row + k] : k;
      const XMatrix4* m = BoneMatrix(d, index);
      if (!m) {
        // The other weights of the row are not scaled up to make good for a skipped one. The loop
        // only notes the fact, and the fault is logged after it, once for the whole set.
        skipped = true;
        continue;
      }
      AddWeighted(sum, in[v], *m, weight, point);
    }
    out[v] = sum;
  }
  if (skipped)
    XOglDrawAction::LogFaultOnce(owner, XOglDrawAction::kFaultBones, "a weight names a bone past its bones: skipped");
  return true;
}

// The geometry whose sets are being dispatched (for the fault log of the sets' handlers).
XGeometry* g_Drawing = nullptr;

// ---- Set-up ----------------------------------------------------------------------------------

// Nothing of the previous geometry stays in force: every array off, no index data, no weights,
// the current colour white. A set without a handler then leaves its array off instead of
// pointing GL at another geometry's (perhaps freed) memory.
void ResetGeometry(XOglDrawAction* d) {
  for (uint32_t a = 0; a < XglState::kArrayCount; ++a) XglSetDesiredArray(static_cast<XglState::Array>(a), false);
  XglState* s = XglCurrentState();
  // Only the texture-coordinate bit is taken out of each unit; its other bits describe state that
  // does not belong to the geometry and stay as they are.
  for (uint8_t& u : s->desiredUnits) u = static_cast<uint8_t>(u & ~XglState::kTexCoordArray);
  XglSetCurrentColor(1.0f, 1.0f, 1.0f, 1.0f);
  d->m_IndexType = GL_UNSIGNED_SHORT;
  d->m_IndexData = nullptr;
  d->m_IndexCount = 0;
  d->m_IndexArray = nullptr;
  d->m_VertexCount = 0;
  d->m_WeightSet = nullptr;
  // The limit starts at the largest value and each array that GL is pointed at can only lower it.
  // With 100 positions and 80 colours it ends at 80, so index 79 is the last one allowed.
  d->m_ArrayLimit = UINT32_MAX;
  d->m_HasVertexArray = false;
  d->m_GeometryFailed = false;
}

// 1 when the geometry was drawn from its display list, else 0 with its sets dispatched.
ZelResult SetUp(XActionBase* action, XGeoSet* g) {
  XOglDrawAction* d = Self(action);
  ResetGeometry(d);
  // The list path returns before any set is dispatched, and the callers return the 1 at once.
  // Primitives drawn from a list are therefore not added to m_PrimitiveCount.
  if (g->m_DisplayList && (d->m_DrawFlags & XOglDrawAction::kListsAllowed)) {
    // State set through the shadow reaches GL only on a flush. Without it the list would run under
    // the state of an earlier draw.
    XglFlush();
    Xgl().CallList(g->m_DisplayList);
    return 1;
  }
  // The order of these dispatches matters: the weight handler stores the set that the coordinate
  // and normal handlers look for. Dispatched after them, it would leave a skin shape with
  // unskinned positions.
  g_Drawing = g;
  (void)XActionHandlers::Dispatch(action, g->GetWeightSet());
  (void)XActionHandlers::Dispatch(action, g->GetCoordSet());
  (void)XActionHandlers::Dispatch(action, g->GetColorSet());
  if (g->GetTexCoordSet())
    (void)XActionHandlers::Dispatch(action, g->GetTexCoordSet());
  else
    XglDisableTexCoordArrays();
  (void)XActionHandlers::Dispatch(action, g->GetNormalSet());
  g_Drawing = nullptr;
  return 0;
}

ZelResult SetUpIndexed(XActionBase* action, XIndexedGeoSet* g) {
  const ZelResult r = SetUp(action, g);
  if (r != 0) return r;
  // SetUp has cleared the pointer again, so it is set anew for the index dispatch and cleared
  // afterwards, which keeps it from outliving the geometry it names.
  g_Drawing = g;
  (void)XActionHandlers::Dispatch(action, g->GetIndexSet());
  g_Drawing = nullptr;
  return 0;
}

// The end of the drawing of the kinds that can be compiled: a list being recorded for this
// geometry is closed, kept and drawn once.
void CompileTail(XOglDrawAction* d, XGeometry* g) {
  if (!(d->m_DrawFlags & XOglDrawAction::kCompiling)) return;
  Xgl().EndList();
  // The flag is cleared before the resource manager is looked at, so a list closed without a
  // manager is not ended a second time by the next geometry.
  d->m_DrawFlags &= static_cast<uint8_t>(~XOglDrawAction::kCompiling);
  if (!d->m_ResourceManager) return;
  // The list has to be closed before it is called, since a call made while a list is open is
  // recorded into that list. The handle kept in the geometry is what SetUp looks for on later
  // draws; a zero handle means nothing is called here.
  g->m_DisplayList = d->m_ResourceManager->GetHandle(g);
  if (g->m_DisplayList) Xgl().CallList(g->m_DisplayList);
}

// ---- Checks and draw calls -------------------------------------------------------------------

// Whether vertices [0, count) lie inside every array the draw reads.
bool VerticesFit(XOglDrawAction* d, XGeometry* g, uint64_t count) {
  // No message is needed here: a failed skinning has already logged its own fault, and a geometry
  // without positions simply has nothing to draw.
  if (d->m_GeometryFailed || !d->m_HasVertexArray) return false;
  if (count > d->m_ArrayLimit) {
    XOglDrawAction::LogFaultOnce(g, XOglDrawAction::kFaultCounts,
                                 "its primitives reach past its vertex arrays: not drawn");
    return false;
  }
  return true;
}

// Whether count indices exist and every index names a vertex of the arrays.
bool IndicesFit(XOglDrawAction* d, XGeometry* g, uint64_t count) {
  if (d->m_GeometryFailed || !d->m_HasVertexArray) return false;
  if (!d->m_IndexData || !d->m_IndexArray) {
    // Missing index data is a fault only when primitives ask for indices; an empty geometry passes
    // without a message.
    if (count > 0)
      XOglDrawAction::LogFaultOnce(g, XOglDrawAction::kFaultIndexData, "it has no index data it can draw: not drawn");
    return false;
  }
  if (count > d->m_IndexCount) {
    XOglDrawAction::LogFaultOnce(g, XOglDrawAction::kFaultCounts, "its primitives reach past its indices: not drawn");
    return false;
  }
  const uint32_t size = d->m_IndexType == GL_UNSIGNED_BYTE ? 1 : 2;
  // The search is given the array and its element size but not count, so an index beyond the limit
  // refuses the geometry even if no primitive uses that element. With a limit of 80, a largest
  // index of 79 passes and 80 does not.
  if (count > 0 && d->LargestIndex(d->m_IndexArray, size) >= d->m_ArrayLimit) {
    XOglDrawAction::LogFaultOnce(g, XOglDrawAction::kFaultCounts, "an index reaches past its vertex arrays: not drawn");
    return false;
  }
  return true;
}

void DrawArrays(GLenum mode, uint32_t first, uint32_t count) {
  XglFlush();
  Xgl().DrawArrays(mode, static_cast<GLint>(first), static_cast<GLsizei>(count));
}

void DrawElements(XOglDrawAction* d, GLenum mode, uint32_t first, uint32_t count) {
  XglFlush();
  const uint32_t size = d->m_IndexType == GL_UNSIGNED_BYTE ? 1 : 2;
  // GL takes the place of client index data as an address, so first is turned into bytes: index 10
  // lies 20 bytes in for 16-bit indices and 10 bytes in for 8-bit ones.
  Xgl().DrawElements(mode, static_cast<GLsizei>(count), d->m_IndexType,
                     static_cast<const uint8_t*>(d->m_IndexData) + size_t{first} * size);
}

// The lengths of PrimitiveCount strips or fans, and their sum; false when the lengths array
// is shorter than the count.
bool Lengths(XOglDrawAction* d, XGeoSet* g, const XMField<uint16_t>& lengths, uint64_t* sum) {
  // This test keeps the loops over the lengths inside their array. On false, sum has not been
  // written and must not be used. The message is held back after a failed skinning, which has been
  // logged already.
  if (g->GetPrimitiveCount() > lengths.GetCount()) {
    if (!d->m_GeometryFailed)
      XOglDrawAction::LogFaultOnce(g, XOglDrawAction::kFaultCounts, "it has fewer strip lengths than strips: not drawn");
    return false;
  }
  *sum = 0;
  // The sum is 64 bits wide, so lengths that add up to more than 32 bits fail the later limit
  // check instead of wrapping to a small number that passes.
  for (uint32_t i = 0; i < g->GetPrimitiveCount(); ++i) *sum += lengths[i];
  return true;
}

// A list of primitives of count vertices each.
ZelResult DrawList(XActionBase* action, XContainer* object, GLenum mode, uint32_t perPrimitive, bool tail) {
  XOglDrawAction* d = Self(action);
  auto* g = static_cast<XGeoSet*>(object);
  if (const ZelResult r = SetUp(action, g); r != 0) return r;
  const uint64_t count = uint64_t{g->GetPrimitiveCount()} * perPrimitive;
  if (VerticesFit(d, g, count) && count > 0) {
    // The narrowing cast loses nothing, because VerticesFit has just held count against a 32-bit
    // limit. Ten triangles draw vertices 0 to 29.
    DrawArrays(mode, 0, static_cast<uint32_t>(count));
    d->m_PrimitiveCount += g->GetPrimitiveCount();
  }
  XGL_CHECK("XOglDrawGeom");
  // The tail runs even when nothing was drawn, because a list opened for this geometry has to be
  // closed in any case.
  if (tail) CompileTail(d, g);
  return ZEL_OK;
}

// One draw per strip or fan, each starting where the previous one ended.
ZelResult DrawStrips(XActionBase* action, XContainer* object, const XMField<uint16_t>& lengths, GLenum mode,
                     bool tail) {
  XOglDrawAction* d = Self(action);
  auto* g = static_cast<XGeoSet*>(object);
  if (const ZelResult r = SetUp(action, g); r != 0) return r;
  uint64_t total = 0;
  if (Lengths(d, g, lengths, &total) && VerticesFit(d, g, total)) {
    // Lengths of 4, 0 and 5 draw vertices 0-3 and then 4-8, and the empty strip issues no call.
    // The check on the total above covers each of these ranges, since first + n never exceeds it.
    uint32_t first = 0;
    for (uint32_t i = 0; i < g->GetPrimitiveCount(); ++i) {
      const uint32_t n = lengths[i];
      if (n) DrawArrays(mode, first, n);
      first += n;
      d->m_PrimitiveCount += n;
    }
  }
  XGL_CHECK("XOglDrawGeom");
  if (tail) CompileTail(d, g);
  return ZEL_OK;
}

ZelResult DrawIndexedList(XActionBase* action, XContainer* object, GLenum mode, uint32_t perPrimitive, bool tail) {
  XOglDrawAction* d = Self(action);
  auto* g = static_cast<XIndexedGeoSet*>(object);
  if (const ZelResult r = SetUpIndexed(action, g); r != 0) return r;
  const uint64_t count = uint64_t{g->GetPrimitiveCount()} * perPrimitive;
  if (count > 0 && IndicesFit(d, g, count)) {
    DrawElements(d, mode, 0, static_cast<uint32_t>(count));
    d->m_PrimitiveCount += g->GetPrimitiveCount();
  }
  XGL_CHECK("XOglDrawGeom");
  if (tail) CompileTail(d, g);
  return ZEL_OK;
}

// One draw per strip or fan, the index data advancing by each length; each adds its length
// less dropped vertices to the primitive count.
ZelResult DrawIndexedStrips(XActionBase* action, XContainer* object, const XMField<uint16_t>& lengths, GLenum mode,
                            uint32_t dropped, bool tail) {
  XOglDrawAction* d = Self(action);
  auto* g = static_cast<XIndexedGeoSet*>(object);
  if (const ZelResult r = SetUpIndexed(action, g); r != 0) return r;
  uint64_t total = 0;
  if (Lengths(d, g, lengths, &total) && total > 0 && IndicesFit(d, g, total)) {
    uint32_t first = 0;
    for (uint32_t i = 0; i < g->GetPrimitiveCount(); ++i) {
      const uint32_t n = lengths[i];
      if (n) DrawElements(d, mode, first, n);
      first += n;
      // With two dropped vertices a strip of 5 indices adds 3. A strip of 1 or 2 adds 0, where a
      // plain unsigned subtraction would wrap to a huge count.
      d->m_PrimitiveCount += n > dropped ? n - dropped : 0;
    }
  }
  XGL_CHECK("XOglDrawGeom");
  if (tail) CompileTail(d, g);
  return ZEL_OK;
}

// ---- Texture coordinates -----------------------------------------------------------------------

// Inside a multi-texture coordinate set only the client unit; otherwise every unit in use.
void PointTexCoords(XOglDrawAction* d, GLint size, GLenum type, uint32_t count, const void* data, bool allUnits) {
  // Acts on whichever client unit is current, so the loop below can repeat it for one unit after
  // another. An empty set switches the unit's array off and leaves the vertex limit alone.
  auto point = [&] {
    if (count) {
      Xgl().TexCoordPointer(size, type, 0, data);
      XglEnableTexCoordArray();
      Limit(d, count);
    } else {
      XglDisableTexCoordArray();
    }
  };
  if (!allUnits || (d->m_DrawFlags & XOglDrawAction::kMultiTexCoords)) {
    point();
    return;
  }
  // At least one unit is pointed and never more than GL offers: 0 units in use still gives 1, and
  // 6 in use on a GL with 4 gives 4.
  const uint32_t units = std::max<uint32_t>(1, std::min(XglGetUnitsInUse(), XglGetUnitCount()));
  for (uint32_t u = 0; u < units; ++u) {
    XglSetClientActiveTexture(u);
    point();
  }
  // Unit 0 is made current again because a set that touches only the current unit would otherwise
  // act on the last one of the loop.
  XglSetClientActiveTexture(0);
}

void PointVertices(XOglDrawAction* d, GLint size, GLenum type, GLsizei stride, uint32_t count, const void* data) {
  d->m_VertexCount = count;
  if (count) {
    Xgl().VertexPointer(size, type, stride, data);
    Limit(d, count);
  }
  // The flag is what the draw checks read, while the desired array is what the next flush hands to
  // GL. Without positions both are off and the geometry is not drawn, whatever other arrays it
  // has.
  d->m_HasVertexArray = count > 0;
  XglSetDesiredArray(XglState::kVertex, count > 0);
}

void PointColors(XOglDrawAction* d, GLint size, GLenum type, uint32_t count, const void* data) {
  if (count) {
    Xgl().ColorPointer(size, type, 0, data);
    Limit(d, count);
  }
  // With the array off, GL takes the current colour, which ResetGeometry has made white.
  XglSetDesiredArray(XglState::kColor, count > 0);
}
}  // namespace

// ---- Vertex-data sets ---------------------------------------------------------------------------

ZelResult OnCoord3sSet(XActionBase* action, XContainer* object) {
  auto* set = static_cast<XCoord3sSet*>(object);
  // Positions of 16 bits are not skinned: a weight set stored for this geometry is not looked at
  // here, nor in the handler of four-float coordinates.
  PointVertices(Self(action), 3, GL_SHORT, 0, set->m_Coord.GetCount(), set->m_Coord.GetData());
  return ZEL_OK;
}

ZelResult OnCoord3fSet(XActionBase* action, XContainer* object) {
  XOglDrawAction* d = Self(action);
  auto* set = static_cast<XCoord3fSet*>(object);
  const uint32_t n = set->m_Coord.GetCount();
  // An empty set takes this path too, so Skin is not run for zero vertices and the geometry is
  // marked as having no vertex array.
  if (!d->m_WeightSet || n == 0) {
    PointVertices(d, 3, GL_FLOAT, 0, n, set->m_Coord.GetData());
    return ZEL_OK;
  }
  static_assert(sizeof(XCoord3f) == sizeof(XVector3));
  if (!Skin(d, g_Drawing, reinterpret_cast<const XVector3*>(set->m_Coord.GetData()), n, d->m_SkinnedCoords, true)) {
    // The handler still returns ZEL_OK; it is this flag that makes the checks refuse the draw once
    // all sets have been dispatched.
    d->m_GeometryFailed = true;
    return ZEL_OK;
  }
  // The bone transforms hold the view already.
  Xgl().LoadIdentity();
  d->m_TransformChanged = true;
  // GL keeps only the address until the draw call reads the data. The skinned positions therefore
  // live in the draw action, as a local vector would be gone by then.
  PointVertices(d, 3, GL_FLOAT, 0, n, d->m_SkinnedCoords.data());
  return ZEL_OK;
}

ZelResult OnCoord4fSet(XActionBase* action, XContainer* object) {
  auto* set = static_cast<XCoord4fSet*>(object);
  // x, y and z of each four-float element.
  PointVertices(Self(action), 3, GL_FLOAT, sizeof(XCoord4f), set->m_Coord.GetCount(), set->m_Coord.GetData());
  return ZEL_OK;
}

ZelResult OnNormal3fSet(XActionBase* action, XContainer* object) {
  XOglDrawAction* d = Self(action);
  auto* set = static_cast<XNormal3fSet*>(object);
  const uint32_t n = set->m_Normal.GetCount();
  const void* data = set->m_Normal.GetData();
  if (d->m_WeightSet && n > 0) {
    if (!d->m_WeightSet->GetClass()->IsKindOf(XPaletteWeightSet::StaticClass())) {
      // Plain weights skin no normals: lighting would be wrong, so there are none.
      XglSetDesiredArray(XglState::kNormal, false);
      return ZEL_OK;
    }
    static_assert(sizeof(XNormal3f) == sizeof(XVector3));
    if (!Skin(d, g_Drawing, static_cast<const XVector3*>(data), n, d->m_SkinnedNormals, false)) {
      d->m_GeometryFailed = true;
      return ZEL_OK;
    }
    // A blend of unit normals is usually shorter than one: (1,0,0) and (0,1,0) at half weight each
    // give length 0.707, stretched back to (0.707, 0.707, 0). A zero sum is left as it is, since
    // dividing by its length would give NaN.
    for (XVector3& v : d->m_SkinnedNormals) {
      const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
      if (length > 0.0f) v = {v.x / length, v.y / length, v.z / length};
    }
    data = d->m_SkinnedNormals.data();
  }
  if (n) {
    Xgl().NormalPointer(GL_FLOAT, 0, data);
    Limit(d, n);
  }
  XglSetDesiredArray(XglState::kNormal, n > 0);
  return ZEL_OK;
}

ZelResult OnColor4fSet(XActionBase* action, XContainer* object) {
  auto* set = static_cast<XColor4fSet*>(object);
  PointColors(Self(action), 4, GL_FLOAT, set->m_Color.GetCount(), set->m_Color.GetData());
  return ZEL_OK;
}

ZelResult OnColor4ubSet(XActionBase* action, XContainer* object) {
  auto* set = static_cast<XColor4ubSet*>(object);
  PointColors(Self(action), 4, GL_UNSIGNED_BYTE, set->m_Color.GetCount(), set->m_Color.GetData());
  return ZEL_OK;
}

ZelResult OnConstColorSet(XActionBase*, XContainer* object) {
  const XColor4f& c = *static_cast<XConstColorSet*>(object)->GetColor();
  // The colour stays in force until the next ResetGeometry puts white back. The colour array has
  // to be off as well, or GL would take its colours from there.
  XglSetCurrentColor(c.r, c.g, c.b, c.a);
  XglSetDesiredArray(XglState::kColor, false);
  return ZEL_OK;
}

ZelResult OnTexCoord2sSet(XActionBase* action, XContainer* object) {
  auto* set = static_cast<XTexCoord2sSet*>(object);
  PointTexCoords(Self(action), 2, GL_SHORT, set->m_TexCoord.GetCount(), set->m_TexCoord.GetData(), true);
  return ZEL_OK;
}

ZelResult OnTexCoord2fSet(XActionBase* action, XContainer* object) {
  auto* set = static_cast<XTexCoord2fSet*>(object);
  PointTexCoords(Self(action), 2, GL_FLOAT, set->m_TexCoord.GetCount(), set->m_TexCoord.GetData(), true);
  return ZEL_OK;
}

ZelResult OnTexCoord3fSet(XActionBase* action, XContainer* object) {
  auto* set = static_cast<XTexCoord3fSet*>(object);
  PointTexCoords(Self(action), 3, GL_FLOAT, set->m_TexCoord.GetCount(), set->m_TexCoord.GetData(), false);
  return ZEL_OK;
}

ZelResult OnMultiTexCoordSet(XActionBase* action, XContainer* object) {
  XOglDrawAction* d = Self(action);
  auto* set = static_cast<XMultiTexCoordSet*>(object);
  const XHeldArray held(set->m_TexCoordSets.GetArray());
  // Sets beyond the units GL offers are left out: of six sets on four units, the first four are
  // used, set i on unit i.
  const uint32_t units = std::min(held.Count(), XglGetUnitCount());
  // While the flag is up, a two-component set dispatched below points only the unit selected for
  // it. Without the flag it would point all units in use and overwrite what the earlier sets had
  // pointed.
  d->m_DrawFlags |= XOglDrawAction::kMultiTexCoords;
  for (uint32_t i = 0; i < units; ++i) {
    XglSetClientActiveTexture(i);
    (void)XActionHandlers::Dispatch(action, held.Data<XContainer*>()[i]);
  }
  XglSetClientActiveTexture(0);
  d->m_DrawFlags &= static_cast<uint8_t>(~XOglDrawAction::kMultiTexCoords);
  return ZEL_OK;
}

ZelResult OnIndexSet(XActionBase* action, XContainer* object) {
  XOglDrawAction* d = Self(action);
  auto* set = static_cast<XIndexSet*>(object);
  d->m_IndexType = GL_UNSIGNED_SHORT;
  d->m_IndexCount = set->m_Index.GetCount();
  // Null data marks an empty set, which IndicesFit then refuses. The array itself is stored
  // separately because the search for the largest index takes it instead of a bare address.
  d->m_IndexData = d->m_IndexCount ? set->m_Index.GetData() : nullptr;
  d->m_IndexArray = set->m_Index.GetArray();
  return ZEL_OK;
}

ZelResult OnIndexSet8(XActionBase* action, XContainer* object) {
  XOglDrawAction* d = Self(action);
  auto* set = static_cast<XIndexSet8*>(object);
  // IndicesFit and DrawElements derive the element size from this type, so it has to be set
  // together with the data it describes.
  d->m_IndexType = GL_UNSIGNED_BYTE;
  d->m_IndexCount = set->m_Index.GetCount();
  d->m_IndexData = d->m_IndexCount ? set->m_Index.GetData() : nullptr;
  d->m_IndexArray = set->m_Index.GetArray();
  return ZEL_OK;
}

ZelResult OnWeightSet(XActionBase* action, XContainer* object) {
  auto* set = static_cast<XWeightSet*>(object);
  // A set without weights counts as no weight set, so the geometry is drawn unskinned; passed on
  // to Skin, it would be refused as not covering its vertices.
  Self(action)->m_WeightSet = set->m_Weight.GetCount() ? set : nullptr;
  return ZEL_OK;
}

// ---- Geometry ---------------------------------------------------------------------------------

ZelResult OnPointSet(XActionBase* a, XContainer* o) { return DrawList(a, o, GL_POINTS, 1, false); }
ZelResult OnLineSet(XActionBase* a, XContainer* o) { return DrawList(a, o, GL_LINES, 2, false); }
ZelResult OnTriangleSet(XActionBase* a, XContainer* o) { return DrawList(a, o, GL_TRIANGLES, 3, true); }

ZelResult OnTriangleStripSet(XActionBase* a, XContainer* o) {
  return DrawStrips(a, o, static_cast<XTriangleStripSet*>(o)->m_StripLength, GL_TRIANGLE_STRIP, true);
}
ZelResult OnLineStripSet(XActionBase* a, XContainer* o) {
  return DrawStrips(a, o, static_cast<XLineStripSet*>(o)->m_StripLength, GL_LINE_STRIP, true);
}
ZelResult OnTriangleFanSet(XActionBase* a, XContainer* o) {
  return DrawStrips(a, o, static_cast<XTriangleFanSet*>(o)->m_FanLength, GL_TRIANGLE_FAN, true);
}

ZelResult OnIndexedPointSet(XActionBase* a, XContainer* o) { return DrawIndexedList(a, o, GL_POINTS, 1, false); }
ZelResult OnIndexedLineSet(XActionBase* a, XContainer* o) { return DrawIndexedList(a, o, GL_LINES, 2, false); }

ZelResult OnIndexedTriangleSet(XActionBase* a, XContainer* o) {
  // Counted whether it is drawn from its list or from its sets.
  ++Self(a)->m_DrawCallsThisRun;
  return DrawIndexedList(a, o, GL_TRIANGLES, 3, true);
}

ZelResult OnIndexedTriangleStripSet(XActionBase* a, XContainer* o) {
  // A triangle strip of n indices makes n - 2 triangles, hence the two dropped vertices.
  return DrawIndexedStrips(a, o, static_cast<XIndexedTriangleStripSet*>(o)->m_StripLength, GL_TRIANGLE_STRIP, 2,
                           true);
}
ZelResult OnIndexedLineStripSet(XActionBase* a, XContainer* o) {
  return DrawIndexedStrips(a, o, static_cast<XIndexedLineStripSet*>(o)->m_StripLength, GL_LINE_STRIP, 0, false);
}
ZelResult OnIndexedTriangleFanSet(XActionBase* a, XContainer* o) {
  return DrawIndexedStrips(a, o, static_cast<XIndexedTriangleFanSet*>(o)->m_FanLength, GL_TRIANGLE_FAN, 0, false);
}

bool IsCompiled(const ZelClass* cls) {
  if (!cls) return false;
  // Classes derived from these count as well. The list has to agree with the handlers that pass
  // true for tail, because only those close a recorded list and keep its handle.
  for (const ZelClass* compiled :
       {XTriangleSet::StaticClass(), XTriangleStripSet::StaticClass(), XLineStripSet::StaticClass(),
        XTriangleFanSet::StaticClass(), XIndexedTriangleSet::StaticClass(), XIndexedTriangleStripSet::StaticClass()})
    if (cls->IsKindOf(compiled)) return true;
  return false;
}

}  // namespace XOglDrawGeom
