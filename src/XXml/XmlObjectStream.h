// The XML object archive's document form: its element names, layout and limits, and the
// codecs both sides share (base64 byte blocks, value texts).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "XBase/ZelGuid.h"

namespace XmlObjectStream {

inline constexpr char kDeclaration[] = "<?xml version='1.0' ?>";
inline constexpr char kArchive[] = "zelArchive";
inline constexpr char kHeader[] = "zelArchiveHeader";
inline constexpr char kUnit[] = "unit";
inline constexpr char kClass[] = "class";
inline constexpr char kObjects[] = "zelObjects";
inline constexpr char kId[] = "id";
inline constexpr char kHref[] = "href";
inline constexpr char kNullId[] = "Null";
inline constexpr char kNullObjectName[] = "NilObject";
inline constexpr char kOldNullId[] = "obj-0";  // older documents name the null object so
inline constexpr char kGeneratedIdStem[] = "id";

// Indentation of the lines of zelObjects, of object elements and of field elements.
inline constexpr char kObjectsIndent[] = "  ";
inline constexpr char kObjectIndent[] = "    ";
inline constexpr char kFieldIndent[] = "      ";

inline constexpr uint32_t kBase64LineLength = 80;
inline constexpr uint32_t kBase64CountLength = 8;  // the 4-byte count, "=" padded
inline constexpr uint32_t kReadPieceSize = 16384;

// What a reader accepts: a larger document, or one with more objects, is refused before it
// can make the reader hold that much.
inline constexpr uint64_t kMaxDocumentBytes = uint64_t{64} << 20;
inline constexpr uint32_t kMaxObjects = 1u << 18;

// Standard base64 with "=" padding.
void AppendBase64(std::string& out, const uint8_t* bytes, uint32_t length);
// The block text of a byte block: the 4-byte little-endian count, then the bytes.
std::string EncodeBlock(const uint8_t* bytes, uint32_t length);
// Decodes a block text (white space anywhere is ignored). The count of the prefix is kept when
// the bytes hold that many, else only the bytes there are. False for text that is not base64.
bool DecodeBlock(const char* text, size_t length, std::vector<uint8_t>& bytes);

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case digits; buffer of 39 bytes.
void FormatGuid(const _ZELGUID& id, char (&text)[39]);
// Braces at 0 and 37, hyphens at 9, 14, 19 and 24, hexadecimal digits of either case between.
bool ParseGuid(const char* text, _ZELGUID& id);

// The value name an enumeration writes: its name without the prefix all names share (the whole
// name when there is one name); null when the value has no name.
const char* EnumValueName(const char* const* names, uint32_t value);
// The index of the first name equal to text, whole or without the common prefix; false when
// none is.
bool FindEnumValue(const char* const* names, const char* text, uint32_t& value);

}  // namespace XmlObjectStream
