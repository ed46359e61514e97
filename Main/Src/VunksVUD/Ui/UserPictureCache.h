// The cache that lends one of 25 placeholder bitmaps per picture file, so that creature
// accessories, players' pictures and the front end's picture controls need no texture resource
// of their own. Slot i lends the bundles' bitmap "Placeholder%03d" (i + 1) with the picture
// loaded into it by name through the resource manager; the last user's release puts a 2 x 2
// empty image back in its place and lets the resource manager free the picture. Logic thread
// only. Every successful acquire is matched by one release.
#pragma once
#include <cstdint>

#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "Xrm/XResourceInstance.h"

class XImage;

class UserPictureCache {
 public:
  static constexpr int32_t kSlots = 25;

  // The cache, created on first use and kept for the whole process (its textures may be in
  // use until the engine stops).
  static UserPictureCache& GetInstance();

  // The slot holding key (one user more), else the first free slot with the picture loaded
  // into its placeholder; -1 when every slot is in use, the placeholder cannot be made or the
  // picture cannot be loaded (the slot stays free). A key is a storage name ("bundles:/…"),
  // possibly from outside data: one with a ".." segment or an absolute one is refused (-1,
  // one log line).
  int32_t Acquire(const char* key);
  // Releases what out held, then a new reference to the placeholder of key's slot; false (out
  // null) when the picture cannot be shown.
  bool GetTexture(const char* key, ZelPtr<XResourceInstance>& out);
  // Acquires key and gives its slot's placeholder name, which the caller shows by name; false
  // (name empty) when the picture cannot be shown.
  bool GetPlaceholderName(const char* key, XString& name);
  // One user less for the slot whose placeholder is instance / whose placeholder is named
  // exactly name; nothing when no slot has it.
  void ReleaseByInstance(const IXResourceInstance* instance);
  void ReleaseByName(const char* name);
  // One user less for the slot; the last one gives the placeholder the empty image back.
  void ReleaseSlot(int32_t slot);

  int32_t GetUsers(int32_t slot) const { return InRange(slot) ? m_Slots[slot].users : 0; }
  const XString& GetKey(int32_t slot) const { return m_Slots[InRange(slot) ? slot : 0].key; }
  // The placeholder resource slot lends, "Placeholder001" for slot 0 ("" outside 0..24).
  static XString SlotPlaceholderName(int32_t slot);
  // The 2 x 2 image a released placeholder shows ("EmptyXImage").
  XImage* GetEmptyImage() const { return m_Empty.Get(); }

 private:
  UserPictureCache();
  ~UserPictureCache();
  static bool InRange(int32_t slot) { return slot >= 0 && slot < kSlots; }

  struct Slot {
    ZelPtr<XResourceInstance> instance;  // the placeholder bitmap showing the picture
    XString key;
    int32_t users = 0;
    XString placeholderName;
  };
  Slot m_Slots[kSlots];
  ZelPtr<XImage> m_Empty;
};
