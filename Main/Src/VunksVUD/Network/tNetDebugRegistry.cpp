/*
 * Keeps two fixed tables, one of spoolers and one of named sections, and passes each print to the
 * occupied spooler slots. Printing itself checks no level: a caller that wants levels respected
 * first asks IsEnabled with the index SetSectionLevel gave it. Both tables are searched linearly
 * and fill from the highest index down.
 */
#include "VunksVUD/Network/tNetDebugRegistry.h"

#include <strings.h>

#include "VunksVUD/Network/tNetDebugSpooler.h"

tNetDebugRegistry& tNetDebugRegistry::GetInstance() {
  static tNetDebugRegistry registry;  // made once, under the language's guard
  return registry;
}

tNetDebugRegistry::tNetDebugRegistry() {
  for (tNetDebugSpooler*& s : m_Spoolers) s = nullptr;
  for (Section& s : m_Sections) s = {nullptr, kDefaultLevel};
}

void tNetDebugRegistry::AddSpooler(tNetDebugSpooler* spooler) {
  if (!spooler) return;
  for (int32_t slot = kSpoolers - 1; slot >= 0; --slot) {
    if (!m_Spoolers[slot]) {
      m_Spoolers[slot] = spooler;
      return;
    }
  }
}

void tNetDebugRegistry::RemoveSpooler(tNetDebugSpooler* spooler) {
  if (!spooler) return;
  for (tNetDebugSpooler*& s : m_Spoolers) {
    if (s == spooler) {
      // The slot is emptied before the flush, so text reported during the flush no longer reaches
      // this spooler.
      s = nullptr;
      spooler->Flush();
      return;
    }
  }
}

tNetDebugSpooler* tNetDebugRegistry::GetSpooler(int32_t slot) const {
  return slot >= 0 && slot < kSpoolers ? m_Spoolers[slot] : nullptr;
}

int32_t tNetDebugRegistry::SetSectionLevel(const char* name, int32_t level) {
  if (!name) return -1;
  for (int32_t i = kSections - 1; i >= 0; --i) {
    if (m_Sections[i].name && strcasecmp(m_Sections[i].name, name) == 0) {
      if (level != kDefaultLevel) m_Sections[i].level = level;
      return i;
    }
  }
  for (int32_t i = kSections - 1; i >= 0; --i) {
    if (!m_Sections[i].name) {
      // A new section given level 4 is stored with 2, so IsEnabled then passes for level 2 and
      // fails for 3.
      m_Sections[i] = {name, level == kDefaultLevel ? kNewSectionLevel : level};
      return i;
    }
  }
  return -1;
}

const char* tNetDebugRegistry::GetSectionName(int32_t index) const {
  return index >= 0 && index < kSections ? m_Sections[index].name : nullptr;
}

int32_t tNetDebugRegistry::GetSectionLevel(int32_t index) const {
  return index >= 0 && index < kSections ? m_Sections[index].level : kDefaultLevel;
}

bool tNetDebugRegistry::IsEnabled(int32_t index, int32_t level) {
  // The name test keeps unused entries disabled, although they too carry a level.
  m_LastTest = index >= 0 && index < kSections && m_Sections[index].name && m_Sections[index].level >= level;
  return m_LastTest;
}

void tNetDebugRegistry::Print(const char* format, ...) {
  va_list args;
  va_start(args, format);
  PrintV(format, args);
  va_end(args);
}

void tNetDebugRegistry::PrintV(const char* format, va_list args) {
  for (int32_t slot = kSpoolers - 1; slot >= 0; --slot) {
    tNetDebugSpooler* spooler = m_Spoolers[slot];
    if (!spooler) continue;
    m_Spoolers[slot] = nullptr;
    va_list copy;  // every spooler reads the arguments from the start
    va_copy(copy, args);
    spooler->PrintV(format, copy);
    va_end(copy);
    // An AddSpooler call made during the print may have taken the empty slot; the newcomer then
    // keeps it.
    if (!m_Spoolers[slot]) m_Spoolers[slot] = spooler;
  }
}

void tNetDebugRegistry::FlushAll() {
  for (int32_t slot = kSpoolers - 1; slot >= 0; --slot)
    if (m_Spoolers[slot]) m_Spoolers[slot]->Flush();
}
