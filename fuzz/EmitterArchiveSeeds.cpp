// Writes seed inputs of EmitterArchiveFuzz into the folder given on the command line: a basic, a
// trail and a snow emitter each as a binary archive and as XML, and the three in one emitter list.
#include <string>

#include "SeedFiles.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XMemoryStream.h"
#include "XBase/ZelPtr.h"
#include "XCtr/XBinaryObjectOut.h"
#include "XCtr/XCtrUnit.h"
#include "XS/XSUnit.h"
#include "XSPx/XBasicEmitter.h"
#include "XSPx/XMissileTrailEmitter.h"
#include "XSPx/XParticleEmitterList.h"
#include "XSPx/XSPxUnit.h"
#include "XSPx/XSnowEmitter.h"
#include "XXml/XXmlObjectOut.h"
#include "XXml/XXmlUnit.h"
#include "Xrm/XrmUnit.h"

namespace {

template <class T>
ZelPtr<T> Make() {
  ZelIUnknown* made = T::StaticClass()->CreateInstance();
  return ZelPtr<T>(made ? static_cast<T*>(static_cast<IXSerializable*>(made)) : nullptr);
}

// What the emitters share: on, 40 particles a second of 0.5 s for 1 s.
template <class T>
ZelPtr<T> Emitter(const char* name) {
  ZelPtr<T> e = Make<T>();
  e->SetName(XString(name));
  e->SetActive(true);
  e->SetMaxParticles(20);
  e->SetLifeSpan(1.0f);
  e->SetRate(40.0f);
  e->SetInitialEnergy(0.5f);
  e->SetInitialSize(1.0f);
  e->SetInitialAlpha(1.0f);
  e->SetEmitterUsesWorldSpace(true);
  e->SetMaxSpreadAngle(360.0f);
  e->SetInitialSpeed(50.0f);
  return e;
}

std::string Binary(IXSerializable* root) {
  ZelPtr<XMemoryStream> memory(ZelCreateMemoryStream(false));
  ZelIUnknown* created = XBinaryObjectOut::StaticClass()->CreateInstance();
  ZelPtr<XBinaryObjectOut> out(static_cast<XBinaryObjectOut*>(static_cast<IXObjectOutputStream*>(created)));
  out->SetStream(memory.Get());
  if (out->WriteObject(root, nullptr, false) < 0) return std::string();
  out->SetStream(nullptr);
  return std::string(reinterpret_cast<const char*>(memory->GetData()), memory->GetSize());
}

std::string Xml(IXSerializable* root) {
  ZelPtr<XMemoryStream> memory(ZelCreateMemoryStream(false));
  ZelIUnknown* created = XXmlObjectOut::StaticClass()->CreateInstance();
  ZelPtr<XXmlObjectOut> out(static_cast<XXmlObjectOut*>(static_cast<IXXmlObjectOutputStream*>(created)));
  out->SetStream(memory.Get());
  if (out->WriteObject(root, nullptr, false) < 0) return std::string();
  out->SetStream(nullptr);
  return std::string(reinterpret_cast<const char*>(memory->GetData()), memory->GetSize());
}

}  // namespace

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
  RegisterXrmClasses();
  RegisterXXmlUnit();
  RegisterXXmlClasses();
  RegisterXSPxUnit();
  RegisterXSPxClasses();
  ZelInitialize(0);
  ZelInitializeAllClasses();
  ZelPtr<XBasicEmitter> basic = Emitter<XBasicEmitter>("Basic");
  basic->SetNumFrames(4);
  basic->SetAnimationFrameRate(8.0f);
  basic->SetRotationDirection(kRotationDirectionAny);
  basic->SetMaxRotationRate(90.0f);
  basic->SetColourChange(kColourChangeTwoStage);
  basic->SetSizeChange(kSizeChangeTwoStage);
  basic->SetFadeMode(kFadeModeFadeInOut);
  ZelPtr<XMissileTrailEmitter> trail = Emitter<XMissileTrailEmitter>("Trail");
  trail->SetMaxParticleGap(3.0f);
  ZelPtr<XSnowEmitter> snow = Emitter<XSnowEmitter>("Snow");
  snow->SetEmitterShape(kEmitterShapeDisc);
  snow->SetMaxEmitterRadius(100.0f);
  snow->SetMaxDisturbAmount(5.0f);
  ZelPtr<XParticleEmitterList> list = Make<XParticleEmitterList>();
  list->Append(basic.Get());
  list->Append(trail.Get());
  list->Append(snow.Get());
  bool ok = FuzzSeeds::Save(folder, "basic.zel", Binary(basic.Get()));
  ok = FuzzSeeds::Save(folder, "trail.zel", Binary(trail.Get())) && ok;
  ok = FuzzSeeds::Save(folder, "snow.zel", Binary(snow.Get())) && ok;
  ok = FuzzSeeds::Save(folder, "list.zel", Binary(list.Get())) && ok;
  ok = FuzzSeeds::Save(folder, "basic.xml", Xml(basic.Get())) && ok;
  ok = FuzzSeeds::Save(folder, "trail.xml", Xml(trail.Get())) && ok;
  return ok ? 0 : 1;
}
