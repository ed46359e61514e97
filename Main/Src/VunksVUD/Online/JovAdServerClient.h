// The advert server's client, as the menus see it: the screen location adverts are asked for
// (1 the title screen, 3 the main menu, 4 the campaign, 5 pass and play), the latest advert
// received and whether it is due. The platform's JovAdServerClientImpl does the talking.
#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksiPhoneZIZ/Classes/JovAdServerClientImpl.h"
#include "XBase/XLog.h"
#include "XBase/XString.h"

// One advert as the advert server sends it (the reply record of type 3): a 556-byte record
// whose header names the screen location and the show interval, and whose seven text fields
// are 16-bit offsets into the string area at byte 44, each string ended by a zero byte. The
// record comes from outside: every offset and string is read within the record's bytes.
class JovAdRecord {
 public:
  static constexpr size_t kSize = 556;
  static constexpr size_t kStringArea = 44;
  static constexpr uint32_t kVersion = 0x110015, kMarker = 0x112233FF, kType = 3;
  // Byte offsets of the header fields.
  static constexpr size_t kLocationField = 20, kIntervalField = 26;
  // Byte offsets of the text fields (each a u16 offset into the string area).
  enum Text : size_t {
    kBody = 28,
    kLabel1 = 30,
    kLabel2 = 32,
    kAddress1 = 34,
    kAddress2 = 36,
    kImage = 38,
    kName = 40,
  };

  // A record with its header filled ("JOVADSE ", version, marker, type 3), location 0 and
  // every string empty.
  JovAdRecord() { Clear(); }
  void Clear() {
    std::memset(m_Bytes, 0, sizeof m_Bytes);
    std::memcpy(m_Bytes, "JOVADSE ", 8);
    Put32(8, kVersion);
    Put32(12, kMarker);
    Put32(16, kType);
  }

  uint8_t* Bytes() { return m_Bytes; }
  const uint8_t* Bytes() const { return m_Bytes; }

  int32_t GetLocation() const { return static_cast<int32_t>(Get32(kLocationField)); }
  uint16_t GetShowIntervalHours() const { return Get16(kIntervalField); }
  void SetLocation(int32_t location) { Put32(kLocationField, static_cast<uint32_t>(location)); }
  void SetShowIntervalHours(uint16_t hours) { Put16(kIntervalField, hours); }

  // The text of a field: its offset must lie inside the 512-byte string area and the string
  // end with a zero byte inside it; anything else reads as empty (the item is absent).
  std::string GetText(Text field) const { return JovAdServerClientImpl::RecordText(m_Bytes, field); }

  // What the server would send: the texts packed into the string area in field order (an empty
  // text takes offset 0's position only when nothing was written yet, so it stays empty). False
  // when they do not fit.
  bool SetTexts(const char* body, const char* label1, const char* label2, const char* address1,
                const char* address2, const char* image, const char* name) {
    std::memset(m_Bytes + kStringArea, 0, kSize - kStringArea);
    // The first byte of the area stays zero: an empty text points there.
    size_t at = 1;
    const struct {
      Text field;
      const char* text;
    } texts[] = {{kBody, body},         {kLabel1, label1}, {kLabel2, label2}, {kAddress1, address1},
                 {kAddress2, address2}, {kImage, image},   {kName, name}};
    for (const auto& t : texts) {
      const size_t length = t.text ? std::strlen(t.text) : 0;
      if (length == 0) {
        Put16(t.field, 0);
        continue;
      }
      if (kStringArea + at + length + 1 > kSize) return false;
      std::memcpy(m_Bytes + kStringArea + at, t.text, length);
      Put16(t.field, static_cast<uint16_t>(at));
      at += length + 1;
    }
    return true;
  }

 private:
  uint16_t Get16(size_t at) const { return static_cast<uint16_t>(m_Bytes[at] | m_Bytes[at + 1] << 8); }
  uint32_t Get32(size_t at) const {
    return static_cast<uint32_t>(m_Bytes[at]) | static_cast<uint32_t>(m_Bytes[at + 1]) << 8 |
           static_cast<uint32_t>(m_Bytes[at + 2]) << 16 | static_cast<uint32_t>(m_Bytes[at + 3]) << 24;
  }
  void Put16(size_t at, uint16_t v) {
    m_Bytes[at] = static_cast<uint8_t>(v);
    m_Bytes[at + 1] = static_cast<uint8_t>(v >> 8);
  }
  void Put32(size_t at, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) m_Bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
  }

  uint8_t m_Bytes[kSize];
};

class JovAdServerClient {
 public:
  static constexpr int32_t kNoLocation = -1;
  static constexpr int32_t kLocationMainMenu = 3;
  static constexpr int32_t kLocationPassAndPlay = 5;
  static constexpr size_t kImageFileSize = 256;
  static constexpr const char* kLastShownKey = "LastAdvertShownTime";
  // Where a downloaded image is kept: one fixed file in the save folder's cache, never a name
  // taken from the server's image reference.
  static constexpr const char* kImageFolder = "Cache";
  static constexpr const char* kImageFile = "AdvertImage.tga";

  // The facade; its first use installs what the platform client reaches through it (whether an
  // advert is due, the image file in the save folder).
  static JovAdServerClient* GetInstance() {
    static JovAdServerClient client;
    return &client;
  }
  void SetRequestLocation(int32_t location) { Impl()->SetRequestLocation(location); }
  int32_t GetRequestLocation() const { return Impl()->GetRequestLocation(); }

  // One step of the client (replies, requests and their time-outs, the image download): once
  // per logic update of the game flow.
  void Update() { Impl()->Update(); }

  // A location is requested, the latest advert is for it, it is complete (its image saved when
  // it names one, else a body text) and its show interval has passed.
  bool IsAdvertDue() const {
    const JovAdServerClientImpl* impl = Impl();
    const int32_t location = impl->GetRequestLocation();
    if (location == kNoLocation || impl->LatestLocation() != location) return false;
    const bool complete = impl->LatestText(JovAdRecord::kImage).empty()
                              ? !impl->LatestText(JovAdRecord::kBody).empty()
                              : impl->IsImageFileSaved();
    if (!complete) return false;
    JovAdRecord record;
    std::memcpy(record.Bytes(), impl->LatestAdvert(), JovAdRecord::kSize);
    return IsShowIntervalPassed(record);
  }

  // More than the record's show interval has passed since an advert was last shown (a missing
  // time is stored as 0; without a settings store the test passes).
  bool IsShowIntervalPassed(const JovAdRecord& record) const {
    SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
    if (!store) return true;
    store->SetDouble(kLastShownKey, 0.0, true);
    const double lastShown = store->GetDouble(kLastShownKey);
    return Now() - lastShown > static_cast<double>(record.GetShowIntervalHours()) * 3600.0;
  }

  // When an advert is due: the record and the local image file name (empty when none, cut to
  // the buffer, zero-terminated) copied out, true; else nothing copied, false.
  bool GetAdvert(JovAdRecord& record, char (&imageFile)[kImageFileSize]) const {
    if (!IsAdvertDue()) return false;
    std::memcpy(record.Bytes(), Impl()->LatestAdvert(), JovAdRecord::kSize);
    const std::string file = Impl()->IsImageFileSaved() ? ImageFilePath() : std::string();
    const size_t length = file.size() < kImageFileSize ? file.size() : 0;  // a longer path is none
    std::memcpy(imageFile, file.data(), length);
    imageFile[length] = '\0';
    return true;
  }

  // The time now, in seconds since 1970, as the last time an advert was shown.
  void MarkAdvertShown() const {
    if (SaveDictionaryStore* store = SaveDictionaryStore::GetInstance()) store->SetDouble(kLastShownKey, Now(), false);
  }

  // Drops the advert and its image: nothing is due until a location is requested again and a
  // new advert for it has arrived.
  void ForgetAdvert() {
    ZelLogText(kZelLogUnit, kZelLogInfo, "advert forgotten\n");
    Impl()->ForgetAdvert();
  }

  // The one file a downloaded image is saved as ("" when there is no save folder).
  static std::string ImageFilePath() {
    XString path;
    if (!SaveData::PathInSaveFolder(kImageFolder, kImageFile, path)) return {};
    return path.c_str();
  }

  // Seconds since 1970 (a test may set the clock).
  using Clock = double (*)();
  static void SetClock(Clock clock) { s_Clock = clock; }
  static double Now() {
    if (s_Clock) return s_Clock();
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  }

  // Tests only: what a download would leave (the record and whether its image was saved under
  // the image file), and the client back as the program starts it (pointed at host:port, the
  // configuration's advert server when none is given).
  void SetAdvertForTests(const JovAdRecord& record, bool imageSaved) {
    Impl()->SetAdvertForTests(record.Bytes(), imageSaved);
  }
  void ResetForTests(const std::string& host = {}, int32_t port = 0) {
    Impl()->ResetForTests(host, port);
    s_Clock = nullptr;
  }

 private:
  JovAdServerClient() {
    JovAdServerClientImpl::Hooks hooks;
    hooks.isAdvertDue = [] { return GetInstance()->IsAdvertDue(); };
    hooks.imageFilePath = &ImageFilePath;
    JovAdServerClientImpl::SetHooks(hooks);
  }
  static JovAdServerClientImpl* Impl() { return JovAdServerClientImpl::theInstance(); }

  static inline Clock s_Clock = nullptr;
};
