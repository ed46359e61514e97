// The friends and blocked lists: a contiguous array of entries sorted by name without regard to
// case, found by the hash of the GUID and then the GUID itself (the hash alone is weak: GUIDs
// that differ in their last digits can share it).
#include "VunksVUD/Online/UserList.h"

#include <cstring>

#include "VunksVUD/Online/DataStruct.h"
#include "VunksiPhoneZIZ/Classes/TextCut.h"

namespace {

// Copies at most size - 1 bytes of text into field, never ending inside a UTF-8 character, and
// zero-fills the rest.
void CopyField(char* field, size_t size, const char* text) {
  std::memset(field, 0, size);
  if (text == nullptr) {
    return;
  }
  // Cut before the character that the field's end would split.
  const size_t length = Utf8PrefixLength(text, strnlen(text, size), size - 1);
  std::memcpy(field, text, length);
}

// The GUID as the list keeps it: its first 36 bytes.
uint32_t GuidHash(const char* guid) {
  if (guid == nullptr) {
    guid = "";
  }
  return DataStructNameHash(guid, strnlen(guid, UserListEntry::kGuidBytes - 1));
}

// Whether entry is the user of guid (with its hash): the same hash and the same first 36 bytes.
bool IsUser(const UserListEntry& entry, uint32_t hash, const char* guid) {
  return entry.guidHash == hash && std::strncmp(entry.guid, guid ? guid : "", UserListEntry::kGuidBytes - 1) == 0;
}

unsigned char FoldCase(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; }

// Byte comparison with ASCII letters folded to lower case (the same in every locale).
int CompareNoCase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    const unsigned char ca = FoldCase(static_cast<unsigned char>(*a));
    const unsigned char cb = FoldCase(static_cast<unsigned char>(*b));
    if (ca != cb || ca == 0) {
      return static_cast<int>(ca) - static_cast<int>(cb);
    }
  }
}

}  // namespace

UserList::UserList() : m_Entries(new UserListEntry[kGrowBy]), m_Capacity(kGrowBy) {}

UserList::~UserList() { delete[] m_Entries; }

bool UserList::Set(const char* guid, const char* name, const uint8_t avatar[3]) {
  const uint32_t hash = GuidHash(guid);
  const uint8_t noAvatar[3] = {0, 0, 0};
  if (avatar == nullptr) {
    avatar = noAvatar;
  }
  for (uint32_t i = 0; i < m_Count; ++i) {
    if (IsUser(m_Entries[i], hash, guid)) {
      CopyField(m_Entries[i].name, sizeof(m_Entries[i].name), name);
      std::memcpy(m_Entries[i].avatar, avatar, sizeof(m_Entries[i].avatar));
      return false;
    }
  }
  if (m_Count == m_Capacity) {
    UserListEntry* grown = new UserListEntry[m_Capacity + kGrowBy];
    for (uint32_t i = 0; i < m_Count; ++i) {
      grown[i] = m_Entries[i];
    }
    delete[] m_Entries;
    m_Entries = grown;
    m_Capacity += kGrowBy;
  }
  UserListEntry entry;
  CopyField(entry.guid, sizeof(entry.guid), guid);
  CopyField(entry.name, sizeof(entry.name), name);
  std::memcpy(entry.avatar, avatar, sizeof(entry.avatar));
  entry.guidHash = hash;
  uint32_t place = 0;
  while (place < m_Count && CompareNoCase(m_Entries[place].name, entry.name) <= 0) {
    ++place;
  }
  for (uint32_t i = m_Count; i > place; --i) {
    m_Entries[i] = m_Entries[i - 1];
  }
  m_Entries[place] = entry;
  ++m_Count;
  return true;
}

const UserListEntry* UserList::Find(const char* guid) const {
  const uint32_t hash = GuidHash(guid);
  for (uint32_t i = 0; i < m_Count; ++i) {
    if (IsUser(m_Entries[i], hash, guid)) {
      return &m_Entries[i];
    }
  }
  return nullptr;
}

bool UserList::Remove(const char* guid) {
  const uint32_t hash = GuidHash(guid);
  for (uint32_t i = 0; i < m_Count; ++i) {
    if (IsUser(m_Entries[i], hash, guid)) {
      --m_Count;
      if (i != m_Count) {
        m_Entries[i] = m_Entries[m_Count];
      }
      m_Entries[m_Count] = UserListEntry{};
      return true;
    }
  }
  return false;
}

uint32_t UserList::GetCount() const { return m_Entries == nullptr ? 0 : m_Count; }

const UserListEntry* UserList::GetAt(uint32_t index) const { return index < m_Count ? &m_Entries[index] : nullptr; }

void UserList::Clear() {
  for (uint32_t i = 0; i < m_Count; ++i) {
    m_Entries[i] = UserListEntry{};
  }
  m_Count = 0;
}
