/*
 * Collects component records in a pending chain, then files them into one table per kind. The
 * chain runs through the records' own next links and the tables hold plain pointers, so the
 * records must outlive both.
 */
#include "XBase/ComponentRegistry.h"

#include <cstdio>
#include <cstring>

namespace {
ComponentRegistry::Table g_Tables[ComponentRegistry::kKindCount];
// Stands in for unknown kinds, so Begin and End still give a matching, empty range.
const ComponentRegistry::Table g_NoRecords;
XComponentData* g_Pending = nullptr;

// The one place this file writes a log line.
void LogLine(const char* text) { std::fprintf(stderr, "%s\n", text); }

const ComponentRegistry::Table& TableOf(uint32_t kind) {
  return kind < ComponentRegistry::kKindCount ? g_Tables[kind] : g_NoRecords;
}
}  // namespace

void ComponentRegistry::AddPending(XComponentData* record) {
  if (!record) return;
  XComponentData* tail = record;
  while (tail->next) tail = tail->next;
  // With A, B pending, adding the chain C, D gives C, D, A, B, so the chain added last is filed
  // first.
  tail->next = g_Pending;
  g_Pending = record;
}

void ComponentRegistry::Register() {
  // Taken off first: records a callback queues wait for the next filing.
  XComponentData* r = g_Pending;
  g_Pending = nullptr;
  while (r) {
    // Read before the callback, which receives the record and could change its link.
    XComponentData* next = r->next;
    if (r->kind < kKindCount) {
      g_Tables[r->kind].push_back(r);
      if (r->callback) r->callback(r);
    } else {
      char line[160];
      std::snprintf(line, sizeof line, "ComponentRegistry: record \"%s\" has unknown kind %u",
                    r->name ? r->name : "", r->kind);
      LogLine(line);
    }
    r = next;
  }
}

ComponentRegistry::Iterator ComponentRegistry::Begin(uint32_t kind) { return TableOf(kind).begin(); }
ComponentRegistry::Iterator ComponentRegistry::End(uint32_t kind) { return TableOf(kind).end(); }

ComponentRegistry::Iterator ComponentRegistry::FindById(uint32_t kind, const _ZELGUID& id) {
  const Table& t = TableOf(kind);
  for (auto it = t.begin(); it != t.end(); ++it)
    if ((*it)->id && std::memcmp((*it)->id, &id, sizeof(_ZELGUID)) == 0) return it;
  return t.end();
}

// Pending records stay queued, but iterators into the tables become invalid.
void ComponentRegistry::Clear() {
  for (Table& t : g_Tables) t.clear();
}

XComponentData* ComponentRegistry::GetPending() { return g_Pending; }

void ZelFileComponentRecords() { ComponentRegistry::Register(); }
