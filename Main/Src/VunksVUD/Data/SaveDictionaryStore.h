// The player's settings and small progress values: three key/value dictionaries (settings,
// input mappings, display) stored as property-list files in the save folder. Values reach the
// disk only through Save. Keys and values are stored scrambled; entries found under their plain
// key names (older files) are converted when first read and the plain entry is kept.
//
// The scrambling is obfuscation with fixed constants, not protection: never store a password,
// a session token or any other account secret in this store.
//
// Threads: the logic thread and the drawing thread both use the store; every operation holds
// the store's recursive lock. The key-only getters and setters work on the current dictionary
// chosen by SelectDictionary; code off the logic thread (the drawing thread's display settings)
// and any code that wants another dictionary uses the forms that name their dictionary, which
// never touch the selection.
#pragma once
#include <cstdint>
#include <mutex>
#include <string>

#include "VunksVUD/Data/PlistValue.h"
#include "VunksVUD/Data/SettingsScrambler.h"
#include "XBase/XString.h"
#include "XBase/ZelResult.h"

class SaveDictionaryStore {
 public:
  enum Dictionary : uint32_t {
    kSettingsDictionary = 0,  // "SaveData.xml": options, progress, scores; the default
    kInputDictionary = 1,     // "SaveData2.xml": input key mappings and mouse settings
    kDisplayDictionary = 2,   // "SaveData3.xml": display settings, read by the drawing thread
  };
  static constexpr uint32_t kDictionaryCount = 3;
  static constexpr uint32_t kMaxDataLength = 2048;  // longest blob or text value
  static constexpr size_t kMaxFileBytes = 4u * 1024u * 1024u;
  static constexpr const char* kFileNames[kDictionaryCount] = {"SaveData.xml", "SaveData2.xml",
                                                               "SaveData3.xml"};

  // The global store; the first call constructs it, sets the global, then runs OnCreated.
  static SaveDictionaryStore* GetInstance();
  // Null until the first GetInstance.
  static SaveDictionaryStore* FindInstance();
  // Deletes the global store, so that the next GetInstance constructs it anew (and runs its
  // creation's refresh again). For a test that must start from a process without one, such as
  // a child forked after earlier tests made it; no other thread may use the store meanwhile.
  static void DestroyInstance();

  // Run after OnCreated and after every Load of the global store: the game refreshes the
  // player's country from the settings. Unset, nothing is run.
  using LoadHook = void (*)();
  static void SetCountryRefreshHook(LoadHook hook);

  // Loads the three files from the current save folder. Public so that tests can build a store
  // of their own; the game uses GetInstance.
  SaveDictionaryStore();
  SaveDictionaryStore(const SaveDictionaryStore&) = delete;
  SaveDictionaryStore& operator=(const SaveDictionaryStore&) = delete;

  // On the current dictionary. The last argument of each setter is the only-if-absent flag.
  bool GetBool(const char* key) { return GetBool(CurrentIndex(), key); }
  void SetBool(const char* key, bool value, bool onlyIfAbsent) {
    SetBool(CurrentIndex(), key, value, onlyIfAbsent);
  }
  uint32_t GetUInt(const char* key) { return GetUInt(CurrentIndex(), key); }
  void SetUInt(const char* key, uint32_t value, bool onlyIfAbsent) {
    SetUInt(CurrentIndex(), key, value, onlyIfAbsent);
  }
  // Reads an unsigned value, storing 0 first when the key is absent (a counter or score that
  // starts at 0 the first time it is read).
  uint32_t GetUIntCreating(const char* key) {
    SetInt(key, 0, true);
    return GetUInt(key);
  }
  int32_t GetInt(const char* key) { return GetInt(CurrentIndex(), key); }
  void SetInt(const char* key, int32_t value, bool onlyIfAbsent) {
    SetInt(CurrentIndex(), key, value, onlyIfAbsent);
  }
  double GetDouble(const char* key) { return GetDouble(CurrentIndex(), key); }
  void SetDouble(const char* key, double value, bool onlyIfAbsent) {
    SetDouble(CurrentIndex(), key, value, onlyIfAbsent);
  }
  bool GetData(const char* key, void* buffer, uint32_t capacity, uint32_t* length) {
    return GetData(CurrentIndex(), key, buffer, capacity, length);
  }
  bool SetData(const char* key, const void* bytes, uint32_t length, bool onlyIfAbsent) {
    return SetData(CurrentIndex(), key, bytes, length, onlyIfAbsent);
  }
  XString GetDataBuffer(const char* key) { return GetDataBuffer(CurrentIndex(), key); }
  void SetString(const char* key, const char* text, bool onlyIfAbsent) {
    SetString(CurrentIndex(), key, text, onlyIfAbsent);
  }

  // On a named dictionary (an index of 3 or more is ignored: getters answer the default).
  bool GetBool(uint32_t dictionary, const char* key);
  void SetBool(uint32_t dictionary, const char* key, bool value, bool onlyIfAbsent);
  uint32_t GetUInt(uint32_t dictionary, const char* key);
  // True when the key holds a number: *value becomes it. Absent (or not a number): false,
  // *value unchanged. Where 0 is a meaningful value, this tells it from "nothing stored".
  bool TryGetUInt(uint32_t dictionary, const char* key, uint32_t* value);
  void SetUInt(uint32_t dictionary, const char* key, uint32_t value, bool onlyIfAbsent);
  int32_t GetInt(uint32_t dictionary, const char* key);
  void SetInt(uint32_t dictionary, const char* key, int32_t value, bool onlyIfAbsent);
  double GetDouble(uint32_t dictionary, const char* key);
  // As TryGetUInt for a double: a stored 0.0 is told from "nothing stored".
  bool TryGetDouble(uint32_t dictionary, const char* key, double* value);
  void SetDouble(uint32_t dictionary, const char* key, double value, bool onlyIfAbsent);
  // True when the key is present: *length becomes the stored length and min(length, capacity)
  // bytes go to buffer (none when buffer is null). Absent: false, *length unchanged.
  bool GetData(uint32_t dictionary, const char* key, void* buffer, uint32_t capacity,
               uint32_t* length);
  // Refused (false, logged) above kMaxDataLength bytes.
  bool SetData(uint32_t dictionary, const char* key, const void* bytes, uint32_t length,
               bool onlyIfAbsent);
  // A text value by value: the stored bytes up to the first zero, at most kMaxDataLength
  // ("" when absent).
  XString GetDataBuffer(uint32_t dictionary, const char* key);
  // Stores the text's bytes without the terminator, at most the first kMaxDataLength.
  void SetString(uint32_t dictionary, const char* key, const char* text, bool onlyIfAbsent);

  void SelectDictionary(uint32_t index);
  uint32_t GetCurrentIndex();
  uint32_t GetDictionaryCount();

  // (Re)loads the three files; a missing or unreadable one starts an empty dictionary (the
  // settings dictionary with "eInputMethod" = 1).
  ZelResult Load();
  // Writes the three files atomically; a failed write leaves that file as it was.
  ZelResult Save();
  // Writes three empty dictionaries over the files; memory keeps its contents.
  ZelResult Reset();
  // Deletes the files and loads again.
  ZelResult DeleteFiles();
  // Logs how many entries the current dictionary holds (never the entries themselves).
  void LogContents();
  void OnCreated();

  // Number of plain entries converted since the store was built.
  uint32_t GetConversionCount();
  // A copy of a dictionary as held in memory (stored keys, scrambled values).
  PlistValue CopyDictionary(uint32_t dictionary);

 private:
  enum ValueType : uint8_t { kBool, kU32, kI32, kDouble, kBytes };
  struct Value {
    ValueType type = kU32;
    bool b = false;
    uint32_t u = 0;  // u32 and the bits of i32
    double d = 0.0;
    std::string bytes;
  };

  uint32_t CurrentIndex();
  void Paths(std::string out[kDictionaryCount]);
  PlistValue Encode(const Value& v, uint32_t keyHash) const;
  bool Decode(const PlistValue& stored, ValueType type, uint32_t keyHash, Value& out) const;
  static bool ReadPlain(const PlistValue& plain, ValueType type, Value& out);
  // The value under the key: the scrambled entry, else a converted plain one.
  bool Get(uint32_t dictionary, const char* key, ValueType type, Value& out);
  void Set(uint32_t dictionary, const char* key, const Value& v, bool onlyIfAbsent);
  ZelResult WriteDictionary(const PlistValue& dict, const std::string& path);

  std::recursive_mutex m_Lock;
  PlistValue m_Dictionaries[kDictionaryCount];
  PlistValue m_ResetSet[kDictionaryCount];  // the empty dictionaries Reset writes
  uint32_t m_Count = 0;
  uint32_t m_CurrentIndex = 0;
  uint32_t m_Conversions = 0;
  SettingsScrambler m_Scrambler;  // used under m_Lock only
};
