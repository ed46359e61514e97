// Writes the seed inputs of EmitterArchiveFuzz into the folder given on the command line: an
// emitter list of one definition of every emitter class in the binary archive form, and each
// of those definitions alone as an XML document, with the fields a running emitter reads set
// to working values (births, lives, sizes, fades, colours, frames, spins, shapes, trail gaps,
// snow drift).
#include <string>
#include <vector>

#include "SeedFiles.h"
#include "XBase/IXObjectStream.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XMemoryStream.h"
#include "XBase/XUnit.h"
#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"
#include "XBase/Zelmo.h"
#include "XCtr/XCtrIds.h"
#include "XCtr/XCtrUnit.h"
#include "XS/XSUnit.h"
#include "XSAnim/XSAnimUnit.h"
#include "XSPx/XBasicEmitter.h"
#include "XSPx/XMissileTrailEmitter.h"
#include "XSPx/XMultipleAnimSetEmitter.h"
#include "XSPx/XParticleEmitterList.h"
#include "XSPx/XRainEmitter.h"
#include "XSPx/XRespawningParticleEmitter.h"
#include "XSPx/XSPxUnit.h"
#include "XSPx/XSnowEmitter.h"
#include "XXml/XXmlObjectOut.h"
#include "XXml/XXmlUnit.h"
#include "Xrm/XrmUnit.h"

namespace {

// Builds the object through its class's own factory, the ZelClass that StaticClass gives, and not
// with new. The result is downcast without a check, so T must be the class that is asked for. main
// calls this only after the classes are registered and initialised.
template <class T>
ZelPtr<T> Make() {
  return ZelPtr<T>(static_cast<T*>(T::StaticClass()->CreateInstance()));
}

// The fields every class has, at values that make particles.
void Common(XParticleEmitter* e, const char* name, EmitterShape shape) {
  e->SetName(XString(name));
  e->SetMaxParticles(40);
  e->SetRate(60.0f);
  e->SetRateDeviation(10.0f);
  // A default for all six emitters; main replaces it for the trail and the snow after this call.
  e->SetLifeSpan(0.5f);
  e->SetEmitterStaysAliveWhenExpired(true);
  e->SetEmitterUsesWorldSpace(true);
  e->SetMinSpreadAngle(10.0f);
  e->SetMaxSpreadAngle(90.0f);
  e->SetGravity(9.8f);
  e->SetFadeMode(kFadeModeFadeInOut);
  e->SetColourChange(kColourChangeTwoStage);
  e->SetSizeChange(kSizeChangeTwoStage);
  e->SetEmitterShape(shape);
  e->SetMaxEmitterRadius(4.0f);
  e->SetMinEmitterRadius(1.0f);
  e->SetCylinderEmitterMinHeight(0.5f);
  e->SetCylinderEmitterMaxHeight(2.0f);
  e->SetInitialSpeed(20.0f);
  e->SetInitialSpeedDeviation(5.0f);
  e->SetInitialEnergy(1.0f);
  e->SetEnergyDeviation(0.25f);
  e->SetInitialSize(2.0f);
  e->SetInitialSizeDeviation(0.5f);
  e->SetFinalSizeFactor(0.5f);
  // Alpha goes 0 to 1 to 0, and the two energy marks fall from 0.8 to 0.3, both below the initial
  // energy of 1.0 set above.
  e->SetInitialAlpha(0.0f);
  e->SetTargetAlpha(1.0f);
  e->SetFinalAlpha(0.0f);
  e->SetFadeInEnergy(0.8f);
  e->SetFadeOutEnergy(0.3f);
  const XVector3 v{0.0f, 1.0f, 0.0f};
  e->SetLinearVelocity(&v);
  const XVector3 wind{0.5f, 0.0f, 0.0f};
  e->SetWindVector(&wind);
}

// The look fields of the classes that have them (basic and trail).
template <class T>
void Look(T* e) {
  e->SetMinRotationRate(-2.0f);
  e->SetMaxRotationRate(3.0f);
  e->SetRotationDirection(kRotationDirectionAny);
  e->SetNumFrames(4);
  e->SetRandomStartFrame(true);
  e->SetAnimationFrameRate(8.0f);
  e->SetTargetSizeFactor(1.5f);
  // The stages meet without a gap: size changes stage at 0.6 and colour, below, at 0.5. Between
  // those two marks size is already in its second stage while colour is still in its first.
  e->SetFirstSizeChangeStart(1.0f);
  e->SetFirstSizeChangeEnd(0.6f);
  e->SetSecondSizeChangeStart(0.6f);
  e->SetSecondSizeChangeEnd(0.0f);
  const XColor4f a{1.0f, 0.8f, 0.2f, 1.0f}, b{0.8f, 0.2f, 0.1f, 1.0f}, c{0.2f, 0.2f, 0.2f, 1.0f};
  e->SetInitialColour(&a);
  e->SetTargetColour(&b);
  e->SetFinalColour(&c);
  e->SetFirstColourChangeStart(1.0f);
  e->SetFirstColourChangeEnd(0.5f);
  e->SetSecondColourChangeStart(0.5f);
  e->SetSecondColourChangeEnd(0.0f);
}

// Returns the archive's bytes, or an empty string when the writer can't be created or the write
// fails.
std::string Binary(IXSerializable* root) {
  ZelPtr<XMemoryStream> mem(ZelCreateMemoryStream(false));
  IXObjectOutputStream* out = nullptr;
  // Only a negative result counts as failure here, and there is then no writer to release.
  if (ZelCreateInstance(CLSID_XBinaryObjectOut, IID_IXObjectOutputStream, reinterpret_cast<void**>(&out)) < 0)
    return std::string();
  out->SetStream(mem.Get());
  // Stricter than the creation test: a result other than ZEL_OK, even a positive one, gives an
  // empty string. The result is kept so that Release runs on both outcomes.
  const bool ok = out->WriteObject(root, "root", false) == ZEL_OK;
  out->Release();
  return ok ? std::string(reinterpret_cast<const char*>(mem->GetData()), mem->GetSize()) : std::string();
}

std::string Document(IXSerializable* root) {
  ZelPtr<XMemoryStream> mem(ZelCreateMemoryStream(false));
  ZelIUnknown* created = XXmlObjectOut::StaticClass()->CreateInstance();
  // CreateInstance returns a plain ZelIUnknown pointer. Casting by way of IXXmlObjectOutputStream
  // names the base it is taken to point at before going down to the concrete class.
  ZelPtr<XXmlObjectOut> out(static_cast<XXmlObjectOut*>(static_cast<IXXmlObjectOutputStream*>(created)));
  out->SetStream(mem.Get());
  // Has to be set before WriteObject, which writes the whole object in one call.
  out->SetSkipDefaults(true);
  out->WriteObject(root, "root", false);
  return std::string(reinterpret_cast<const char*>(mem->GetData()), mem->GetSize());
}

}  // namespace

// Exits with 2 when there is no folder, 1 when a save failed and 0 otherwise.
int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  RegisterXBaseUnit();
  RegisterXBaseClasses();
  RegisterXCtrUnit();
  RegisterXCtrClasses();
  RegisterXXmlUnit();
  RegisterXXmlClasses();
  RegisterXSUnit();
  RegisterXSClasses();
  // The Xrm and XSAnim units are both registered before the classes of either, unlike the pairs
  // above.
  RegisterXrmUnit();
  RegisterXSAnimUnit();
  RegisterXrmClasses();
  RegisterXSAnimClasses();
  RegisterXSPxUnit();
  RegisterXSPxClasses();
  // Initialisation follows the last registration, so that it covers every class registered above.
  ZelInitialize(0);
  ZelInitializeAllClasses();
  bool ok = true;
  {
    // The enclosing block releases the emitters and the list before main returns.
    ZelPtr<XBasicEmitter> basic = Make<XBasicEmitter>();
    // The name is also the stem of the XML file, here Sparks.xml, so each emitter needs a
    // different one.
    Common(basic.Get(), "Sparks", kEmitterShapeSphere);
    Look(basic.Get());
    basic->SetFinalSpeedFactor(0.5f);
    ZelPtr<XMissileTrailEmitter> trail = Make<XMissileTrailEmitter>();
    Common(trail.Get(), "Trail", kEmitterShapePoint);
    Look(trail.Get());
    // Replaces the 0.5 that Common set, so it must come after that call.
    trail->SetLifeSpan(-1.0f);
    trail->SetMaxParticleGap(3.0f);
    trail->SetRandomParticleOffset(0.5f);
    ZelPtr<XSnowEmitter> snow = Make<XSnowEmitter>();
    Common(snow.Get(), "Snow", kEmitterShapeCylinder);
    snow->SetLifeSpan(-1.0f);
    snow->SetHeightAboveCamera(100.0f);
    snow->SetMinDistanceFromCamera(10.0f);
    snow->SetMaxDisturbAmount(2.0f);
    snow->SetDisturbIntervalEnergy(0.2f);
    // This emitter and the next two get only Common's fields, so the stage colours and sizes that
    // Look sets stay as the factory left them.
    ZelPtr<XRainEmitter> rain = Make<XRainEmitter>();
    Common(rain.Get(), "Rain", kEmitterShapeDisc);
    ZelPtr<XRespawningParticleEmitter> respawning = Make<XRespawningParticleEmitter>();
    Common(respawning.Get(), "Respawning", kEmitterShapeDisc);
    ZelPtr<XMultipleAnimSetEmitter> anim = Make<XMultipleAnimSetEmitter>();
    Common(anim.Get(), "AnimSet", kEmitterShapePoint);
    // Plain pointers: the ZelPtr variables above keep the emitters alive while both loops use
    // them.
    const std::vector<XParticleEmitter*> all = {basic.Get(), trail.Get(), snow.Get(),
                                                rain.Get(),  respawning.Get(), anim.Get()};
    ZelPtr<XParticleEmitterList> list = Make<XParticleEmitterList>();
    for (XParticleEmitter* e : all) list->Append(e);
    // Save stands before ok in the expression, so a failed save does not stop the later ones, yet
    // still makes the exit code 1.
    ok = FuzzSeeds::Save(folder, "ParticleData.zel", Binary(list.Get())) && ok;
    for (XParticleEmitter* e : all)
      ok = FuzzSeeds::Save(folder, (std::string(e->GetName().c_str()) + ".xml").c_str(), Document(e)) && ok;
  }
  return ok ? 0 : 1;
}
