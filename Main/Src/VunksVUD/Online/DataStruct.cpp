// The keyed tree of typed values: the name hash, the encoded real, the nodes with their index by
// name hash, the JSON merge and the writer.
#include "VunksVUD/Online/DataStruct.h"

#include <cstring>

uint32_t DataStructNameHash(const char* text, size_t length) {
  uint32_t hash = 5381;
  for (size_t i = 0; i < length; ++i) {
    hash = (hash * 33u) ^ static_cast<unsigned char>(text[i]);
  }
  return hash;
}

uint32_t DataStructNameHash(const char* text) { return text == nullptr ? 5381u : DataStructNameHash(text, std::strlen(text)); }
