// Support for the weapon-record tests: a data-file parser holding chosen files, the 4 x 48
// records loaded from it, and a field-by-field comparison of two records.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "VunksVUD/Framework/ParserMan.h"
#include "VunksVUD/Weapons/WeaponData.h"
#include "XBase/ZelPtr.h"

namespace WeaponTest {

struct Records {
  WeaponData table[WeaponData::kNumClasses][kNumWeaponIds];
};

// A parser service whose packed files are the given ones (by table name; every other file of
// the table is loaded and empty), and the records loaded through it.
class Loaded {
 public:
  explicit Loaded(const std::map<std::string, std::string>& files);
  // The packed file as the build made it.
  static std::unique_ptr<Loaded> FromPacked(const std::string& packed);
  ~Loaded();

  const WeaponData& Get(uint32_t cls, int32_t weapon) const { return m_Records->table[cls][weapon]; }
  uint32_t GetFilesRead() const { return m_FilesRead; }
  // What the loading wrote to the log.
  const std::string& GetLog() const { return m_Log; }
  ParserMan& GetParser() const { return *m_Parser; }

 private:
  Loaded() = default;
  void Load(const std::string& packed);

  ZelPtr<ParserMan> m_Parser;
  std::unique_ptr<Records> m_Records = std::make_unique<Records>();
  uint32_t m_FilesRead = 0;
  std::string m_Log;
};

// The weapon's built-in defaults.
WeaponData Defaults(int32_t weapon);
// The names of the fields in which two records differ (file keys by their key, the other
// fields by their member names).
std::vector<std::string> Differences(const WeaponData& a, const WeaponData& b);
// A key's value in a record, as a float.
float Value(const WeaponData& record, const char* key);

}  // namespace WeaponTest
