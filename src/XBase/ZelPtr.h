// Owning smart pointers over reference-counted objects.
#pragma once
#include <memory>
#include <utility>

#include "XBase/ZelUnknown.h"

template <class T>
class ZelPtr {
 public:
  ZelPtr() = default;
  ZelPtr(T* p) : m_P(p) {  // NOLINT: implicit, like a plain pointer
    if (m_P) m_P->AddRef();
  }
  ZelPtr(const ZelPtr& o) : ZelPtr(o.m_P) {}
  ZelPtr(ZelPtr&& o) noexcept : m_P(o.m_P) { o.m_P = nullptr; }
  ~ZelPtr() { Reset(); }

  // Adds the new reference before dropping the old one, so self-assignment is safe.
  ZelPtr& operator=(T* p) {
    if (p) p->AddRef();
    T* old = m_P;
    m_P = p;
    if (old) old->Release();
    return *this;
  }
  ZelPtr& operator=(const ZelPtr& o) { return *this = o.m_P; }
  ZelPtr& operator=(ZelPtr&& o) noexcept {
    if (this != std::addressof(o)) {  // operator& is overloaded
      T* old = m_P;
      m_P = o.m_P;
      o.m_P = nullptr;
      if (old) old->Release();
    }
    return *this;
  }

  void Reset() {
    T* old = m_P;
    m_P = nullptr;
    if (old) old->Release();
  }
  // Takes over a reference the caller already holds.
  void Attach(T* p) {
    T* old = m_P;
    m_P = p;
    if (old) old->Release();
  }
  // Gives up the reference without releasing it.
  T* Detach() { return std::exchange(m_P, nullptr); }

  T* Get() const { return m_P; }
  operator T*() const { return m_P; }  // does not touch the count
  T* operator->() const { return m_P; }
  T& operator*() const { return *m_P; }
  // Address for out parameters: releases the held object first.
  T** operator&() {
    Reset();
    return &m_P;
  }

 private:
  T* m_P = nullptr;
};

// Holds the interface I (id iid) of an object, obtained by QueryInterface.
template <class I, const _ZELGUID* iid>
class ZelIfPtr {
 public:
  ZelIfPtr() = default;
  explicit ZelIfPtr(ZelIUnknown* obj) { Attach(obj); }
  ZelIfPtr(const ZelIfPtr&) = delete;
  ZelIfPtr& operator=(const ZelIfPtr&) = delete;
  ~ZelIfPtr() { Reset(); }

  // Releases the held interface, then asks obj for I (null when obj is null or refuses).
  void Attach(ZelIUnknown* obj) {
    Reset();
    if (!obj) return;
    void* p = nullptr;
    if (obj->QueryInterface(*iid, &p) >= 0) m_P = static_cast<I*>(p);
  }
  void Reset() {
    I* old = m_P;
    m_P = nullptr;
    if (old) old->Release();
  }
  I* Get() const { return m_P; }
  operator I*() const { return m_P; }
  I* operator->() const { return m_P; }

 private:
  I* m_P = nullptr;
};
