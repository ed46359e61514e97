// Writes the seed inputs of BundleFuzz into the folder given on the command line: bundles of
// null and custom descriptors, of sprite-set, bitmap and particle-set descriptors with their
// templates, of mesh descriptors and of text descriptors, like the resource tests', and bundle
// string tables.
#include <string>
#include <vector>

#include "SeedFiles.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XMemoryStream.h"
#include "XBase/XUnit.h"
#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"
#include "XCtr/XBinaryObjectOut.h"
#include "XCtr/XCtrUnit.h"
#include "XS/XBillboardSpriteSet.h"
#include "XS/XGraphSet.h"
#include "XS/XImage.h"
#include "XS/XResourceManager.h"
#include "XS/XSUnit.h"
#include "Xrm/XBitmapDescriptor.h"
#include "Xrm/XBundleStringTables.h"
#include "Xrm/XCustomDescriptor.h"
#include "XSAnim/XAnimClipLibrary.h"
#include "Xrm/XMeshDescriptor.h"
#include "XrmMeshContent.h"
#include "Xrm/XNullDescriptor.h"
#include "Xrm/XParticleSetDescriptor.h"
#include "Xrm/XSpriteSetDescriptor.h"
#include "Xrm/XTextDescriptor.h"
#include "Xrm/XrmIds.h"
#include "XSAnim/XSAnimUnit.h"
#include "Xrm/XrmUnit.h"
#include "src/Xrm/XrmTemplates.h"

namespace {
// Gives the archived bytes of the object, or an empty string when the writer reports a failure.
// The length is passed along with the data, so zero bytes inside the archive are kept. The stream
// is detached from the writer before its contents are copied.
std::string Archive(IXSerializable* root) {
  ZelPtr<XMemoryStream> memory(ZelCreateMemoryStream(false));
  ZelIUnknown* created = XBinaryObjectOut::StaticClass()->CreateInstance();
  // Goes down through the interface by which the object was created; a direct cast from the
  // unknown pointer could pick the wrong base.
  ZelPtr<XBinaryObjectOut> out(static_cast<XBinaryObjectOut*>(static_cast<IXObjectOutputStream*>(created)));
  out->SetStream(memory.Get());
  if (out->WriteObject(root, nullptr, false) < 0) return std::string();
  out->SetStream(nullptr);
  return std::string(reinterpret_cast<const char*>(memory->GetData()), memory->GetSize());
}

ZelPtr<XGraphSet> NewSet() {
  return ZelPtr<XGraphSet>(static_cast<XGraphSet*>(static_cast<IXGraphSet*>(XGraphSet::StaticClass()->CreateInstance())));
}

// T has to derive from IXBaseResourceDescriptor, through which the new object is cast. The name
// becomes the resource id, which is what BundleFuzz later reads back from the archive and asks an
// instance of.
template <class T>
ZelPtr<T> Descriptor(const char* name) {
  ZelPtr<T> d(static_cast<T*>(static_cast<IXBaseResourceDescriptor*>(T::StaticClass()->CreateInstance())));
  d->SetResourceId(name);
  return d;
}

// Edit is asked for the full count once and the loop then writes every element, so the field ends
// up with exactly the given values in their order: {"12", "abc"} fills out[0] and out[1].
void Fill(XMField<XString>& field, const std::vector<const char*>& values) {
  XString* out = field.Edit(static_cast<uint32_t>(values.size()));
  for (size_t i = 0; i < values.size(); ++i) out[i] = values[i];
}
}  // namespace

// Exits with 2 when no folder is given, 1 when a seed or its preparation failed, and 0 otherwise.
// Classes are registered before ZelInitializeAllClasses, and both come before the first
// CreateInstance.
int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  RegisterXBaseUnit();
  RegisterXBaseClasses();
  RegisterXCtrUnit();
  RegisterXCtrClasses();
  RegisterXSUnit();
  RegisterXSClasses();
  RegisterXrmUnit();
  RegisterXSAnimUnit();
  RegisterXrmClasses();
  RegisterXSAnimClasses();
  ZelInitialize(0);
  ZelInitializeAllClasses();
  // Results are gathered with &=, which does not short-circuit, so one failed seed does not keep
  // the others from being written.
  bool ok = true;
  {
    ZelPtr<XGraphSet> set = NewSet();
    ZelPtr<XNullDescriptor> marker = Descriptor<XNullDescriptor>("Marker");
    ZelPtr<XCustomDescriptor> custom = Descriptor<XCustomDescriptor>("Custom");
    custom->SetFlags(1);
    custom->SetInitCallbackIndex(0);
    custom->SetCustomDataIndex(1);
    // The name given to the set repeats the descriptor's own id. BundleFuzz takes its names from
    // the descriptors and ignores this one.
    set->AddGraph(GUID_ResourceDescriptorGraph, static_cast<IXBaseResourceDescriptor*>(marker.Get()), XString("Marker"));
    set->AddGraph(GUID_ResourceDescriptorGraph, static_cast<IXBaseResourceDescriptor*>(custom.Get()), XString("Custom"));
    ok &= FuzzSeeds::Save(folder, "NullAndCustom.bdl", Archive(static_cast<IXGraphSet*>(set.Get())));
  }
  {
    // A sprite set with a billboard template, a bitmap drawn in batches, a particle set with
    // its prepared group.
    ZelPtr<XGraphSet> set = NewSet();
    ZelPtr<XSpriteSetDescriptor> sprites =
        XrmTest::MakeSpriteSet("Digits", 64, 32, 0, XBillboardSpriteSet::StaticClass(), 2);
    sprites->SetFlags(0x0093);
    // Two frames across and one down, each 32 by 32, cover the 64 by 32 image exactly: 2 * 32 = 64
    // and 1 * 32 = 32.
    sprites->SetFrameGrid(2, 1, 32, 32, 2);
    ZelPtr<XBitmapDescriptor> bitmap = Descriptor<XBitmapDescriptor>("Icons");
    // The temporary image and font live until the end of this statement, so the raw pointers are
    // valid only during these calls.
    bitmap->SetSpriteShader(XrmTest::MakeFont(XrmTest::MakeImage("Icons", 64, 32).Get(), 2).Get());
    bitmap->SetImageSize(64, 32);
    bitmap->SetFrameGrid(2, 1, 32, 32, 2);
    bitmap->SetFlags(0x0C17);
    ZelPtr<XImage> smoke = XrmTest::MakeImage("Smoke", 64, 64);
    // Registered under the very name that SetTextureName gives the descriptor below, and ahead of
    // Prepare.
    XResourceManager::GetService()->AddImage("Smoke", smoke.Get());
    ZelPtr<XParticleSetDescriptor> particles = Descriptor<XParticleSetDescriptor>("Smoke");
    particles->SetTextureName(XString("Smoke"));
    particles->SetFrameSize(32, 32);
    // A failure here makes the exit code 1, but the bundle is still written with whatever the
    // descriptor holds.
    ok &= particles->Prepare() == ZEL_OK;
    // The three descriptors have different classes, so each is cast to the shared interface to let
    // one list hold them. The pointers are borrowed from the ZelPtrs above.
    for (IXBaseResourceDescriptor* d : {static_cast<IXBaseResourceDescriptor*>(sprites.Get()),
                                        static_cast<IXBaseResourceDescriptor*>(bitmap.Get()),
                                        static_cast<IXBaseResourceDescriptor*>(particles.Get())})
      set->AddGraph(GUID_ResourceDescriptorGraph, d, d->GetResourceId());
    ok &= FuzzSeeds::Save(folder, "SpritesBitmapsParticles.bdl", Archive(static_cast<IXGraphSet*>(set.Get())));
    // The service is shared by the whole program and outlives this block, so it is purged once the
    // archive is written and before the mesh seeds are built.
    XResourceManager::GetService()->Purge(true);
  }
  {
    // Meshes as the game's tests make them: skeletal clips, cut-out clips with locators, and a
    // model with per-instance colour.
    ZelPtr<XGraphSet> set = NewSet();
    ZelPtr<XMeshDescriptor> walker = Descriptor<XMeshDescriptor>("Walker");
    // Walker has two clips and no locators, Paper below has two of each, and Tinted has neither,
    // so the bundle covers filled and empty lists.
    XrmTest::SetMeshContent(walker.Get(), {{XString("Breathe"), 3.0f}, {XString("Walk"), 2.0f}});
    // A clip library is archived in its culled form.
    if (ZelPtr<IXAnimClipLibrary> clips = walker->GetAnimClipLibrary()) clips->Finalize();
    ZelPtr<XMeshDescriptor> paper = Descriptor<XMeshDescriptor>("Paper");
    XrmTest::SetMeshContent(paper.Get(), {{XString("Base"), 1.0f}, {XString("Turn"), 0.5f}},
                            {{XString("HatLocator"), {0.5f, 7.0f, 0.0f}}, {XString("hand_near"), {1.0f, 2.0f, 0.0f}}});
    ZelPtr<XMeshDescriptor> tinted = Descriptor<XMeshDescriptor>("Tinted");
    XrmTest::SetMeshContent(tinted.Get(), {});
    // Set after the mesh content, so this is the last write to the flags before archiving.
    tinted->SetFlags(XMeshDescriptor::kFlagInstanceColour | XMeshDescriptor::kFlagViewPlaneAlign);
    for (XMeshDescriptor* d : {walker.Get(), paper.Get(), tinted.Get()})
      set->AddGraph(GUID_ResourceDescriptorGraph, static_cast<IXBaseResourceDescriptor*>(d), d->GetResourceId());
    ok &= FuzzSeeds::Save(folder, "Meshes.bdl", Archive(static_cast<IXGraphSet*>(set.Get())));
  }
  {
    // Texts: a plain one and one with a shadow, a character table and render flags.
    ZelPtr<XGraphSet> set = NewSet();
    ZelPtr<XTextDescriptor> plain = XrmTest::MakeText("Font");
    ZelPtr<XTextDescriptor> fancy = XrmTest::MakeText("Title");
    fancy->SetFlags(XTextDescriptor::kFlagShadow | XTextDescriptor::kFlagRenderHints | XTextDescriptor::kFlagAdditive);
    // Only this text is given a table here; the plain one stays as MakeText built it, which puts
    // both forms into one bundle.
    fancy->SetCharacterTable({XTextCharEntry{65, 65, 1}, XTextCharEntry{66, 66, 2}});
    for (XTextDescriptor* d : {plain.Get(), fancy.Get()})
      set->AddGraph(GUID_ResourceDescriptorGraph, static_cast<IXBaseResourceDescriptor*>(d), d->GetResourceId());
    ok &= FuzzSeeds::Save(folder, "Texts.bdl", Archive(static_cast<IXGraphSet*>(set.Get())));
  }
  {
    // Cast through IXSerializable, unlike the descriptors, which go through
    // IXBaseResourceDescriptor.
    ZelPtr<XBundleStringTables> tables(static_cast<XBundleStringTables*>(
        static_cast<IXSerializable*>(XBundleStringTables::StaticClass()->CreateInstance())));
    Fill(tables->m_SceneNames, {"kSceneGame", "kSceneHud"});
    Fill(tables->m_CallbackFunctions, {"CustomDrawCreate", "CustomDrawInstance"});
    Fill(tables->m_CustomData, {"12", "abc"});
    ZelPtr<XGraphSet> set = NewSet();
    // Filed under its own GUID and not the descriptors' one. The file extension does not steer
    // BundleFuzz, which passes each input to the string-table loader and to the bundle loader
    // alike.
    set->AddGraph(GUID_BundleStringTables, static_cast<IXSerializable*>(tables.Get()), XString("BundleStrings"));
    ok &= FuzzSeeds::Save(folder, "BundleStrings.zel", Archive(static_cast<IXGraphSet*>(set.Get())));
  }
  return ok ? 0 : 1;
}
