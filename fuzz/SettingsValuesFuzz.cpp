// Feeds arbitrary bytes as the settings files of the save folder (the settings and the input
// mappings dictionaries hold the same bytes) and reads the values the game reads from them:
// values of every type under the settings' keys, and the key bindings through the input
// mapper. Every value read is of its type and size (a blob or text at most the store's
// longest), every binding is a key code or none, and what is read back from the dictionaries
// as the store writes them, and from the bindings as the mapper stores them, is the same.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "VunksVUD/Data/PropertyListWriter.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksiPhoneZIZ/Classes/OSXInputMapper.h"
#include "XBase/XLog.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}

using Store = SaveDictionaryStore;
Store* g_Store = nullptr;
std::string g_Folder;

// Keys of the settings the game reads, of each type.
constexpr const char* kKeys[] = {"eInputMethod", "bFacebook", "PlayerCountry", "fMusicVolume", "sPlayerName",
                                 "iBestScore", "dLastSync"};

// What one key gives through every getter.
struct Read {
  bool b = false, hasU = false, hasD = false, hasData = false;
  uint32_t u = 0, tryU = 0, length = 0;
  int32_t i = 0;
  double d = 0, tryD = 0;
  std::string bytes, text;
  bool operator==(const Read& o) const {
    return b == o.b && hasU == o.hasU && hasD == o.hasD && hasData == o.hasData && u == o.u && tryU == o.tryU &&
           length == o.length && i == o.i && std::memcmp(&d, &o.d, sizeof d) == 0 &&
           std::memcmp(&tryD, &o.tryD, sizeof tryD) == 0 && bytes == o.bytes && text == o.text;
  }
};

Read ReadKey(uint32_t dictionary, const char* key) {
  Read r;
  r.b = g_Store->GetBool(dictionary, key);
  r.u = g_Store->GetUInt(dictionary, key);
  r.hasU = g_Store->TryGetUInt(dictionary, key, &r.tryU);
  r.i = g_Store->GetInt(dictionary, key);
  r.d = g_Store->GetDouble(dictionary, key);
  r.hasD = g_Store->TryGetDouble(dictionary, key, &r.tryD);
  char buffer[64];
  r.hasData = g_Store->GetData(dictionary, key, buffer, sizeof buffer, &r.length);
  if (r.hasData) {
    Check(r.length <= Store::kMaxDataLength);
    r.bytes.assign(buffer, std::min<uint32_t>(r.length, sizeof buffer));
  }
  r.text = g_Store->GetDataBuffer(dictionary, key).c_str();
  Check(r.text.size() <= Store::kMaxDataLength);
  return r;
}

std::vector<Read> ReadAll() {
  std::vector<Read> out;
  for (const char* key : kKeys) out.push_back(ReadKey(Store::kSettingsDictionary, key));
  return out;
}

std::vector<uint32_t> Bindings() {
  OSXInputMapper* mapper = OSXInputMapper::GetInstance();
  // As the program starts: every action unassigned, then the stored bindings.
  for (int32_t a = 0; a < OSXInputMapper::kActionCount; ++a) mapper->SetKey(a, OSXInputMapper::kUnassigned);
  mapper->LoadMappings();
  std::vector<uint32_t> keys;
  for (int32_t a = 0; a < OSXInputMapper::kActionCount; ++a) {
    const uint32_t key = mapper->GetKeyForAction(a);
    Check(key <= OSXInputMapper::kHighestKeyCode || key == OSXInputMapper::kUnassigned);
    keys.push_back(key);
  }
  return keys;
}

void Write(const char* name, const std::string& bytes) {
  std::ofstream(g_Folder + "/" + name, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ZelSetLogLevel(0);
  SaveManager::SetSaveRoot(FuzzScratch::MakeFolder("vunks-settings-fuzz-").c_str());
  SaveManager::GetInstance()->Load();
  g_Folder = SaveManager::GetInstance()->GetSavePath();
  g_Store = new Store();
  // The game's store of the bindings, the input mappings dictionary; saving keeps them in
  // memory only (the files are the input's).
  OSXInputMapper::SetMappingStore(
      [](const char* key, uint32_t* value) { return g_Store->TryGetUInt(Store::kInputDictionary, key, value); },
      [](const char* key, uint32_t value, bool onlyIfAbsent) {
        g_Store->SetUInt(Store::kInputDictionary, key, value, onlyIfAbsent);
      },
      [] { return true; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The player's settings files hold a few hundred entries; larger inputs only repeat the
  // dictionary's insertions, each of which moves every later entry.
  if (size > (16u << 10)) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  Write(Store::kFileNames[Store::kSettingsDictionary], bytes);
  Write(Store::kFileNames[Store::kInputDictionary], bytes);
  Write(Store::kFileNames[Store::kDisplayDictionary], std::string());
  g_Store->Load();
  const std::vector<Read> values = ReadAll();
  const std::vector<uint32_t> keys = Bindings();

  // The dictionaries as the store writes them, read again.
  for (uint32_t d = 0; d < Store::kDictionaryCount; ++d) {
    std::string text;
    Check(PropertyListWriter::Write(g_Store->CopyDictionary(d), text) == ZEL_OK);
    Write(Store::kFileNames[d], text);
  }
  g_Store->Load();
  Check(ReadAll() == values);
  // The bindings as the mapper stores them, read again.
  Check(OSXInputMapper::GetInstance()->Save(false));
  Check(Bindings() == keys);
  return 0;
}
