/*
 * Turns the adverts file into ready-made records and answers datagrams from them. LoadAdverts
 * reads the file and ParseAdverts checks each advert, including a trial BuildAdvertRecord, so that
 * oversized texts are reported at load time. The AdServerCore constructor then builds the final
 * records with their real image URLs, and Handle merely looks one up and copies it. Handle changes
 * the counters and rate windows without locking, so its callers must take turns; the adverts and
 * records stay fixed after construction.
 */
#include "Adverts/AdServerCore.h"

#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Adverts {

namespace {

using Json = nlohmann::json;

// Reads little-endian on any host. Each byte is widened before the shift, since shifting a
// promoted int by 24 could run into its sign bit.
uint32_t Get32(const uint8_t* b) {
  return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
         static_cast<uint32_t>(b[3]) << 24;
}
// Like Put32, overwrites bytes in place, so the vector must already reach past the written range.
void Put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (size_t i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The served image's name: the advert's location and the kind of its file.
bool ImageName(const std::string& path, int32_t location, std::string& name) {
  // Only the text from the last dot counts, in lower case: "Shots/Sky.JPEG" at location 7 becomes
  // "advert7.jpg". A path without a dot gives an empty kind and is refused.
  const size_t dot = path.rfind('.');
  std::string kind = dot == std::string::npos ? "" : path.substr(dot);
  for (char& c : kind) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (kind == ".jpeg") kind = ".jpg";
  if (kind != ".png" && kind != ".jpg" && kind != ".tga") return false;
  name = "advert" + std::to_string(location) + kind;
  return true;
}

// A missing key counts as success and leaves out as it was, so the caller's default stands.
bool ReadText(const Json& item, const char* key, std::string& out, std::string& error) {
  if (!item.contains(key)) return true;
  if (!item[key].is_string()) {
    error = std::string("\"") + key + "\" is not a text";
    return false;
  }
  out = item[key].get<std::string>();
  // Texts end at a zero byte in the record, so one inside would cut the text short for its reader.
  if (out.find('\0') != std::string::npos) {
    error = std::string("\"") + key + "\" holds a zero byte";
    return false;
  }
  return true;
}

bool ReadNumber(const Json& item, const char* key, int64_t low, int64_t high, int64_t& out, std::string& error) {
  if (!item.contains(key)) return true;
  // A JSON number above the int64 range converts to a negative one and falls below low, which is 0
  // in the calls here.
  if (!item[key].is_number_integer() || item[key].get<int64_t>() < low || item[key].get<int64_t>() > high) {
    error = std::string("\"") + key + "\" is not a whole number from " + std::to_string(low) + " to " +
            std::to_string(high);
    return false;
  }
  out = item[key].get<int64_t>();
  return true;
}

}  // namespace

std::string EndpointText(uint32_t address, uint16_t port) {
  return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 255) + "." +
         std::to_string((address >> 8) & 255) + "." + std::to_string(address & 255) + ":" + std::to_string(port);
}

// Offsets count from the string area, not from the record's start. With body "Hi" and label1 "Go",
// the body goes to offset 1 and its terminator to 3, so label1 gets offset 4. The terminators are
// never written: they are the zeros left by the fill. On false, out holds a partly built record
// and must not be used.
bool BuildAdvertRecord(const Advert& advert, const std::string& imageUrl, std::vector<uint8_t>& out) {
  out.assign(kRecordSize, 0);
  std::memcpy(out.data(), "JOVADSE ", 8);
  Put32(out, 8, kVersion);
  Put32(out, 12, kMarker);
  Put32(out, 16, kTypeAdvert);
  Put32(out, 20, static_cast<uint32_t>(advert.location));
  Put16(out, 24, advert.expiry);
  Put16(out, 26, advert.frequencyHours);
  const std::string* texts[] = {&advert.body, &advert.label1, &advert.label2, &advert.url1,
                                &advert.url2, &imageUrl,      &advert.id};
  size_t at = 1;  // the area's first byte stays zero: an empty text points there
  // Seven two-byte offsets fill 28 to 41, in the order of texts; reordering that array changes
  // which field each text lands in.
  size_t field = 28;
  for (const std::string* text : texts) {
    if (text->empty()) {
      Put16(out, field, 0);
    } else {
      // The added 1 keeps room for the terminator. A body of 510 characters alone just fits, as 44
      // + 1 + 510 + 1 = 556; 511 would not.
      if (kStringArea + at + text->size() + 1 > kRecordSize) return false;
      std::memcpy(out.data() + kStringArea + at, text->data(), text->size());
      Put16(out, field, static_cast<uint16_t>(at));
      at += text->size() + 1;
    }
    field += 2;
  }
  // The bytes used in the string area, counting the reserved first one, so a record without texts
  // stores 1.
  Put16(out, 42, static_cast<uint16_t>(at));
  return true;
}

// Stops at the first fault. By then out may hold the adverts before it, so callers must go by the
// return value.
bool ParseAdverts(const std::string& text, const std::string& folder, std::vector<Advert>& out, std::string& error) {
  out.clear();
  Json root;
  try {
    root = Json::parse(text);
  } catch (const std::exception&) {
    error = "not JSON";
    return false;
  }
  if (!root.is_object() || !root.contains("adverts") || !root["adverts"].is_array()) {
    error = "no \"adverts\" list";
    return false;
  }
  std::map<int32_t, bool> seen;
  for (const Json& item : root["adverts"]) {
    // Each accepted advert is appended before the next is read, so out.size() + 1 is the current
    // advert's number counted from one.
    const std::string where = "advert " + std::to_string(out.size() + 1) + ": ";
    if (!item.is_object()) {
      error = where + "not an object";
      return false;
    }
    Advert advert;
    int64_t location = -1, hours = 0, expiry = 0;
    // Tested separately because ReadNumber accepts a missing key, which would leave location at
    // -1.
    if (!item.contains("location")) {
      error = where + "no \"location\"";
      return false;
    }
    std::string imagePath;
    if (!ReadNumber(item, "location", 0, INT32_MAX, location, error) ||
        !ReadNumber(item, "frequencyHours", 0, 65535, hours, error) ||
        !ReadNumber(item, "expiry", 0, 65535, expiry, error) || !ReadText(item, "id", advert.id, error) ||
        !ReadText(item, "body", advert.body, error) || !ReadText(item, "image", imagePath, error)) {
      error = where + error;
      return false;
    }
    advert.location = static_cast<int32_t>(location);
    advert.frequencyHours = static_cast<uint16_t>(hours);
    advert.expiry = static_cast<uint16_t>(expiry);
    // The lookup inserts false for a new location, so only a repeat reads true.
    if (seen[advert.location]) {
      error = where + "location " + std::to_string(location) + " has another advert already";
      return false;
    }
    seen[advert.location] = true;
    if (item.contains("buttons")) {
      const Json& buttons = item["buttons"];
      if (!buttons.is_array() || buttons.size() > 2) {
        error = where + "\"buttons\" is not a list of at most two";
        return false;
      }
      for (size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i].is_object() || !ReadText(buttons[i], "label", i == 0 ? advert.label1 : advert.label2, error) ||
            !ReadText(buttons[i], "url", i == 0 ? advert.url1 : advert.url2, error)) {
          error = where + "button " + std::to_string(i + 1) + ": " + (error.empty() ? "not an object" : error);
          return false;
        }
      }
    }
    if (!imagePath.empty()) {
      if (!ImageName(imagePath, advert.location, advert.imageName)) {
        error = where + "the image is not a .png, .jpg or .tga file";
        return false;
      }
      // A relative image path is taken from the adverts file's folder, not from the working
      // directory: "sky.png" with folder "conf" opens "conf/sky.png".
      const std::string path = imagePath[0] == '/' || folder.empty() ? imagePath : folder + "/" + imagePath;
      std::ifstream in(path, std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      // A file that did not open leaves in failed. An empty file passes, and the advert then has
      // no image bytes and gets an empty URL in its record.
      if (!in) {
        error = where + "cannot read the image " + path;
        return false;
      }
      const std::string data = bytes.str();
      advert.image.assign(data.begin(), data.end());
    }
    std::vector<uint8_t> record;
    // The longest image URL the server makes; checked so that no request finds a record missing.
    if (!BuildAdvertRecord(advert, std::string(64, 'x'), record)) {
      error = where + "the texts do not fit the 512-byte string area";
      return false;
    }
    out.push_back(std::move(advert));
  }
  return true;
}

bool LoadAdverts(const std::string& file, std::vector<Advert>& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) {
    error = "cannot read " + file;
    return false;
  }
  const size_t slash = file.rfind('/');
  return ParseAdverts(text.str(), slash == std::string::npos ? "." : file.substr(0, slash), out, error);
}

AdServerCore::AdServerCore(AdSettings settings, std::vector<Advert> adverts, Log log)
    : m_Settings(std::move(settings)), m_Log(std::move(log)) {
  for (Advert& advert : adverts) {
    const std::string url =
        advert.image.empty() ? "" : m_Settings.imageBase + "/images/" + std::to_string(advert.location);
    std::vector<uint8_t> record;
    // A record that does not fit is left out, so Handle answers its location with type 4, though
    // Find still returns the advert.
    if (BuildAdvertRecord(advert, url, record)) m_Records[advert.location] = std::move(record);
    const int32_t location = advert.location;
    m_Adverts[location] = std::move(advert);
  }
}

// The pointer stays valid as long as the core lives, because the map is not altered after the
// constructor.
const Advert* AdServerCore::Find(int32_t location) const {
  const auto found = m_Adverts.find(location);
  return found == m_Adverts.end() ? nullptr : &found->second;
}

std::vector<uint8_t> AdServerCore::Header(int32_t type) const {
  std::vector<uint8_t> out(kHeaderSize, 0);
  std::memcpy(out.data(), "JOVADSE ", 8);
  Put32(out, 8, kVersion);
  Put32(out, 12, kMarker);
  Put32(out, 16, static_cast<uint32_t>(type));
  return out;
}

// Counts datagrams in a one-second window that opens with a source's first one. With a limit of
// 100, the 101st finds count at 100, sets firstDrop and raises count to 101; the 102nd is dropped
// with firstDrop false. Dropped datagrams do not extend the window.
bool AdServerCore::Admit(uint64_t source, int64_t nowMs, bool& firstDrop) {
  // Windows of sources silent for a second are dropped now and then, so that many sources
  // cannot grow the table without bound.
  if (nowMs - m_LastSweepMs >= 1000) {
    for (auto it = m_Windows.begin(); it != m_Windows.end();)
      it = nowMs - it->second.startMs >= 1000 ? m_Windows.erase(it) : std::next(it);
    m_LastSweepMs = nowMs;
  }
  // A new source gets an entry with count 0, which the next test treats as a window to open now.
  Window& window = m_Windows[source];
  if (window.count == 0 || nowMs - window.startMs >= 1000) {
    window.startMs = nowMs;
    window.count = 0;
  }
  if (window.count >= m_Settings.perSourcePerSecond) {
    firstDrop = window.count++ == m_Settings.perSourcePerSecond;
    return false;
  }
  ++window.count;
  return true;
}

std::vector<uint8_t> AdServerCore::Handle(const uint8_t* bytes, size_t size, uint32_t address, uint16_t port,
                                          int64_t nowMs) {
  // Every datagram raises this counter and exactly one of the others, so those six always add up
  // to it.
  ++m_Counters.datagrams;
  const std::string from = EndpointText(address, port);
  bool firstDrop = false;
  if (!Admit(static_cast<uint64_t>(address) << 16 | port, nowMs, firstDrop)) {
    ++m_Counters.overRate;
    // Only the first datagram over the limit in a window is logged: a flood does not flood the log.
    if (firstDrop) m_Log(from + ": over the rate limit, dropping for the rest of the second");
    return {};
  }
  // The size test must come first, because the comparisons after it read the first 20 bytes. The
  // exact length, tested last, covers the later reads up to byte 175.
  if (size < kHeaderSize || std::memcmp(bytes, "JOVADSE ", 8) != 0 || Get32(bytes + 12) != kMarker ||
      Get32(bytes + 16) != static_cast<uint32_t>(kTypeRequest) || size != kRequestSize) {
    ++m_Counters.malformed;
    m_Log(from + ": malformed datagram of " + std::to_string(size) + " bytes, ignored");
    return {};
  }
  // The tag was checked above, so its first four bytes always read 0x41564F4A; with the default
  // constant 0, that is the word expected.
  if (Get32(bytes + kCheckWordAt) != (Get32(bytes) ^ m_Settings.checkConstant)) {
    ++m_Counters.badCheckWord;
    m_Log(from + ": wrong check word, ignored");
    return {};
  }
  if (Get32(bytes + 8) < m_Settings.minimumVersion) {
    ++m_Counters.versionOld;
    m_Log(from + ": client version too old, told to stop");
    return Header(kTypeStop);
  }
  // A value above INT32_MAX turns negative and matches no advert from the file, whose locations
  // start at 0.
  const int32_t location = static_cast<int32_t>(Get32(bytes + kLocationAt));
  const auto found = m_Records.find(location);
  if (found == m_Records.end()) {
    ++m_Counters.noAdvert;
    m_Log(from + ": no advert for location " + std::to_string(location));
    return Header(kTypeNoAdvert);
  }
  ++m_Counters.adverts;
  m_Log(from + ": advert for location " + std::to_string(location));
  return found->second;
}

}  // namespace Adverts
