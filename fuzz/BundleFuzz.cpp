// Feeds arbitrary bytes to the graphical resource manager as the game's files reach it: as
// bundle string tables, then as a resource bundle, then asks for an instance of every resource
// name the bytes hold. Each load must refuse or succeed cleanly, and each instance must be
// refused or work: moved, hidden, shown, given its first frame update, its sprites or
// particles written, a text set, laid out, measured, wrapped and scrolled (over the test glyph
// rasteriser), and given back to its pool.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XBase/XUnit.h"
#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"
#include "XBase/ZelSettings.h"
#include "XBase/Zelmo.h"
#include "XCtr/XCtrUnit.h"
#include "XCtr/ZelLoadObjectFile.h"
#include "XS/IXGraphSet.h"
#include "XS/XCullSortAction.h"
#include "XS/XGraphSet.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"
#include "Xrm/XBitmapInstance.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XParticleSetInstance.h"
#include "Xrm/XResourceInstance.h"
#include "Xrm/XSpriteSetInstance.h"
#include "Xrm/XTextDescriptor.h"
#include "Xrm/XTextInstance.h"
#include "Support/TestFontImp.h"
#include "XSAnim/XSAnimUnit.h"
#include "Xrm/XrmUnit.h"

namespace {
// Calls abort instead of assert, so a broken condition stops the run in builds with NDEBUG too,
// and libFuzzer reports the input that led to it.
void Check(bool ok) {
  if (!ok) std::abort();
}

// One pool size for each entry of kPooledTypes below. The pair of nulls ends the table, which is
// passed on without a count, so it has to stay last.
const ZelSettingPair kPools[] = {{"GRM.MaxCustom", "8"},     {"GRM.MaxNulls", "8"},        {"GRM.MaxBitmaps", "8"},
                                 {"GRM.MaxSpriteSets", "8"}, {"GRM.MaxParticleSets", "8"}, {"GRM.MaxMeshes", "8"},
                                 {"GRM.MaxText", "8"},       {nullptr, nullptr}};
// The types whose free counts are compared before and after each input. A pooled type left out of
// this list could lose instances unnoticed.
const uint32_t kPooledTypes[] = {kResourceTypeNull, kResourceTypeCustom, kResourceTypeBitmap, kResourceTypeSpriteSet,
                                 kResourceTypeParticleSet, kResourceTypeMesh, kResourceTypeText};

// What the game does with a new instance of the types that hold per-element arrays.
void Exercise(IXResourceInstance* instance) {
  // GetType is what justifies each static_cast here, since the cast itself checks nothing at run
  // time. Null, custom and mesh instances match no branch and pass through untouched.
  if (instance->GetType() == kResourceTypeSpriteSet) {
    auto* sprites = static_cast<XSpriteSetInstance*>(instance);
    Check(sprites->SetNumSprites(3) == ZEL_OK && sprites->GetNumSprites() == 3);
    // Index 2 is the last of the three sprites set above, so the write reaches the far end of the
    // array. The count has to be set first.
    sprites->EditPositions()[2] = XCoord3f{1.0f, 2.0f, 3.0f};
    sprites->EditColors()[0] = XColor4ub{1, 2, 3, 4};
    Check(sprites->GetSizes() != nullptr);
    sprites->SetNumFrames(2);
    sprites->EditFrameCoords()[1] = XCoord2f{0.5f, 0.5f};
    uint32_t w = 0, h = 0;
    sprites->GetTextureSize(&w, &h);
  } else if (instance->GetType() == kResourceTypeParticleSet) {
    auto* particles = static_cast<XParticleSetInstance*>(instance);
    Check(particles->SetNumParticles(4) == ZEL_OK);
    particles->EditPositionSizes()[3] = XCoord4f{1.0f, 2.0f, 3.0f, 4.0f};
    Check(particles->GetColors() != nullptr);
  } else if (instance->GetType() == kResourceTypeText) {
    auto* text = static_cast<XTextInstance*>(instance);
    // The bytes C3 88 are one character in UTF-8, so the text is 9 bytes long but 8 characters.
    // That is where the limit of 8 glyphs below comes from: counting a glyph per byte would give 9
    // and abort.
    Check(text->SetText("Fuzz \xC3\x88 !") == ZEL_OK);
    text->SetBackgroundColour(XColor4ub{0, 0, 0, 255});
    text->SetHeightCutOff(0.5f);
    (void)text->Update(1.0f / 30.0f);
    Check(text->GetNumGlyphs() <= 8);
    (void)text->GetTextWidth();
    (void)text->GetCharIndexAtX(0.5f);
    (void)text->WrapText(true, 1.0f, 1.0f, 0.0f);
    (void)text->ScrollText(0.0f, 0.5f);
    if (auto* d = static_cast<XTextDescriptor*>(instance->GetDescriptor())) {
      (void)d->GetTextWidth("Fuzz");
      (void)d->CountFittingBytes("Fuzz", 1.0f, 1.0f);
      (void)d->BuildCharacterTable();
    }
  } else if (instance->GetType() == kResourceTypeBitmap) {
    auto* bitmap = static_cast<XBitmapInstance*>(instance);
    bitmap->SetColour(1, 2, 3, 4);
    bitmap->SetFrame(1);
    (void)bitmap->GetImage();
  }
}
XGraphicalResourceManager* g_Grm = nullptr;
// Has static storage because the font manager is given its address at start-up and uses it for
// every later input.
VunksTest::TestFontImp g_Fonts;
ZelPtr<XCullSortAction> g_CullSort;

// The resource names the bytes hold when they are a graph set of descriptors.
std::vector<XString> NamesIn(const uint8_t* data, size_t size) {
  // Reads the archive a second time, independently of the bundle load, so names are collected even
  // from bytes the loader refused. Every reference received is put into a ZelPtr with Attach,
  // which takes it over without adding one, so each return path releases it.
  std::vector<XString> names;
  IXSerializable* root = nullptr;
  ZelLoadObjectFromMemory(data, static_cast<uint32_t>(size), &root, XGraphSet::StaticClass());
  ZelPtr<IXSerializable> held;
  held.Attach(root);
  void* set = nullptr;
  if (!root || root->QueryInterface(IID_IXGraphSet, &set) < 0) return names;
  ZelPtr<IXGraphSet> graphs;
  graphs.Attach(static_cast<IXGraphSet*>(set));
  for (uint32_t i = 0; i < graphs->GetCount(); ++i) {
    IXSerializable* graph = nullptr;
    graphs->GetGraph(i, nullptr, &graph, nullptr);
    ZelPtr<IXSerializable> g;
    g.Attach(graph);
    // A graph set may hold objects of other classes; the class test has to come before the
    // downcast to a descriptor.
    if (graph && graph->GetClass()->IsKindOf(XBaseResourceDescriptor::StaticClass()))
      names.push_back(static_cast<IXBaseResourceDescriptor*>(graph)->GetResourceId());
  }
  return names;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ZelSetLogLevel(0);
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
  // The pool sizes are in place before the resource manager is fetched and initialised.
  ZelSetSettingsTable(kPools);
  XFontManager::GetInstance()->SetImplementation(&g_Fonts);
  g_Grm = GetGraphicalResourceManager();
  g_Grm->AddRef();
  // The created pointer is cast through the interface first, because the address of a base can
  // differ from that of the whole object.
  g_CullSort = static_cast<XCullSortAction*>(static_cast<IXCullSortAction*>(ZelCreateInstance(CLSID_XCullSortAction)));
  g_Grm->Initialize(g_CullSort.Get());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Inputs up to and including 1,048,576 bytes are accepted, which also keeps the cast to 32 bits
  // lossless.
  if (size > 1u << 20) return 0;
  const uint32_t length = static_cast<uint32_t>(size);
  (void)GrmLoadBundleStringTablesFromMemory("Fuzz.zel", data, length);
  const ZelResult loaded = GrmLoadBundleFromMemory("Fuzz.bdl", data, length);
  Check(ZelSucceeded(loaded) == g_Grm->IsBundleLoaded("Fuzz.bdl"));
  // Indexed by type value, hence the size. The counts are taken after the load, so whatever the
  // load itself uses is not mistaken for a lost instance.
  uint16_t free[kResourceTypeCount] = {};
  for (uint32_t type : kPooledTypes) free[type] = g_Grm->GetNumFreeInstances(type);
  for (const XString& name : NamesIn(data, size)) {
    IXResourceInstance* instance = nullptr;
    const ZelResult r = g_Grm->CreateInstance(name.c_str(), &instance, 255, 0);
    // Success and a non-null instance must go together: a failure that still hands one out, or a
    // success without one, aborts.
    Check(ZelSucceeded(r) == (instance != nullptr));
    if (!instance) continue;
    Check(instance->GetDescriptor() != nullptr);
    instance->SetPosition(XVector3{1.0f, 2.0f, 3.0f}, false);
    instance->SetScale(XVector3{2.0f, 2.0f, 1.0f}, false);
    instance->SetVisibility(false);
    instance->SetVisibility(true);
    (void)instance->Update(1.0f / 30.0f);
    Exercise(instance);
    // A result of 0 proves this was the last reference, so no call above kept one. Instances are
    // given back one by one, and a name that occurs twice is simply created twice in turn.
    Check(instance->Release() == 0);
  }
  for (uint32_t type : kPooledTypes) Check(g_Grm->GetNumFreeInstances(type) == free[type]);
  // Every input uses the same bundle name, so a loaded bundle has to be gone before the next one
  // arrives.
  if (ZelSucceeded(loaded)) Check(GrmUnloadBundle("Fuzz.bdl") == ZEL_OK);
  return 0;
}
