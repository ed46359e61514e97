// The landscape mask coder: a static rank code over run-length tokens. Masks are long runs
// of 0x00 (air) and 0xFF (land) with a few edge bytes, so runs become (byte, length) token
// pairs and every token is written as its frequency rank in one of two fixed bit widths.
//
// Stream: u32 decoded length (little-endian), short width f (4 bits), long width b (4 bits),
// symbol count n (8 bits, 256 as 0), n table bytes in rank order, then one code per token,
// bits least significant first. Rank r < 2^f - 1 is r in f bits; otherwise the escape
// 2^f - 1 in f bits followed by r in b bits.
#pragma once
#include <cstdint>

namespace compression {

// Header bytes before the symbol table: length (4), widths (1), count (1).
constexpr uint32_t kHeaderBytes = 6;
// Room the encoder keeps beyond the code bits: the header (at most 262 bytes) and the last
// partial byte.
constexpr uint32_t kEncodeSlack = 768;

// Bytes written into destination, or 0 (nothing written) when capacity is below the code
// size / 8 + kEncodeSlack.
uint32_t Encode(const uint8_t* source, uint32_t sourceLength, uint8_t* destination,
                uint32_t capacity);

// Bytes written into destination, never more than capacity nor the stream's declared
// length. Decoding stops at the first impossible rank; bits past the end of the stream read
// as zero. Destination bytes after the last written one are left as they were.
uint32_t Decode(const uint8_t* stream, uint32_t streamLength, uint8_t* destination,
                uint32_t capacity);

// The size in bytes of the stream Encode would write for source.
uint32_t Estimate(const uint8_t* source, uint32_t sourceLength);

}  // namespace compression
