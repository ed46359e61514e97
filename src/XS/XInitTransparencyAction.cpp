/*
 * Works out a transparency mode for each simple shader visited and adds the blend, alpha test and
 * depth write attributes that the mode calls for. The constructor prepares these attributes once
 * and shares them through the resource manager. OnSimpleShader takes the mode from the shader's
 * flags or, if that is 0, runs the default handler so that OnImage can leave one in m_Mode. The
 * final mode goes back into the shader's flags.
 */
#include "XS/XInitTransparencyAction.h"

#include "XBase/Zelmo.h"
#include "XS/XActionHandlers.h"
#include "XS/XAlphaTest.h"
#include "XS/XBlendModeGL.h"
#include "XS/XImage.h"
#include "XS/XResourceManager.h"
#include "XS/XSUnit.h"
#include "XS/XSimpleShader.h"
#include "XS/XZBufferWriteEnable.h"

ZEL_CLASS_RECORD(XInitTransparencyAction, "XInitTransparencyAction", CLSID_XInitTransparencyAction, &g_XSUnit, 0);
XActionClass XInitTransparencyAction::s_Class(&s_XInitTransparencyAction_Record, XAction::StaticClass(),
                                              &ZelFactory<XInitTransparencyAction>);

ZEL_BEGIN_INTERFACE_MAP(XInitTransparencyAction)
ZEL_INTERFACE_ENTRY(IXInitTransparencyAction)
ZEL_INTERFACE_ENTRY(IXGraphFilterAction)
ZEL_INTERFACE_ENTRY(IXAction)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

namespace {
// Two bits above bit 0, so modes 0 to 3 are stored shifted left by one: mode 2 is 0x4.
constexpr uint32_t kModeMask = 0x6;
constexpr uint32_t kChanged = 0x02000000;

// A new attribute of class T with its fields set by set, then the pool's equal of it.
template <class T, class Set>
ZelPtr<T> Shared(const _ZELGUID& clsid, Set set) {
  ZelPtr<T> made;
  ZelIUnknown* obj = ZelCreateInstance(clsid);
  // When creation fails, set is not called and the caller gets an empty pointer.
  if (!obj) return made;
  made = static_cast<T*>(static_cast<XContainer*>(obj));
  set(made.Get());
  made->SetFlagWord(made->GetFlagWord() | kChanged);
  // Sharing comes after the fields are set, since the pool looks for an equal attribute. Without a
  // manager or a pooled result, the new object itself is used.
  if (XResourceManager* rm = XResourceManager::GetService())
    if (XAttribute* pooled = rm->ShareAttribute(made.Get())) made = static_cast<T*>(pooled);
  return made;
}

XBlendModeGL* FirstBlend(XSimpleShader* s) {
  // FindAttribute reports a missing attribute as 0xFFFFFFFF, which must not reach the array index.
  const uint32_t at = s->FindAttribute(XBlendModeGL::StaticClass());
  return at == 0xFFFFFFFFu ? nullptr : static_cast<XBlendModeGL*>(s->m_Attributes[at]);
}
// Accepts null as not additive, so a FirstBlend result can be passed straight in.
bool IsAdditive(const XBlendModeGL* b) {
  return b && b->GetDestFactor() == kBlendFactorOne && b->GetSourceFactor() == kBlendFactorSrcAlpha;
}
bool HasAlphaTest(XSimpleShader* s) { return s->FindAttribute(XAlphaTest::StaticClass()) != 0xFFFFFFFFu; }
}  // namespace

XInitTransparencyAction::XInitTransparencyAction() {
  m_AlphaBlend = Shared<XBlendModeGL>(CLSID_XBlendModeGL, [](XBlendModeGL* b) {
    b->SetSourceFactor(kBlendFactorSrcAlpha);
    b->SetDestFactor(kBlendFactorOneMinusSrcAlpha);
  });
  // One and Zero keep the source colour and drop the destination, so this blend gives the same
  // result as no blending.
  m_PlaceholderBlend = Shared<XBlendModeGL>(CLSID_XBlendModeGL, [](XBlendModeGL* b) {
    b->SetSourceFactor(kBlendFactorOne);
    b->SetDestFactor(kBlendFactorZero);
    b->SetFlagWord(b->GetFlagWord() | kXSHiddenFlag);
  });
  m_DepthWriteOff =
      Shared<XZBufferWriteEnable>(CLSID_XZBufferWriteEnable, [](XZBufferWriteEnable* z) { z->SetEnable(false); });
  // Passes any alpha above 0.1, which keeps the faint parts of an additive texture; the hard test
  // below passes full alpha only.
  m_SoftAlphaTest = Shared<XAlphaTest>(CLSID_XAlphaTest, [](XAlphaTest* a) {
    a->SetEnable(true);
    a->SetRefValue(0.1f);
    a->SetCompareFunction(kCompareFunctionGreater);
  });
  m_HardAlphaTest = Shared<XAlphaTest>(CLSID_XAlphaTest, [](XAlphaTest* a) {
    a->SetEnable(true);
    a->SetRefValue(1.0f);
    a->SetCompareFunction(kCompareFunctionGreaterEqual);
  });
}
// Defined here, where the attribute classes that the header only forward-declares are complete for
// the ZelPtr members.
XInitTransparencyAction::~XInitTransparencyAction() = default;

ZelResult XInitTransparencyAction::OnImage(XActionBase* action, XContainer* object) {
  // Overwrites m_Mode, so with several images the last one visited decides.
  static_cast<XInitTransparencyAction*>(action)->m_Mode =
      static_cast<int32_t>((static_cast<XImage*>(object)->GetFlags() & kModeMask) >> 1);
  return ZEL_OK;
}

ZelResult XInitTransparencyAction::OnSimpleShader(XActionBase* action, XContainer* object) {
  auto* self = static_cast<XInitTransparencyAction*>(action);
  auto* shader = static_cast<XSimpleShader*>(object);
  // Clears what an earlier shader or image left behind.
  self->m_Mode = 0;
  int32_t m = static_cast<int32_t>((shader->GetFlags() & kModeMask) >> 1);
  if (m != 0) {
    self->m_Mode = m;
  } else {
    // A failure here returns before this function has changed the shader's attributes or flags.
    const ZelResult r = XActionHandlers::OnSimpleShader(action, object);
    if (r < 0) return r;
    m = self->m_Mode;
  }
  if (m == 1) {
    // An existing blend is kept whatever its factors, but depth writes go off in either case.
    if (!FirstBlend(shader)) shader->SetAttribute(self->m_AlphaBlend.Get());
    shader->SetAttribute(self->m_DepthWriteOff.Get());
  }
  if (m == 2 && !HasAlphaTest(shader)) {
    if (XBlendModeGL* blend = FirstBlend(shader))
      shader->SetAttribute(IsAdditive(blend) ? self->m_SoftAlphaTest.Get() : self->m_HardAlphaTest.Get());
    // Still true when the shader had no blend: it then gets the hard test together with the
    // placeholder blend.
    if (!HasAlphaTest(shader)) {
      shader->SetAttribute(self->m_HardAlphaTest.Get());
      shader->SetAttribute(self->m_PlaceholderBlend.Get());
    }
  }
  // Checked for every mode, and it overrides the earlier choice: a mode 2 shader with an additive
  // blend gets the soft test, loses depth writes and is recorded as mode 1.
  if (IsAdditive(FirstBlend(shader))) {
    shader->SetAttribute(self->m_DepthWriteOff.Get());
    self->m_Mode = 1;
  }
  // Replaces only the two mode bits; mode 1 is written as 0x2 and the other flags survive.
  shader->SetFlags((shader->GetFlags() & ~kModeMask) | ((static_cast<uint32_t>(self->m_Mode) << 1) & kModeMask));
  return ZEL_OK;
}

XComponentData* XInitTransparencyAction::MethodsRecord() {
  // The null entry ends the table.
  static const XActionBindingRecordEntry kEntries[] = {{&CLSID_XCore, &XActionHandlers::OnCore, 1, 0},
                                                       {&CLSID_XSimpleShader, &OnSimpleShader, 1, 0},
                                                       {&CLSID_XImage, &OnImage, 1, 0},
                                                       {nullptr, nullptr, 0, 0}};
  static XComponentData record =
      XS_METHODS_RECORD("XInitTransparencyAction_Methods", CLSID_XInitTransparencyAction, kEntries);
  return &record;
}
