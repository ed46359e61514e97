// The input of LeaderboardPagesFuzz: a sequence of leaderboard replies as the reply record can
// hold them, each taken by the leaderboards screen as the answer to its first page, the page
// above or the page below.
//   For each reply: its kind (the low two bits: 0 and 3 the first page, 1 the page above, 2 the
//   page below; bit 2 set: the request failed; bit 3 set: the rows are laid out and drawn
//   after the input's last reply), its entry count (32-bit, any value), how many
//   entries the record holds (modulo 29), then each held entry: its position (32-bit, any
//   value), its name's length (modulo 129: 128 fills the field with no terminator), the name's
//   bytes, its score (32-bit, any value).
// An input that ends inside a reply leaves the rest of that reply zero.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "VunksVUD/Online/StatsRequests.h"

namespace LeaderboardPagesInput {

enum Kind : uint8_t { kFirst = 0, kAbove = 1, kBelow = 2 };
constexpr uint8_t kFailed = 4, kDrawn = 8;
constexpr size_t kMostReplies = 12;

struct Entry {
  int32_t position = 0;
  std::string name;  // at most 128 bytes
  int32_t score = 0;
};

struct Reply {
  uint8_t kind = kFirst;
  int32_t count = 0;
  std::vector<Entry> held;  // at most 28
};

class Reader {
 public:
  Reader(const uint8_t* bytes, size_t size) : m_At(bytes), m_End(bytes + size) {}
  bool Done() const { return m_At >= m_End; }
  uint8_t Byte() { return m_At < m_End ? *m_At++ : 0; }
  int32_t Word() {
    uint8_t b[4] = {Byte(), Byte(), Byte(), Byte()};
    int32_t v;
    std::memcpy(&v, b, 4);
    return v;
  }
  std::string Text(size_t length) {
    std::string text;
    while (length-- > 0) text.push_back(static_cast<char>(Byte()));
    return text;
  }

 private:
  const uint8_t* m_At;
  const uint8_t* m_End;
};

inline std::vector<Reply> Read(const uint8_t* bytes, size_t size) {
  std::vector<Reply> replies;
  Reader in(bytes, size);
  while (!in.Done() && replies.size() < kMostReplies) {
    Reply r;
    r.kind = in.Byte();
    r.count = in.Word();
    const size_t held = in.Byte() % (LeaderboardReply::kMaxEntries + 1);
    for (size_t i = 0; i < held; ++i) {
      Entry e;
      e.position = in.Word();
      e.name = in.Text(in.Byte() % (LeaderboardEntry::kNameBytes + 1));
      e.score = in.Word();
      r.held.push_back(std::move(e));
    }
    replies.push_back(std::move(r));
  }
  return replies;
}

inline void PutWord(std::string& out, int32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); }

inline std::string Write(const std::vector<Reply>& replies) {
  std::string out;
  for (const Reply& r : replies) {
    out.push_back(static_cast<char>(r.kind));
    PutWord(out, r.count);
    out.push_back(static_cast<char>(r.held.size()));
    for (const Entry& e : r.held) {
      PutWord(out, e.position);
      out.push_back(static_cast<char>(e.name.size()));
      out += e.name;
      PutWord(out, e.score);
    }
  }
  return out;
}

// The record as the parser leaves it: the held entries, the rest of the record zero.
inline void Fill(const Reply& r, LeaderboardReply& record) {
  record = LeaderboardReply{};
  record.entryCount = r.count;
  for (size_t i = 0; i < r.held.size() && i < static_cast<size_t>(LeaderboardReply::kMaxEntries); ++i) {
    LeaderboardEntry& e = record.entries[i];
    e.position = r.held[i].position;
    std::memcpy(e.name, r.held[i].name.data(), std::min(r.held[i].name.size(), sizeof e.name));
    e.score = r.held[i].score;
  }
}

}  // namespace LeaderboardPagesInput
