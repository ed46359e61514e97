// One value of a property list: text, integer, real, boolean, data, date, dictionary or array.
// Dictionaries keep their keys sorted, so a written file lists them in a stable order.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class PlistValue {
 public:
  enum Kind : uint8_t { kString, kInteger, kReal, kBoolean, kData, kDate, kDict, kArray };

  PlistValue() = default;  // an empty dictionary
  static PlistValue String(std::string text);
  static PlistValue Date(std::string text);  // kept as its text
  static PlistValue Signed(int64_t value);
  static PlistValue Unsigned(uint64_t value);
  static PlistValue Real(double value);
  static PlistValue Boolean(bool value);
  static PlistValue Data(const void* bytes, size_t length);
  static PlistValue Dict();
  static PlistValue Array();

  Kind GetKind() const { return m_Kind; }
  bool IsDict() const { return m_Kind == kDict; }

  // Scalars. An integer keeps its 64 bits and whether it was written negative; the getters
  // answer the neutral value for another kind.
  const std::string& GetText() const { return m_Text; }  // string and date
  uint64_t GetIntegerBits() const { return m_Kind == kInteger ? m_Bits : 0; }
  bool IsNegative() const { return m_Kind == kInteger && m_Negative; }
  double GetReal() const { return m_Kind == kReal ? m_Real : 0.0; }
  bool GetBoolean() const { return m_Kind == kBoolean && m_Bits != 0; }
  const std::vector<uint8_t>& GetData() const { return m_Bytes; }

  // Dictionaries (no effect and null answers on another kind).
  size_t GetCount() const;  // entries of a dictionary, elements of an array
  const PlistValue* Find(const std::string& key) const;
  PlistValue* Find(const std::string& key);
  bool Contains(const std::string& key) const { return Find(key) != nullptr; }
  void Set(const std::string& key, PlistValue value);  // replaces an earlier value
  // Building a dictionary from many entries in any order (a reader): AddUnsorted appends an
  // entry as it comes, then SortEntries orders them once, the last of equal keys winning; in
  // between, look-ups and Set are not to be used. n log n for any order of the keys, where n
  // calls of Set would be quadratic.
  void AddUnsorted(std::string key, PlistValue value);
  void SortEntries();
  bool Remove(const std::string& key);
  const std::vector<std::string>& GetKeys() const { return m_Keys; }  // sorted
  const PlistValue& GetValueAt(size_t i) const { return m_Children[i]; }  // dict or array

  // Arrays.
  void Append(PlistValue value);

  bool operator==(const PlistValue& other) const;

 private:
  size_t LowerBound(const std::string& key) const;

  Kind m_Kind = kDict;
  bool m_Negative = false;
  uint64_t m_Bits = 0;  // integer bits, boolean
  double m_Real = 0.0;
  std::string m_Text;
  std::vector<uint8_t> m_Bytes;
  std::vector<std::string> m_Keys;      // dictionary keys, sorted, parallel to m_Children
  std::vector<PlistValue> m_Children;  // dictionary values or array elements
};
