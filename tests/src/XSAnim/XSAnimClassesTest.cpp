// The unit's classes: their order, kinds and ids; the container classes' fields in archive order
// with their defaults; which classes archive data may create; the containers read back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "XBase/PrimitiveTypes.h"
#include "XBase/Zelmo.h"
#include "XCtr/ArchiveObjects.h"
#include "XCtr/ContainerTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XSAnim/XAnimChannel.h"
#include "XSAnim/XAnimClip.h"
#include "XSAnim/XAnimClipLibraryData.h"
#include "XSAnim/XAnimInfo.h"
#include "XSAnim/XAnimInstance.h"
#include "XSAnim/XAnimScheduler.h"
#include "XSAnim/XAttributeMap.h"
#include "XSAnim/XExpandedAnimInfo.h"
#include "XSAnim/XPaperClip.h"
#include "XSAnim/XPaperClipInstance.h"
#include "XSAnim/XPaperNode.h"
#include "XSAnim/XSAnimUnit.h"
#include "XSAnimSamples.h"

using namespace XSAnimTest;

namespace {

// Holds the animation unit's classes against tables written out by hand, first as the unit lists
// them, then field by field as their descriptors report them, so a class or field that is renamed,
// retyped or reordered fails here. One test feeds the loader classes that archive data must not
// create. The last one builds two object graphs, writes each to an archive, loads it and passes
// both sides to Differences. That helper walks the graphs through the same field descriptors and
// collects the path of whatever does not match, so an empty list means the archive kept everything
// it stores.
TEST(XSAnimClasses, TheUnitQueuesItsClassesInOrder) {
  const char* const kOrder[] = {
      "XAnimInfo",      "XAttributeMap",     "XAnimChannel",      "XAnimClip",         "XAnimClipLibraryData",
      "XAnimScheduler", "XAnimInstance",     "XAnimClipLibrary",  "XExpandedAnimInfo", "XPaperNode",
      "XPaperClip",     "XPaperClipLibrary", "XPaperClipInstance"};
  const std::span<ZelClass* const> classes = XSAnimClasses();
  // Fatal on purpose: the loop below indexes kOrder by the number of classes, and a longer class
  // list would read past the table.
  ASSERT_EQ(classes.size(), std::size(kOrder));
  for (size_t i = 0; i < classes.size(); ++i) {
    ZelClass* cls = classes[i];
    SCOPED_TRACE(kOrder[i]);
    EXPECT_STREQ(cls->GetName(), kOrder[i]);
    EXPECT_TRUE(cls->IsRegistered());
    EXPECT_TRUE(cls->IsInitialized());
    // The look-up by id must lead back to the same class object, so two classes sharing one id
    // would fail for at least one of them.
    EXPECT_EQ(Zelmo::GetInstance()->FindClass(*cls->GetClassId()), cls);
    EXPECT_EQ(cls->GetMemberRecord()->unit, &g_XSAnimUnit);
    const bool container = cls->IsKindOf(XContainer::StaticClass());
    EXPECT_EQ(cls->GetCategory(), container ? kZelCategoryContainer : kZelCategoryPlain);
    if (container) {
      // The paper clip library is itself a scene node and so inherits node fields; the other
      // containers derive directly from XContainer.
      EXPECT_EQ(cls->GetBaseClass(),
                cls == XPaperClipLibrary::StaticClass() ? XNode::StaticClass() : XContainer::StaticClass());
    }
    // Archive data creates the containers and, of the plain classes, the clip library only.
    const bool creatable = container || cls == XAnimClipLibrary::StaticClass();
    EXPECT_EQ(ZelIsArchiveClass(cls), creatable);
    // Creation by id works for every class of the unit, including those ZelIsArchiveClass turns
    // down: the restriction concerns archive data, not callers in code.
    ZelIUnknown* made = ZelCreateInstance(*cls->GetClassId());
    ASSERT_NE(made, nullptr);
    // A new object holds no reference yet: AddRef takes the count from 0 to 1 and Release must
    // return 0. Had creation already counted one, Release would return 1.
    made->AddRef();
    EXPECT_EQ(made->Release(), 0u);
  }
}

TEST(XSAnimClasses, ArchivesMakeNoInstanceSchedulerOrPaperClipInstance) {
  StreamItems item;
  // One 32-bit zero is the whole body of the item; the same body serves all three classes.
  item.U32(0);
  for (ZelClass* cls :
       {XAnimInstance::StaticClass(), XAnimScheduler::StaticClass(), XPaperClipInstance::StaticClass()}) {
    // The load could fail and still leave an object behind. Comparing the instance counts shows
    // that none of the refused class remains.
    const uint32_t before = cls->GetInstanceCount();
    ZelResult r = ZEL_OK;
    ZelPtr<IXSerializable> root = LoadArchive(ArchiveOfItems(cls, item), &r);
    EXPECT_LT(r, 0) << cls->GetName();
    EXPECT_FALSE(root) << cls->GetName();
    EXPECT_EQ(cls->GetInstanceCount(), before) << cls->GetName();
  }
}

struct FieldDef {
  const char* name;
  // Null where the table leaves the element type open; the test then checks only name, index and
  // array form.
  const XBase::TypeInfo* type;
  bool array;
};

// Each entry lists only the fields a class adds itself, in the order the archive stores them.
// Moving a field in the class without moving it here fails by name at the first position that
// changed.
TEST(XSAnimClasses, ContainerFieldsInArchiveOrder) {
  const auto* boolean = XBase::BooleanTypeInfo::Instance();
  const auto* text = XBase::StringTypeInfo::Instance();
  const auto* ref = XCtr::ContainerTypeInfo::Instance();
  const auto* u8 = XBase::Uint8TypeInfo::Instance();
  const auto* u16 = XBase::Uint16TypeInfo::Instance();
  const auto* u32 = XBase::Uint32TypeInfo::Instance();
  const auto* f32 = XBase::Float32TypeInfo::Instance();
  const auto* enumeration = XBase::EnumTypeInfo::Instance();
  struct ClassDef {
    ZelClass* cls;
    std::vector<FieldDef> fields;  // the class's own fields
  };
  const ClassDef defs[] = {
      {XAnimClipLibraryData::StaticClass(),
       {{"Name", text, false}, {"AttributeMap", ref, false}, {"AnimClips", ref, true}}},
      {XAnimClip::StaticClass(), {{"Name", text, false}, {"Duration", f32, false}, {"AnimChannels", ref, true}}},
      {XAnimChannel::StaticClass(),
       {{"MustContribute", boolean, false},
        {"IsWeighted", boolean, false},
        {"IsStatic", boolean, false},
        {"IsLinear", boolean, false},
        {"PreInfinity", enumeration, false},
        {"PostInfinity", enumeration, false},
        {"KeyArray", f32, true}}},
      {XAttributeMap::StaticClass(),
       {{"NodePath", text, true}, {"Field", u8, true}, {"SubEntry", u8, true}, {"Flags", u16, true}}},
      {XAnimInfo::StaticClass(), {{"HasAnimatedAlpha", boolean, false}, {"HasAnimatedColor", boolean, false}}},
      {XExpandedAnimInfo::StaticClass(), {{"Flags", u32, false}}},
      {XPaperNode::StaticClass(),
       {{"Name", text, false}, {"TextureFrameID", u8, false}, {"Positions", nullptr, true}, {"UVs", nullptr, true}}},
      {XPaperClip::StaticClass(),
       {{"Name", text, false},
        {"NumFrames", u32, false},
        {"ActiveNodeElements", u32, true},
        {"NodeOffsets", u32, true},
        {"FrameNodeSize", u32, false},
        {"NodeOrder", u8, true},
        {"FrameData", XBase::Int16TypeInfo::Instance(), true},
        {"TranslationScale", f32, false}}},
      {XPaperClipLibrary::StaticClass(),
       {{"Name", text, false},
        {"Shader", ref, false},
        {"Axis", enumeration, false},
        {"Status", enumeration, false},
        {"NumNodes", u32, false},
        {"NumTexFrames", u32, false},
        {"NumPaperClips", u32, false},
        {"FrameTimeLength", f32, false},
        {"FrameUVs", nullptr, true},
        {"PaperNodes", ref, true},
        {"PaperClips", ref, true}}},
  };
  for (const ClassDef& def : defs) {
    SCOPED_TRACE(def.cls->GetName());
    // The cast is unchecked, so the table may list container classes only.
    auto* cls = static_cast<XContainerClass*>(def.cls);
    ASSERT_EQ(cls->GetFieldCount(), def.fields.size());
    // Inherited fields come first in the total numbering. The paper clip library has 11 fields of
    // its own and 14 in total, so its own start at 14 - 11 = 3; the other classes start at 0.
    const uint32_t first = cls->GetTotalFieldCount() - cls->GetFieldCount();
    EXPECT_EQ(first, def.cls == XPaperClipLibrary::StaticClass() ? 3u : 0u) << "after the node's fields";
    for (uint32_t i = 0; i < def.fields.size(); ++i) {
      const XFieldDescriptor* d = cls->GetFieldDescriptor(first + i);
      EXPECT_STREQ(d->GetName(), def.fields[i].name) << i;
      // The descriptor's index counts within its own class: the library's "Name" is found at
      // position 3 but reports 0.
      EXPECT_EQ(d->GetIndex(), i);
      EXPECT_EQ(d->IsMField(), def.fields[i].array) << def.fields[i].name;
      if (def.fields[i].type) {
        EXPECT_EQ(d->GetType(), def.fields[i].type) << def.fields[i].name;
      }
    }
  }
  // Defaults of a new object.
  ZelPtr<XAnimChannel> channel = Make<XAnimChannel>();
  // A new channel starts with the invalid mode rather than constant, which has a value of its own.
  EXPECT_EQ(channel->GetPreInfinity(), kInfinityInvalid);
  EXPECT_EQ(channel->GetPostInfinity(), kInfinityInvalid);
  EXPECT_FALSE(channel->GetMustContribute());
  EXPECT_EQ(channel->m_KeyArray.GetCount(), 0u);
  ZelPtr<XPaperClipLibrary> paper = Make<XPaperClipLibrary>();
  EXPECT_EQ(paper->GetAxis(), kPaperAxis_Invalid);
  EXPECT_EQ(paper->GetStatus(), kPaperLib_Invalid);
  EXPECT_EQ(paper->GetShader(), nullptr);
  EXPECT_EQ(paper->GetFrameTimeLength(), 0.0f);
  // The temporary pointer keeps the object alive until the end of the full expression, long enough
  // for the getter's result to be compared.
  EXPECT_EQ(Make<XExpandedAnimInfo>()->GetFlags(), 0u);
  EXPECT_FALSE(Make<XAnimInfo>()->GetHasAnimatedColor());
  EXPECT_EQ(Make<XAnimClipLibraryData>()->GetAttributeMap(), nullptr);
  EXPECT_EQ(Make<XAnimClip>()->GetDuration(), 0.0f);
}

// A name's position in the list is its value, so kInfinityCycle in third place stands for 2.
// Inserting a name in the middle would shift the values after it.
TEST(XSAnimClasses, EnumerationsNameTheirMembersInValueOrder) {
  auto names = [](const XSubTypeRecord& r) {
    std::vector<std::string> v;
    // The list ends with a null pointer; a record without a list gives an empty vector.
    for (const char* const* n = r.valueNames; n && *n; ++n) v.push_back(*n);
    return v;
  };
  using V = std::vector<std::string>;
  // The parentheses around V{...} keep the preprocessor from splitting the macro's arguments at
  // the commas inside the braces.
  EXPECT_EQ(names(g_InfinityTypeEnum), (V{"kInfinityConstant", "kInfinityLinear", "kInfinityCycle",
                                          "kInfinityCycleRelative", "kInfinityOscillate", "kInfinityInvalid"}));
  EXPECT_EQ(names(g_AnimInfoFlagsEnum),
            (V{"kAI_PAD0", "kAIHasAnimatedColor", "kAIHasAnimatedAlpha", "kAI_PAD3", "kAIHasAnimatedPlacement"}));
  EXPECT_EQ(names(g_PaperAxisEnum), (V{"kPaperAxis_Invalid", "kPaperAxis_X", "kPaperAxis_Z"}));
  EXPECT_EQ(names(g_PaperClipLibraryStatusEnum),
            (V{"kPaperLib_Invalid", "kPaperLib_NodesComplete", "kPaperLib_Complete"}));
}

// The archived fields in which two graphs differ, following references.
void Differences(XContainer* a, XContainer* b, const std::string& path, std::vector<std::string>& out) {
  // Two nulls count as equal; a single null is reported and ends this branch, since there is
  // nothing to descend into.
  if (!a || !b) {
    if (a != b) out.push_back(path + " (one side null)");
    return;
  }
  // Must come before the field loop: the descriptors are taken from a's class and applied to b as
  // well, which is valid only if both have the same class.
  if (a->GetClass() != b->GetClass()) {
    out.push_back(path + " (class)");
    return;
  }
  XContainerClass* cls = a->GetContainerClass();
  for (uint32_t i = 0; i < cls->GetTotalFieldCount(); ++i) {
    XFieldDescriptor* d = cls->GetFieldDescriptor(i);
    if (d->GetFlags() & (kXFieldObsolete | kXFieldNotStreamed)) continue;  // not archived
    std::string field = path;
    field += ".";
    field += d->GetName();
    // Plain values are compared in place. References are followed instead, because the loaded
    // graph consists of objects of its own.
    if (d->GetType() != XCtr::ContainerTypeInfo::Instance()) {
      if (!d->IsFieldEqual(a, b)) out.push_back(field);
    } else if (d->IsMField()) {
      auto* md = static_cast<XMFDescriptor*>(d);
      uint32_t na = 0, nb = 0;
      auto* ea = static_cast<XContainer* const*>(md->GetFieldData(a, &na));
      auto* eb = static_cast<XContainer* const*>(md->GetFieldData(b, &nb));
      if (na != nb) out.push_back(field + " (count)");
      // After a count mismatch the common elements are still compared. The path carries no element
      // index, and no visited set is kept, so the archived references must not form a cycle.
      for (uint32_t k = 0; k < na && k < nb; ++k) Differences(ea[k], eb[k], field, out);
    } else {
      auto* sd = static_cast<XSFCtrDescriptor*>(d);
      Differences(sd->GetValue(a), sd->GetValue(b), field, out);
    }
  }
}

TEST(XSAnimClasses, ContainersReadBackFromAnArchive) {
  // The container form of a small library.
  ZelPtr<XAnimClipLibraryData> data = Make<XAnimClipLibraryData>();
  data->SetName("Data");
  ZelPtr<XAttributeMap> map = Make<XAttributeMap>();
  // The values sit at index 1 in three arrays and at index 0 in m_Field, so a shifted element or
  // two swapped arrays would show up.
  map->m_NodePath.Edit(2)[1] = "Arm|Hand";
  map->m_Field.Edit(2)[0] = 3;
  map->m_SubEntry.Edit(2)[1] = 2;
  map->m_Flags.Edit(2)[1] = kAttributeTargetGeometry;
  data->SetAttributeMap(map);
  ZelPtr<XAnimClip> clip = Make<XAnimClip>();
  clip->SetName("walk");
  clip->SetDuration(1.5f);
  ZelPtr<XAnimChannel> channel = Make<XAnimChannel>();
  channel->SetMustContribute(true);
  channel->SetPostInfinity(kInfinityCycle);
  float* keys = channel->m_KeyArray.Edit(6);
  // Writes 0, 0.5, 1 and so on up to 2.5, all exact in binary.
  for (int i = 0; i < 6; ++i) keys[i] = 0.5f * static_cast<float>(i);
  // The append call finds the array by its offset within the object, hence the object and the
  // member's address together.
  ZelAppendMFCtr(clip, XSFieldOffset(clip, &clip->m_AnimChannels), channel);
  ZelAppendMFCtr(data, XSFieldOffset(data, &data->m_AnimClips), clip);

  ZelPtr<XPaperClipLibrary> paper = MakePaperLibrary(kPaperAxis_X, 3, 4);
  for (XContainer* root : {static_cast<XContainer*>(data.Get()), static_cast<XContainer*>(paper.Get())}) {
    ZelResult r = ZEL_OK;
    ZelPtr<IXSerializable> read = LoadArchive(WriteArchive(root), &r);
    ASSERT_EQ(r, ZEL_OK);
    std::vector<std::string> differences;
    Differences(root, static_cast<XContainer*>(read.Get()), root->GetClass()->GetName(), differences);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // vector.
    EXPECT_TRUE(differences.empty()) << differences.front();
  }
}

}  // namespace
