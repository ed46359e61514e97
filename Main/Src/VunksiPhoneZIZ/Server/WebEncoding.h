// The byte-level routines of the web-service traffic, shared by the game's HTTPS request and the
// project's web service so that both sides frame a message the same way: in-place hexadecimal
// coding, the RC4 stream cipher, SHA-1, HMAC-SHA1 and Base64 (the published algorithms), the
// storage service's request signature, the CRC-32 check field and percent escapes of parameters.
// Nothing here allocates except the std::string helpers at the end, and nothing keeps state
// between calls, so every routine may run on any thread.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The first n bytes of buffer become 2n upper-case hexadecimal characters in the same buffer
// (worked from the back, so no input is overwritten before it is read). The caller provides
// room for 2n + 1 bytes and writes the terminating zero.
void HexEncodeInPlace(uint8_t* buffer, size_t n);
// The first 2n characters of buffer become n bytes at its start. "0"-"9", "A"-"F" and "a"-"f"
// have their values; any other character counts as 0. No terminator is written.
void HexDecodeInPlace(uint8_t* buffer, size_t n);

// RC4 over buffer in place: a fresh key schedule over the whole key (repeated to 256 positions),
// then the keystream XORed over the bytes. Enciphering and deciphering are the same call.
void RC4(uint8_t* buffer, size_t length, const uint8_t* key, size_t keyLength);

// SHA-1 with its start, add-bytes and finish steps; the digest is the five state words,
// big-endian.
class Sha1 {
 public:
  static constexpr size_t kDigestSize = 20;
  static constexpr size_t kBlockSize = 64;
  Sha1() { Start(); }
  void Start();
  void Add(const void* data, size_t n);
  void Finish(uint8_t digest[kDigestSize]);

 private:
  void Block(const uint8_t* block);
  uint32_t m_State[5];
  uint64_t m_Length = 0;  // bytes added
  uint8_t m_Buffer[kBlockSize];
  size_t m_Used = 0;
};

// HMAC over SHA-1 (block 64 bytes): a key over 64 bytes is replaced by its digest first.
void HmacSha1(const uint8_t* key, size_t keyLength, const uint8_t* message, size_t messageLength,
              uint8_t digest[Sha1::kDigestSize]);

// Standard Base64 with "=" padding into out, at most capacity characters; a terminating zero
// follows when fewer than capacity characters were written. Returns the characters written.
size_t Base64Encode(const uint8_t* data, size_t n, char* out, size_t capacity);

// The storage service's signature: Base64 of HMAC-SHA1(secret, text to sign), 28 characters and
// a zero, into out (64 bytes). A text over 127 characters is cut to 127.
void MakeS3Signature(const char* textToSign, const char* secret, char out[64]);
// The resource of a base URL (host and path, no scheme): from its first "/" to the end, that
// slash included; empty without a slash. Cut to 127 characters, written with a zero into out.
void MakeS3Resource(const char* baseURL, char out[128]);
// The text to sign of a storage request: "%s\n\n%s\n%s\n%s" of verb, content type, date and the
// resource of the base URL, cut to 127 characters, into out (128 bytes).
void MakeS3TextToSign(const char* verb, const char* contentType, const char* date, const char* baseURL,
                      char out[128]);

// The check field of an enciphered message: the zlib CRC-32 of the bytes as exactly eight
// lower-case hexadecimal digits, zero-padded, written into out (no terminator).
void WriteCrc32Hex(const uint8_t* data, size_t n, char out[8]);
uint32_t Crc32(const uint8_t* data, size_t n);
// The value of eight hexadecimal digits (either case); false when one is not a digit.
bool ReadHex32(const char* text, uint32_t& value);

// A parameter name or value as it travels: UTF-8 bytes with every byte but the unreserved
// characters (A-Z a-z 0-9 - . _ ~) written as "%XX" (upper case), so that no "&", "=" or "%" in a
// value can add or change a parameter. The characters of keep stay as well (the "@" of a mail
// address).
std::string PercentEncode(std::string_view text, std::string_view keep = {});
// The reverse, as forms are decoded: "%XX" gives the byte, "+" a space. False (and out
// unspecified) on a "%" not followed by two hexadecimal digits.
bool PercentDecode(std::string_view text, std::string& out);

// The enciphered frame of a reply as the web service sends it: upper-case hex of
// RC4(key, eight lower-case hex digits of the CRC-32 of the payload, then the payload).
std::string EncipherFrame(std::string_view payload, const uint8_t* key, size_t keyLength);
// The reverse, strictly, as the web service reads the parameter "s" of a request: even length,
// hexadecimal digits only, at least 8 deciphered bytes whose first 8 are the lower-case hex
// CRC-32 of the rest. The rest goes to payload; false on any failure.
bool DecipherFrame(std::string_view hex, const uint8_t* key, size_t keyLength, std::string& payload);
