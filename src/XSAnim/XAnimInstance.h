// Applies the clips of one clip library to one copy of a model's scene graph: binds every
// attribute of the library to a field of a container of the graph, keeps a weight and a time
// mapping per clip, and on each update blends the channels of the clips of non-zero weight
// per attribute and writes the results through the fields' descriptors, one call per field.
// Starting, fading and stopping clips is the scheduler's work.
#pragma once
#include <cstdint>
#include <vector>

#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"
#include "XCtr/XContainer.h"
#include "XSAnim/XAnimClipLibrary.h"

class IXSearchAction;
class XFieldDescriptor;
class XNode;
class XShape;

// A clip's local time is offset + rate × the instance's clock.
struct AnimInstanceClipState {
  float weight = 0.0f;
  float offset = 0.0f;
  float rate = 1.0f;
};

class IXAnimInstance : public IXTypedObject {
 public:
  // Holds the library (dropping the previous one), grows the clip states and the active bits
  // to its counts and marks the bits stale. Binding must follow.
  virtual ZelResult SetClipLibrary(IXAnimClipLibrary* library) = 0;
  virtual IXAnimClipLibrary* GetClipLibrary() = 0;
  // The search action the next Bind uses instead of creating one.
  virtual ZelResult SetSearchAction(IXSearchAction* search) = 0;
  // Resolves every attribute by its node path below root; 0, or 0x80000008 at the first
  // attribute that cannot be bound (the bound root then stays as it was).
  virtual ZelResult Bind(XNode* root) = 0;
  // Every attribute on the shape, its geometry or the geometry's colour set, blended as plain
  // weighted sums.
  virtual ZelResult BindToShape(XShape* shape) = 0;
  // Blends and writes; 0x80000008 when nothing is bound.
  virtual ZelResult Update() = 0;
  // Writes the clip's end pose; 0x80000008 when nothing is bound.
  virtual ZelResult ApplyClipEnd(uint32_t clip) = 0;
  virtual ZelResult SetTime(float seconds) = 0;
  virtual float GetTime() = 0;
  // Null past the clip states.
  virtual AnimInstanceClipState* GetClipState(uint32_t clip) = 0;
  // Going from a zero to a non-zero weight or back marks the active bits stale; only a weight
  // with every bit clear is zero, so -0.0 is not.
  virtual ZelResult SetClipWeight(uint32_t clip, float weight) = 0;
  virtual ZelResult SetClipTime(uint32_t clip, float offset, float rate) = 0;
  virtual XNode* GetRoot() = 0;
  // Null past the bound attributes.
  virtual XContainer* GetAttributeTarget(uint32_t attribute) = 0;
};

class XAnimInstance : public ZelObject<IXAnimInstance, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XAnimInstance)
  ZEL_DECLARE_CLASS(XAnimInstance, ZelClass)

 public:
  XAnimInstance();
  ~XAnimInstance() override;

  ZelResult SetClipLibrary(IXAnimClipLibrary* library) override;
  IXAnimClipLibrary* GetClipLibrary() override { return m_Library.Get(); }
  ZelResult SetSearchAction(IXSearchAction* search) override;
  ZelResult Bind(XNode* root) override;
  ZelResult BindToShape(XShape* shape) override;
  ZelResult Update() override;
  ZelResult ApplyClipEnd(uint32_t clip) override;
  ZelResult SetTime(float seconds) override {
    m_Clock = seconds;
    return ZEL_OK;
  }
  float GetTime() override { return m_Clock; }
  AnimInstanceClipState* GetClipState(uint32_t clip) override;
  ZelResult SetClipWeight(uint32_t clip, float weight) override;
  ZelResult SetClipTime(uint32_t clip, float offset, float rate) override;
  XNode* GetRoot() override;
  XContainer* GetAttributeTarget(uint32_t attribute) override;

  // One bound attribute: a component of a field of the target.
  struct AttributeEntry {
    ZelPtr<XContainer> target;
    uint8_t flags = 0;  // low byte of the attribute's flag word
    uint8_t field = 0;
    uint8_t subEntry = 0;
    const XFieldDescriptor* descriptor = nullptr;
  };

 private:
  // The entries and sums sized for the library's attributes (dropped entries let go of their
  // targets, new ones are empty).
  void ResizeBindings();
  // The descriptor of field index on target, or null when it is missing or an array.
  static const XFieldDescriptor* FindScalarField(XContainer* target, uint8_t field);
  void SampleClip(uint32_t clip, float weight, float time, bool first);
  void RefreshActiveAttributes();
  void WriteTargets();
  void LoadClipEndValues(uint32_t clip);
  bool IsActive(uint32_t attribute) const {
    return attribute < m_ActiveCount && ((m_ActiveBits[attribute >> 5] >> (attribute & 31)) & 1u) != 0;
  }
  void ZeroSums();

  float m_Clock = 0.0f;             // seconds
  std::vector<float> m_ValueSums;   // per attribute
  std::vector<float> m_WeightSums;  // per attribute
  std::vector<AnimInstanceClipState> m_ClipStates;
  std::vector<AttributeEntry> m_Bound;
  ZelPtr<IXAnimClipLibrary> m_Library;
  ZelPtr<IXSearchAction> m_Search;  // held between a failed binding and the next
  std::vector<uint32_t> m_ActiveBits;
  uint32_t m_ActiveCount = 0;  // bits in use
  bool m_Stale = true;
  ZelPtr<XNode> m_Root;
};
