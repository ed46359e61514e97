// The chunked pools of the cull/sort action's matrix and projection entries: reflected objects
// constructed in place a chunk at a time, stamped with their class's container-class index,
// handed out in order and rewound (never freed) every frame. The pool keeps one reference on
// each, so no holder's Release can free one; they live as long as the pool.
#pragma once
#include <cstdint>
#include <new>
#include <vector>

template <class T, uint32_t kChunk>
class XCullSortPool {
 public:
  XCullSortPool() = default;
  XCullSortPool(const XCullSortPool&) = delete;
  XCullSortPool& operator=(const XCullSortPool&) = delete;
  ~XCullSortPool() {
    for (T* chunk : m_Chunks) {
      for (uint32_t i = 0; i < kChunk; ++i) chunk[i].~T();
      ::operator delete(static_cast<void*>(chunk), std::align_val_t{alignof(T)});
    }
  }

  // The next object of the frame; a new chunk once every object of the last one is taken.
  T* Next() {
    const uint32_t chunk = m_Used / kChunk;
    if (chunk == m_Chunks.size()) AddChunk();
    return &m_Chunks[chunk][m_Used++ % kChunk];
  }
  void Rewind() { m_Used = 0; }

  // Gives every object the class's current index, from the first chunk on, stopping at the
  // first object that already carries it (objects are stamped in order, so the rest do too).
  void Stamp() {
    const uint16_t index = Index();
    for (T* chunk : m_Chunks)
      for (uint32_t i = 0; i < kChunk; ++i) {
        if (chunk[i].GetUserValue() == index) return;
        chunk[i].SetUserValue(index);
      }
  }

  uint32_t GetChunkCount() const { return static_cast<uint32_t>(m_Chunks.size()); }
  uint32_t GetUsedCount() const { return m_Used; }

 private:
  static uint16_t Index() { return static_cast<uint16_t>(T::StaticClass()->GetClassIndex()); }

  void AddChunk() {
    m_Chunks.reserve(m_Chunks.size() + 1);  // first, so that a chunk is never left unlisted
    void* memory = ::operator new(sizeof(T) * kChunk, std::align_val_t{alignof(T)});
    T* chunk = static_cast<T*>(memory);
    const uint16_t index = Index();
    for (uint32_t i = 0; i < kChunk; ++i) {
      T* object = new (&chunk[i]) T();
      object->SetUserValue(index);
      object->InternalAddRef();  // the pool's own reference
    }
    m_Chunks.push_back(chunk);
  }

  std::vector<T*> m_Chunks;
  uint32_t m_Used = 0;  // objects handed out since the last rewind
};
