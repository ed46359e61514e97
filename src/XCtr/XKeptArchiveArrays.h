// Large byte arrays read from archive files, kept for later loads of the same file. A program
// that unloads a bundle and loads it again (a game's resources, once per match) would read the
// same bytes into a fresh array every time; with keeping switched on, a load that meets an
// array it kept from an earlier load of the same file at the same place takes that array
// instead and skips its bytes. The arrays are copy-on-write and the store holds a reference
// to each, so whoever writes to one gets a copy and the kept bytes stay those of the file.
//
// A file is the same file when its path, device, inode, size and modification and change
// times are; a kept array is matched by the bytes of the archive left after it, its element
// count and its element size. Off (the default), nothing is kept or found.
#pragma once
#include <cstdint>
#include <string>

class ZelArray;

namespace XKeptArchiveArrays {
// Arrays smaller than this are read as they come.
inline constexpr uint64_t kMinBytes = 16u * 1024u;
// The most bytes kept at once; past it nothing more is kept.
inline constexpr uint64_t kMaxKeptBytes = 512ull * 1024u * 1024u;

// Switching keeping off lets go of every kept array.
void SetEnabled(bool enabled);
bool IsEnabled();

// The identity of the open file at path (fd its descriptor) as a key, or empty when keeping is
// off or the file cannot be looked at.
std::string FileKey(const char* path, int fd);

// The array kept for that place of that file with one reference added, or null.
ZelArray* Find(const std::string& file, uint64_t remainingAfter, uint32_t count, uint32_t elementSize);
// Keeps array (a reference is added) unless keeping is off, it is too small, the store is full
// or that place already has one.
void Keep(const std::string& file, uint64_t remainingAfter, uint32_t count, uint32_t elementSize, ZelArray* array);

// The number of arrays and bytes kept now.
uint32_t GetKeptCount();
uint64_t GetKeptBytes();
}  // namespace XKeptArchiveArrays
