/*
 * Blends animation clips into the fields of a scene graph. Binding resolves each attribute of the
 * library to a target container and a field descriptor, in the library's order, so one index
 * serves the bound entries, the two sums and the active bits. Update samples the clips of non-zero
 * weight into the sums, rebuilds the active bits if they are stale and writes runs of components
 * through the descriptors. The library has to be set before binding, and binding has to come
 * before Update or ApplyClipEnd, which shares the writing step but loads one clip's last keys
 * instead of blended samples.
 */
#include "XSAnim/XAnimInstance.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>

#include "XBase/Zelmo.h"
#include "XCtr/XFieldDescriptor.h"
#include "XS/XColorSet.h"
#include "XS/XGeoSet.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSearchAction.h"
#include "XS/XShape.h"
#include "XS/XSimpleShader.h"
#include "XS/XTextureGen.h"
#include "XS/XTextureStage.h"
#include "XSAnim/XAnimCurve.h"
#include "XSAnim/XSAnimUnit.h"

ZEL_CLASS_RECORD(XAnimInstance, "XAnimInstance", CLSID_XAnimInstance, &g_XSAnimUnit, 0);
ZelClass XAnimInstance::s_Class(&s_XAnimInstance_Record, nullptr, &ZelFactory<XAnimInstance>, kZelCategoryPlain,
                                nullptr);

ZEL_BEGIN_INTERFACE_MAP(XAnimInstance)
ZEL_INTERFACE_ENTRY(IXAnimInstance)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

namespace {
// Object flags of a bound target: it is written by an animation, and so it must not be
// exchanged for a shared equal one.
constexpr uint32_t kAnimatedObjectFlag = 0x08000000;
constexpr uint32_t kShareableObjectFlag = 0x01000000;
// Components of one field: the size of the component array and of the mask.
constexpr uint32_t kMaxComponents = 32;

// Stale marking, sampling and the rebuild of the active bits share this test. They have to agree,
// or a clip could be sampled while its attributes are missing from the active bits.
bool IsZero(float weight) { return std::bit_cast<uint32_t>(weight) == 0; }

// The container an attribute writes, found from its node by the target bits of its flags.
XContainer* TargetOf(XNode* node, uint8_t flags, bool withTextureGen) {
  // The first matching bit wins, in the order geometry, colour set, texture generator; with none
  // of them the node itself is the target. A node of the wrong type or a missing part gives null,
  // which makes the binding fail.
  if (flags & kAttributeTargetGeometry) {
    XShape* shape = XSCast<XShape>(node);
    return shape ? shape->GetGeometry() : nullptr;
  }
  if (flags & kAttributeTargetColorSet) {
    XShape* shape = XSCast<XShape>(node);
    XGeoSet* geometry = shape ? XSCast<XGeoSet>(shape->GetGeometry()) : nullptr;
    return geometry ? geometry->GetColorSet() : nullptr;
  }
  // Without withTextureGen this bit is ignored and the node itself is returned.
  if (withTextureGen && (flags & kAttributeTargetTextureGen)) {
    XShape* shape = XSCast<XShape>(node);
    XSimpleShader* shader = shape ? XSCast<XSimpleShader>(shape->GetShader()) : nullptr;
    // The texture generator comes from stage 0; later stages are not looked at.
    if (!shader || shader->m_TextureStages.GetCount() == 0) return nullptr;
    XTextureStage* stage = XSCast<XTextureStage>(shader->m_TextureStages[0]);
    return stage ? stage->GetTextureGen() : nullptr;
  }
  return node;
}

// Runs the search for name below from; the node found, or null.
XNode* Search(IXSearchAction* search, XContainer* from, const char* name) {
  // The caller may pass the result of an earlier search straight in, so a null start simply finds
  // nothing.
  if (!from) return nullptr;
  search->SetSearchPath(name);
  if (search->Apply(from, nullptr, nullptr) < 0) return nullptr;
  return search->GetFoundNode();
}
}  // namespace

XAnimInstance::XAnimInstance() = default;
// The bound root, the search action, the library and every target go with their members.
XAnimInstance::~XAnimInstance() = default;

XNode* XAnimInstance::GetRoot() { return m_Root.Get(); }

// Also null for an entry that a failed binding did not reach.
XContainer* XAnimInstance::GetAttributeTarget(uint32_t attribute) {
  return attribute < m_Bound.size() ? m_Bound[attribute].target.Get() : nullptr;
}

// The pointer goes into a vector that SetClipLibrary may grow, so don't keep it across that call.
// A weight written through it bypasses the stale marking of SetClipWeight.
AnimInstanceClipState* XAnimInstance::GetClipState(uint32_t clip) {
  return clip < m_ClipStates.size() ? &m_ClipStates[clip] : nullptr;
}

ZelResult XAnimInstance::SetClipLibrary(IXAnimClipLibrary* library) {
  m_Library = library;
  if (!library) return ZEL_OK;
  const AnimClipLibraryInfo& info = library->GetInfo();
  // The states only grow, and existing ones keep their weight and time mapping when the library is
  // exchanged.
  if (m_ClipStates.size() < info.clipCount) m_ClipStates.resize(info.clipCount);
  m_Stale = true;
  // New bits start set.
  const uint32_t count = info.attributeCount;
  // Attribute a lives in word a / 32, bit a % 32. For 40 attributes (40 + 31) / 32 gives 2 words,
  // and attribute 39 is bit 7 of word 1.
  if (count > m_ActiveCount) {
    m_ActiveBits.resize((count + 31) / 32, 0);
    for (uint32_t a = m_ActiveCount; a < count; ++a) m_ActiveBits[a >> 5] |= 1u << (a & 31);
    m_ActiveCount = count;
  }
  return ZEL_OK;
}

ZelResult XAnimInstance::SetSearchAction(IXSearchAction* search) {
  m_Search = search;
  return ZEL_OK;
}

ZelResult XAnimInstance::SetClipWeight(uint32_t clip, float weight) {
  if (clip >= m_ClipStates.size()) return ZEL_E_FAIL;
  AnimInstanceClipState& state = m_ClipStates[clip];
  // A change between two non-zero weights leaves the set of contributing clips as it is, so a
  // running fade doesn't cost a rebuild on each step.
  if (IsZero(state.weight) != IsZero(weight)) m_Stale = true;
  state.weight = weight;
  return ZEL_OK;
}

ZelResult XAnimInstance::SetClipTime(uint32_t clip, float offset, float rate) {
  if (clip >= m_ClipStates.size()) return ZEL_E_FAIL;
  m_ClipStates[clip].offset = offset;
  m_ClipStates[clip].rate = rate;
  return ZEL_OK;
}

// ---- Binding ------------------------------------------------------------------------------

void XAnimInstance::ResizeBindings() {
  // Entries that survive the resize keep their old targets until the binding loop overwrites them;
  // the sums start again at zero.
  const uint32_t count = m_Library->GetInfo().attributeCount;
  m_Bound.resize(count);
  m_ValueSums.assign(count, 0.0f);
  m_WeightSums.assign(count, 0.0f);
}

// The index is looked up in the target's own class, so the same number can mean different fields
// on a shape and on its geometry.
const XFieldDescriptor* XAnimInstance::FindScalarField(XContainer* target, uint8_t field) {
  const XFieldDescriptor* d = target->GetContainerClass()->GetFieldDescriptor(field);
  return d && !d->IsMField() ? d : nullptr;
}

// Stops at the first attribute that fails, leaving the entries before it already rebound and their
// targets flagged. The search action is kept in that case and used again by the next call.
ZelResult XAnimInstance::Bind(XNode* root) {
  if (!m_Search) {
    ZelIUnknown* created = ZelCreateInstance(CLSID_XSearchAction);
    void* search = nullptr;
    // QueryInterface has taken the reference that Attach adopts, so no further AddRef is needed.
    if (created && created->QueryInterface(IID_IXSearchAction, &search) >= 0) {
      m_Search.Attach(static_cast<IXSearchAction*>(search));
    } else if (created) {
      created->AddRef();  // a fresh object has count 0: this pair destroys it
      created->Release();
    }
    if (!m_Search) return ZEL_E_FAIL;
  }
  if (!m_Library) return ZEL_E_FAIL;
  ResizeBindings();
  const uint32_t count = static_cast<uint32_t>(m_Bound.size());
  // Neighbouring attributes often share a node. Remembering the last path and its node saves a
  // search for each repeat; this works for consecutive entries, not for equal paths further apart.
  const XString* previousPath = nullptr;
  XNode* previousNode = nullptr;  // held by the graph below root
  for (uint32_t i = 0; i < count; ++i) {
    const AttributeMapEntry& attribute = *m_Library->GetAttribute(i);
    XNode* node = nullptr;
    if (previousNode && attribute.path == *previousPath) {
      node = previousNode;
    } else {
      // The name before the first "|" is searched below the root, then the whole path below it.
      const char* path = attribute.path.c_str();
      // For "Arm|Hand" the first search looks for "Arm" below root, and the second looks for
      // "Arm|Hand" below the node found. A path without a bar needs just the first search.
      const char* bar = std::strchr(path, '|');
      const XString first = bar ? XString(path, static_cast<uint32_t>(bar - path)) : attribute.path;
      node = Search(m_Search, root, first.c_str());
      if (node && bar) node = Search(m_Search, node, path);
      if (!node) return ZEL_E_FAIL;
      previousPath = &attribute.path;
      previousNode = node;
    }
    XContainer* target = TargetOf(node, static_cast<uint8_t>(attribute.flags), true);
    // A component beyond the 32 of the component array cannot be written.
    if (!target || attribute.subEntry >= kMaxComponents) return ZEL_E_FAIL;
    // Each attribute writes one component of a field, so array fields are refused.
    const XFieldDescriptor* descriptor = FindScalarField(target, attribute.field);
    if (!descriptor) return ZEL_E_FAIL;
    AttributeEntry& entry = m_Bound[i];
    entry.target = target;
    entry.flags = static_cast<uint8_t>(attribute.flags);
    entry.field = attribute.field;
    entry.subEntry = attribute.subEntry;
    entry.descriptor = descriptor;
    // Done for each target as it is bound, so that it is already marked when the first values are
    // written.
    target->SetFlagWord((target->GetFlagWord() | kAnimatedObjectFlag) & ~kShareableObjectFlag);
  }
  m_Root = root;
  // Dropped after success: the next Bind creates a new one unless SetSearchAction supplies it.
  m_Search.Reset();
  return ZEL_OK;
}

// No search takes place: node paths are ignored and each attribute starts from the given shape.
// Object flags of the targets stay untouched.
ZelResult XAnimInstance::BindToShape(XShape* shape) {
  if (!shape || !m_Library) return ZEL_E_FAIL;
  ResizeBindings();
  for (uint32_t i = 0; i < m_Bound.size(); ++i) {
    const AttributeMapEntry& attribute = *m_Library->GetAttribute(i);
    XContainer* target = TargetOf(shape, static_cast<uint8_t>(attribute.flags), false);
    if (!target || attribute.subEntry >= kMaxComponents) return ZEL_E_FAIL;
    const XFieldDescriptor* descriptor = FindScalarField(target, attribute.field);
    if (!descriptor) return ZEL_E_FAIL;
    AttributeEntry& entry = m_Bound[i];
    entry.target = target;
    // Cleared flags switch off both the maximum and the normalising rule, which leaves plain
    // weighted sums.
    entry.flags = 0;
    entry.field = attribute.field;
    entry.subEntry = attribute.subEntry;
    entry.descriptor = descriptor;
  }
  m_Root = shape;
  return ZEL_OK;
}

// ---- Blending -----------------------------------------------------------------------------

void XAnimInstance::ZeroSums() {
  std::fill(m_ValueSums.begin(), m_ValueSums.end(), 0.0f);
  std::fill(m_WeightSums.begin(), m_WeightSums.end(), 0.0f);
}

ZelResult XAnimInstance::Update() {
  // A binding that failed part way still leaves entries behind, so this check passes; WriteTargets
  // skips the ones without a target.
  if (m_Bound.empty() || !m_Library) return ZEL_E_FAIL;
  ZeroSums();
  bool first = true;
  const uint32_t clips = static_cast<uint32_t>(m_ClipStates.size());
  for (uint32_t c = 0; c < clips; ++c) {
    const AnimInstanceClipState& state = m_ClipStates[c];
    if (IsZero(state.weight)) continue;
    // With rate 2, offset -6 and the clock at 4, the clip is sampled at local time 2.
    SampleClip(c, state.weight, state.rate * m_Clock + state.offset, first);
    first = false;
  }
  // Has to happen before WriteTargets, which reads the bits; sampling doesn't depend on them.
  if (m_Stale) RefreshActiveAttributes();
  WriteTargets();
  return ZEL_OK;
}

// Adds one clip to the sums. For the first clip the previous value counts as 0, and its weight is
// also counted where a channel adds no value of its own.
void XAnimInstance::SampleClip(uint32_t clip, float weight, float time, bool first) {
  AnimChannelTable* channels = m_Library->GetChannels(clip);
  if (!channels) return;
  const size_t bound = m_Bound.size();
  for (AnimChannel& channel : *channels) {
    const uint32_t a = channel.attribute;
    if (a >= bound) continue;  // a library changed since binding
    const float previous = first ? 0.0f : m_ValueSums[a];
    if (channel.MustContribute()) {
      const float v = EvaluateChannel(&channel, time);
      // A maximum attribute keeps the largest sample, not scaled by the clip's weight. Starting
      // from 0, it doesn't go below 0.
      if (m_Bound[a].flags & kAttributeMaximum) {
        m_ValueSums[a] = v > previous ? v : previous;
        if (first) m_WeightSums[a] += weight;
      } else {
        m_ValueSums[a] = previous + v * weight;
        m_WeightSums[a] += weight;
      }
    } else {
      // The value sum is left alone, so the channel has no effect on the blend beyond the first
      // clip's weight.
      m_ValueSums[a] = previous;
      if (first) m_WeightSums[a] += weight;
    }
  }
}

// Rebuilt from nothing, since a single clip's bits can't be cleared without knowing whether
// another weighted clip drives the same attributes. An attribute left without a bit is no longer
// written and its field keeps the last value.
void XAnimInstance::RefreshActiveAttributes() {
  std::fill(m_ActiveBits.begin(), m_ActiveBits.end(), 0u);
  if (m_Library) {
    for (uint32_t c = 0; c < m_ClipStates.size(); ++c) {
      if (IsZero(m_ClipStates[c].weight)) continue;
      const AnimChannelTable* channels = m_Library->GetChannels(c);
      if (!channels) continue;
      for (const AnimChannel& channel : *channels)
        if (channel.MustContribute() && channel.attribute < m_ActiveCount)
          m_ActiveBits[channel.attribute >> 5] |= 1u << (channel.attribute & 31);
    }
  }
  m_Stale = false;
}

void XAnimInstance::WriteTargets() {
  // A group is a run of attributes with one target and one field: one descriptor call each.
  float components[kMaxComponents];
  // Grouping compares neighbours, so a field's components are written together if the library
  // lists them side by side. Separated ones still get written, with one descriptor call per run.
  const uint32_t count = static_cast<uint32_t>(m_Bound.size());
  for (uint32_t begin = 0; begin < count;) {
    const AttributeEntry& head = m_Bound[begin];
    uint32_t end = begin + 1;
    while (end < count && m_Bound[end].target.Get() == head.target.Get() && m_Bound[end].field == head.field) ++end;
    uint32_t mask = 0;
    std::fill(std::begin(components), std::end(components), 0.0f);
    for (uint32_t i = begin; i < end; ++i) {
      // An inactive component stays out of the mask, so the descriptor is not asked to write its
      // 0.
      if (!IsActive(i)) continue;
      const AttributeEntry& entry = m_Bound[i];
      float value = m_ValueSums[i];
      // Two clips of weight 1 with values 2 and 6 give a sum of 8 and a weight of 2, so 4 is
      // written; without the flag it would be 8. A weight sum of 0 skips the division.
      if ((entry.flags & kAttributeNormalised) && m_WeightSums[i] != 0.0f) value = m_ValueSums[i] / m_WeightSums[i];
      components[entry.subEntry] = value;
      // Both the array index and the shift rely on binding having refused components of 32 and
      // above.
      mask |= 1u << entry.subEntry;
    }
    if (mask != 0 && head.target && head.descriptor) head.descriptor->SetFieldComponents(head.target, mask, components);
    begin = end;
  }
}

// Leaves the clip's weight as it found it, and doesn't use the instance's clock.
ZelResult XAnimInstance::ApplyClipEnd(uint32_t clip) {
  if (m_Bound.empty() || !m_Library || clip >= m_ClipStates.size()) return ZEL_E_FAIL;
  ZeroSums();
  LoadClipEndValues(clip);
  const float remembered = m_ClipStates[clip].weight;
  // A clip of weight 0 would be left out of the active bits and its pose would not be written.
  // Weight 1 brings it in for the rebuild; restoring a weight of 0 marks the bits stale again, so
  // the next Update drops it.
  SetClipWeight(clip, 1.0f);
  if (m_Stale) RefreshActiveAttributes();
  SetClipWeight(clip, remembered);
  WriteTargets();
  return ZEL_OK;
}

// Takes the value of the last key directly instead of evaluating the curve at the clip's duration.
void XAnimInstance::LoadClipEndValues(uint32_t clip) {
  const AnimChannelTable* channels = m_Library->GetChannels(clip);
  if (!channels) return;
  for (const AnimChannel& channel : *channels) {
    const uint32_t a = channel.attribute;
    if (!channel.MustContribute() || a >= m_Bound.size()) continue;
    // A channel that contributes without keys ends at 0; its weight of 0 makes WriteTargets skip
    // the division.
    if (channel.keys.empty()) {
      m_ValueSums[a] = 0.0f;
      m_WeightSums[a] = 0.0f;
    } else {
      m_ValueSums[a] = channel.keys.back().value;
      // Weight 1 lets a normalised attribute pass through the division unchanged.
      m_WeightSums[a] = 1.0f;
    }
  }
}
