/*
 * Builds, edits and compares property list values held in one tagged object, whose kind decides
 * which members carry the content. A dictionary is two parallel vectors searched by binary search,
 * so the keys must be in order whenever Find, Set or Remove runs. Set keeps that order with each
 * insertion; AddUnsorted gives it up until SortEntries restores it. Edits aimed at a value of the
 * wrong kind do nothing.
 */
#include "VunksVUD/Data/PlistValue.h"

#include <algorithm>
#include <cstring>
#include <utility>

PlistValue PlistValue::String(std::string text) {
  PlistValue v;
  v.m_Kind = kString;
  v.m_Text = std::move(text);
  return v;
}

PlistValue PlistValue::Date(std::string text) {
  PlistValue v;
  v.m_Kind = kDate;
  v.m_Text = std::move(text);
  return v;
}

// The sign is stored beside the bits: Signed(-5) and Unsigned(18446744073709551611) hold the same
// 64 bits and differ only in m_Negative, while Signed(5) equals Unsigned(5).
PlistValue PlistValue::Signed(int64_t value) {
  PlistValue v;
  v.m_Kind = kInteger;
  v.m_Bits = static_cast<uint64_t>(value);
  v.m_Negative = value < 0;
  return v;
}

PlistValue PlistValue::Unsigned(uint64_t value) {
  PlistValue v;
  v.m_Kind = kInteger;
  v.m_Bits = value;
  return v;
}

PlistValue PlistValue::Real(double value) {
  PlistValue v;
  v.m_Kind = kReal;
  v.m_Real = value;
  return v;
}

PlistValue PlistValue::Boolean(bool value) {
  PlistValue v;
  v.m_Kind = kBoolean;
  v.m_Bits = value ? 1 : 0;
  return v;
}

PlistValue PlistValue::Data(const void* bytes, size_t length) {
  PlistValue v;
  v.m_Kind = kData;
  if (bytes && length) {
    const auto* p = static_cast<const uint8_t*>(bytes);
    v.m_Bytes.assign(p, p + length);
  }
  return v;
}

PlistValue PlistValue::Dict() { return PlistValue(); }

PlistValue PlistValue::Array() {
  PlistValue v;
  v.m_Kind = kArray;
  return v;
}

size_t PlistValue::GetCount() const {
  return (m_Kind == kDict || m_Kind == kArray) ? m_Children.size() : 0;
}

size_t PlistValue::LowerBound(const std::string& key) const {
  return static_cast<size_t>(std::lower_bound(m_Keys.begin(), m_Keys.end(), key) -
                             m_Keys.begin());
}

// The pointer leads into m_Children, so adding or removing an entry can leave it dangling.
const PlistValue* PlistValue::Find(const std::string& key) const {
  if (m_Kind != kDict) return nullptr;
  const size_t i = LowerBound(key);
  return (i < m_Keys.size() && m_Keys[i] == key) ? &m_Children[i] : nullptr;
}

PlistValue* PlistValue::Find(const std::string& key) {
  return const_cast<PlistValue*>(static_cast<const PlistValue*>(this)->Find(key));
}

void PlistValue::Set(const std::string& key, PlistValue value) {
  if (m_Kind != kDict) return;
  const size_t i = LowerBound(key);
  if (i < m_Keys.size() && m_Keys[i] == key) {
    m_Children[i] = std::move(value);
    return;
  }
  // Key and value go in at the same index; a change to one vector alone would pair later keys with
  // the wrong values.
  m_Keys.insert(m_Keys.begin() + static_cast<std::ptrdiff_t>(i), key);
  m_Children.insert(m_Children.begin() + static_cast<std::ptrdiff_t>(i), std::move(value));
}

void PlistValue::AddUnsorted(std::string key, PlistValue value) {
  if (m_Kind != kDict) return;
  m_Keys.push_back(std::move(key));
  m_Children.push_back(std::move(value));
}

// Sorts indices instead of the entries, then moves the survivors over in that order. Keys b, a, b
// with values 1, 2, 3 give the order 1, 0, 2: a keeps 2, the first b is skipped because another b
// follows, and b ends with 3.
void PlistValue::SortEntries() {
  if (m_Kind != kDict || m_Keys.size() < 2) return;
  std::vector<size_t> order(m_Keys.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Stable: entries with equal keys stay in the order they came, so the last one is the later.
  std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) { return m_Keys[a] < m_Keys[b]; });
  std::vector<std::string> keys;
  std::vector<PlistValue> children;
  keys.reserve(order.size());
  children.reserve(order.size());
  for (size_t k = 0; k < order.size(); ++k) {
    // Looks only at this entry and the next, neither of which has been moved from yet.
    if (k + 1 < order.size() && m_Keys[order[k + 1]] == m_Keys[order[k]]) continue;
    keys.push_back(std::move(m_Keys[order[k]]));
    children.push_back(std::move(m_Children[order[k]]));
  }
  m_Keys.swap(keys);
  m_Children.swap(children);
}

bool PlistValue::Remove(const std::string& key) {
  if (m_Kind != kDict) return false;
  const size_t i = LowerBound(key);
  if (i >= m_Keys.size() || m_Keys[i] != key) return false;
  m_Keys.erase(m_Keys.begin() + static_cast<std::ptrdiff_t>(i));
  m_Children.erase(m_Children.begin() + static_cast<std::ptrdiff_t>(i));
  return true;
}

void PlistValue::Append(PlistValue value) {
  if (m_Kind == kArray) m_Children.push_back(std::move(value));
}

bool PlistValue::operator==(const PlistValue& other) const {
  if (m_Kind != other.m_Kind) return false;
  switch (m_Kind) {
    case kString:
    case kDate:
      return m_Text == other.m_Text;
    case kInteger:
      return m_Bits == other.m_Bits && m_Negative == other.m_Negative;
    case kReal:
      // Bit equality, so a NaN read back equals the NaN written.
      return std::memcmp(&m_Real, &other.m_Real, sizeof m_Real) == 0;
    case kBoolean:
      return m_Bits == other.m_Bits;
    case kData:
      return m_Bytes == other.m_Bytes;
    case kDict:
      // Keys are compared by position, which works because both sides are sorted: the order of
      // insertion makes no difference.
      return m_Keys == other.m_Keys && m_Children == other.m_Children;
    case kArray:
      return m_Children == other.m_Children;
  }
  return false;
}
