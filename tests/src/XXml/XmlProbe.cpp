/*
 * Writes a set of values to an object stream and reads them back in the same order under the same
 * names. The strings, integers and enumeration between BeginGroup and EndGroup go in "pair"; the
 * rest stand outside it. The class record must come before s_Class, which takes its address, and
 * RegisterXmlTestClasses hands the finished class to the registry.
 */
#include "XmlProbe.h"

#include "XXml/XXmlUnit.h"
#include "src/XCtr/XCtrTestClasses.h"

namespace XmlTest {

ZEL_GUID(CLSID_XmlTestProbe, 0x77d582cf, 0xd3b1, 0x4ce2, 0x84, 0x07, 0x03, 0xab, 0x56, 0x7c, 0xbf, 0xf8);

ZEL_CLASS_RECORD(XmlProbe, "XmlProbe", CLSID_XmlTestProbe, &g_XXmlUnit, 0);
XContainerClass XmlProbe::s_Class(&s_XmlProbe_Record, XContainer::StaticClass(), &ZelFactory<XmlProbe>,
                                  kZelCategoryContainer, &XContainerClass::Initialize);

ZelResult XmlProbe::Write(IXObjectOutputStream* out) {
  out->BeginGroup("pair");
  out->WriteString(first, "first", false);
  out->WriteString(second, "second", false);
  out->WriteInt64(big, "big", false);
  out->WriteUint64(ubig, "ubig", false);
  out->WriteEnum(land, CtrTest::kLandNames, "land", false);
  out->EndGroup();
  out->WriteString(text, "text", false);
  out->WriteEnum(landAlone, CtrTest::kLandNames, "landAlone", false);
  out->WriteGuid(id, "guid", false);
  // The last argument is true only while the value equals the 7 the member starts with.
  out->WriteInt32(withDefault, "withDefault", withDefault == 7);
  out->WriteBool(flag, "flag", false);
  return out->WriteInt64s(longs, 3, "longs", false);
}

ZelResult XmlProbe::Read(IXObjectInputStream* in) {
  in->BeginGroup("pair");
  in->ReadString(&first, "first");
  in->ReadString(&second, "second");
  in->ReadInt64(&big, "big");
  in->ReadUint64(&ubig, "ubig");
  in->ReadEnum(&land, CtrTest::kLandNames, "land");
  in->EndGroup("pair");
  in->ReadString(&text, "text");
  in->ReadEnum(&landAlone, CtrTest::kLandNames, "landAlone");
  // Kept apart because the return value reports only the array read below.
  guidResult = in->ReadGuid(&id, "guid");
  in->ReadInt32(&withDefault, "withDefault");
  in->ReadBool(&flag, "flag");
  return in->ReadInt64s(longs, 3, "longs");
}

}  // namespace XmlTest

void RegisterXmlTestClasses() { ZelRegisterClass(XmlTest::XmlProbe::StaticClass()); }
