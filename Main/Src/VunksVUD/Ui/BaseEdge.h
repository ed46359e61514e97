// The owning handles of named layout edges and the counted edge id. A handle creates its edge
// once through the screen-edge manager and gives up its references when it is destroyed; an
// EdgeId carries one reference on the edge for as long as it holds it.
#pragma once
#include <cstdint>

class BaseEdge;

// One edge id (the slot number in the edge table), -1 for none; every id it holds carries one
// reference that it releases when it lets go.
class EdgeId {
 public:
  EdgeId() = default;
  // Takes one reference of its own on id (none for -1).
  explicit EdgeId(int32_t id);
  // A counted copy of the handle's edge (-1 when it has none).
  explicit EdgeId(const BaseEdge& handle);
  EdgeId(const EdgeId& other);
  EdgeId& operator=(const EdgeId& other);
  ~EdgeId() { Release(); }

  // Adopts an id whose reference the caller hands over (a creation's counted result).
  static EdgeId Adopt(int32_t id) {
    EdgeId e;
    e.m_Id = id;
    return e;
  }
  void Release();
  int32_t Get() const { return m_Id; }
  bool IsNone() const { return m_Id < 0; }
  operator int32_t() const { return m_Id; }

 private:
  int32_t m_Id = -1;
};

// The handle that owns one named edge. Its two hooks are called by the manager every graphic
// and every logic update for the edge it owns; both are empty here.
class BaseEdge {
 public:
  BaseEdge() = default;
  BaseEdge(const BaseEdge&) = delete;
  BaseEdge& operator=(const BaseEdge&) = delete;
  // Detaches itself as the owner and releases its own id; the edge lives on while an EdgeId
  // elsewhere still holds it.
  ~BaseEdge();

  virtual void OnGraphicUpdate(uint32_t frameTime);
  virtual void OnLogicUpdate(uint32_t timeMs);

  int32_t GetId() const { return m_Id; }
  // The manager's kind, axis and moved flag of the edge; 0 or false without an edge.
  uint32_t GetKind() const;
  uint32_t GetAxis() const;
  bool HasMoved() const;

 protected:
  // The manager empties the handles of a table it frees, so none keeps an id into the next.
  friend class ScreenEdgeManager;
  // Takes the counted id a creation returned (once) and answers a counted copy, or -1.
  EdgeId Adopt(int32_t created);

  int32_t m_Id = -1;
};

// A fixed coordinate: value x multiplier.
class EdgeFixed : public BaseEdge {
 public:
  EdgeId Create(const char* name, uint32_t axis, bool aspect, float value, float multiplier);
};

// An offset from a base edge on the same axis: P(base) + value x multiplier.
class EdgeFixedOffset : public BaseEdge {
 public:
  EdgeId Create(const char* name, EdgeId base, uint32_t axis, bool aspect, float value, float multiplier);
};
