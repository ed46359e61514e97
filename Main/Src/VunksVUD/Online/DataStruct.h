// A small keyed tree of typed values, filled from JSON text and written back as text, with
// values found by dotted paths. The asynchronous match keeps the whole state of a turn in one
// tree, writes it, compresses it and sends it; the other player's copy of the program parses it
// back. The text and the look-up rules are therefore a wire format between two programs.
//
// Names are compared only by their hash: two names with equal hashes are the same key, and the
// first child with it wins. Each object keeps its children in insertion order, with an index by
// name hash beside that order, so that an object of thousands of children is built and read in
// logarithmic time per child.
//
// Not thread-safe: each tree is used by one thread.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "XBase/XString.h"

// h = 5381; h = (h * 33) ^ c for each byte, in 32 bits.
uint32_t DataStructNameHash(const char* text);
uint32_t DataStructNameHash(const char* text, size_t length);

// "^" and eight upper-case hexadecimal digits of the single-precision bit pattern, least
// significant byte first (1.0 is "^0000803F").
std::string EncodeDataStructReal(double value);
// Accepts "^" or 0x1F, then exactly eight upper-case hexadecimal digits.
bool DecodeDataStructReal(const char* text, double* value);

class DataStruct {
 public:
  enum Type : uint32_t { kObject = 0, kInteger = 1, kReal = 2, kBoolean = 3, kString = 4 };
  static constexpr uint32_t kTypeCount = 5;

  DataStruct(Type type, const char* name);
  DataStruct(Type type, const XString& name);
  ~DataStruct();
  DataStruct(const DataStruct&) = delete;
  DataStruct& operator=(const DataStruct&) = delete;

  const XString& GetName() const { return m_Name; }
  uint32_t GetNameHash() const { return m_NameHash; }
  Type GetType() const { return m_Type; }

  int64_t GetIntegerValue() const { return m_Integer; }
  double GetRealValue() const { return m_Real; }
  bool GetBooleanValue() const { return m_Boolean != 0; }
  const XString& GetStringValue() const { return m_String; }
  void SetIntegerValue(int64_t value) { m_Integer = value; }
  void SetRealValue(double value) { m_Real = value; }
  void SetBooleanValue(bool value) { m_Boolean = value ? 1 : 0; }
  void SetStringValue(const XString& value) { m_String = value; }

  // An object's children in insertion order.
  uint32_t GetChildCount() const { return static_cast<uint32_t>(m_Children.size()); }
  DataStruct* GetChild(uint32_t index) const { return m_Children[index].get(); }
  // The first child (in insertion order) with that name hash; null when none.
  DataStruct* FindChild(uint32_t nameHash) const;
  // Appends a child (this must be an object); the index keeps the first child of each hash.
  DataStruct* AppendChild(std::unique_ptr<DataStruct> child);

  // How many children the look-ups of the calling thread have examined (the tests check that a
  // look-up in a large object touches only a few).
  static uint64_t GetExaminedChildCount();
  static void ResetExaminedChildCount();

 private:
  XString m_Name;
  uint32_t m_NameHash;
  Type m_Type;
  int64_t m_Integer = 0;
  double m_Real = 0.0;
  uint8_t m_Boolean = 0;
  XString m_String;
  std::vector<std::unique_ptr<DataStruct>> m_Children;
  std::map<uint32_t, uint32_t> m_FirstByHash;  // name hash -> index of the first such child
};

class DataStructTree {
 public:
  static constexpr int32_t kOk = 0;
  static constexpr int32_t kFailed = static_cast<int32_t>(0x80000008u);
  // The longest segment of a path that a setter creates.
  static constexpr uint32_t kMaxSegmentLength = 1023;

  DataStructTree();
  ~DataStructTree();
  DataStructTree(const DataStructTree&) = delete;
  DataStructTree& operator=(const DataStructTree&) = delete;

  DataStruct* GetRoot() const { return m_Root.get(); }

  // Merges a JSON text into node (the root when null), member by member in document order;
  // kFailed for no text, an empty text, one that does not parse or is not an object, or a node
  // that is not an object, and the tree is then as it was.
  int32_t ParseInto(const char* text, DataStruct* node = nullptr);
  // Appends the tree's text, names and strings JSON-escaped and whole; kFailed when out is null.
  int32_t WriteText(std::string* out) const;

  // The node at path of that type, from start (the root when null); null when none.
  DataStruct* Find(const XString& path, uint32_t type, const DataStruct* start = nullptr) const;
  DataStruct* FindObject(const XString& path, const DataStruct* start = nullptr) const;
  // An integer, else a real truncated toward zero, else the default.
  int64_t GetInteger(const XString& path, int64_t defaultValue, const DataStruct* start = nullptr) const;
  double GetReal(const XString& path, const DataStruct* start, double defaultValue) const;
  bool GetBoolean(const XString& path, bool defaultValue, const DataStruct* start = nullptr) const;
  XString GetString(const XString& path, const XString& defaultValue, const DataStruct* start = nullptr) const;

  // Sets name under the object at path (the root when the path is empty), creating the missing
  // objects of the path; dropped when the path or the name holds another type.
  void SetInteger(int64_t value, const XString& name, const XString& path);
  void SetReal(const XString& name, const XString& path, double value);
  void SetBoolean(bool value, const XString& name, const XString& path);
  void SetString(const XString& value, const XString& name, const XString& path);

 private:
  // Creates the missing objects of path from the root; the object at its end, or null when a
  // segment holds another type or a new segment is longer than kMaxSegmentLength.
  DataStruct* MakePath(const XString& path);
  // The node that a setter of that type writes: the name's child under the object at path,
  // appended when missing; null when the value is to be dropped.
  DataStruct* SetTarget(const XString& name, const XString& path, DataStruct::Type type);

  std::unique_ptr<DataStruct> m_Root;
};
