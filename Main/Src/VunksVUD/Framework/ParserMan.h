// The game's tuning text files (206 of them, known by number) and the key/value line parser
// that reads values out of them. A reader registers the keys it wants with their destinations,
// then parses one file or buffer; the registrations are consumed by that parse.
//
// Packed file "common:/AllTxtFiles.bin", little-endian:
//   u32 count, then count x {u32 offset, u32 size}, then the files' bytes; file i begins at
//   (4 + 8 x count) + its offset. Entry i is file number i of the name table.
// The packed file is outside bytes: one that is short, holds more than 206 entries or has an
// entry running past its end is refused as a whole and the table is left as it was.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "XApp/Service.h"
#include "XBase/XString.h"

class XContainer;
class XFieldDescriptor;

class ParserMan : public Service {
  ZEL_DECLARE_CLASS(ParserMan, XServiceClass)

 public:
  static constexpr uint32_t kNumFiles = 206;
  static constexpr uint32_t kMaxKeys = 96;
  static constexpr const char* kPackedFileName = "common:/AllTxtFiles.bin";
  // Size of the packed file's count word and of one table entry.
  static constexpr uint32_t kPackedHeaderSize = 4;
  static constexpr uint32_t kPackedEntrySize = 8;

  // Value types of the key table.
  enum KeyType : int32_t {
    kKeyNone = -1,    // matched and counted, nothing stored
    kKeyInt = 0,      // atol, 32-bit integer
    kKeyBool = 1,     // Boolean or 8-bit field
    kKeyShort = 2,    // 16-bit field
    kKeyFloat = 3,    // atof, 32-bit float
    kKeyString = 4,   // rest of the line, XString
    kKeyVector2 = 5,  // opening byte, then x "," y
    kKeyVector3 = 6,  // opening byte, then x "," y "," z
  };

  ParserMan();
  ~ParserMan() override;

  // Null while none exists.
  static ParserMan* GetInstance();
  // The table name of a file number (relative to "common:/"), or null.
  static const char* GetFileName(int32_t index);
  // The file number whose name equals name exactly (case-sensitive), or -1.
  static int32_t FindFileIndex(const char* name);

  // Registration: each appends one key (the name plus " = ") with capacity elements at
  // destination. A registration beyond kMaxKeys is dropped and logged.
  void AddInt(const char* name, int32_t* destination, uint32_t capacity);
  void AddFloat(const char* name, float* destination, uint32_t capacity);
  void AddString(const char* name, XString* destination, uint32_t capacity);
  void AddVector2(const char* name, float* destination, uint32_t capacity);
  void AddVector3(const char* name, float* destination, uint32_t capacity);
  // Bytes: "true"/"false" (any letter case) or a number; non-zero stores 1.
  void AddBool(const char* name, bool* destination, uint32_t capacity);
  // One field of a data container, capacity 1; the type follows the field's value kind.
  void AddProperty(const XFieldDescriptor* field, XContainer* container);

  // Parses a loaded file and returns true; for a file that is not loaded, clears the keys and
  // returns false.
  bool ParseFile(int32_t index);
  // Parses size bytes against the registered keys, then clears them.
  void ParseBuffer(const char* text, uint32_t size);

  // Reads the packed file into the table. 0, the open or read error, or 0x80000008 for a
  // packed file that is refused.
  ZelResult LoadConcatenatedFiles();
  // The same from bytes already in memory (the packed file's whole content).
  ZelResult LoadConcatenatedData(const uint8_t* data, uint32_t size);
  // The packed form of files (entry i = file number i), as the data build writes it.
  static std::string BuildPackedData(const std::vector<std::string>& files);

  // The loaded buffer and its size (null and 0 when not loaded or out of range).
  const uint8_t* GetFileData(int32_t index) const;
  uint32_t GetFileSize(int32_t index) const;
  bool IsFileLoaded(int32_t index) const;
  uint32_t GetNumKeys() const { return m_NumKeys; }

  // Empties line, then takes bytes of text up to a line end or length bytes (or a zero
  // byte), and passes over the run of line ends that follows. The index after that run, or
  // -1 at the end of the text.
  static int32_t ReadLine(const char* text, XString& line, int32_t length);
  // Appends the bytes from position up to a separator (tab, space, ",", "=", 0xFD, extra) to
  // token; a zero byte or carriage return ends it unconsumed. Returns the position after the
  // separator and the tabs, spaces, "=" and extra bytes that follow it.
  static uint32_t NextToken(const char* line, uint32_t& position, XString& token, char extra);
  // True when line begins with prefix; then copies the rest of the line with its terminator
  // into out, which holds outSize bytes (the copy is cut to fit).
  static bool MatchPrefix(const char* line, const char* prefix, char* out, uint32_t outSize);

  uint32_t Update(uint32_t timeMs) override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // Added: tables emptied (after the base handler). Removed: every buffer freed.
  int32_t HandleMessage(const Message* msg) override;

 private:
  struct FileEntry {
    uint32_t loaded = 0;
    uint32_t size = 0;
    uint8_t* data = nullptr;  // exactly size bytes, no terminator
  };
  struct KeyEntry {
    int32_t type = kKeyNone;
    XString key;  // name + " = "
    void* destination = nullptr;
    uint32_t capacity = 0;
    uint32_t stored = 0;
    uint8_t width = 0;      // bytes per element of types 1 and 2
    bool boolean = false;  // type 1 for a Boolean field: stores 0 or 1
  };

  KeyEntry* AddKey(const char* name, int32_t type, void* destination, uint32_t capacity);
  void StoreValue(KeyEntry& key, const char* value, uint32_t length);
  void FreeFiles();
  void ClearKeys();

  FileEntry m_Files[kNumFiles];
  KeyEntry m_Keys[kMaxKeys];
  uint32_t m_NumKeys = 0;
};
