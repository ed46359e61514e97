/*
 * Adapts the save dictionary store to the two function pointers that OSXInputMapper takes. Both
 * name the input dictionary on each call, and the store instance is fetched anew each time instead
 * of being kept.
 */
#include "VunksVUD/Framework/InputMappingStore.h"

#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksiPhoneZIZ/Classes/OSXInputMapper.h"

namespace {
// The named-dictionary forms leave the store's current dictionary alone.
bool GetMapping(const char* key, uint32_t* value) {
  return SaveDictionaryStore::GetInstance()->TryGetUInt(SaveDictionaryStore::kInputDictionary, key,
                                                        value);
}

void SetMapping(const char* key, uint32_t value, bool onlyIfAbsent) {
  SaveDictionaryStore::GetInstance()->SetUInt(SaveDictionaryStore::kInputDictionary, key, value,
                                              onlyIfAbsent);
}
}  // namespace

// Only hands over the functions; the store is first touched when the mapper calls one.
void InstallInputMappingStore() { OSXInputMapper::SetMappingStore(&GetMapping, &SetMapping); }
