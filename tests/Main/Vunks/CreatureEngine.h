// The engine core started once for the tests of the creatures and of what plays them: the
// creatures, their managers, meshes, effects and sounds, the weapon manager, the held weapon
// and the rounds are game tasks, the land's image node a scene-graph shape, the set-up
// object's records data containers and the data-file parser a service; a caller adds the
// registrations of its own classes.
#pragma once
#include <initializer_list>
#include <vector>

#include "Landscape/XLandscapeUnit.h"
#include "Support/EngineTest.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Framework/FrameworkClasses.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Physics/PhysicsClasses.h"
#include "VunksVUD/Vunks/VunksClasses.h"
#include "VunksVUD/Weapons/WeaponsClasses.h"
#include "VunksVUD/World/WorldClasses.h"
#include "XApp/XAppUnit.h"
#include "XBase/XBaseUnit.h"
#include "XCtr/XCtrUnit.h"
#include "XInput/XInputUnit.h"
#include "XMath/XMathUnit.h"
#include "XS/XSUnit.h"
#include "XSPx/XSPxUnit.h"
#include "XSound/XSoundUnit.h"
#include "XXml/XXmlUnit.h"
#include "XSAnim/XSAnimUnit.h"
#include "Xrm/XrmUnit.h"

namespace VunkTest {

inline void StartCreatureEngine(std::initializer_list<void (*)()> more = {}) {
  std::vector<void (*)()> all = {
      &RegisterXBaseUnit,       &RegisterXCtrUnit,      &RegisterXMathUnit,         &RegisterXSUnit,
      &RegisterXrmUnit, &RegisterXSAnimUnit,         &RegisterXSPxUnit,      &RegisterXSoundUnit,        &RegisterXXmlUnit,
      &RegisterXAppUnit,        &RegisterXInputUnit,    &RegisterXLandscapeUnit,    &RegisterVunksVUDUnit,
      &RegisterXBaseClasses,    &RegisterXCtrClasses,   &RegisterXMathClasses,      &RegisterXSClasses,
      &RegisterXrmClasses, &RegisterXSAnimClasses,      &RegisterXSPxClasses,   &RegisterXSoundClasses,     &RegisterXXmlClasses,
      &RegisterXAppClasses,     &RegisterXInputClasses, &RegisterXLandscapeClasses, &RegisterFrameworkClasses,
      &RegisterDataClasses,     &RegisterPhysicsClasses, &RegisterWorldClasses,     &RegisterVunksClasses,
      &RegisterWeaponsClasses};
  all.insert(all.end(), more.begin(), more.end());
  for (auto* fn : all) fn();
  VunksTest::StartEngine({});
}

}  // namespace VunkTest
