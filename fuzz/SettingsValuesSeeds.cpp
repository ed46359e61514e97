// Writes the seed inputs of SettingsValuesFuzz into the folder given on the command line: the
// settings and bindings as the store writes them (scrambled), in the older files' plain form,
// and with bindings that are no key.
#include <cstdint>
#include <filesystem>
#include <string>

#include "ScratchFolder.h"
#include "SeedFiles.h"
#include "VunksVUD/Data/PropertyListWriter.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksiPhoneZIZ/Classes/OSXInputMapper.h"
#include "XBase/XLog.h"

namespace {
using Store = SaveDictionaryStore;

// The entries of the settings and the input mappings dictionaries in one property list.
std::string BothDictionaries(Store& store) {
  PlistValue both = store.CopyDictionary(Store::kSettingsDictionary);
  const PlistValue input = store.CopyDictionary(Store::kInputDictionary);
  for (size_t i = 0; i < input.GetCount(); ++i) both.Set(input.GetKeys()[i], input.GetValueAt(i));
  std::string text;
  return PropertyListWriter::Write(both, text) == ZEL_OK ? text : std::string();
}
}  // namespace

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  ZelSetLogLevel(0);
  SaveManager::SetSaveRoot(FuzzScratch::MakeFolder("vunks-settings-seeds-").c_str());
  SaveManager::GetInstance()->Load();
  Store store;
  store.SetUInt("eInputMethod", 2, false);
  store.SetBool("bFacebook", true, false);
  store.SetUInt("PlayerCountry", 44, false);
  store.SetDouble("fMusicVolume", 0.75, false);
  store.SetString("sPlayerName", "Player One", false);
  store.SetInt("iBestScore", -12, false);
  const char blob[] = {1, 2, 0, 4};
  store.SetData("dLastSync", blob, sizeof blob, false);
  for (int32_t a = 0; a < OSXInputMapper::kActionCount; ++a)
    store.SetUInt(Store::kInputDictionary, OSXInputMapper::GetActionName(a), static_cast<uint32_t>(a * 3 % 127),
                  false);
  bool ok = FuzzSeeds::Save(folder, "scrambled", BothDictionaries(store));
  store.SetUInt(Store::kInputDictionary, "kIGAFire", 200, false);
  store.SetUInt(Store::kInputDictionary, "kIGALeft", OSXInputMapper::kUnassigned, false);
  ok = FuzzSeeds::Save(folder, "not-keys", BothDictionaries(store)) && ok;

  PlistValue plain = PlistValue::Dict();
  plain.Set("eInputMethod", PlistValue::Unsigned(1));
  plain.Set("bFacebook", PlistValue::Boolean(true));
  plain.Set("fMusicVolume", PlistValue::Real(0.5));
  plain.Set("sPlayerName", PlistValue::String("Old Name"));
  plain.Set("iBestScore", PlistValue::Signed(-7));
  plain.Set("dLastSync", PlistValue::Data(blob, sizeof blob));
  for (int32_t a = 0; a < OSXInputMapper::kActionCount; a += 2)
    plain.Set(OSXInputMapper::GetActionName(a), PlistValue::Unsigned(static_cast<uint64_t>(a) + 10));
  std::string text;
  ok = PropertyListWriter::Write(plain, text) == ZEL_OK && FuzzSeeds::Save(folder, "plain", text) && ok;
  return ok ? 0 : 1;
}
