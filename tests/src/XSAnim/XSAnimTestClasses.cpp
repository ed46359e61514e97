/*
 * Defines the runtime class records for three test classes, so the engine can create them and read
 * their fields. RegisterXSAnimTestClasses hands the records over; main lists it last, after the
 * units whose classes these derive from. A clip library's read is tried through XSAnimReadProbe,
 * which leaves its outcome in two statics shared by all its instances.
 */
#include "XSAnimTestClasses.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XSAnimSamples.h"

namespace {
ZEL_GUID(CLSID_XSAnimProbe, 0x3f0c9a52, 0x5d1e, 0x4b76, 0x8e, 0x21, 0x44, 0x6a, 0x0b, 0x9c, 0x71, 0x2e);
ZEL_GUID(CLSID_XSAnimCountingSearch, 0x9a61d0e4, 0x27b3, 0x4c58, 0xb1, 0x0f, 0x6e, 0x83, 0x52, 0xd4, 0x19, 0xa7);
ZEL_GUID(CLSID_XSAnimReadProbe, 0xc27e4b19, 0x80a5, 0x4f3d, 0x9b, 0x66, 0x1d, 0x05, 0xe8, 0x3c, 0xa4, 0x52);
}  // namespace

ZEL_CLASS_RECORD(XSAnimProbe, "XSAnimProbe", CLSID_XSAnimProbe, nullptr, 0);
XContainerClass XSAnimProbe::s_Class(&s_XSAnimProbe_Record, XNode::StaticClass(), &ZelFactory<XSAnimProbe>,
                                     kZelCategoryContainer, &XSAnimProbe::InitClass);

ZelResult XSAnimProbe::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XSAnimProbe, float, Value, 0, XBase::Float32TypeInfo::Instance(), nullptr, nullptr, kXFieldStandard,
           XFieldDefault(0.0f));
  // The index counts this class's own fields. XNode's three come first, so index 1 here is field 4
  // of the header's constants.
  XS_FIELD(XSAnimProbe, float, Other, 1, XBase::Float32TypeInfo::Instance(), nullptr, nullptr, kXFieldStandard,
           XFieldDefault(0.0f));
  XS_VALUE_FIELD(XSAnimProbe, Vector, 2, XMath::XVector3fTypeInfo::Instance(), nullptr, kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFFloat32Descriptor::Create(cls, &k_Value);
  XSFFloat32Descriptor::Create(cls, &k_Other);
  XSFVector3fDescriptor::Create(cls, &k_Vector);
  return XContainerClass::Initialize(cls);
}

ZEL_CLASS_RECORD(XSAnimCountingSearch, "XSAnimCountingSearch", CLSID_XSAnimCountingSearch, nullptr, 0);
XActionClass XSAnimCountingSearch::s_Class(&s_XSAnimCountingSearch_Record, XSearchAction::StaticClass(),
                                           &ZelFactory<XSAnimCountingSearch>);

ZEL_CLASS_RECORD(XSAnimReadProbe, "XSAnimReadProbe", CLSID_XSAnimReadProbe, nullptr, 0);
ZelClass XSAnimReadProbe::s_Class(&s_XSAnimReadProbe_Record, nullptr, &ZelFactory<XSAnimReadProbe>, kZelCategoryPlain,
                                  nullptr, kZelClassMarkArchive);

ZEL_BEGIN_INTERFACE_MAP(XSAnimReadProbe)
ZEL_INTERFACE_ENTRY(IXSerializable)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

ZelPtr<XAnimClipLibrary> XSAnimReadProbe::s_Library;
ZelResult XSAnimReadProbe::s_Result = ZEL_OK;

ZelResult XSAnimReadProbe::Read(IXObjectInputStream* in) {
  // A new library replaces the previous one on each read, so content left by an earlier read can't
  // pass for the "old" clip.
  s_Library =
      XSAnimTest::BuildLibrary("Before", {{"Arm", 0, 0, 0}}, {{"old", 1.0f, {{0, 1, {XSAnimTest::Key(0, 1)}}}}});
  s_Result = s_Library->Read(in);
  // The library's result goes only to s_Result. Returning ZEL_OK keeps a refused library read from
  // being reported as a failure of this object.
  return ZEL_OK;
}

// g is declared before probe, so the sample graph exists when the body appends to its root.
ProbeScene::ProbeScene() : g(XSAnimTest::MakeSampleGraph()), probe(XSAnimTest::Make<XSAnimProbe>()) {
  probe->SetName("Probe");
  ZelAppendMFCtr(g.root, XSFieldOffset(g.root, &g.root->m_Children), probe);
}

void RegisterXSAnimTestClasses() {
  ZelRegisterClass(XSAnimProbe::StaticClass());
  ZelRegisterClass(XSAnimCountingSearch::StaticClass());
  ZelRegisterClass(XSAnimReadProbe::StaticClass());
}
