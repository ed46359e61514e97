// The bound action: computes and stores the bounding volumes of a graph (a sphere per node, a
// box per geometry), which the cull/sort tests against the camera. Bound flags freeze what has
// been computed (switch it to static mode) so that later runs only read it.
#pragma once
#include "XBase/ZelPtr.h"
#include "XCtr/ZelActionImpl.h"
#include "XS/IXGraphFilterAction.h"
#include "XMath/XBoundBox.h"
#include "XMath/XBoundSphere.h"
#include "XS/XSIds.h"

struct XComponentData;
struct XMatrix43;

class IXBoundAction : public IXGraphFilterAction {
 public:
  // Bit 0 freezes geometry, bit 1 shapes, bit 3 interior nodes and groups.
  virtual ZelResult SetBoundFlags(uint32_t flags) = 0;
  virtual uint32_t GetBoundFlags() = 0;
  // The volume of the node just visited; SetSphere also sets the box around it.
  virtual XBoundSphere* GetSphere() = 0;
  virtual ZelResult SetSphere(const XBoundSphere* sphere) = 0;
  // The box of the geometry just visited; SetBox also sets the sphere around it.
  virtual XBoundBox* GetBox() = 0;
  virtual ZelResult SetBox(const XBoundBox* box) = 0;
  // The current sphere becomes sphere (which may be the current one) transformed by matrix.
  virtual ZelResult TransformSphere(const XBoundSphere* sphere, const XMatrix43* matrix) = 0;
  // Whether a node starts from the volume it was reached with (read at the start of a run).
  virtual ZelResult SetPropagateVolume(bool on) = 0;
};

class XBoundAction : public ZelGraphFilterActionImpl<IXBoundAction> {
  ZEL_DECLARE_OBJECT(XBoundAction)
  ZEL_DECLARE_CLASS(XBoundAction, XActionClass)

 public:
  static constexpr uint32_t kFreezeGeometry = 0x1;
  static constexpr uint32_t kFreezeShapes = 0x2;
  static constexpr uint32_t kFreezeInteriorNodes = 0x8;

  XBoundAction() { m_Box.SetEmpty(); }
  ~XBoundAction() override = default;

  // The empty sphere and box, and the propagation setting taken for the run.
  ZelResult PreApply(XContainer* root) override;

  ZelResult SetBoundFlags(uint32_t flags) override;
  uint32_t GetBoundFlags() override { return m_BoundFlags; }
  XBoundSphere* GetSphere() override { return &m_Sphere; }
  ZelResult SetSphere(const XBoundSphere* sphere) override;
  XBoundBox* GetBox() override { return &m_Box; }
  ZelResult SetBox(const XBoundBox* box) override;
  ZelResult TransformSphere(const XBoundSphere* sphere, const XMatrix43* matrix) override;
  ZelResult SetPropagateVolume(bool on) override;

  // "XBoundAction_Methods".
  static XComponentData* MethodsRecord();

 private:
  static ZelResult OnInteriorNode(XActionBase* action, XContainer* object);
  static ZelResult OnGroup(XActionBase* action, XContainer* object);
  static ZelResult OnCore(XActionBase* action, XContainer* object);
  static ZelResult OnMatrix(XActionBase* action, XContainer* object);
  static ZelResult OnShape(XActionBase* action, XContainer* object);
  static ZelResult OnGeoSet(XActionBase* action, XContainer* object);
  static ZelResult OnInterleavedGeoSet(XActionBase* action, XContainer* object);
  static ZelResult OnCoord3fSet(XActionBase* action, XContainer* object);
  static ZelResult OnCoord4fSet(XActionBase* action, XContainer* object);
  static ZelResult OnCoord3sSet_4fScale(XActionBase* action, XContainer* object);
  static ZelResult OnCoord3sSet_1uScale(XActionBase* action, XContainer* object);
  static ZelResult OnSkin(XActionBase* action, XContainer* object);

  XBoundSphere m_Sphere{0.0f, 0.0f, 0.0f, -1.0f};  // radius below 0: empty
  XBoundBox m_Box;
  bool m_PropagateVolume = false;
  bool m_Propagating = false;  // the setting, taken at the start of a run
  uint32_t m_BoundFlags = 0;
};
