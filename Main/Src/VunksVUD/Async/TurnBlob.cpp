// Packing a turn's tree into its blob and reading a received blob back, every size bounded by
// the bytes received.
#include "VunksVUD/Async/TurnBlob.h"

#include <zlib.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Async/TurnStateTree.h"
#include "VunksVUD/Online/DataStruct.h"
#include "VunksiPhoneZIZ/Classes/GrowableBuffer.h"
#include "XBase/XLog.h"

namespace {

// Shared by every TurnBlob in the process. Relaxed order is enough because no other data is
// published through the count.
std::atomic<uint32_t> s_Refused{0};

// Joins single bytes, so the address needs no alignment and the host's byte order does not matter:
// 24 00 00 00 (hex) reads as 36. The caller must know that four bytes are there.
uint32_t Word(const uint8_t* at) {
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
         static_cast<uint32_t>(at[3]) << 24;
}
void PutWord(uint8_t* at, uint32_t value) {
  for (uint32_t i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

void WriteHeader(uint8_t* blob, uint32_t total) {
  PutWord(blob + 0, TurnBlob::kContainerTag);
  PutWord(blob + 4, 0);
  PutWord(blob + 8, TurnBlob::kContainerHeaderSize);
  PutWord(blob + 12, total);
  PutWord(blob + 16, 1);
}

// The turn data could not be read: the log names why, and the player is told on the screen.
bool Refuse(const char* reason) {
  ZelLogPrint(kZelLogUnit, kZelLogError, "TurnBasedMatchHelper: received turn data refused: %s\n", reason);
  s_Refused.fetch_add(1, std::memory_order_relaxed);
  TurnBasedMatchHelper::ShowMatchMessage(TurnBasedMatchHelper::kMatchDataErrorTextKey);
  return false;
}

}  // namespace

// The old blob goes first, so after a failure the object is empty, and the size is set only once
// there is memory behind it.
uint32_t TurnBlob::AllocateTurnBlob(uint32_t size) {
  Free();
  if (size == 0) return kFailed;
  m_Blob = static_cast<uint8_t*>(std::malloc(size));
  if (!m_Blob) return kFailed;
  m_BlobSize = size;
  return 0;
}

void TurnBlob::Free() {
  std::free(m_Blob);
  m_Blob = nullptr;
  m_BlobSize = 0;
}

uint32_t TurnBlob::GetLength() const { return m_Blob && m_BlobSize >= kHeaderSize ? Word(m_Blob + 12) : 0; }

// A text of 1000 bytes gets 1116. The fixed 16 matters for very short texts, where a tenth is less
// than what zlib itself adds.
uint32_t TurnBlob::OutputBound(uint32_t textLength) {
  return static_cast<uint32_t>(static_cast<float>(textLength) * 1.1f + 16.0f);
}

bool TurnBlob::CompressBuffer(const GrowableBuffer& source, uint8_t* destination, uint32_t* destinationLength) {
  if (!destination || !destinationLength) return false;
  // uLongf can be wider than 32 bits, so compress gets a local to write through. It holds the room
  // on entry and the packed length on return; on failure the caller's value stays as it was.
  uLongf packed = *destinationLength;
  if (compress(destination, &packed, source.GetData(), source.GetUsed()) != Z_OK) return false;
  *destinationLength = static_cast<uint32_t>(packed);
  return true;
}

bool TurnBlob::Build(const DataStructTree& tree) {
  GrowableBuffer text;
  std::string written;
  // The size test comes before the narrowing cast and leaves room for the NUL, so neither the cast
  // nor the added byte can wrap.
  if (text.Allocate(kTextCapacity, kTextGrowthStep) != GrowableBuffer::kOk || tree.WriteText(&written) != 0 ||
      written.size() >= 0xFFFFFFFFu - 1 ||
      text.AppendBytes(written.data(), static_cast<uint32_t>(written.size())) != GrowableBuffer::kOk ||
      text.AppendBytes("", 1) != GrowableBuffer::kOk) {
    Free();
    return false;
  }
  const uint32_t length = text.GetUsed();
  const uint32_t bound = OutputBound(length);
  if (AllocateTurnBlob(bound + kHeaderSize) != 0) return false;
  WriteHeader(m_Blob, bound + kHeaderSize);
  uint32_t packed = bound;
  if (!CompressBuffer(text, m_Blob + kHeaderSize, &packed)) {
    Free();
    return false;
  }
  // The total is only known after packing. With 1000 text bytes that pack to 300, the allocation
  // stays 1152 while the total becomes 336, where the text chunk at 20 also ends (20 + 16 + 300).
  WriteHeader(m_Blob, packed + kHeaderSize);
  PutWord(m_Blob + 20, kTextTag);
  PutWord(m_Blob + 24, packed);
  PutWord(m_Blob + 28, kTextHeaderSize);
  PutWord(m_Blob + 32, length);
  return true;
}

const uint8_t* TurnBlob::FindChunk(const uint8_t* blob, uint32_t tag, uint32_t length) {
  if (!blob) return nullptr;
  // 64-bit sums: sizes that would wrap 32 bits only run past the end.
  uint64_t at = 0;
  while (at + kChunkHeaderSize <= length) {
    const uint8_t* chunk = blob + at;
    const uint64_t payload = Word(chunk + 4);
    const uint64_t header = Word(chunk + 8);
    // A header of at least 12 makes each step move forward, so the walk ends. Only the header is
    // checked against length here; the payload is left to the caller.
    if (header < kChunkHeaderSize || at + header > length) return nullptr;
    if (Word(chunk) == tag) return chunk;
    at += payload + header;
  }
  return nullptr;
}

bool TurnBlob::ReadReceived(const uint8_t* data, uint32_t length, AsyncTurnRecord& record) {
  if (length == 0) return false;
  if (!data || AllocateTurnBlob(length) != 0) return Refuse("the copy could not be made");
  std::memcpy(m_Blob, data, length);
  // Runs on every return below, after the return value is computed, so chunk stays valid through
  // the inflation.
  struct FreeOnReturn {
    TurnBlob* blob;
    ~FreeOnReturn() { blob->Free(); }
  } freeOnReturn{this};
  const uint8_t* chunk = FindChunk(m_Blob, kTextTag, length);
  if (!chunk) return Refuse("no text chunk within the received length");
  const uint64_t at = static_cast<uint64_t>(chunk - m_Blob);
  const uint32_t packed = Word(chunk + 4);
  // Must precede the read at chunk + 12: FindChunk also accepts a 12-byte header, which would not
  // vouch for that fourth word.
  if (Word(chunk + 8) != kTextHeaderSize) return Refuse("a text chunk header that is not 16 bytes");
  if (at + kTextHeaderSize + packed > length) return Refuse("a text chunk that reaches past the received length");
  const uint32_t textLength = Word(chunk + 12);
  if (textLength == 0 || textLength > kMaxTextLength) return Refuse("a text length of 0 or above 4 MiB");
  switch (TurnBasedMatchHelper::InflateAndReadTree(chunk + kTextHeaderSize, packed, textLength, record)) {
    case Z_OK: return true;
    case Z_MEM_ERROR: return Refuse("no memory for the text");
    default: return Refuse("the text does not inflate to its length");
  }
}

uint32_t TurnBlob::GetRefusedCount() { return s_Refused.load(std::memory_order_relaxed); }
