#include "VunksVUD/Data/SaveDictionaryStore.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

#include "VunksVUD/Data/PropertyListReader.h"
#include "VunksVUD/Data/PropertyListWriter.h"
#include "VunksVUD/Data/SaveFileSystem.h"
#include "VunksVUD/Data/SaveManager.h"
#include "XBase/XLog.h"

namespace {

std::atomic<SaveDictionaryStore*> s_Instance{nullptr};
std::atomic<SaveDictionaryStore::LoadHook> s_CountryRefresh{nullptr};

constexpr const char* kInputMethodKey = "eInputMethod";

void Info(const char* text) {
  ZelLogText(kZelLogUnit, kZelLogInfo, text);
  ZelLogText(kZelLogUnit, kZelLogInfo, "\n");
}

// A real read from a legacy entry, clamped into the integer range before the conversion.
int64_t ClampToInt64(double d) {
  if (std::isnan(d)) return 0;
  if (d <= -9.2e18) return INT64_MIN;
  if (d >= 9.2e18) return INT64_MAX;
  return static_cast<int64_t>(d);
}

}  // namespace

SaveDictionaryStore* SaveDictionaryStore::GetInstance() {
  if (SaveDictionaryStore* p = s_Instance.load()) return p;
  static std::mutex s_Creating;
  std::lock_guard<std::mutex> hold(s_Creating);
  if (!s_Instance.load()) {
    auto* store = new SaveDictionaryStore();
    s_Instance.store(store);
    store->OnCreated();
  }
  return s_Instance.load();
}

SaveDictionaryStore* SaveDictionaryStore::FindInstance() { return s_Instance.load(); }

void SaveDictionaryStore::DestroyInstance() { delete s_Instance.exchange(nullptr); }

void SaveDictionaryStore::SetCountryRefreshHook(LoadHook hook) { s_CountryRefresh.store(hook); }

SaveDictionaryStore::SaveDictionaryStore() {
  Load();
  for (PlistValue& d : m_ResetSet) d = PlistValue::Dict();
  LogContents();
}

void SaveDictionaryStore::OnCreated() {
  if (LoadHook hook = s_CountryRefresh.load()) hook();
}

uint32_t SaveDictionaryStore::CurrentIndex() {
  std::lock_guard<std::recursive_mutex> hold(m_Lock);
  return m_CurrentIndex;
}

void SaveDictionaryStore::Paths(std::string out[kDictionaryCount]) {
  const std::string folder = SaveManager::GetInstance()->GetSavePath();
  for (uint32_t i = 0; i < kDictionaryCount; ++i) out[i] = folder + "/" + kFileNames[i];
}

PlistValue SaveDictionaryStore::Encode(const Value& v, uint32_t keyHash) const {
  switch (v.type) {
    case kBool:
      return PlistValue::Unsigned(SettingsScrambler::EncodeBool(keyHash, v.b));
    case kU32:
    case kI32:
      return PlistValue::Unsigned(SettingsScrambler::ScrambleU32(v.u));
    case kDouble:
      return PlistValue::Unsigned(SettingsScrambler::ScrambleDouble(v.d));
    case kBytes: {
      std::vector<uint8_t> out(v.bytes.size());
      SettingsScrambler::ScrambleBytes(v.bytes.data(), v.bytes.size(), out.data());
      return PlistValue::Data(out.data(), out.size());
    }
  }
  return PlistValue::Unsigned(0);
}

bool SaveDictionaryStore::Decode(const PlistValue& stored, ValueType type, uint32_t keyHash,
                                 Value& out) const {
  out.type = type;
  if (type == kBytes) {
    if (stored.GetKind() != PlistValue::kData) return false;
    const auto& bytes = stored.GetData();
    out.bytes.resize(bytes.size());
    SettingsScrambler::UnscrambleBytes(bytes.data(), bytes.size(), out.bytes.data());
    return true;
  }
  if (stored.GetKind() != PlistValue::kInteger) return false;
  const uint64_t bits = stored.GetIntegerBits();
  switch (type) {
    case kBool:
      out.b = SettingsScrambler::DecodeBool(keyHash, static_cast<uint32_t>(bits));
      return true;
    case kU32:
    case kI32:
      out.u = SettingsScrambler::UnscrambleU32(static_cast<uint32_t>(bits));
      return true;
    case kDouble:
      out.d = SettingsScrambler::UnscrambleDouble(bits);
      return true;
    case kBytes:
      break;
  }
  return false;
}

bool SaveDictionaryStore::ReadPlain(const PlistValue& plain, ValueType type, Value& out) {
  out.type = type;
  const PlistValue::Kind kind = plain.GetKind();
  if (type == kBytes) {
    if (kind == PlistValue::kData) {
      const auto& b = plain.GetData();
      out.bytes.assign(b.begin(), b.end());
    } else if (kind == PlistValue::kString) {
      out.bytes = plain.GetText();
    } else {
      return false;
    }
    if (out.bytes.size() > kMaxDataLength) out.bytes.resize(kMaxDataLength);
    return true;
  }
  // The plain number as a 64-bit integer and as a double.
  int64_t asInt = 0;
  double asReal = 0.0;
  if (kind == PlistValue::kBoolean) {
    asInt = plain.GetBoolean() ? 1 : 0;
    asReal = static_cast<double>(asInt);
  } else if (kind == PlistValue::kInteger) {
    asInt = static_cast<int64_t>(plain.GetIntegerBits());
    asReal = plain.IsNegative() ? static_cast<double>(asInt)
                                : static_cast<double>(plain.GetIntegerBits());
  } else if (kind == PlistValue::kReal) {
    asReal = plain.GetReal();
    asInt = ClampToInt64(asReal);
  } else {
    return false;
  }
  switch (type) {
    case kBool:
      out.b = kind == PlistValue::kReal ? asReal != 0.0 : asInt != 0;
      return true;
    case kU32:
    case kI32:
      out.u = static_cast<uint32_t>(static_cast<uint64_t>(asInt));
      return true;
    case kDouble:
      out.d = asReal;
      return true;
    case kBytes:
      break;
  }
  return false;
}

bool SaveDictionaryStore::Get(uint32_t dictionary, const char* key, ValueType type, Value& out) {
  if (!key) return false;
  std::lock_guard<std::recursive_mutex> hold(m_Lock);
  if (dictionary >= m_Count) return false;
  PlistValue& dict = m_Dictionaries[dictionary];
  const std::string hashed = m_Scrambler.HashKeyName(key);
  const uint32_t hash = m_Scrambler.GetLastKeyHash();
  if (const PlistValue* stored = dict.Find(hashed)) return Decode(*stored, type, hash, out);
  const PlistValue* plain = dict.Find(key);
  if (!plain || !ReadPlain(*plain, type, out)) return false;
  // Convert the legacy entry: the scrambled form joins it, the plain entry stays.
  dict.Set(hashed, Encode(out, hash));
  ++m_Conversions;
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "\n Saved an encrypted version of: %s num converted: %d \n",
              key, static_cast<int>(m_Conversions));
  return true;
}

void SaveDictionaryStore::Set(uint32_t dictionary, const char* key, const Value& v,
                              bool onlyIfAbsent) {
  if (!key) return;
  std::lock_guard<std::recursive_mutex> hold(m_Lock);
  if (dictionary >= m_Count) return;
  PlistValue& dict = m_Dictionaries[dictionary];
  const std::string hashed = m_Scrambler.HashKeyName(key);
  const uint32_t hash = m_Scrambler.GetLastKeyHash();
  if (onlyIfAbsent) {
    if (dict.Contains(hashed)) return;
    Value legacy;
    if (dict.Contains(key) && Get(dictionary, key, v.type, legacy)) return;  // converted
  }
  dict.Set(hashed, Encode(v, hash));
}

bool SaveDictionaryStore::GetBool(uint32_t dictionary, const char* key) {
  Value v;
  return Get(dictionary, key, kBool, v) && v.b;
}

void SaveDictionaryStore::SetBool(uint32_t dictionary, const char* key, bool value,
                                  bool onlyIfAbsent) {
  Value v;
  v.type = kBool;
  v.b = value;
  Set(dictionary, key, v, onlyIfAbsent);
}

uint32_t SaveDictionaryStore::GetUInt(uint32_t dictionary, const char* key) {
  Value v;
  return Get(dictionary, key, kU32, v) ? v.u : 0;
}

bool SaveDictionaryStore::TryGetUInt(uint32_t dictionary, const char* key, uint32_t* value) {
  Value v;
  if (!Get(dictionary, key, kU32, v)) return false;
  if (value) *value = v.u;
  return true;
}

void SaveDictionaryStore::SetUInt(uint32_t dictionary, const char* key, uint32_t value,
                                  bool onlyIfAbsent) {
  Value v;
  v.type = kU32;
  v.u = value;
  Set(dictionary, key, v, onlyIfAbsent);
}

int32_t SaveDictionaryStore::GetInt(uint32_t dictionary, const char* key) {
  Value v;
  return Get(dictionary, key, kI32, v) ? static_cast<int32_t>(v.u) : 0;
}

void SaveDictionaryStore::SetInt(uint32_t dictionary, const char* key, int32_t value,
                                 bool onlyIfAbsent) {
  Value v;
  v.type = kI32;
  v.u = static_cast<uint32_t>(value);
  Set(dictionary, key, v, onlyIfAbsent);
}

double SaveDictionaryStore::GetDouble(uint32_t dictionary, const char* key) {
  Value v;
  return Get(dictionary, key, kDouble, v) ? v.d : 0.0;
}

bool SaveDictionaryStore::TryGetDouble(uint32_t dictionary, const char* key, double* value) {
  Value v;
  if (!Get(dictionary, key, kDouble, v)) return false;
  if (value) *value = v.d;
  return true;
}

void SaveDictionaryStore::SetDouble(uint32_t dictionary, const char* key, double value,
                                    bool onlyIfAbsent) {
  Value v;
  v.type = kDouble;
  v.d = value;
  Set(dictionary, key, v, onlyIfAbsent);
}

bool SaveDictionaryStore::GetData(uint32_t dictionary, const char* key, void* buffer,
                                  uint32_t capacity, uint32_t* length) {
  Value v;
  if (!Get(dictionary, key, kBytes, v)) return false;
  if (length) *length = static_cast<uint32_t>(v.bytes.size());
  if (buffer) std::memcpy(buffer, v.bytes.data(), std::min<size_t>(capacity, v.bytes.size()));
  return true;
}

bool SaveDictionaryStore::SetData(uint32_t dictionary, const char* key, const void* bytes,
                                  uint32_t length, bool onlyIfAbsent) {
  if (length > kMaxDataLength) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "Settings value of %u bytes refused (at most %u)\n",
                length, kMaxDataLength);
    return false;
  }
  if (!bytes && length) return false;
  Value v;
  v.type = kBytes;
  if (length) v.bytes.assign(static_cast<const char*>(bytes), length);
  Set(dictionary, key, v, onlyIfAbsent);
  return true;
}

XString SaveDictionaryStore::GetDataBuffer(uint32_t dictionary, const char* key) {
  Value v;
  if (!Get(dictionary, key, kBytes, v)) return XString();
  const size_t n = std::min<size_t>(v.bytes.size(), kMaxDataLength);
  return XString(v.bytes.data(), static_cast<uint32_t>(n));  // stops at a zero byte
}

void SaveDictionaryStore::SetString(uint32_t dictionary, const char* key, const char* text,
                                    bool onlyIfAbsent) {
  const char* t = text ? text : "";
  SetData(dictionary, key, t, static_cast<uint32_t>(strnlen(t, kMaxDataLength)), onlyIfAbsent);
}

void SaveDictionaryStore::SelectDictionary(uint32_t index) {
  std::lock_guard<std::recursive_mutex> hold(m_Lock);
  if (index < m_Count) m_CurrentIndex = index;
}

uint32_t SaveDictionaryStore::GetCurrentIndex() { return CurrentIndex(); }

uint32_t SaveDictionaryStore::GetDictionaryCount() {
  std::lock_guard<std::recursive_mutex> hold(m_Lock);
  return m_Count;
}

ZelResult SaveDictionaryStore::Load() {
  static constexpr const char* kLocation[kDictionaryCount] = {
      "Save location 1: %s\n", "Save location 2: %s\n", "Save location 3: %s\n"};
  static constexpr const char* kLoading[kDictionaryCount] = {
      "Loading primary dictionary save data", "Loading secondary dictionary save data",
      "Loading tertiary dictionary save data"};
  static constexpr const char* kCreating[kDictionaryCount] = {
      "Primary dictionary save data does not exist, creating",
      "Secondary dictionary save data does not exist, creating",
      "Tertiary dictionary save data does not exist, creating"};

  std::lock_guard<std::recursive_mutex> hold(m_Lock);
  std::string paths[kDictionaryCount];
  Paths(paths);
  for (uint32_t i = 0; i < kDictionaryCount; ++i)
    ZelLogPrint(kZelLogUnit, kZelLogInfo, kLocation[i], paths[i].c_str());

  ZelResult result = ZEL_OK;
  m_Count = kDictionaryCount;
  for (uint32_t i = 0; i < kDictionaryCount; ++i) {
    m_Dictionaries[i] = PlistValue::Dict();
    bool loaded = false;
    if (SaveFileSystem::FileExists(paths[i])) {
      Info(kLoading[i]);
      loaded = PropertyListReader::ReadDictFile(paths[i], kMaxFileBytes, m_Dictionaries[i], kFileNames[i]);
      if (!loaded) {
        // The defaults take its place at the next save: the player's file is kept beside it.
        SaveFileSystem::KeepUnreadable(paths[i], kFileNames[i]);
        result = ZEL_S_FALSE;
      }
    }
    if (!loaded) {
      Info(kCreating[i]);
      if (i == kSettingsDictionary) SetUInt(kSettingsDictionary, kInputMethodKey, 1, false);
    }
  }
  m_CurrentIndex = kSettingsDictionary;
  if (s_Instance.load() == this) OnCreated();  // the country refresh
  return result;
}

ZelResult SaveDictionaryStore::WriteDictionary(const PlistValue& dict, const std::string& path) {
  return PropertyListWriter::WriteFile(dict, path, path.c_str());
}

ZelResult SaveDictionaryStore::Save() {
  static constexpr const char* kLocation[kDictionaryCount] = {
      "Save location: %s\n", "Save location 2: %s\n", "Save location 3: %s\n"};
  std::lock_guard<std::recursive_mutex> hold(m_Lock);
  std::string paths[kDictionaryCount];
  Paths(paths);
  for (uint32_t i = 0; i < kDictionaryCount; ++i)
    ZelLogPrint(kZelLogUnit, kZelLogInfo, kLocation[i], paths[i].c_str());
  const std::string folder = SaveManager::GetInstance()->GetSavePath();
  std::string error;
  if (ZelSucceeded(SaveFileSystem::CreateFolders(folder, &error)))
    ZelLogPrint(kZelLogUnit, kZelLogInfo, "Created new save path: %s\n", paths[0].c_str());
  else
    ZelLogPrint(kZelLogUnit, kZelLogError, "Failed to create save path: %s (%s)\n",
                paths[0].c_str(), error.c_str());
  ZelResult result = ZEL_OK;
  for (uint32_t i = 0; i < kDictionaryCount; ++i) {
    if (ZelSucceeded(WriteDictionary(m_Dictionaries[i], paths[i]))) {
      Info("Write successful");
    } else {
      Info("Write failed!");
      result = ZEL_E_FAIL;
    }
  }
  return result;
}

ZelResult SaveDictionaryStore::Reset() {
  static constexpr const char* kLocation[kDictionaryCount] = {
      "Reset Save location: %s\n", "Reset Save location 2: %s\n", "Reset Save location 3: %s\n"};
  static constexpr const char* kDone[kDictionaryCount][2] = {
      {"Write successful", "Write failed!"},
      {"Write 2 successful", "Write 2 failed!"},
      {"Write 3 successful", "Write 3 failed!"}};
  std::lock_guard<std::recursive_mutex> hold(m_Lock);
  std::string paths[kDictionaryCount];
  Paths(paths);
  for (uint32_t i = 0; i < kDictionaryCount; ++i)
    ZelLogPrint(kZelLogUnit, kZelLogInfo, kLocation[i], paths[i].c_str());
  SaveFileSystem::CreateFolders(SaveManager::GetInstance()->GetSavePath());
  ZelResult result = ZEL_OK;
  for (uint32_t i = 0; i < kDictionaryCount; ++i) {
    const bool ok = ZelSucceeded(WriteDictionary(m_ResetSet[i], paths[i]));
    Info(kDone[i][ok ? 0 : 1]);
    if (!ok) result = ZEL_E_FAIL;
  }
  return result;
}

ZelResult SaveDictionaryStore::DeleteFiles() {
  static constexpr const char* kLocation[kDictionaryCount] = {
      "Save location: %s\n", "Save location 2: %s\n", "Save location 3: %s\n"};
  std::lock_guard<std::recursive_mutex> hold(m_Lock);
  std::string paths[kDictionaryCount];
  Paths(paths);
  ZelResult result = ZEL_OK;
  for (uint32_t i = 0; i < kDictionaryCount; ++i)
    ZelLogPrint(kZelLogUnit, kZelLogInfo, kLocation[i], paths[i].c_str());
  for (uint32_t i = 0; i < kDictionaryCount; ++i) {
    std::string error;
    if (ZelFailed(SaveFileSystem::RemoveFile(paths[i], &error))) {
      ZelLogPrint(kZelLogUnit, kZelLogError, "FAILED to remove file : %s (%s)\n",
                  paths[i].c_str(), error.c_str());
      result = ZEL_E_FAIL;
    }
  }
  Load();
  for (PlistValue& d : m_ResetSet) d = PlistValue::Dict();
  return result;
}

void SaveDictionaryStore::LogContents() {
  std::lock_guard<std::recursive_mutex> hold(m_Lock);
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "Dictionary contains: %zu entries (dictionary %u)\n",
              m_Dictionaries[m_CurrentIndex].GetCount(), m_CurrentIndex);
}

uint32_t SaveDictionaryStore::GetConversionCount() {
  std::lock_guard<std::recursive_mutex> hold(m_Lock);
  return m_Conversions;
}

PlistValue SaveDictionaryStore::CopyDictionary(uint32_t dictionary) {
  std::lock_guard<std::recursive_mutex> hold(m_Lock);
  return dictionary < kDictionaryCount ? m_Dictionaries[dictionary] : PlistValue::Dict();
}
