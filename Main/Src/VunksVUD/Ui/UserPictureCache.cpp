/*
 * Lends a fixed set of bitmap resources to pictures chosen at run time and counts the users of
 * each slot. GetTexture and GetPlaceholderName both go through Acquire, which checks the name,
 * then shares the slot that holds the key or fills the first free one. ReleaseByInstance and
 * ReleaseByName find the slot from what the caller was given and hand it to ReleaseSlot. A slot is
 * taken exactly while its user count is above 0.
 */
#include "VunksVUD/Ui/UserPictureCache.h"

#include <cstdio>
#include <cstring>

#include "XBase/IXStorage.h"
#include "XBase/XLog.h"
#include "XBase/Zelmo.h"
#include "XS/XImage.h"
#include "XS/XSIds.h"
#include "Xrm/XBitmapDescriptor.h"
#include "Xrm/XGraphicalResourceManager.h"

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Picture names may come from outside data (a downloaded player's picture): a name with a
// ".." segment, or one that is absolute or reaches outside its storage's mount, is no picture
// of ours.
bool IsPictureName(const char* key) {
  // Walks the name segment by segment: "a/../b" is refused at its second segment, while "a..b" is
  // one segment of four characters and passes.
  for (const char* p = key; *p;) {
    const char* end = p;
    while (*end && !IsSeparator(*end)) ++end;
    if (end - p == 2 && p[0] == '.' && p[1] == '.') return false;
    p = *end ? end + 1 : end;
  }
  // Only the result counts here; the confined form is dropped.
  XString confined;
  return ZelConfineStorageName(key, confined) >= 0;
}

// Null for a missing instance, a missing descriptor or another resource type; the type is tested
// first because static_cast checks nothing itself.
XBitmapDescriptor* BitmapOf(IXResourceInstance* instance) {
  IXBaseResourceDescriptor* d = instance ? instance->GetDescriptor() : nullptr;
  return d && d->GetType() == kResourceTypeBitmap ? static_cast<XBitmapDescriptor*>(d) : nullptr;
}

}  // namespace

UserPictureCache& UserPictureCache::GetInstance() {
  static UserPictureCache* s_Cache = new UserPictureCache;
  return *s_Cache;
}

UserPictureCache::UserPictureCache() {
  for (int32_t i = 0; i < kSlots; ++i) m_Slots[i].placeholderName = SlotPlaceholderName(i);
  ZelIUnknown* made = ZelCreateInstance(CLSID_XImage);
  if (!made) return;
  m_Empty = static_cast<XImage*>(static_cast<XContainer*>(made));  // made with no reference
  m_Empty->SetName(XString("EmptyXImage"));
  m_Empty->SetWidth(2);
  m_Empty->SetHeight(2);
  m_Empty->SetFormat(kImageFormat_A8R8G8B8);
  m_Empty->SetMipLevels(1);
  // Without its pixels the image is dropped, and ReleaseSlot then skips the swap to it.
  if (m_Empty->AllocateMipLevels() < 0) m_Empty.Reset();
}

UserPictureCache::~UserPictureCache() = default;

XString UserPictureCache::SlotPlaceholderName(int32_t slot) {
  if (!InRange(slot)) return XString();
  char name[24];
  std::snprintf(name, sizeof name, "Placeholder%03d", static_cast<int>(slot + 1));
  return XString(name);
}

int32_t UserPictureCache::Acquire(const char* key) {
  if (!key || !*key) return -1;
  if (!IsPictureName(key)) {
    ZelLogText(kZelLogUnit, kZelLogWarning,
               "UserPictureCache: refused a picture name that is absolute or leaves its folder\n");
    return -1;
  }
  // Looks for a sharer before a free slot, so one key does not fill two slots.
  for (int32_t i = 0; i < kSlots; ++i) {
    if (m_Slots[i].users > 0 && m_Slots[i].key == key) {
      ++m_Slots[i].users;
      return i;
    }
  }
  int32_t free = 0;
  while (free < kSlots && m_Slots[free].users > 0) ++free;
  if (free == kSlots) return -1;
  Slot& s = m_Slots[free];
  const XString name = SlotPlaceholderName(free);
  IXResourceInstance* created = nullptr;
  if (GrmCreateInstance(name.c_str(), &created, 255, 0) < 0 || !created) return -1;
  ZelPtr<XResourceInstance> instance;
  // Takes over the reference from the creation, so the early return below lets the instance go.
  instance.Attach(static_cast<XResourceInstance*>(created));
  XBitmapDescriptor* bitmap = BitmapOf(instance.Get());
  if (!bitmap || bitmap->SetImageByName(key) < 0) return -1;
  // The cache's own instance only holds the placeholder: it is not drawn (a sprite of the
  // placeholder's scene at its origin otherwise); its users show the bitmap through theirs.
  instance->SetVisible(false);
  // The slot is written only after the picture has loaded; a failure above leaves its count at 0.
  s.instance = instance.Get();
  s.key = key;
  s.users = 1;
  s.placeholderName = name;
  return free;
}

// The reference in out and the user count are separate: resetting out does not lower the count.
// Pass the instance to ReleaseByInstance before letting go of it.
bool UserPictureCache::GetTexture(const char* key, ZelPtr<XResourceInstance>& out) {
  out.Reset();
  const int32_t slot = Acquire(key);
  if (slot < 0) return false;
  out = m_Slots[slot].instance.Get();
  return true;
}

bool UserPictureCache::GetPlaceholderName(const char* key, XString& name) {
  name = XString();
  const int32_t slot = Acquire(key);
  if (slot < 0) return false;
  name = m_Slots[slot].placeholderName;
  return true;
}

void UserPictureCache::ReleaseByInstance(const IXResourceInstance* instance) {
  if (!instance) return;
  for (int32_t i = 0; i < kSlots; ++i)
    if (m_Slots[i].users > 0 && m_Slots[i].instance.Get() == instance) return ReleaseSlot(i);
}

// Expects the placeholder's name as GetPlaceholderName gave it, not the picture's key.
void UserPictureCache::ReleaseByName(const char* name) {
  if (!name || !*name) return;
  for (int32_t i = 0; i < kSlots; ++i)
    if (m_Slots[i].users > 0 && m_Slots[i].placeholderName == name) return ReleaseSlot(i);
}

void UserPictureCache::ReleaseSlot(int32_t slot) {
  if (!InRange(slot) || m_Slots[slot].users <= 0) return;
  Slot& s = m_Slots[slot];
  // With two users the first release stops here at 1; the second reaches 0 and goes on.
  if (--s.users > 0) return;
  // The placeholder shows the empty image again, and the picture's memory goes.
  if (XBitmapDescriptor* bitmap = BitmapOf(s.instance.Get()))
    if (m_Empty) bitmap->SetImage(m_Empty.Get(), "Empty");
  // Comes after the image swap, which reaches the bitmap through this instance.
  s.instance.Reset();
  s.key = XString();
}
