// The table of static component records that engine units declare: filed by kind at engine
// start, so that the users of a kind (action handler tables and others) can walk them.
#pragma once
#include <cstdint>
#include <vector>

#include "XBase/ZelGuid.h"

struct XComponentData;
using XComponentCallback = void (*)(XComponentData* record);

// A static record defined by an engine unit.
struct XComponentData {
  XComponentData* next;          // next record of its chain
  uint32_t kind;                 // 0-12
  const _ZELGUID* id;            // may be null
  const char* name;              // e.g. "XOglDrawAction_Bindings"
  XComponentCallback callback;   // may be null; called with the record when it is filed
  void* data[2];                 // belong to the kind's user
};

class ComponentRegistry {
 public:
  static constexpr uint32_t kKindCount = 13;
  using Table = std::vector<XComponentData*>;
  using Iterator = Table::const_iterator;

  // Prepends the record's chain to the pending chain.
  static void AddPending(XComponentData* record);
  // Files the pending records from the head: each is appended to its kind's table and its
  // callback called; the pending chain is then empty.
  static void Register();
  // Records of a kind in filing order (an empty range for an unknown kind).
  static Iterator Begin(uint32_t kind);
  static Iterator End(uint32_t kind);
  // First record of the kind with that id, or End(kind).
  static Iterator FindById(uint32_t kind, const _ZELGUID& id);
  // Empties every table (engine stop).
  static void Clear();
  static XComponentData* GetPending();
};

// Files every queued component record into its table.
void ZelFileComponentRecords();
