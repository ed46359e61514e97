/*
 * Maps a character number to its data text file and has the parser read that file into whatever
 * keys are registered at that moment, so keys must be registered before ParseCharacterFile runs.
 */
#include "VunksVUD/AI/AICharacters.h"

#include <cstdio>

#include "VunksVUD/Framework/ParserMan.h"
#include "XBase/XLog.h"

namespace AICharacters {

const char* GetFileName(uint32_t character) {
  static const char* const kFiles[kNumCharacters] = {"CPUCharacter1.txt", "CPUCharacter2.txt", "CPUCharacter3.txt",
                                                     "CPUCharacter4.txt", "CPUCharacter5.txt", "Challenges_2.txt"};
  return character < kNumCharacters ? kFiles[character] : nullptr;
}

void ParseCharacterFile(uint32_t character) {
  ParserMan* parser = ParserMan::GetInstance();
  const char* name = GetFileName(character);
  // GetFileName gives null from 6 up, so such a character parses nothing and leaves earlier values
  // standing.
  if (!parser || !name) return;
  parser->ParseFile(ParserMan::FindFileIndex(name));
}

bool IsKnownCharacter(uint32_t character, const char* reader) {
  if (character < kNumCharacters) return true;
  ZelLogDebugLine("%s: character %u is not one of the %u, its defaults are used\n", reader, character, kNumCharacters);
  return false;
}

}  // namespace AICharacters
