// The verify action: checks a graph for structural faults (an object referenced twice in one
// child or attribute list, two attributes of one kind in a shader, shapes without shader or
// geometry, skin shapes without bones) and writes one message per finding to its client
// stream. It reports and goes on; it never changes the graph.
#pragma once
#include "XBase/IXStream.h"
#include "XBase/ZelPtr.h"
#include "XCtr/ZelActionImpl.h"
#include "XS/XSIds.h"

struct XComponentData;

class IXVerifyAction : public IXAction {
 public:
  // The stream the messages go to (held); without one nothing is written.
  virtual ZelResult SetClient(IXStream* client) = 0;
  virtual IXStream* GetClient() = 0;
  // Both counters stay 0: nothing counts into them.
  virtual uint32_t GetCounter() = 0;
  virtual uint32_t GetSecondCounter() = 0;
};

class XVerifyAction : public ZelActionImpl<IXVerifyAction> {
  ZEL_DECLARE_OBJECT(XVerifyAction)
  ZEL_DECLARE_CLASS(XVerifyAction, XActionClass)

 public:
  XVerifyAction() = default;
  ~XVerifyAction() override = default;

  ZelResult PreApply(XContainer* root) override;

  ZelResult SetClient(IXStream* client) override;
  IXStream* GetClient() override { return m_Client.Get(); }
  uint32_t GetCounter() override { return m_Counter; }
  uint32_t GetSecondCounter() override { return m_SecondCounter; }

  // "XVerifyAction_Methods".
  static XComponentData* MethodsRecord();

 private:
  static ZelResult OnContainer(XActionBase* action, XContainer* object);
  static ZelResult OnNode(XActionBase* action, XContainer* object);
  static ZelResult OnInteriorNode(XActionBase* action, XContainer* object);
  static ZelResult OnSimpleShader(XActionBase* action, XContainer* object);
  static ZelResult OnShape(XActionBase* action, XContainer* object);
  static ZelResult OnSkinShape(XActionBase* action, XContainer* object);

  // One message, formatted into 1024 bytes (longer text is cut), written with its length.
  void Report(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Every pair of positions i < j of the reference array in field fieldIndex that holds one
  // object twice.
  void CheckDuplicateReferences(XContainer* object, uint32_t fieldIndex);
  // Every pair of positions i < j whose attributes are of one class, or one derived from the
  // other's.
  void CheckDuplicateTypes(XContainer* shader, uint32_t fieldIndex);

  ZelPtr<IXStream> m_Client;
  uint32_t m_Counter = 0;
  uint32_t m_SecondCounter = 0;
};
