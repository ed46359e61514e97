// A growable list of users, kept sorted by user name without regard to case and found by a hash
// of the user's GUID, checked against the GUID itself (the friends and blocked lists).
#pragma once
#include <cstdint>

struct UserListEntry {
  static constexpr int32_t kGuidBytes = 37;
  static constexpr int32_t kNameBytes = 125;
  char guid[kGuidBytes] = {};  // 36 characters and a zero
  char name[kNameBytes] = {};  // at most 124 characters
  uint8_t avatar[3] = {};
  uint32_t guidHash = 0;       // DataStructNameHash of the GUID text
};

class UserList {
 public:
  static constexpr uint32_t kGrowBy = 5;
  UserList();
  ~UserList();
  UserList(const UserList&) = delete;
  UserList& operator=(const UserList&) = delete;

  // Updates the entry of a known GUID (its place kept) and answers false, or inserts a new one
  // in name order and answers true. Texts are cut to their fields (never inside a UTF-8
  // character); the GUID's hash is that of its first 36 bytes; a null avatar is zeros.
  bool Set(const char* guid, const char* name, const uint8_t avatar[3]);
  // The first entry of guid (its hash, then its first 36 bytes); null when none.
  const UserListEntry* Find(const char* guid) const;
  // Removes the first entry of guid, the last entry moving into its place.
  bool Remove(const char* guid);
  uint32_t GetCount() const;
  // Null when index is not below the count.
  const UserListEntry* GetAt(uint32_t index) const;
  // Count 0; the storage is kept.
  void Clear();
  uint32_t GetCapacity() const { return m_Capacity; }

 private:
  UserListEntry* m_Entries = nullptr;
  uint32_t m_Count = 0;
  uint32_t m_Capacity = 0;
};
