/*
 * Builds weapon records from chosen data-file texts and tells how two records differ. The texts
 * are packed, given to a newly created parser and then read into the record table, while the
 * number of files read and the log are kept beside it. The parser must hold its data before the
 * records are loaded. Reading and comparing go through the key table's accessors, and the fields
 * without a key are compared one by one.
 */
#include "WeaponRecords.h"

#include <cstring>
#include <tuple>

#include "VunksVUD/Framework/GameIds.h"
#include "XApp/Message.h"
#include "XBase/Zelmo.h"

namespace WeaponTest {

Loaded::Loaded(const std::map<std::string, std::string>& files) {
  // One empty text for each file of the table, so files that were not given are still packed, as
  // empty ones.
  std::vector<std::string> all(ParserMan::kNumFiles);
  for (const auto& [name, text] : files) {
    const int32_t index = ParserMan::FindFileIndex(name.c_str());
    EXPECT_GE(index, 0) << name;
    // An unknown name has already failed the test above; skipping it here avoids indexing with a
    // negative number.
    if (index >= 0) all[index] = text;
  }
  Load(ParserMan::BuildPackedData(all));
}

std::unique_ptr<Loaded> Loaded::FromPacked(const std::string& packed) {
  std::unique_ptr<Loaded> loaded(new Loaded());
  loaded->Load(packed);
  return loaded;
}

Loaded::~Loaded() = default;

void Loaded::Load(const std::string& packed) {
  ZelIUnknown* obj = ZelCreateInstance(CLSID_ParserMan);
  ASSERT_NE(obj, nullptr);
  m_Parser = static_cast<ParserMan*>(static_cast<IXSerializable*>(obj));
  TaskBirthMessage birth(1);
  m_Parser->HandleMessage(&birth);
  // A fatal check returns from this function only, leaving the records unloaded and the file count
  // at 0.
  ASSERT_EQ(m_Parser->LoadConcatenatedData(reinterpret_cast<const uint8_t*>(packed.data()),
                                           static_cast<uint32_t>(packed.size())),
            ZEL_OK);
  testing::internal::CaptureStdout();
  m_FilesRead = WeaponData::LoadAll(m_Records->table);
  m_Log = testing::internal::GetCapturedStdout();
}

WeaponData Defaults(int32_t weapon) {
  WeaponData d;
  d.SetDefaults(weapon);
  return d;
}

float Value(const WeaponData& record, const char* key) {
  const WeaponData::Key* k = WeaponData::FindKey(key);
  // A key may exist without a field behind it. Both cases fail the test and give 0, so that the
  // caller can go on.
  if (!k || !k->field) {
    ADD_FAILURE() << "no stored key " << key;
    return 0;
  }
  void* field = k->field(const_cast<WeaponData&>(record));
  return k->type == WeaponData::Key::kInt ? static_cast<float>(*static_cast<int32_t*>(field))
                                          : *static_cast<float*>(field);
}

std::vector<std::string> Differences(const WeaponData& a, const WeaponData& b) {
  std::vector<std::string> out;
  const WeaponData::Key* keys = WeaponData::GetKeys();
  for (uint32_t i = 0; i < WeaponData::kNumKeys; ++i) {
    if (!keys[i].field) continue;
    void* fa = keys[i].field(const_cast<WeaponData&>(a));
    void* fb = keys[i].field(const_cast<WeaponData&>(b));
    // Compares the raw four bytes, which serves integers and floats alike. It is stricter than ==,
    // since 0.0 and -0.0 count as different.
    if (std::memcmp(fa, fb, 4) != 0) out.push_back(keys[i].name);
  }
  // The fields no key sets.
  auto same = [&](const char* name, bool equal) {
    if (!equal) out.push_back(name);
  };
  const auto& ra = a.Resources;
  const auto& rb = b.Resources;
  same("uWeaponId", a.uWeaponId == b.uWeaponId);
  same("sName", ra.sName == rb.sName);
  same("sHeldMesh", ra.sHeldMesh == rb.sHeldMesh);
  same("sRoundMesh", ra.sRoundMesh == rb.sRoundMesh);
  same("sSubroundMesh", ra.sSubroundMesh == rb.sSubroundMesh);
  same("sDrawAnim", ra.sDrawAnim == rb.sDrawAnim);
  same("sAimAnim", ra.sAimAnim == rb.sAimAnim);
  same("sHoldAnim", ra.sHoldAnim == rb.sHoldAnim);
  same("sFireAnim", ra.sFireAnim == rb.sFireAnim);
  same("iFireSpeech", a.iFireSpeech == b.iFireSpeech);
  same("bClassHeldMesh", a.bClassHeldMesh == b.bClassHeldMesh);
  same("fFireDelay", a.fFireDelay == b.fFireDelay);
  same("bPlayerFuse", a.bPlayerFuse == b.bPlayerFuse);
  same("fShotInterval", a.fShotInterval == b.fShotInterval);
  same("bSkipAmmoUse", a.bSkipAmmoUse == b.bSkipAmmoUse);
  // Both parts go through the same checks, and the prefix tells them apart in the result, as in
  // "Round.fMass" and "Subround.fMass".
  for (const auto& [name, x, y] : {std::tuple{"Round", &a.Round, &b.Round}, std::tuple{"Subround", &a.Subround, &b.Subround}}) {
    const std::string n = name;
    same((n + ".iImpactMode").c_str(), x->iImpactMode == y->iImpactMode);
    same((n + ".fCollisionRadius").c_str(), x->fCollisionRadius == y->fCollisionRadius);
    same((n + ".fMass").c_str(), x->fMass == y->fMass);
    same((n + ".iOrientationMode").c_str(), x->iOrientationMode == y->iOrientationMode);
    same((n + ".bFireLifespan").c_str(), x->bFireLifespan == y->bFireLifespan);
  }
  return out;
}

}  // namespace WeaponTest
