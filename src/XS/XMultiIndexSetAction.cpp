/*
 * Walks a scene graph and gives the indexed geo sets it can convert separate index arrays for
 * positions, normals, colours and texture coordinates. OnCore descends into groups; OnGeoSet opens
 * a conversion with BeginGeoSet, applies the action to each vertex array and closes it with
 * EndGeoSet. The vertex array handlers find the geo set and the new multi-index set in the
 * action's state, run Deduplicate on their array and store the index array it returns. The geo set
 * must keep its old index set until EndGeoSet, since the handlers read the original indices from
 * it.
 */
#include "XS/XMultiIndexSetAction.h"

#include <cstring>
#include <vector>

#include "XBase/Zelmo.h"
#include "XS/XActionHandlers.h"
#include "XS/XColor4ubSet.h"
#include "XS/XCoord3fSet.h"
#include "XS/XIndexSet.h"
#include "XS/XIndexSet8.h"
#include "XS/XIndexedGeoSet.h"
#include "XS/XMultiIndexSet.h"
#include "XS/XNormal3fSet.h"
#include "XS/XSUnit.h"
#include "XS/XTexCoord2fSet.h"

ZEL_CLASS_RECORD(XMultiIndexSetAction, "XMultiIndexSetAction", CLSID_XMultiIndexSetAction, &g_XSUnit, 0);
XActionClass XMultiIndexSetAction::s_Class(&s_XMultiIndexSetAction_Record, XAction::StaticClass(),
                                           &ZelFactory<XMultiIndexSetAction>);

ZEL_BEGIN_INTERFACE_MAP(XMultiIndexSetAction)
ZEL_INTERFACE_ENTRY(IXMultiIndexSetAction)
ZEL_INTERFACE_ENTRY(IXGraphFilterAction)
ZEL_INTERFACE_ENTRY(IXAction)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

namespace {
// Equal component by component as floats (so -0 equals +0), or byte by byte.
bool Same(const XCoord3f& a, const XCoord3f& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(const XNormal3f& a, const XNormal3f& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(const XCoord2f& a, const XCoord2f& b) { return a.x == b.x && a.y == b.y; }
bool Same(const XColor4ub& a, const XColor4ub& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Keeps one of each value the geo set's indices use, in the order of first position, and
// answers the index array that reaches the kept values: 8-bit for 255 values or fewer.
template <class T>
ZelPtr<XIndexArray> Deduplicate(XMField<T>& values, const XIndexSet& indices) {
  // Example: values {A, B, A, C} with indices {2, 1, 0, 2}. At j = 0 the matches m = 0 and m = 2
  // turn the indices 0 and 2 into 0; at j = 1 the index 1 stays 1. Position 2 finds nothing left
  // to replace and C is not used, so both are dropped: the values become {A, B} and the indices
  // {0, 1, 0, 0}.
  const uint32_t n = values.GetCount();
  const uint32_t count = indices.m_Index.GetCount();
  std::vector<uint16_t> work(indices.m_Index.GetData(), indices.m_Index.GetData() + count);
  std::vector<bool> replaced(count, false);
  std::vector<T> unique;
  const T* a = values.GetData();
  uint16_t k = 0;
  for (uint32_t j = 0; j < n; ++j) {
    bool used = false;
    for (uint32_t m = j; m < n; ++m) {
      if (!Same(a[m], a[j])) continue;
      // An entry once replaced holds a new index, never an original one.
      for (uint32_t i = 0; i < count; ++i)
        if (!replaced[i] && work[i] == m) {
          work[i] = k;
          replaced[i] = true;
          used = true;
        }
    }
    if (used) {
      unique.push_back(a[j]);
      ++k;
    }
  }
  // Resizes the caller's array to the kept values and rewrites it. They come from the separate
  // copy in unique, because the pointer a may no longer hold after Edit.
  T* out = values.Edit(static_cast<uint32_t>(unique.size()));
  for (size_t i = 0; i < unique.size(); ++i) out[i] = unique[i];
  ZelPtr<XIndexArray> made;
  // With 255 kept values the largest index is 254 and fits in 8 bits; 256 values already take the
  // 16-bit set.
  if (unique.size() > 255) {
    ZelIUnknown* obj = ZelCreateInstance(CLSID_XIndexSet);
    if (!obj) return made;
    XIndexSet* set = static_cast<XIndexSet*>(static_cast<XContainer*>(obj));
    made = set;
    uint16_t* dst = set->m_Index.Edit(count);
    for (uint32_t i = 0; i < count; ++i) dst[i] = work[i];
  } else {
    ZelIUnknown* obj = ZelCreateInstance(CLSID_XIndexSet8);
    if (!obj) return made;
    XIndexSet8* set = static_cast<XIndexSet8*>(static_cast<XContainer*>(obj));
    made = set;
    uint8_t* dst = set->m_Index.Edit(count);
    for (uint32_t i = 0; i < count; ++i) dst[i] = static_cast<uint8_t>(work[i] & 0xFF);
  }
  return made;
}

// The index set of the geo set being converted (the action only converts geo sets with one).
const XIndexSet* SourceIndices(XMultiIndexSetAction* self) {
  // Null outside a conversion, or when the multi-index set could not be created. The vertex array
  // handlers then do nothing, so an array met on its own stays unchanged.
  if (!self->GetMultiIndexSet() || !self->GetGeoSet()) return nullptr;
  return static_cast<const XIndexSet*>(self->GetGeoSet()->GetIndexSet());
}
}  // namespace

XMultiIndexSetAction::XMultiIndexSetAction() = default;
XMultiIndexSetAction::~XMultiIndexSetAction() = default;

ZelResult XMultiIndexSetAction::BeginGeoSet(XIndexedGeoSet* geoSet) {
  m_GeoSet = geoSet;
  m_MultiIndexSet.Reset();
  // If creation fails, the pointer stays null, the handlers skip their arrays and EndGeoSet leaves
  // the old index set in place.
  if (ZelIUnknown* obj = ZelCreateInstance(CLSID_XMultiIndexSet))
    m_MultiIndexSet = static_cast<XMultiIndexSet*>(static_cast<XContainer*>(obj));
  return ZEL_OK;
}

ZelResult XMultiIndexSetAction::EndGeoSet() {
  if (m_GeoSet && m_MultiIndexSet) m_GeoSet->SetIndexSet(m_MultiIndexSet.Get());
  // A plain pointer that owns nothing; clearing it keeps handlers from using the geo set after its
  // conversion.
  m_GeoSet = nullptr;
  m_MultiIndexSet.Reset();
  return ZEL_OK;
}

ZelResult XMultiIndexSetAction::OnGeoSet(XActionBase* action, XContainer* object) {
  auto* self = static_cast<XMultiIndexSetAction*>(action);
  auto* g = static_cast<XIndexedGeoSet*>(object);
  XIndexArray* indices = g->GetIndexSet();
  // Geo sets with weights, without indices or with another kind of index array are passed over
  // with ZEL_OK. A converted one holds an XMultiIndexSet, which is not an XIndexSet, so a second
  // pass leaves it alone.
  if (g->GetWeightSet() || !indices || !indices->GetClass()->IsKindOf(XIndexSet::StaticClass())) return ZEL_OK;
  // The converted geo set stays alive while the vertex arrays are rewritten.
  ZelPtr<XIndexedGeoSet> keep(g);
  self->BeginGeoSet(g);
  XContainer* arrays[4] = {static_cast<XContainer*>(g->GetCoordSet()),
                           static_cast<XContainer*>(g->GetNormalSet()),
                           static_cast<XContainer*>(g->GetColorSet()),
                           static_cast<XContainer*>(g->GetTexCoordSet())};
  // Apply reaches the handler bound to the class of each array in MethodsRecord. Missing arrays
  // are null and skipped, and the results are dropped, so the loop goes through all four.
  for (XContainer* a : arrays)
    if (a) (void)self->Apply(a, nullptr, nullptr);
  self->EndGeoSet();
  return ZEL_OK;
}

ZelResult XMultiIndexSetAction::OnCoords(XActionBase* action, XContainer* object) {
  auto* self = static_cast<XMultiIndexSetAction*>(action);
  // A temporary holds the index array from Deduplicate until the whole statement ends, so the
  // setter can take its own reference first. The other three handlers depend on this too.
  if (const XIndexSet* indices = SourceIndices(self))
    self->GetMultiIndexSet()->SetPositionIndices(
        Deduplicate(static_cast<XCoord3fSet*>(object)->m_Coord, *indices).Get());
  return ZEL_OK;
}
ZelResult XMultiIndexSetAction::OnNormals(XActionBase* action, XContainer* object) {
  auto* self = static_cast<XMultiIndexSetAction*>(action);
  if (const XIndexSet* indices = SourceIndices(self))
    self->GetMultiIndexSet()->SetNormalIndices(
        Deduplicate(static_cast<XNormal3fSet*>(object)->m_Normal, *indices).Get());
  return ZEL_OK;
}
ZelResult XMultiIndexSetAction::OnColors(XActionBase* action, XContainer* object) {
  auto* self = static_cast<XMultiIndexSetAction*>(action);
  if (const XIndexSet* indices = SourceIndices(self))
    self->GetMultiIndexSet()->SetColorIndices(
        Deduplicate(static_cast<XColor4ubSet*>(object)->m_Color, *indices).Get());
  return ZEL_OK;
}
ZelResult XMultiIndexSetAction::OnTexCoords(XActionBase* action, XContainer* object) {
  auto* self = static_cast<XMultiIndexSetAction*>(action);
  if (const XIndexSet* indices = SourceIndices(self))
    self->GetMultiIndexSet()->SetTexCoordIndices(
        Deduplicate(static_cast<XTexCoord2fSet*>(object)->m_TexCoord, *indices).Get());
  return ZEL_OK;
}
ZelResult XMultiIndexSetAction::OnCore(XActionBase* action, XContainer*) {
  return XActionHandlers::VisitGroupChildren(action);
}

XComponentData* XMultiIndexSetAction::MethodsRecord() {
  // Indexed fans and strips share OnGeoSet with the plain indexed geo set, since all three are
  // handled as XIndexedGeoSet. The null entry ends the table.
  static const XActionBindingRecordEntry kEntries[] = {{&CLSID_XIndexedGeoSet, &OnGeoSet, 1, 0},
                                                       {&CLSID_XIndexedTriangleFanSet, &OnGeoSet, 1, 0},
                                                       {&CLSID_XIndexedTriangleStripSet, &OnGeoSet, 1, 0},
                                                       {&CLSID_XCoord3fSet, &OnCoords, 1, 0},
                                                       {&CLSID_XNormal3fSet, &OnNormals, 1, 0},
                                                       {&CLSID_XColor4ubSet, &OnColors, 1, 0},
                                                       {&CLSID_XTexCoord2fSet, &OnTexCoords, 1, 0},
                                                       {&CLSID_XCore, &OnCore, 1, 0},
                                                       {nullptr, nullptr, 0, 0}};
  static XComponentData record =
      XS_METHODS_RECORD("XMultiIndexSetAction_Methods", CLSID_XMultiIndexSetAction, kEntries);
  return &record;
}
