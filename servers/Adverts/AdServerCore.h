// The advert server's answers, without sockets: one datagram in, at most one datagram out.
//
// A request is 176 bytes: "JOVADSE ", the client's version (u32 at 8), the marker 0x112233FF
// (12), type 2 (16), the client's names and display (62-163), the screen location (i32 at 164)
// and the check word (172): the first four bytes read as a little-endian u32 XOR the configured
// constant. Anything shorter than the 20-byte header, or with a wrong tag, marker, type, length
// or check word, is not answered (and counted). A client below the minimum version gets type 1
// (stop asking); a location with an advert gets the 556-byte record of type 3, any other type 4.
// Each source (address and port) is answered at most 100 times a second; the rest is dropped
// and counted. The log gets one line per request with its source and outcome, never its bytes.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Adverts {

constexpr uint32_t kVersion = 0x110015, kMarker = 0x112233FF;
constexpr int32_t kTypeStop = 1, kTypeRequest = 2, kTypeAdvert = 3, kTypeNoAdvert = 4;
constexpr size_t kHeaderSize = 20, kRequestSize = 176, kRecordSize = 556, kStringArea = 44;
constexpr size_t kLocationAt = 164, kCheckWordAt = 172;

// One advert of the adverts file.
struct Advert {
  int32_t location = 0;
  std::string id;
  std::string body;
  std::string label1, url1, label2, url2;
  uint16_t frequencyHours = 0;
  uint16_t expiry = 0;
  // The image as served: its bytes and the file name the download suggests (".png", ".jpg" or
  // ".tga"). No image: both empty, and the record's image URL is empty.
  std::vector<uint8_t> image;
  std::string imageName;
};

struct AdSettings {
  uint32_t checkConstant = 0;
  uint32_t minimumVersion = 0;
  // "https://HOST:PORT": where the image listener is reached; an advert's image URL is this
  // followed by "/images/<location>".
  std::string imageBase;
  uint32_t perSourcePerSecond = 100;
};

struct AdCounters {
  uint64_t datagrams = 0;
  uint64_t malformed = 0;     // short, wrong tag, marker, type or length
  uint64_t badCheckWord = 0;
  uint64_t overRate = 0;
  uint64_t versionOld = 0;    // answered with type 1
  uint64_t adverts = 0;       // answered with type 3
  uint64_t noAdvert = 0;      // answered with type 4
};

// The 556-byte record of an advert for a location: the header, the location, expiry, frequency,
// the seven string offsets and the texts packed into the string area in field order (an empty
// text points at the area's first byte, which stays zero). False when the texts do not fit.
bool BuildAdvertRecord(const Advert& advert, const std::string& imageUrl, std::vector<uint8_t>& out);

// Reads the adverts file (JSON, see README.md): {"adverts": [{"location", "id", "body",
// "buttons": [{"label", "url"}, ...at most two], "image" (a file beside the adverts file, ending
// in .png, .jpg, .jpeg or .tga), "frequencyHours", "expiry"}]}. False with error when it is
// malformed, a location repeats, an image cannot be read or the texts do not fit a record.
bool LoadAdverts(const std::string& file, std::vector<Advert>& out, std::string& error);
bool ParseAdverts(const std::string& text, const std::string& folder, std::vector<Advert>& out, std::string& error);

class AdServerCore {
 public:
  using Log = std::function<void(const std::string&)>;
  AdServerCore(AdSettings settings, std::vector<Advert> adverts, Log log);

  // The answer to one datagram from source (IPv4 address, port) at nowMs; empty: none.
  std::vector<uint8_t> Handle(const uint8_t* bytes, size_t size, uint32_t address, uint16_t port, int64_t nowMs);
  const AdCounters& Counters() const { return m_Counters; }
  // The advert of a location, or null.
  const Advert* Find(int32_t location) const;

 private:
  struct Window {
    int64_t startMs = 0;
    uint32_t count = 0;
  };
  bool Admit(uint64_t source, int64_t nowMs, bool& firstDrop);
  std::vector<uint8_t> Header(int32_t type) const;

  AdSettings m_Settings;
  std::map<int32_t, Advert> m_Adverts;
  std::map<int32_t, std::vector<uint8_t>> m_Records;
  Log m_Log;
  AdCounters m_Counters;
  std::map<uint64_t, Window> m_Windows;
  int64_t m_LastSweepMs = 0;
};

std::string EndpointText(uint32_t address, uint16_t port);

}  // namespace Adverts
