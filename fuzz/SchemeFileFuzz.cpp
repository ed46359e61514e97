// Feeds arbitrary bytes as a scheme file (".sch", as the small-file reader hands it over: at
// most 4095 bytes, zero-terminated) into a new scheme, and as one weapon line's value. The
// scheme always ends with one weapon entry for each weapon, each a whole entry.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/SchemeFile.h"
#include "VunksVUD/Data/WeaponSchemeData.h"
#include "VunksVUD/Framework/ParserMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XBase/XUnit.h"
#include "XBase/Zelmo.h"
#include "XCtr/XCtrUnit.h"
#include "XS/XSUnit.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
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
  RegisterVunksVUDUnit();
  RegisterDataClasses();
  ZelInitialize(0);
  ZelInitializeAllClasses();
  static ZelPtr<ParserMan> parser(new (ZelAlloc(sizeof(ParserMan))) ParserMan());
  Check(ParserMan::GetInstance() == parser.Get());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4095) return 0;
  std::vector<char> text(data, data + size);
  text.push_back('\0');
  float ammo = -2.0f, delay = -2.0f, weight = -2.0f;
  ParseWeaponTriple(text.data(), ammo, delay, weight);

  ZelPtr<SchemeData> scheme(static_cast<SchemeData*>(ZelCreateInstance(*SchemeData::StaticClass()->GetClassId())));
  Check(scheme);
  ParseSchemeText(scheme.Get(), text.data(), static_cast<uint32_t>(size));
  Check(scheme->m_WeaponData.GetCount() == kNumWeaponIds);
  for (uint32_t w = 0; w < kNumWeaponIds; ++w) {
    const auto* entry = static_cast<const WeaponSchemeData*>(scheme->m_WeaponData[w]);
    Check(entry != nullptr);
    (void)entry->GetAmmo();
  }
  return 0;
}
