// The turn blob: the bytes in which one turn travels to the web service and back. A sequence of
// chunks, each starting with three little-endian words (tag, payload size, header size) and
// followed by the next at its start + payload size + header size:
//    0 "ALL "  payload 0, header 20, then the total size of the blob and 1 (the chunks after it)
//   20 "TD  "  payload N, header 16, then the length U of the text with its terminating NUL
//   36 N bytes: the zlib stream of the turn state tree's text
// A received blob is walked chunk by chunk within its length and never trusted: the text chunk
// is found wherever the sizes lead, and its sizes are checked before anything is inflated.
#pragma once
#include <cstdint>

class DataStructTree;
class GrowableBuffer;
struct AsyncTurnRecord;

class TurnBlob {
 public:
  static constexpr uint32_t kContainerTag = 0x204C4C41;  // "ALL "
  static constexpr uint32_t kTextTag = 0x20204454;       // "TD  "
  static constexpr uint32_t kContainerHeaderSize = 20;
  static constexpr uint32_t kTextHeaderSize = 16;
  static constexpr uint32_t kHeaderSize = kContainerHeaderSize + kTextHeaderSize;
  static constexpr uint32_t kChunkHeaderSize = 12;  // the words every chunk starts with
  // The longest text a received blob may inflate to.
  static constexpr uint32_t kMaxTextLength = 4u << 20;
  static constexpr uint32_t kFailed = 0x80000008u;
  // The text buffer the tree is written into.
  static constexpr uint32_t kTextCapacity = 1000000;
  static constexpr uint32_t kTextGrowthStep = 32000;

  TurnBlob() = default;
  ~TurnBlob() { Free(); }
  TurnBlob(const TurnBlob&) = delete;
  TurnBlob& operator=(const TurnBlob&) = delete;

  // Frees the blob and allocates size bytes; kFailed for size 0 or a failed allocation, else 0.
  uint32_t AllocateTurnBlob(uint32_t size);
  void Free();
  const uint8_t* GetData() const { return m_Blob; }
  // The allocated size; 0 when there is no blob.
  uint32_t GetTurnBlobSize() const { return m_BlobSize; }
  // The blob proper (its total size field), which may be less than the allocation.
  uint32_t GetLength() const;

  // Writes the tree's text, packs it and wraps it: false (and no blob) when memory runs out.
  bool Build(const DataStructTree& tree);
  // Reads a received blob into record. A reply of length 0 gives false at once; any other
  // failure gives false with a log line and, when a screen is current, the pop-up
  // "FEText.AsyncMatchDataError". The record is only written when the text was inflated whole;
  // the copy and the text are freed whatever the result.
  bool ReadReceived(const uint8_t* data, uint32_t length, AsyncTurnRecord& record);

  // The first chunk with that tag, walking from offset 0 within length; null when the walk ends
  // or meets a chunk whose header would not fit, is shorter than its three words, or would reach
  // past length.
  static const uint8_t* FindChunk(const uint8_t* blob, uint32_t tag, uint32_t length);
  // zlib's compress at its default level over the buffer's bytes into destination, whose room
  // is *destinationLength; true with the packed length there, else false.
  static bool CompressBuffer(const GrowableBuffer& source, uint8_t* destination, uint32_t* destinationLength);
  // The output bound of L text bytes: L x 1.1 + 16 in single precision, truncated.
  static uint32_t OutputBound(uint32_t textLength);

  // Received blobs refused with the pop-up in this process (the tests count them).
  static uint32_t GetRefusedCount();

 private:
  uint8_t* m_Blob = nullptr;
  uint32_t m_BlobSize = 0;
};
