// Plain growable arrays of owning references used inside engine objects (observer lists,
// attribute lists, child lists). Capacity is 16 bits: at most 65,535 elements.
#pragma once
#include <cstdint>

#include "XBase/ZelPtr.h"
#include "XBase/ZelUnknown.h"

class ZelRefArrayBase {
 public:
  ZelRefArrayBase() { Init(); }
  ZelRefArrayBase(const ZelRefArrayBase& other);
  ZelRefArrayBase& operator=(const ZelRefArrayBase& other);
  ~ZelRefArrayBase();

  // A new empty array on the heap (length 0, capacity 0, step 4); delete it with delete.
  static ZelRefArrayBase* CreateInstance();

  // Empty, growth step 4, no storage (any previous storage is not touched).
  void Init();
  // Length becomes n: grows the storage to exactly n slots when the capacity is smaller;
  // shrinking releases and clears the slots from n to the old length (the storage is kept).
  void Reserve(uint32_t n);
  // Makes room for n elements, growing by the growth step, which then doubles.
  void Grow(uint32_t n);
  void Insert(uint32_t position, ZelIUnknown* ref);
  void Append(ZelIUnknown* ref) { Insert(m_Length, ref); }
  // Removes the elements [first, last), releasing them and closing the gap.
  void Erase(uint32_t first, uint32_t last);
  // Releases every element and frees the storage.
  void Clear();

  uint32_t GetLength() const { return m_Length; }
  uint16_t GetCapacity() const { return m_Capacity; }
  uint16_t GetGrowthStep() const { return m_Step; }
  ZelIUnknown* GetAt(uint32_t i) const { return i < m_Length ? m_Storage[i].Get() : nullptr; }
  void SetAt(uint32_t i, ZelIUnknown* ref) {
    if (i < m_Length) m_Storage[i] = ref;
  }
  // Index of the first element that is ref, or -1.
  int32_t IndexOf(const ZelIUnknown* ref) const;

 private:
  void FreeStorage();

  uint32_t m_Length;
  uint16_t m_Capacity;
  uint16_t m_Step;
  ZelPtr<ZelIUnknown>* m_Storage;  // m_Capacity slots; null when the capacity is 0
};

// The typed form: elements are T references (T derives from ZelIUnknown).
template <class T>
class ZelRefArray : public ZelRefArrayBase {
 public:
  T* GetAt(uint32_t i) const { return static_cast<T*>(ZelRefArrayBase::GetAt(i)); }
  T* operator[](uint32_t i) const { return GetAt(i); }
  void SetAt(uint32_t i, T* ref) { ZelRefArrayBase::SetAt(i, ref); }
  void Insert(uint32_t position, T* ref) { ZelRefArrayBase::Insert(position, ref); }
  void Append(T* ref) { ZelRefArrayBase::Append(ref); }
};
