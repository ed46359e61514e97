// The scene-graph classes: class records, fields in order with their kinds, flags and
// defaults, and the accessors' reference and changed-flag rules.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "XBase/ZelClass.h"
#include "XBase/Zelmo.h"
#include "XCtr/XMFDescriptor.h"
#include "XCtr/XSFDescriptor.h"
#include "XCtr/ZelArray.h"
#include "XS/XAttribute.h"
#include "XS/XBlendModeGL.h"
#include "XS/XColorSet.h"
#include "XS/XConstColorSet.h"
#include "XS/XCoord3fSet.h"
#include "XS/XCoordSet.h"
#include "XS/XCore.h"
#include "XS/XGeoSet.h"
#include "XS/XGeometry.h"
#include "XS/XGroup.h"
#include "XS/XImage.h"
#include "XS/XInteriorNode.h"
#include "XS/XMatrix.h"
#include "XS/XNode.h"
#include "XS/XNormalSet.h"
#include "XS/XOglTextureMap.h"
#include "XS/XPalette.h"
#include "XS/XParameterChunk.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XShader.h"
#include "XS/XShape.h"
#include "XS/XSimpleShader.h"
#include "XS/XTexCoord2fSet.h"
#include "XS/XTexCoordSet.h"
#include "XS/XTextureGen.h"
#include "XS/XTextureMap.h"
#include "XS/XTextureStage.h"
#include "XS/XTransform.h"
#include "XS/XTriangleStripSet.h"
#include "XS/XVertexDataSet.h"
#include "XS/XWeightSet.h"
#include "XS/XZBufferWriteEnable.h"
#include "XSTestClasses.h"

using namespace XSTest;

namespace {

// Kinds: bool u8 u16 u32 f32 str enum:<type> ref:<class> value:<type>, arrays u8[] u16[] u32[]
// f32[] ref[]:<class> and the vertex arrays Coord3f[] Coord2f[]; obsolete:<kind>.
// Flags: "bulk" (raw vertex or pixel data), "runtime" (never archived), "v2", "v3" (archived
// from that class version on), "gone" (only data older than version 2 holds it).
struct ExpectedField {
  const char* name;
  const char* kind;
  const char* value;  // of a new object, as text; "" for empty strings, "null", "[]"
  const char* flags = "";
};

struct ExpectedClass {
  ZelClass* cls;
  const char* name;
  const _ZELGUID* id;
  ZelClass* base;
  uint32_t category;
  uint8_t version;
  std::vector<ExpectedField> fields;  // own fields only
};

constexpr uint32_t kCtr = kZelCategoryContainer;
constexpr uint32_t kAttr = kZelCategoryAttribute;
constexpr const char* kIdentity43 = "1,0,0,0,1,0,0,0,1,0,0,0";

std::vector<ExpectedClass> Classes() {
  return {
      {XNode::StaticClass(),
       "XNode",
       &CLSID_XNode,
       XContainer::StaticClass(),
       kCtr,
       0,
       {{"Bounds", "value:BoundSphere", "0,0,0,-1"},
        {"BoundMode", "enum:UpdateMode", "1"},
        {"Name", "str", ""}}},
      {XInteriorNode::StaticClass(),
       "XInteriorNode",
       &CLSID_XInteriorNode,
       XNode::StaticClass(),
       kCtr,
       0,
       {{"Children", "ref[]:XNode", "[]"}}},
      {XGroup::StaticClass(), "XGroup", &CLSID_XGroup, XInteriorNode::StaticClass(), kCtr, 0,
       {{"Core", "ref:XCore", "null"}}},
      {XCore::StaticClass(), "XCore", &CLSID_XCore, XContainer::StaticClass(), kCtr, 0, {}},
      {XParameterChunk::StaticClass(), "XParameterChunk", &CLSID_XParameterChunk, XContainer::StaticClass(), kCtr,
       0, {}},
      {XShape::StaticClass(),
       "XShape",
       &CLSID_XShape,
       XNode::StaticClass(),
       kCtr,
       3,
       {{"Flags", "u32", "0"},
        {"Shader", "ref:XShader", "null"},
        {"Geometry", "ref:XGeometry", "null"},
        {"SortKey", "u32", "0", "v2"},
        {"Parameters", "ref[]:XParameterChunk", "[]", "v3"}}},
      {XMatrix::StaticClass(), "XMatrix", &CLSID_XMatrix, XCore::StaticClass(), kCtr, 0,
       {{"Matrix", "value:Matrix43f", kIdentity43}, {"Flags", "u32", "0"}}},
      {XTransform::StaticClass(),
       "XTransform",
       &CLSID_XTransform,
       XMatrix::StaticClass(),
       kCtr,
       0,
       {{"Translate", "value:Vector3f", "0,0,0"},
        {"Rotate", "value:Vector3f", "0,0,0"},
        {"Scale", "value:Vector3f", "1,1,1"},
        {"RotateOrder", "enum:RotateOrder", "0"}}},
      {XGeometry::StaticClass(),
       "XGeometry",
       &CLSID_XGeometry,
       XContainer::StaticClass(),
       kCtr,
       0,
       {{"BoundBox", "value:BoundBox", "3.40282e+38,3.40282e+38,3.40282e+38,-3.40282e+38,-3.40282e+38,-3.40282e+38"},
        {"BoundMode", "enum:UpdateMode", "1"}}},
      {XGeoSet::StaticClass(),
       "XGeoSet",
       &CLSID_XGeoSet,
       XGeometry::StaticClass(),
       kCtr,
       0,
       {{"Flags", "u32", "0"},
        {"PrimitiveCount", "u32", "0"},
        {"CoordSet", "ref:XCoordSet", "null"},
        {"NormalSet", "ref:XNormalSet", "null"},
        {"ColorSet", "ref:XColorSet", "null"},
        {"TexCoordSet", "ref:XTexCoordSet", "null"},
        {"WeightSet", "ref:XWeightSet", "null"}}},
      {XTriangleStripSet::StaticClass(), "XTriangleStripSet", &CLSID_XTriangleStripSet, XGeoSet::StaticClass(), kCtr,
       0, {{"StripLength", "u16[]", "[]"}}},
      {XVertexDataSet::StaticClass(), "XVertexDataSet", &CLSID_XVertexDataSet, XContainer::StaticClass(), kCtr, 0,
       {}},
      {XCoordSet::StaticClass(), "XCoordSet", &CLSID_XCoordSet, XVertexDataSet::StaticClass(), kCtr, 0, {}},
      {XNormalSet::StaticClass(), "XNormalSet", &CLSID_XNormalSet, XVertexDataSet::StaticClass(), kCtr, 0, {}},
      {XColorSet::StaticClass(), "XColorSet", &CLSID_XColorSet, XVertexDataSet::StaticClass(), kCtr, 0, {}},
      {XTexCoordSet::StaticClass(), "XTexCoordSet", &CLSID_XTexCoordSet, XVertexDataSet::StaticClass(), kCtr, 0, {}},
      {XCoord3fSet::StaticClass(), "XCoord3fSet", &CLSID_XCoord3fSet, XCoordSet::StaticClass(), kCtr, 0,
       {{"Coord", "Coord3f[]", "[]", "bulk"}}},
      {XTexCoord2fSet::StaticClass(), "XTexCoord2fSet", &CLSID_XTexCoord2fSet, XTexCoordSet::StaticClass(), kCtr, 0,
       {{"TexCoord", "Coord2f[]", "[]", "bulk"}}},
      {XConstColorSet::StaticClass(), "XConstColorSet", &CLSID_XConstColorSet, XColorSet::StaticClass(), kCtr, 0,
       {{"Color", "value:Color4f", "1,1,1,1"}}},
      {XWeightSet::StaticClass(), "XWeightSet", &CLSID_XWeightSet, XVertexDataSet::StaticClass(), kCtr, 0,
       {{"WeightCount", "u16", "0"}, {"Weight", "f32[]", "[]"}}},
      {XPalette::StaticClass(),
       "XPalette",
       &CLSID_XPalette,
       XContainer::StaticClass(),
       kCtr,
       0,
       {{"ApiHandle", "u32", "0", "runtime"},
        {"IndexSize", "u8", "0"},
        {"Flags", "u8", "0"},
        {"Format", "enum:PaletteFormat", "1"},
        {"Data", "u8[]", "[]", "bulk"}}},
      {XImage::StaticClass(),
       "XImage",
       &CLSID_XImage,
       XContainer::StaticClass(),
       kCtr,
       0,
       {{"Name", "str", ""},
        {"Width", "u16", "0"},
        {"Height", "u16", "0"},
        {"MipLevels", "u16", "1"},
        {"Flags", "u16", "0"},
        {"Strides", "u32[]", "[]"},
        {"Offsets", "u32[]", "[]"},
        {"Format", "enum:ImageFormat", "0"},
        {"Data", "u8[]", "[]", "bulk"},
        {"Palette", "ref:XPalette", "null"}}},
      {XShader::StaticClass(), "XShader", &CLSID_XShader, XContainer::StaticClass(), kCtr, 0,
       {{"Flags", "u32", "0"}, {"Name", "str", ""}}},
      {XSimpleShader::StaticClass(), "XSimpleShader", &CLSID_XSimpleShader, XShader::StaticClass(), kCtr, 0,
       {{"TextureStages", "ref[]:XTextureStage", "[]"}, {"Attributes", "ref[]:XAttribute", "[]"}}},
      {XAttribute::StaticClass(), "XAttribute", &CLSID_XAttribute, XContainer::StaticClass(), kAttr, 0, {}},
      {XBlendModeGL::StaticClass(), "XBlendModeGL", &CLSID_XBlendModeGL, XAttribute::StaticClass(), kAttr, 0,
       {{"SourceFactor", "enum:BlendFactor", "1"}, {"DestFactor", "enum:BlendFactor", "0"}}},
      {XZBufferWriteEnable::StaticClass(), "XZBufferWriteEnable", &CLSID_XZBufferWriteEnable,
       XAttribute::StaticClass(), kAttr, 0, {{"Enable", "bool", "true"}}},
      {XTextureGen::StaticClass(), "XTextureGen", &CLSID_XTextureGen, XContainer::StaticClass(), kCtr, 0, {}},
      {XTextureStage::StaticClass(),
       "XTextureStage",
       &CLSID_XTextureStage,
       XContainer::StaticClass(),
       kCtr,
       2,
       {{"ApiHandle", "u32", "0", "runtime"},
        {"MaxAnisotropy", "f32", "1"},
        {"FourCC", "obsolete:u32", "", "gone"},
        {"Enable", "bool", "false"},
        {"TexCoordIndex", "u8", "0"},
        {"MaxMipMapLevel", "obsolete:u8", "", "gone"},
        {"AddressModeS", "enum:AddressMode", "1"},
        {"AddressModeT", "enum:AddressMode", "1"},
        {"MagFilter", "enum:FilterMode", "2"},
        {"MinFilter", "enum:FilterMode", "2"},
        {"MipFilter", "enum:FilterMode", "0"},
        {"Matrix", "obsolete:Matrix4f", "", "gone"},
        {"TextureGen", "ref:XTextureGen", "null", "v2"}}},
      {XTextureMap::StaticClass(), "XTextureMap", &CLSID_XTextureMap, XTextureStage::StaticClass(), kCtr, 0,
       {{"Texture", "ref:XImage", "null"}}},
      {XOglTextureMap::StaticClass(), "XOglTextureMap", &CLSID_XOglTextureMap, XTextureMap::StaticClass(), kCtr, 0,
       {{"Blend", "enum:OglBlend", "1"}, {"BlendColor", "value:Color4f", "0,0,0,1"}}},
  };
}

template <class D>
const D* As(const XFieldDescriptor* d) {
  return dynamic_cast<const D*>(d);
}

std::string Text(uint64_t v) { return std::to_string(v); }
std::string Text(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
  return buffer;
}
std::string Text(bool v) { return v ? "true" : "false"; }
std::string Floats(const void* p, uint32_t bytes) {
  std::string s;
  for (uint32_t i = 0; i < bytes / 4; ++i) {
    float f;
    std::memcpy(&f, static_cast<const char*>(p) + 4 * i, 4);
    if (i) s += ",";
    s += Text(f);
  }
  return s;
}
std::string SubTypeName(const XFieldDescriptor* d) {
  const XSubTypeRecord* sub = d->GetRecord()->subType;
  return sub && sub->name ? sub->name : "(none)";
}
std::string TypeName(const XFieldDescriptor* d) { return d->GetType()->GetMemberRecord()->name; }

// The field's kind as the table writes it, its value in a new object and its descriptor
// default ("-" where the descriptor keeps none).
struct Seen {
  std::string kind, value, descriptorDefault = "-";
};

Seen Describe(const XFieldDescriptor* d, XContainer* fresh) {
  Seen s;
  if (d->GetFlags() & kXFieldObsolete) {
    s.kind = "obsolete:" + TypeName(d);
    if (s.kind == "obsolete:Uint32") s.kind = "obsolete:u32";
    if (s.kind == "obsolete:Uint8") s.kind = "obsolete:u8";
  } else if (auto* x = As<XSFBoolDescriptor>(d)) {
    s = {"bool", Text(x->GetValue(fresh)), Text(x->GetDefault())};
  } else if (auto* x = As<XSFUint8Descriptor>(d)) {
    s = {"u8", Text(uint64_t{x->GetValue(fresh)}), Text(uint64_t{x->GetDefault()})};
  } else if (auto* x = As<XSFUint16Descriptor>(d)) {
    s = {"u16", Text(uint64_t{x->GetValue(fresh)}), Text(uint64_t{x->GetDefault()})};
  } else if (auto* x = As<XSFUint32Descriptor>(d)) {
    s = {"u32", Text(uint64_t{x->GetValue(fresh)}), Text(uint64_t{x->GetDefault()})};
  } else if (auto* x = As<XSFFloat32Descriptor>(d)) {
    s = {"f32", Text(x->GetValue(fresh)), Text(x->GetDefault())};
  } else if (auto* x = As<XSFEnumDescriptor>(d)) {
    s = {"enum:" + SubTypeName(d), Text(uint64_t{x->GetValue(fresh)}), Text(uint64_t{x->GetDefault()})};
  } else if (auto* x = As<XSFStringDescriptor>(d)) {
    s = {"str", x->GetValue(fresh).c_str(), x->GetDefault().c_str()};
  } else if (auto* x = As<XSFCtrDescriptor>(d)) {
    s = {"ref:" + SubTypeName(d), x->GetValue(fresh) ? "set" : "null", x->GetDefault() ? "set" : "null"};
  } else if (auto* x = As<XSFValueDescriptor>(d)) {
    const uint32_t size = XBase::GetTypeSize(d->GetType());
    s = {"value:" + TypeName(d), Floats(x->GetValue(fresh), size), Floats(x->GetDefault(), size)};
  } else if (auto* x = As<XMFDescriptor>(d)) {
    uint32_t count = 0;
    x->GetFieldData(fresh, &count);
    s.value = count ? "[" + std::to_string(count) + "]" : "[]";
    if (As<XMFUint8Descriptor>(d)) s.kind = "u8[]";
    if (As<XMFUint16Descriptor>(d)) s.kind = "u16[]";
    if (As<XMFUint32Descriptor>(d)) s.kind = "u32[]";
    if (As<XMFFloat32Descriptor>(d)) s.kind = "f32[]";
    if (As<XMFCoord3fDescriptor>(d)) s.kind = "Coord3f[]";
    if (As<XMFCoord2fDescriptor>(d)) s.kind = "Coord2f[]";
    if (As<XMFCtrDescriptor>(d)) s.kind = "ref[]:" + SubTypeName(d);
    if (s.kind.empty()) s.kind = "?";
  } else {
    s.kind = "?";
  }
  return s;
}

std::string FromVersion(const XFieldDescriptor* d, const char* group) {
  const XBase::AttributeGroup* g = d->FindAttributeGroup(group);
  if (!g) return "";
  const XBase::Attribute* a = XBase::FindAttribute(g, "FromVersion");
  return a && a->value ? a->value : "?";
}

// The flags of the table from the descriptor.
std::string Flags(const XFieldDescriptor* d) {
  std::string s;
  auto add = [&s](const char* f) { s += (s.empty() ? "" : " ") + std::string(f); };
  if (d->GetFlags() & kXFieldBulk) add("bulk");
  if (d->GetFlags() & kXFieldNotStreamed) add("runtime");
  const std::string schema = FromVersion(d, "Schema");
  if (!schema.empty()) add(("v" + schema).c_str());
  if (d->GetFlags() & kXFieldObsolete && FromVersion(d, "Obsolete") == "2") add("gone");
  return s;
}

}  // namespace

TEST(XSClasses, ClassRecordsFieldsAndDefaultsMatchTheArchiveFormat) {
  for (const ExpectedClass& c : Classes()) {
    SCOPED_TRACE(c.name);
    auto* cls = dynamic_cast<XContainerClass*>(c.cls);
    ASSERT_NE(cls, nullptr) << "not a container class";
    EXPECT_STREQ(cls->GetName(), c.name);
    EXPECT_EQ(*cls->GetClassId(), *c.id);
    EXPECT_EQ(cls->GetBaseClass(), c.base);
    EXPECT_EQ(cls->GetCategory(), c.category);
    EXPECT_EQ(XBase::GetMemberVersion(cls), c.version);
    EXPECT_TRUE(cls->IsInitialized());
    EXPECT_TRUE(cls->IsRegistered());
    EXPECT_TRUE(cls->IsKindOf(XContainer::StaticClass()));

    ZelIUnknown* made = ZelCreateInstance(*c.id);
    ASSERT_NE(made, nullptr);
    ZelPtr<XContainer> fresh(static_cast<XContainer*>(made));
    EXPECT_EQ(fresh->GetClass(), c.cls);
    EXPECT_TRUE(fresh->IsChanged()) << "every new object starts changed";

    // A class's own fields follow all of its bases' fields.
    const uint32_t inherited = static_cast<XContainerClass*>(c.base)->GetTotalFieldCount();
    ASSERT_EQ(cls->GetFieldCount(), c.fields.size());
    ASSERT_EQ(cls->GetTotalFieldCount(), inherited + c.fields.size());
    for (uint32_t i = 0; i < c.fields.size(); ++i) {
      const ExpectedField& f = c.fields[i];
      SCOPED_TRACE(f.name);
      const XFieldDescriptor* d = cls->GetFieldDescriptor(inherited + i);
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d, cls->GetOwnFieldDescriptor(i));
      EXPECT_STREQ(d->GetName(), f.name);
      EXPECT_EQ(d->GetIndex(), i);
      EXPECT_NE(d->GetFlags() & kXFieldStandard, 0);
      EXPECT_EQ(Flags(d), f.flags);
      const Seen seen = Describe(d, fresh);
      EXPECT_EQ(seen.kind, f.kind);
      if (d->GetFlags() & kXFieldObsolete) continue;
      EXPECT_EQ(cls->FindFieldByName(f.name), d);
      EXPECT_EQ(seen.value, f.value) << "value of a new object";
      if (seen.descriptorDefault != "-") {
        EXPECT_EQ(seen.descriptorDefault, f.value) << "descriptor default";
      }
    }
  }
}

TEST(XSClasses, EnumerationsNameTheirMembersInValueOrder) {
  auto names = [](const XSubTypeRecord& r) {
    std::vector<std::string> v;
    for (const char* const* n = r.valueNames; n && *n; ++n) v.push_back(*n);
    return v;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(names(g_UpdateModeEnum), (V{"kUpdateModeStatic", "kUpdateModeDynamic", "kUpdateModeIgnore"}));
  EXPECT_EQ(names(g_RotateOrderEnum), (V{"kRotateOrderXYZ", "kRotateOrderYZX", "kRotateOrderZXY",
                                         "kRotateOrderXZY", "kRotateOrderYXZ", "kRotateOrderZYX"}));
  EXPECT_EQ(names(g_OglBlendEnum),
            (V{"kOglBlendReplace", "kOglBlendModulate", "kOglBlendDecal", "kOglBlendBlend", "kOglBlendAdd"}));
  const V formats = names(g_ImageFormatEnum);
  ASSERT_EQ(formats.size(), 36u);
  EXPECT_EQ(formats[kImageFormat_A8R8G8B8], "kImageFormat_A8R8G8B8");
  EXPECT_EQ(formats[kImageFormat_PVRCT_V1_RGBA_4bpp], "kImageFormat_PVRCT_V1_RGBA_4bpp");
  EXPECT_EQ(formats[34], "kImageFormat_A4R4G4B4");
  EXPECT_EQ(kImageFormat_Count, 35u);
  EXPECT_EQ(names(g_BlendFactorEnum).size(), 12u);
  EXPECT_EQ(kBlendFactorMinusOne, 11u);
  EXPECT_EQ(kBlendFactorOneMinusSrcAlpha, 7u);
  EXPECT_EQ(kFilterMode_Count, 4u);
  EXPECT_EQ(kAddressModeBorder, 4u);
  EXPECT_EQ(kPaletteFormat_NgcRGB5A3, 4u);
}

TEST(XSClasses, ANewNodeHasNoBoundsAndNoReferences) {
  auto node = Make<XNode>();
  EXPECT_EQ(node->GetRefCount(), 1u);
  EXPECT_LT(node->GetBounds()->Radius, 0.0f);
  EXPECT_EQ(node->GetBoundMode(), kUpdateModeDynamic);
  EXPECT_EQ(node->GetName().GetLength(), 0u);
  // A first AddRef returns the count before the increment.
  XNode* raw = static_cast<XNode*>(XNode::StaticClass()->CreateInstance());
  EXPECT_EQ(raw->AddRef(), 0u);
  EXPECT_EQ(raw->Release(), 0u);
}

TEST(XSClasses, ReferenceSettersTakeTheNewReferenceFirst) {
  auto shape = Make<XShape>();
  auto* shader = static_cast<XSimpleShader*>(XSimpleShader::StaticClass()->CreateInstance());
  shader->AddRef();  // the test's own
  shape->SetShader(shader);
  EXPECT_EQ(shader->GetRefCount(), 2u);
  shader->Release();  // the shape holds the only reference
  shape->SetShader(shape->GetShader());
  ASSERT_EQ(shape->GetShader(), shader);
  EXPECT_EQ(shader->GetRefCount(), 1u);

  // The descriptor's setter refuses a container of another class.
  auto* d = static_cast<XSFCtrDescriptor*>(shape->GetContainerClass()->FindFieldByName("Geometry"));
  d->SetValue(shape, Make<XImage>());
  EXPECT_EQ(shape->GetGeometry(), nullptr);
  d->SetValue(shape, Make<XTriangleStripSet>());
  EXPECT_NE(shape->GetGeometry(), nullptr);

  const uint32_t live = XSimpleShader::StaticClass()->GetInstanceCount();
  shape->SetShader(nullptr);
  EXPECT_EQ(XSimpleShader::StaticClass()->GetInstanceCount(), live - 1);

  auto map = Make<XOglTextureMap>();
  auto image = Make<XImage>();
  map->SetTexture(image);
  map->SetTexture(image);
  EXPECT_EQ(image->GetRefCount(), 2u);
}

TEST(XSClasses, AChildLivesUntilItsGroupLetsGo) {
  const uint32_t shapes = XShape::StaticClass()->GetInstanceCount();
  {
    auto group = Make<XGroup>();
    {
      auto shape = Make<XShape>();
      ZelAppendMFCtr(group, XSFieldOffset(group, &group->m_Children), shape);
    }
    EXPECT_EQ(XShape::StaticClass()->GetInstanceCount(), shapes + 1);
    ASSERT_EQ(group->m_Children.GetCount(), 1u);
    EXPECT_EQ(group->m_Children[0]->GetClass(), XShape::StaticClass());
    group->SetCore(Make<XTransform>());
    EXPECT_EQ(group->GetCore()->GetClass(), XTransform::StaticClass());
  }
  EXPECT_EQ(XShape::StaticClass()->GetInstanceCount(), shapes);
}

TEST(XSClasses, TransformAndAttributeSettersMarkTheObjectChanged) {
  auto transform = Make<XTransform>();
  transform->SetChanged(false);
  const XVector3 move{5, 0, 0};
  transform->SetTranslate(&move);
  EXPECT_TRUE(transform->IsChanged());
  EXPECT_FLOAT_EQ(transform->GetTranslate()->x, 5.0f);

  auto blend = Make<XBlendModeGL>();
  blend->SetChanged(false);
  blend->SetSourceFactor(blend->GetSourceFactor());  // the same value still marks it
  EXPECT_TRUE(blend->IsChanged());
  auto depth = Make<XZBufferWriteEnable>();
  depth->SetChanged(false);
  depth->SetEnable(false);
  EXPECT_TRUE(depth->IsChanged());
  EXPECT_FALSE(depth->GetEnable());

  // Node setters leave the flag word alone.
  auto shape = Make<XShape>();
  shape->SetChanged(false);
  shape->SetFlags(2);
  shape->SetName(XString("Tile"));
  EXPECT_FALSE(shape->IsChanged());
}

TEST(XSClasses, GeometryTransparencyModeAndImageIds) {
  auto strips = Make<XTriangleStripSet>();
  EXPECT_EQ(strips->GetTransparencyMode(), 0u);
  strips->SetFlags(4 | 1);  // cut-out; bit 0 is not part of the mode
  EXPECT_EQ(strips->GetTransparencyMode(), 2u);
  auto plain = Make<XGeometry>();
  EXPECT_EQ(plain->GetTransparencyMode(), 0u);
  EXPECT_TRUE(plain->GetBoundBox()->IsEmpty());

  auto a = Make<XImage>();
  auto b = Make<XImage>();
  EXPECT_EQ(static_cast<uint16_t>(b->GetImageId() - a->GetImageId()), 1u);
  EXPECT_NE(a->GetImageId(), 0u);
}
