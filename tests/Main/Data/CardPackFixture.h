// Card-pack files in a test: a text packed as the game packs its text files (entry 204,
// "CardPacks.txt"), loaded by a ParserMan, and a CardPackParserMan initialised from it. The
// fixture files live in tests/Main/Data/CardPacks.
#pragma once
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "VunksVUD/Data/CardPackParserMan.h"
#include "VunksVUD/Framework/ParserMan.h"
#include "XBase/ZelAlloc.h"
#include "XBase/ZelPtr.h"

namespace DataTest {

inline std::string ReadCardPackFixture(const std::string& name) {
  std::ifstream in(std::string(VUNKS_CARD_PACK_FIXTURES "/") + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class CardPackFile {
 public:
  // loaded false: the packed data holds no "CardPacks.txt".
  explicit CardPackFile(const std::string& text, bool loaded = true) {
    m_Parser = ZelPtr<ParserMan>(new (ZelAlloc(sizeof(ParserMan))) ParserMan());
    std::vector<std::string> files(ParserMan::kNumFiles);
    if (loaded) files[CardPackParserMan::kFileIndex] = text;
    const std::string packed = ParserMan::BuildPackedData(files);
    m_Parser->LoadConcatenatedData(reinterpret_cast<const uint8_t*>(packed.data()), static_cast<uint32_t>(packed.size()));
    m_Packs = ZelPtr<CardPackParserMan>(new (ZelAlloc(sizeof(CardPackParserMan))) CardPackParserMan());
    m_Packs->Initialize();
  }
  ~CardPackFile() {
    m_Packs = nullptr;
    m_Parser = nullptr;
  }
  CardPackFile(const CardPackFile&) = delete;
  CardPackFile& operator=(const CardPackFile&) = delete;

  CardPackParserMan& Packs() { return *m_Packs; }
  ParserMan& Parser() { return *m_Parser; }

 private:
  ZelPtr<ParserMan> m_Parser;
  ZelPtr<CardPackParserMan> m_Packs;
};

}  // namespace DataTest
