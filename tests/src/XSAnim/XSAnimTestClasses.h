// Classes only the animation tests use: a node with plain fields whose setters count their
// calls, a search action that counts its runs, and an archive class whose Read hands its data
// to a clip library that already holds content, to see what a refused read leaves.
#pragma once
#include <cstdint>

#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"
#include "XS/XNode.h"
#include "XS/XSearchAction.h"
#include "XSAnim/XAnimClipLibrary.h"
#include "XSAnimSamples.h"

// Fields 3 ("Value", float), 4 ("Other", float) and 5 ("Vector", three floats), after XNode's.
class XSAnimProbe : public XNode {
  ZEL_DECLARE_CLASS(XSAnimProbe, XContainerClass)

 public:
  static constexpr uint8_t kValueField = 3;
  static constexpr uint8_t kOtherField = 4;
  static constexpr uint8_t kVectorField = 5;

  float GetValue() const { return m_Value; }
  void SetValue(float v) {
    m_Value = v;
    ++valueWrites;
  }
  float GetOther() const { return m_Other; }
  void SetOther(float v) {
    m_Other = v;
    ++otherWrites;
  }
  const XVector3* GetVector() const { return &m_Vector; }
  void SetVector(const XVector3* v) {
    if (v) m_Vector = *v;
    ++vectorWrites;
  }

  uint32_t valueWrites = 0;
  uint32_t otherWrites = 0;
  uint32_t vectorWrites = 0;

  static ZelResult InitClass(ZelClass* cls);

 private:
  float m_Value = 0.0f;
  float m_Other = 0.0f;
  XVector3 m_Vector{0.0f, 0.0f, 0.0f};
};

class XSAnimCountingSearch : public XSearchAction {
  ZEL_DECLARE_CLASS(XSAnimCountingSearch, XActionClass)

 public:
  ZelResult Apply(XContainer* root, void* a, void* b) override {
    ++runs;
    return XSearchAction::Apply(root, a, b);
  }
  uint32_t runs = 0;
};

class XSAnimReadProbe : public ZelObject<IXSerializable, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XSAnimReadProbe)
  ZEL_DECLARE_CLASS(XSAnimReadProbe, ZelClass)

 public:
  ZelResult Write(IXObjectOutputStream*) override { return ZEL_OK; }
  // Fills a library with one attribute and one clip, then has it read the rest of the data.
  ZelResult Read(IXObjectInputStream* in) override;

  // The library and the result of the last read.
  static ZelPtr<XAnimClipLibrary> s_Library;
  static ZelResult s_Result;
};

// The sample graph with a probe node "Probe" beside the arm.
struct ProbeScene {
  XSAnimTest::SampleGraph g;
  ZelPtr<XSAnimProbe> probe;
  ProbeScene();
};

void RegisterXSAnimTestClasses();
