// Received turns as the web service hands them over: a record's turn state tree as text, and
// that text packed into a turn blob as the sending device packs it.
#pragma once
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "VunksVUD/Async/TurnBlob.h"
#include "VunksVUD/Async/TurnRecord.h"
#include "VunksVUD/Async/TurnStateTree.h"
#include "VunksVUD/Online/DataStruct.h"

namespace AsyncTest {

// A blob of this text, as a turn is packed.
inline std::vector<uint8_t> BlobOf(const std::string& text) {
  std::vector<uint8_t> blob(TurnBlob::kHeaderSize + compressBound(text.size() + 1));
  uLongf packed = blob.size() - TurnBlob::kHeaderSize;
  EXPECT_EQ(compress(blob.data() + TurnBlob::kHeaderSize, &packed, reinterpret_cast<const Bytef*>(text.c_str()), text.size() + 1),
            Z_OK);
  blob.resize(TurnBlob::kHeaderSize + packed);
  const uint32_t words[] = {TurnBlob::kContainerTag, 0, TurnBlob::kContainerHeaderSize, static_cast<uint32_t>(blob.size()), 1,
                            TurnBlob::kTextTag,      static_cast<uint32_t>(packed), TurnBlob::kTextHeaderSize,
                            static_cast<uint32_t>(text.size() + 1)};
  std::memcpy(blob.data(), words, sizeof words);
  return blob;
}

// The text of a record, with the data version written as version.
inline std::string TextOf(AsyncTurnRecord& record, uint32_t version) {
  DataStructTree tree;
  WriteStateTree(record, nullptr, tree);
  tree.SetInteger(version, XString("VE"), XString());
  std::string text;
  EXPECT_EQ(tree.WriteText(&text), 0);
  return text;
}

}  // namespace AsyncTest
