// The web traffic's byte routines against the published values of their algorithms, and the
// framing the game and the web service put around them.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "VunksiPhoneZIZ/Server/WebEncoding.h"

namespace {

// A literal passed here ends at its first zero byte, because the view is built from a plain C
// string.
std::vector<uint8_t> Bytes(std::string_view text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// Takes two digits per byte, so "0102030405" becomes five bytes; an odd last digit is dropped.
// std::stoul throws if a pair does not start with a number, which fails the test.
std::vector<uint8_t> FromHex(std::string_view hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoul(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

// Kept apart from the routines under test, so that an error in their hexadecimal code cannot hide
// an error in a cipher or digest. The high half comes first: 0xb3 gives "b3".
std::string ToHex(const uint8_t* bytes, size_t n) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

std::string ToHex(const std::vector<uint8_t>& bytes) { return ToHex(bytes.data(), bytes.size()); }

// 64 digits make a 32-byte key, parsed once. The vector is static, so the data() pointers that the
// tests take from it stay valid.
const std::vector<uint8_t>& RequestKey() {
  static const std::vector<uint8_t> key = FromHex("3c1f9a0b7e2d4c6859a1b0c3d2e4f60718293a4b5c6d7e8f90a1b2c3d4e5f607");
  return key;
}

// ---- RC4 ----------------------------------------------------------------------------------

TEST(WebEncodingTest, Rc4MatchesThePublishedVectors) {
  struct Case {
    std::vector<uint8_t> key;
    std::vector<uint8_t> plain;
    const char* cipher;
  };
  const std::vector<Case> cases = {
      {Bytes("Key"), Bytes("Plaintext"), "bbf316e8d940af0ad3"},
      {Bytes("Wiki"), Bytes("pedia"), "1021bf0420"},
      {Bytes("Secret"), Bytes("Attack at dawn"), "4543cb48deea40ac797757fb1333"},
      // The 40-bit key's first 32 keystream bytes (zeros enciphered give the keystream).
      {FromHex("0102030405"), std::vector<uint8_t>(32, 0),
       "b2396305f03dc027ccc3524a0a1118a86982944f18fc82d589c403a47a0d0919"},
  };
  for (const Case& c : cases) {
    // RC4 works in place, so it gets a copy and the const case keeps its plain text.
    std::vector<uint8_t> buffer = c.plain;
    RC4(buffer.data(), buffer.size(), c.key.data(), c.key.size());
    EXPECT_EQ(ToHex(buffer), c.cipher);
  }
}

TEST(WebEncodingTest, Rc4TwiceUnderOneKeyRestoresTheBufferAndEachCallStartsAfresh) {
  std::vector<uint8_t> body(1000);
  // The cast wraps at 256, and because 7 is odd the pattern runs through all byte values before it
  // repeats.
  for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<uint8_t>(i * 7 + 3);
  std::vector<uint8_t> buffer = body;
  const auto& key = RequestKey();
  RC4(buffer.data(), buffer.size(), key.data(), key.size());
  // Without this check, an RC4 that changed nothing would pass the round trip below.
  EXPECT_NE(buffer, body);
  const std::vector<uint8_t> once = buffer;
  RC4(buffer.data(), buffer.size(), key.data(), key.size());
  EXPECT_EQ(buffer, body);
  // No keystream carries over between calls: the same bytes encipher the same way again.
  RC4(buffer.data(), buffer.size(), key.data(), key.size());
  EXPECT_EQ(buffer, once);
}

// ---- SHA-1 and HMAC-SHA1 --------------------------------------------------------------------

std::string Sha1Hex(const std::string& text) {
  Sha1 h;
  h.Add(text.data(), text.size());
  uint8_t digest[Sha1::kDigestSize];
  h.Finish(digest);
  return ToHex(digest, sizeof digest);
}

TEST(WebEncodingTest, Sha1MatchesThePublishedDigests) {
  EXPECT_EQ(Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(Sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
  // A million bytes are exactly 15625 blocks of 64, so the padding has to go into a block of its
  // own.
  EXPECT_EQ(Sha1Hex(std::string(1000000, 'a')), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
  // The million "a" added in uneven pieces (across block edges) gives the same digest, and a
  // finished object starts over.
  Sha1 h;
  // 997 is 15 blocks and 37 bytes, so successive pieces start at shifting places within a block
  // and exercise the partial-block buffer.
  const std::string piece(997, 'a');
  size_t added = 0;
  for (; added + piece.size() <= 1000000; added += piece.size()) h.Add(piece.data(), piece.size());
  // The loop adds 1003 pieces, 999991 bytes, and leaves 9 for this call.
  h.Add(piece.data(), 1000000 - added);
  uint8_t digest[Sha1::kDigestSize];
  h.Finish(digest);
  EXPECT_EQ(ToHex(digest, sizeof digest), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
  // No reset is called in between: Finish itself must have restored the starting state, or this
  // digest would still depend on the million bytes.
  h.Add("abc", 3);
  h.Finish(digest);
  EXPECT_EQ(ToHex(digest, sizeof digest), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

std::string HmacHex(const std::vector<uint8_t>& key, const std::vector<uint8_t>& message) {
  uint8_t digest[Sha1::kDigestSize];
  HmacSha1(key.data(), key.size(), message.data(), message.size(), digest);
  return ToHex(digest, sizeof digest);
}

TEST(WebEncodingTest, HmacSha1MatchesTheRfc2202Cases) {
  std::vector<uint8_t> counting;
  // The key of the fourth case, bytes 0x01 to 0x19.
  for (uint8_t b = 1; b <= 25; ++b) counting.push_back(b);
  struct Case {
    std::vector<uint8_t> key;
    std::vector<uint8_t> message;
    const char* digest;
  };
  // The 80-byte keys are longer than SHA-1's 64-byte block and must be hashed first; the last case
  // also has a message longer than one block.
  const std::vector<Case> cases = {
      {std::vector<uint8_t>(20, 0x0b), Bytes("Hi There"), "b617318655057264e28bc0b6fb378c8ef146be00"},
      {Bytes("Jefe"), Bytes("what do ya want for nothing?"), "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
      {std::vector<uint8_t>(20, 0xaa), std::vector<uint8_t>(50, 0xdd), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
      {counting, std::vector<uint8_t>(50, 0xcd), "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
      {std::vector<uint8_t>(20, 0x0c), Bytes("Test With Truncation"), "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
      {std::vector<uint8_t>(80, 0xaa), Bytes("Test Using Larger Than Block-Size Key - Hash Key First"),
       "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
      {std::vector<uint8_t>(80, 0xaa),
       Bytes("Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data"),
       "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
  };
  for (const Case& c : cases) EXPECT_EQ(HmacHex(c.key, c.message), c.digest) << c.digest;
}

TEST(WebEncodingTest, HmacKeyOverOneBlockActsAsItsDigest) {
  // 65 bytes is the shortest key over one block, so an off-by-one in the length comparison shows
  // here.
  std::vector<uint8_t> longKey(65);
  for (size_t i = 0; i < longKey.size(); ++i) longKey[i] = static_cast<uint8_t>(0x41 + i);
  Sha1 h;
  h.Add(longKey.data(), longKey.size());
  std::vector<uint8_t> digestKey(Sha1::kDigestSize);
  h.Finish(digestKey.data());
  const auto message = Bytes("GET\n\n\nThu, 31 Dec 2026 19:00:00 GMT\n/folder/file");
  EXPECT_EQ(HmacHex(longKey, message), HmacHex(digestKey, message));
  // A key of exactly one block is used as it stands.
  const std::vector<uint8_t> blockKey(longKey.begin(), longKey.begin() + 64);
  // The two keys differ only by the 65th byte. Equal results would mean that a long key is cut to
  // 64 bytes and not hashed.
  EXPECT_NE(HmacHex(blockKey, message), HmacHex(longKey, message));
}

// ---- Base64 -------------------------------------------------------------------------------

TEST(WebEncodingTest, Base64OfTheStandardTexts) {
  // The first seven cover each remainder of the length by three, and thus two, one or no pads. The
  // bytes fb ff split into 62, 63 and 60, which reach the "+" and "/" of the alphabet.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff", "+/8="},
  };
  for (const auto& [plain, encoded] : cases) {
    char out[32];
    // With no zero in the buffer beforehand, the one that ends the string must come from the
    // encoder.
    std::memset(out, 'x', sizeof out);
    const size_t n = Base64Encode(reinterpret_cast<const uint8_t*>(plain.data()), plain.size(), out, sizeof out);
    EXPECT_EQ(n, encoded.size()) << plain;
    EXPECT_EQ(std::string(out), encoded) << plain;  // the terminating zero follows
  }
}

TEST(WebEncodingTest, Base64OfADigestIs28CharactersWithOnePad) {
  // 20 bytes are six groups of three, 24 characters, and two bytes over, which take three
  // characters and one pad: 28.
  uint8_t digest[Sha1::kDigestSize];
  Sha1 h;
  h.Add("abc", 3);
  h.Finish(digest);
  char out[64];
  ASSERT_EQ(Base64Encode(digest, sizeof digest, out, sizeof out), 28u);
  EXPECT_EQ(std::string(out), "qZk+NkcGgWq6PiVxeFDCbJzQ2J0=");
  EXPECT_EQ(std::string(out).find('='), 27u);
}

TEST(WebEncodingTest, Base64StopsAtItsCapacityWithoutATerminator) {
  char out[8];
  std::memset(out, 'x', sizeof out);
  // The whole text would need 8 characters. The capacity of 5 stops it inside the second group,
  // and the return value counts what was written, not what was needed.
  EXPECT_EQ(Base64Encode(reinterpret_cast<const uint8_t*>("foobar"), 6, out, 5), 5u);
  EXPECT_EQ(std::string(out, 6), "Zm9vYx");  // nothing written past the fifth character
  std::memset(out, 'x', sizeof out);
  // Here the text fits exactly, but no room is left for a zero, so a caller that wants a C string
  // must allow one more than the encoded length.
  EXPECT_EQ(Base64Encode(reinterpret_cast<const uint8_t*>("f"), 1, out, 4), 4u);
  EXPECT_EQ(std::string(out, 5), "Zg==x");
}

// ---- Hexadecimal ----------------------------------------------------------------------------

TEST(WebEncodingTest, HexEncodesUpperCaseInPlace) {
  // Two input bytes grow to four digits, so the buffer must have room for twice the input. The
  // fifth byte is a guard that must stay as it is.
  uint8_t buffer[5] = {0x0A, 0xFF, 0xEE, 0xEE, 0xEE};
  HexEncodeInPlace(buffer, 2);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 4), "0AFF");
  EXPECT_EQ(buffer[4], 0xEE);  // the caller writes the terminator
  // Every byte value, worked from the back so that no input is overwritten before it is read.
  std::vector<uint8_t> all(2 * 256 + 1);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<uint8_t>(i);
  HexEncodeInPlace(all.data(), 256);
  std::string expected;
  for (int i = 0; i < 256; ++i) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02X", i);
    expected += pair;
  }
  EXPECT_EQ(std::string(all.begin(), all.end() - 1), expected);
}

// Bad digits are not reported, so a caller that must refuse them has to check beforehand. In
// "z9G1" the z and G count as 0, giving 09 and 01.
TEST(WebEncodingTest, HexDecodesEitherCaseAndCountsOtherCharactersAsZero) {
  struct Case {
    std::string text;
    size_t pairs;
    std::vector<uint8_t> bytes;
  };
  const std::vector<Case> cases = {
      {"0AFF", 2, {0x0A, 0xFF}},
      {"0aff", 2, {0x0A, 0xFF}},
      {"zz", 1, {0x00}},
      {"z9G1", 2, {0x09, 0x01}},
      // A trailing odd character is no pair: the caller passes the whole pairs only.
      {"0AF", 1, {0x0A}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> buffer(c.text.begin(), c.text.end());
    HexDecodeInPlace(buffer.data(), c.pairs);
    // Decoding halves the length: only the first pairs bytes are results, and the rest of the
    // source area is left over and not compared.
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + c.pairs), c.bytes) << c.text;
    // Nothing past the decoded bytes' source is touched.
    EXPECT_EQ(std::string(buffer.begin() + 2 * c.pairs, buffer.end()), c.text.substr(2 * c.pairs)) << c.text;
  }
}

// ---- The storage service's signature --------------------------------------------------------

TEST(WebEncodingTest, ResourceIsTheBaseUrlFromItsFirstSlash) {
  // All before the first slash is dropped, port included, while a query stays. No slash gives an
  // empty resource. The long path keeps its slash and 126 letters, which with the zero fill the
  // 128-byte buffer.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"host/folder/file", "/folder/file"},
      {"host", ""},
      {"", ""},
      {"host/", "/"},
      {"bucket.host:8443/a/b?c=d", "/a/b?c=d"},
      {"host/" + std::string(200, 'r'), "/" + std::string(126, 'r')},  // cut to 127
  };
  for (const auto& [base, resource] : cases) {
    char out[128];
    std::memset(out, 'x', sizeof out);
    MakeS3Resource(base.c_str(), out);
    EXPECT_EQ(std::string(out), resource) << base;
  }
}

TEST(WebEncodingTest, TextToSignJoinsItsPartsAndIsCutAt127) {
  char out[128];
  // The empty second line is the place of the Content-MD5 header in S3's text to sign; the line
  // break has to stay even without a value.
  MakeS3TextToSign("PUT", "application/octet-stream", "Thu, 31 Dec 2026 19:00:00 GMT", "host/folder/file", out);
  EXPECT_EQ(std::string(out), "PUT\n\napplication/octet-stream\nThu, 31 Dec 2026 19:00:00 GMT\n/folder/file");
  // Empty parts keep their line breaks as well, and a base without a slash adds nothing after the
  // last one.
  MakeS3TextToSign("GET", "", "D", "host", out);
  EXPECT_EQ(std::string(out), "GET\n\n\nD\n");
  const std::string longPath = "host/" + std::string(300, 'p');
  MakeS3TextToSign("GET", "", "D", longPath.c_str(), out);
  // "GET", three breaks, "D" and a break are 8 characters, and the slash is the ninth, so 118 of
  // the 300 letters survive the cut at 127.
  const std::string whole = "GET\n\n\nD\n/" + std::string(300, 'p');
  EXPECT_EQ(std::string(out), whole.substr(0, 127));
}

TEST(WebEncodingTest, SignatureIsBase64OfTheHmacOfTheText) {
  // HMAC-SHA1 of the text under the secret, computed apart from this code.
  const std::string text = "GET\n\n\nThu, 31 Dec 2026 19:00:00 GMT\n/vunks-saves/folder/file";
  // A signature takes 28 characters and its zero, since the HMAC is 20 bytes.
  char out[64];
  std::memset(out, 'x', sizeof out);
  MakeS3Signature(text.c_str(), "storage-secret", out);
  EXPECT_EQ(std::string(out), "oDEJw1eFVMTYk+5Ps1qlEz1kCg0=");
  // RFC 2202's second case, as a signature.
  MakeS3Signature("what do ya want for nothing?", "Jefe", out);
  EXPECT_EQ(std::string(out), "7/zfauXrL6LSdBbV8YTfnCWafHk=");
  // Only the first 127 characters of a longer text are signed.
  const std::string longText(200, 's');
  char cut[64];
  // Equal results for 200 and 127 characters show that nothing beyond the 127th counts. The
  // 126-character text must differ, which shows that the 127th itself is signed.
  MakeS3Signature(longText.c_str(), "k", out);
  MakeS3Signature(longText.substr(0, 127).c_str(), "k", cut);
  EXPECT_EQ(std::string(out), std::string(cut));
  MakeS3Signature(longText.substr(0, 126).c_str(), "k", cut);
  EXPECT_NE(std::string(out), std::string(cut));
}

// ---- The check field ------------------------------------------------------------------------

TEST(WebEncodingTest, CheckFieldIsEightLowerCaseDigitsWithLeadingZeros) {
  struct Case {
    std::string text;
    const char* field;
  };
  const std::vector<Case> cases = {
      {"123456789", "cbf43926"},    // the CRC-32 check value
      {"guid=1&op=r", "0d2df8a0"},  // below 0x10000000: the leading zero stays
      {"", "00000000"},
  };
  for (const Case& c : cases) {
    // The literal's own zero in the ninth place ends the string, because CheckField gives the same
    // routine a buffer of just eight characters.
    char out[9] = "xxxxxxxx";
    WriteCrc32Hex(reinterpret_cast<const uint8_t*>(c.text.data()), c.text.size(), out);
    EXPECT_EQ(std::string(out), c.field) << c.text;
    uint32_t value = 0;
    ASSERT_TRUE(ReadHex32(c.field, value));
    // Reading the field back must give the number that Crc32 computes, which ties writer, reader
    // and checksum together.
    EXPECT_EQ(value, Crc32(reinterpret_cast<const uint8_t*>(c.text.data()), c.text.size()));
  }
  // Starts at 7 so that the first successful read is seen to replace it; the two failures after it
  // must then leave 0xABCD standing.
  uint32_t value = 7;
  EXPECT_TRUE(ReadHex32("0000ABcd", value));
  EXPECT_EQ(value, 0xABCDu);
  EXPECT_FALSE(ReadHex32("0000ABcg", value));
  // A space inside the digits is refused, though general number parsers might stop there and
  // return what they had.
  EXPECT_FALSE(ReadHex32("1234 678", value));
  EXPECT_EQ(value, 0xABCDu);  // untouched on failure
}

// ---- Percent escapes ------------------------------------------------------------------------

TEST(WebEncodingTest, PercentEncodingKeepsOnlyTheUnreservedCharacters) {
  // A space becomes %20 and a plus %2B, so neither is confused with the form rule that reads "+"
  // as a space. The text with a zero byte needs its length given, or it would end at "nul".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a&b=c", "a%26b%3Dc"},
      {"AZaz09-._~", "AZaz09-._~"},
      {"two words+%", "two%20words%2B%25"},
      {"\xc3\xa9t\xc3\xa9", "%C3%A9t%C3%A9"},  // UTF-8 bytes, upper-case digits
      {std::string("nul\0x", 5), "nul%00x"},
      {"", ""},
  };
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(PercentEncode(plain), encoded) << encoded;
    // Each encoded text must also decode to its source, which holds only because "%" itself is
    // escaped.
    std::string back;
    ASSERT_TRUE(PercentDecode(encoded, back)) << encoded;
    EXPECT_EQ(back, plain) << encoded;
  }
}

TEST(WebEncodingTest, PercentDecodingReadsFormsAndRefusesBadEscapes) {
  // A plus decodes to a space though the encoder does not write one, and digits of either case are
  // taken. Characters such as "=" and "&" pass through unescaped.
  const std::vector<std::pair<std::string, std::string>> good = {
      {"a+b", "a b"}, {"%c3%A9", "\xc3\xa9"}, {"100%25", "100%"}, {"=&", "=&"}};
  for (const auto& [encoded, plain] : good) {
    std::string out;
    ASSERT_TRUE(PercentDecode(encoded, out)) << encoded;
    EXPECT_EQ(out, plain) << encoded;
  }
  // The escapes break off early, have a wrong first or second digit, or follow "%" with another
  // "%" or a space. In "%%41" the valid escape after the first sign does not rescue the text.
  for (const char* bad : {"%", "%4", "abc%", "%41%2", "%G1", "%1G", "%%41", "% 41"}) {
    std::string out;
    EXPECT_FALSE(PercentDecode(bad, out)) << bad;
  }
}

// ---- The enciphered frame -------------------------------------------------------------------

// What the frame's sender does, step by step: check field, RC4, upper-case hex.
std::string Frame(const std::string& head, const std::string& payload) {
  // The head is a parameter so that tests can put in a wrong, upper-case or missing check field.
  // One RC4 pass covers head and payload together, so the payload's keystream starts at the ninth
  // byte when the head has eight.
  std::string bytes = head + payload;
  const auto& key = RequestKey();
  RC4(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size(), key.data(), key.size());
  std::string hex;
  // unsigned char matters: where plain char is signed, byte 0x80 would reach snprintf as a
  // negative int and print as FFFFFF80.
  for (unsigned char c : bytes) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02X", c);
    hex += pair;
  }
  return hex;
}

// The field is eight characters with no zero after them, hence the explicit length when the string
// is made.
std::string CheckField(const std::string& payload) {
  char field[8];
  WriteCrc32Hex(reinterpret_cast<const uint8_t*>(payload.data()), payload.size(), field);
  return std::string(field, 8);
}

// Checks EncipherFrame against the frame built by hand and then deciphers it. The payloads include
// an empty one, a zero byte and 70000 bytes, more than a 16-bit length could hold.
TEST(WebEncodingTest, FrameRoundTripsAndIsBuiltAsTheSenderBuildsIt) {
  const auto& key = RequestKey();
  for (const std::string& payload : {std::string("guid=1&op=x"), std::string(), std::string("0^OK\n\xc3\xa9"),
                                    std::string(70000, 'q'), std::string("a\0b", 3)}) {
    const std::string frame = EncipherFrame(payload, key.data(), key.size());
    EXPECT_EQ(frame, Frame(CheckField(payload), payload));
    // Starts non-empty, so a decoder that appended to the string instead of replacing it would
    // fail.
    std::string back = "stale";
    ASSERT_TRUE(DecipherFrame(frame, key.data(), key.size(), back)) << payload.size();
    EXPECT_EQ(back, payload);
  }
}

TEST(WebEncodingTest, FrameOfAnEmptyViewIsTheCheckFieldAlone) {
  const auto& key = RequestKey();
  // A default string_view has a null data pointer, so this differs from the empty string tried
  // above: the routine must cope with null and length zero. The CRC of nothing is 0, giving eight
  // "0" characters and a frame of 16 digits.
  const std::string frame = EncipherFrame(std::string_view(), key.data(), key.size());
  EXPECT_EQ(frame, Frame("00000000", ""));
  std::string back = "stale";
  ASSERT_TRUE(DecipherFrame(frame, key.data(), key.size(), back));
  EXPECT_TRUE(back.empty());
}

TEST(WebEncodingTest, FrameRejectsWhatTheSenderCannotHaveMade) {
  const auto& key = RequestKey();
  // Eight field bytes and four of payload make 24 digits, so position 10, damaged in two cases
  // below, falls inside the check field.
  const std::string good = Frame(CheckField("op=x"), "op=x");
  // This changes the case inside the enciphered bytes, while lower changes the digits of the
  // finished frame. The first must be refused and the second accepted: the field is compared as
  // text, not as a number.
  std::string upperField = CheckField("op=x");
  for (char& c : upperField) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Were the field all decimal digits, upper case would change nothing and the case below would
  // hold a valid frame.
  ASSERT_NE(upperField, CheckField("op=x"));  // the field holds letters
  std::string lower = good;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  struct Case {
    const char* why;
    std::string hex;
  };
  // The seven-byte frame deciphers to "1234567", too short to hold a check field. The empty text
  // is refused as well, whereas an empty payload has a frame of 16 digits.
  const std::vector<Case> cases = {
      {"odd length", good.substr(0, good.size() - 1)},
      {"a character that is no hexadecimal digit", good.substr(0, 10) + "G" + good.substr(11)},
      {"a space", good.substr(0, 10) + " " + good.substr(11)},
      {"a wrong check field", Frame("00000000", "op=x")},
      {"an upper-case check field", Frame(upperField, "op=x")},
      {"under 8 bytes", Frame("", "1234567")},
      {"nothing", ""},
  };
  // Makes sure that the zeros used as a wrong field really are wrong for this payload.
  ASSERT_NE(CheckField("op=x"), "00000000");
  for (const Case& c : cases) {
    // A refused frame must leave the caller's string alone, so no part of an unchecked payload
    // gets out.
    std::string payload = "untouched";
    EXPECT_FALSE(DecipherFrame(c.hex, key.data(), key.size(), payload)) << c.why;
    EXPECT_EQ(payload, "untouched") << c.why;
  }
  // The same frame with lower-case digits is still the frame.
  std::string payload;
  EXPECT_TRUE(DecipherFrame(lower, key.data(), key.size(), payload));
  EXPECT_EQ(payload, "op=x");
}

}  // namespace
