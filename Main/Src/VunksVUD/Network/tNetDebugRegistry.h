// The process-wide registry of the network debug log: the levels of up to 32 named sections
// and up to four spoolers that its text goes to. Sections and spoolers are kept by pointer:
// names must outlive the registry, and a spooler's owner removes it before destroying it.
// Used from the logic thread only.
#pragma once
#include <cstdarg>
#include <cstdint>

class tNetDebugSpooler;

class tNetDebugRegistry {
 public:
  static constexpr int32_t kSpoolers = 4;
  static constexpr int32_t kSections = 32;
  // The level every entry starts with; given to SetSectionLevel it means "leave as it is".
  static constexpr int32_t kDefaultLevel = 4;
  // The level a new section given kDefaultLevel gets.
  static constexpr int32_t kNewSectionLevel = 2;

  // The process's registry, made on first use. Tests construct registries of their own.
  static tNetDebugRegistry& GetInstance();
  tNetDebugRegistry();
  tNetDebugRegistry(const tNetDebugRegistry&) = delete;
  tNetDebugRegistry& operator=(const tNetDebugRegistry&) = delete;

  // Into the highest-numbered empty slot (3 first); nothing when all four are taken.
  void AddSpooler(tNetDebugSpooler* spooler);
  // Empties the spooler's slot and flushes it; the registry never deletes a spooler.
  void RemoveSpooler(tNetDebugSpooler* spooler);
  tNetDebugSpooler* GetSpooler(int32_t slot) const;

  // The entry of the name (compared without case), made in the highest unused entry when new;
  // -1 when all 32 are used. An existing entry keeps its level when given kDefaultLevel.
  int32_t SetSectionLevel(const char* name, int32_t level);
  const char* GetSectionName(int32_t index) const;
  int32_t GetSectionLevel(int32_t index) const;
  // The entry is used and at least at the level; kept as the last test.
  bool IsEnabled(int32_t index, int32_t level);
  bool GetLastTest() const { return m_LastTest; }

  // The text to every spooler, slot 3 first. A spooler's slot is empty while it prints, so a
  // spooler that reports through the registry does not reach itself.
  void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void PrintV(const char* format, va_list args) __attribute__((format(printf, 2, 0)));
  void FlushAll();

 private:
  struct Section {
    const char* name;
    int32_t level;
  };
  tNetDebugSpooler* m_Spoolers[kSpoolers];
  Section m_Sections[kSections];
  bool m_LastTest = false;
};
