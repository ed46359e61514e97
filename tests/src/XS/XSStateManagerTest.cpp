// The state manager: slots of the attribute classes, defaults, applying only what changes
// through a draw action whose handlers record what they are given, texture units, and classes
// that come or move while state managers exist.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Support/EngineTest.h"
#include "XCtr/XContainerClass.h"
#include "XS/XActionHandlers.h"
#include "XS/XAlphaTest.h"
#include "XS/XBlendModeGL.h"
#include "XS/XCullFace.h"
#include "XS/XDepthTest.h"
#include "XS/XDrawMask.h"
#include "XS/XFillMode.h"
#include "XS/XIgnoreVertexAlpha.h"
#include "XS/XLightingEnable.h"
#include "XS/XLineStipple.h"
#include "XS/XLineWidth.h"
#include "XS/XMaterial.h"
#include "XS/XPerPixelAlphaBlend.h"
#include "XS/XPointSize.h"
#include "XS/XPolygonOffset.h"
#include "XS/XResourceManager.h"
#include "XS/XScissorMode.h"
#include "XS/XShadeMode.h"
#include "XS/XShape.h"
#include "XS/XStateManager.h"
#include "XS/XStateManagerSingleton.h"
#include "XS/XStencilTest.h"
#include "XS/XTextureMap.h"
#include "XS/XZBufferWriteEnable.h"
#include "XSActionSupport.h"

using namespace XSTest;

// A draw action whose handlers record every attribute and texture stage applied.
class XSRecordingDraw : public ZelActionImpl<IXAction> {
  ZEL_DECLARE_OBJECT(XSRecordingDraw)
  ZEL_DECLARE_CLASS(XSRecordingDraw, XActionClass)
};

// An attribute class that the engine does not know at start: registered by the tests that
// need it, in a process of their own.
template <int N>
class XSLateAttribute : public XAttribute {
  ZEL_DECLARE_CLASS(XSLateAttribute, XContainerClass)

 public:
  // Constant-initialised, so that the class object below can use them whatever the order of
  // initialisation.
  static constexpr char s_Name[] = {
      'X', 'S', 'L', 'a', 't', 'e', static_cast<char>('A' + N / 26), static_cast<char>('a' + N % 26), '\0'};
  static constexpr _ZELGUID s_Id = {
      0x5e1a7000u + N, 0x3c2d, 0x4f6e, {0xa1, 0x9b, 0x27, 0x64, 0x0d, 0xe8, 0x51, 0xc3}};
  static constexpr XBase::MemberRecord s_Record = {
      s_Name, 0, static_cast<uint16_t>(sizeof(XAttribute)), &s_Id, nullptr, 0, 0, 0, nullptr, nullptr};
};

namespace {

ZEL_GUID(CLSID_XSRecordingDraw, 0x2b7f0c54, 0x6d1e, 0x4a3b, 0x9f, 0x08, 0x5c, 0x71, 0xe2, 0x4d, 0x90, 0x3a);

std::vector<XContainer*>& Applied() {
  static std::vector<XContainer*> applied;
  return applied;
}
XContainer* g_Refusing = nullptr;  // the object whose handler fails
constexpr ZelResult kRefused = static_cast<ZelResult>(0x80000077u);

ZelResult OnApply(XActionBase*, XContainer* object) {
  Applied().push_back(object);
  return object == g_Refusing ? kRefused : ZEL_OK;
}
const XActionBindingRecordEntry kRecordingEntries[] = {
    {&CLSID_XAttribute, &OnApply, 1, 0}, {&CLSID_XTextureStage, &OnApply, 1, 0}, {nullptr, nullptr, 0, 0}};
XComponentData g_RecordingRecord =
    XS_METHODS_RECORD("XSRecordingDraw_Methods", CLSID_XSRecordingDraw, kRecordingEntries);

}  // namespace

ZEL_CLASS_RECORD(XSRecordingDraw, "XSRecordingDraw", CLSID_XSRecordingDraw, nullptr, 0);
XActionClass XSRecordingDraw::s_Class(&s_XSRecordingDraw_Record, XAction::StaticClass(),
                                      &ZelFactory<XSRecordingDraw>);
ZEL_BEGIN_INTERFACE_MAP(XSRecordingDraw)
ZEL_INTERFACE_ENTRY(IXAction)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

template <int N>
XContainerClass XSLateAttribute<N>::s_Class(&s_Record, XAttribute::StaticClass(),
                                            &XAttributeFactory<XSLateAttribute<N>>, kZelCategoryAttribute,
                                            &XContainerClass::Initialize);

void RegisterXSStateTestClasses() {
  ZelRegisterClass(XSRecordingDraw::StaticClass());
  XSQueueComponentRecord(&g_RecordingRecord);
}

namespace {

ZelClass* const kAttributeClasses[] = {
    XMaterial::StaticClass(),           XAlphaTest::StaticClass(),   XPerPixelAlphaBlend::StaticClass(),
    XIgnoreVertexAlpha::StaticClass(),  XDrawMask::StaticClass(),    XStencilTest::StaticClass(),
    XZBufferWriteEnable::StaticClass(), XDepthTest::StaticClass(),   XShadeMode::StaticClass(),
    XCullFace::StaticClass(),           XFillMode::StaticClass(),    XPointSize::StaticClass(),
    XLineWidth::StaticClass(),          XLineStipple::StaticClass(), XLightingEnable::StaticClass(),
    XPolygonOffset::StaticClass(),      XBlendModeGL::StaticClass(), XScissorMode::StaticClass()};

uint16_t SlotOf(ZelClass* cls) { return XStateManager::GetSlot(cls->GetClassIndex()); }

// A state manager attached to a recording draw action.
struct Drawing {
  ZelPtr<XSRecordingDraw> draw = MakeAction<XSRecordingDraw>();
  ZelPtr<XStateManager> state{
      static_cast<XStateManager*>(static_cast<IXTypedObject*>(ZelCreateInstance(CLSID_XStateManager)))};
  Drawing() {
    state->Attach(draw.Get());
    Applied().clear();
  }
  // What one ApplyAttributes of the list dispatched.
  std::vector<XContainer*> Apply(std::initializer_list<XContainer*> list) {
    Applied().clear();
    const std::vector<XContainer*> attributes(list);
    EXPECT_EQ(state->ApplyAttributes(attributes.data(), static_cast<uint32_t>(attributes.size())), ZEL_OK);
    return Applied();
  }
};

XAttribute* DefaultOf(ZelClass* cls) { return XStateManagerSingleton::GetCurrent()->GetDefault(SlotOf(cls)); }

using Objects = std::vector<XContainer*>;

}  // namespace

TEST(XSStateManager, TheAttributeClassesTakeDistinctSlotsFromOne) {
  std::set<uint16_t> slots;
  for (ZelClass* cls : kAttributeClasses) {
    SCOPED_TRACE(cls->GetName());
    const uint16_t slot = SlotOf(cls);
    EXPECT_GE(slot, 1u);
    EXPECT_LE(slot, 18u);
    slots.insert(slot);
    ZelPtr<XAttribute> a(static_cast<XAttribute*>(static_cast<XContainer*>(cls->CreateInstance())));
    EXPECT_EQ(a->GetStateSlot(), slot) << "taken when the object is made";
    XAttribute* d = DefaultOf(cls);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetClass(), cls);
    EXPECT_TRUE(d->IsShared()) << "a default is marked shared";
  }
  EXPECT_EQ(slots.size(), 18u);
  EXPECT_EQ(XStateManagerSingleton::GetSlotCount(), 19u);
  EXPECT_EQ(SlotOf(XAttribute::StaticClass()), 0u);
  EXPECT_EQ(SlotOf(XShape::StaticClass()), 0u);
  EXPECT_EQ(Make<XAttribute>()->GetStateSlot(), 0u);
  // The defaults are in the resource manager's pool: an equal attribute shares the default.
  ZelPtr<XCullFace> back = Make<XCullFace>();
  back->SetShared(true);
  EXPECT_EQ(XResourceManager::GetService()->ShareAttribute(back), DefaultOf(XCullFace::StaticClass()));
  EXPECT_NE(XStateManagerSingleton::GetCurrent()->GetDefaultStage(), nullptr);
}

TEST(XSStateManager, AShaderIsItsAttributesPlusTheDefaultsAndNothingIsAppliedTwice) {
  Drawing d;
  ZelPtr<XBlendModeGL> additive = Make<XBlendModeGL>();
  additive->SetDestFactor(kBlendFactorOne);
  ZelPtr<XCullFace> front = Make<XCullFace>();
  front->SetCullMode(kCullModeFront);
  // The first shape: its two attributes, then the default of every other slot.
  const Objects first = d.Apply({additive, front});
  ASSERT_EQ(first.size(), 18u);
  EXPECT_EQ(first[0], additive.Get());
  EXPECT_EQ(first[1], front.Get());
  EXPECT_EQ(std::count(first.begin(), first.end(), DefaultOf(XBlendModeGL::StaticClass())), 0);
  EXPECT_FALSE(additive->IsChanged()) << "cleared when applied";
  // A second shape with the same shader: nothing.
  EXPECT_EQ(d.Apply({additive, front}), Objects{});
  // A shader without a blend: the blend slot returns to its default, the cull face too.
  const Objects plain = d.Apply({});
  EXPECT_EQ(
      std::set<XContainer*>(plain.begin(), plain.end()),
      (std::set<XContainer*>{DefaultOf(XCullFace::StaticClass()), DefaultOf(XBlendModeGL::StaticClass())}));
  EXPECT_EQ(plain.size(), 2u);
  EXPECT_EQ(d.state->GetApplied(SlotOf(XBlendModeGL::StaticClass())), DefaultOf(XBlendModeGL::StaticClass()));
  // A field changed in place: applied again although it is current.
  d.Apply({additive});
  additive->SetDestFactor(kBlendFactorOne);
  EXPECT_EQ(d.Apply({additive}), Objects{additive.Get()});
  // Two of one slot in a list: the later one wins.
  ZelPtr<XBlendModeGL> other = Make<XBlendModeGL>();
  EXPECT_EQ(d.Apply({additive, other}), Objects{other.Get()});
  EXPECT_EQ(d.state->GetApplied(SlotOf(XBlendModeGL::StaticClass())), other.Get());
}

TEST(XSStateManager, HiddenAttributesAreSkippedAndTheirSlotFallsBack) {
  Drawing d;
  ZelPtr<XBlendModeGL> additive = Make<XBlendModeGL>();
  additive->SetDestFactor(kBlendFactorOne);
  d.Apply({additive});
  ZelPtr<XBlendModeGL> hidden = Make<XBlendModeGL>();
  hidden->SetFlagWord(hidden->GetFlagWord() | kXSHiddenFlag);
  EXPECT_EQ(d.Apply({hidden}), Objects{DefaultOf(XBlendModeGL::StaticClass())});
  // Objects that are no attributes are never dispatched; attributes of no slot every time.
  ZelPtr<XShape> shape = Make<XShape>();
  ZelPtr<XAttribute> bare = Make<XAttribute>();
  EXPECT_EQ(d.Apply({shape, nullptr, bare}), Objects{bare.Get()});
  EXPECT_EQ(d.Apply({bare}), Objects{bare.Get()});
}

TEST(XSStateManager, DefaultsCanBeReplacedForcedAndForgotten) {
  Drawing d;
  d.Apply({});
  ZelPtr<XDepthTest> noDepth = Make<XDepthTest>();
  noDepth->SetEnable(false);
  XAttribute* list[] = {noDepth.Get()};
  d.state->SetDefaults(list, 1);
  uint32_t count = 0;
  XAttribute* const* defaults = d.state->GetDefaults(&count);
  ASSERT_EQ(count, 19u);
  EXPECT_EQ(defaults[0], nullptr);
  EXPECT_EQ(defaults[SlotOf(XDepthTest::StaticClass())], noDepth.Get());
  // Only the replaced slot differs from what is applied.
  Applied().clear();
  EXPECT_EQ(d.state->ApplyDefaults(), ZEL_OK);
  EXPECT_EQ(Applied(), Objects{noDepth.Get()});
  Applied().clear();
  EXPECT_EQ(d.state->ApplyDefaults(), ZEL_OK);
  EXPECT_EQ(Applied(), Objects{});
  // Forced: every default, and nothing is recorded.
  Applied().clear();
  EXPECT_EQ(d.state->ForceApplyDefaults(), ZEL_OK);
  EXPECT_EQ(Applied().size(), 18u);
  // The replacement was changed when made: the next run applies it once more and clears that.
  EXPECT_EQ(d.Apply({}), Objects{noDepth.Get()});
  // Forgetting one slot applies its attribute again; forgetting all, every one.
  d.state->Forget(XCullFace::StaticClass());
  EXPECT_EQ(d.Apply({}), Objects{DefaultOf(XCullFace::StaticClass())});
  d.state->ForgetAll();
  EXPECT_EQ(d.Apply({}).size(), 18u);
  // A failing handler stops the runs that pass results on; ApplyAttributes ignores them.
  d.state->ForgetAll();
  g_Refusing = DefaultOf(XMaterial::StaticClass());
  Applied().clear();
  EXPECT_EQ(d.state->ApplyDefaults(), kRefused);
  EXPECT_EQ(Applied().back(), g_Refusing);
  Applied().clear();
  EXPECT_EQ(d.state->ForceApplyDefaults(), kRefused);
  d.state->ForgetAll();
  EXPECT_EQ(d.Apply({}).size(), 18u);
  g_Refusing = nullptr;
}

TEST(XSStateManager, AStageIsDispatchedOnlyWhenItsUnitChanges) {
  Drawing d;
  ZelPtr<XTextureMap> map = Make<XTextureMap>();
  EXPECT_EQ(d.state->GetTextureUnitCount(), 1u);
  EXPECT_EQ(d.state->SetTextureStage(0, map), ZEL_OK);
  EXPECT_EQ(d.state->SetTextureStage(0, map), ZEL_OK);
  EXPECT_EQ(Applied(), Objects{map.Get()});
  XTextureStage* fallback = XStateManagerSingleton::GetCurrent()->GetDefaultStage();
  EXPECT_EQ(d.state->ResetTextureStage(0), ZEL_OK);
  EXPECT_EQ(d.state->GetAppliedStage(0), fallback);
  d.state->ForgetTextureStage(0);
  Applied().clear();
  EXPECT_EQ(d.state->ResetTextureStage(0), ZEL_OK);
  EXPECT_EQ(Applied(), Objects{fallback});
  EXPECT_EQ(d.state->SetTextureStage(1, map), ZEL_E_INVALIDARG);
  d.state->SetTextureUnitCount(3);
  EXPECT_EQ(d.state->GetAppliedStage(0), nullptr);
  EXPECT_EQ(d.state->SetTextureStage(2, map), ZEL_OK);
  g_Refusing = map;
  d.state->ForgetTextureStage(2);
  EXPECT_EQ(d.state->SetTextureStage(2, map), kRefused);
  g_Refusing = nullptr;
}

TEST(XSStateManager, AnAttributeClassRegisteredLaterGetsASlotInEveryLiveManager) {
  VunksTest::InFreshProcess([] {
    Drawing a, b;
    const uint32_t slots = XStateManagerSingleton::GetSlotCount();
    const uint32_t pool = XResourceManager::GetService()->GetPoolSize();
    ZelClass* late = XSLateAttribute<0>::StaticClass();
    ZelRegisterClass(late);
    ZelRegisterPendingClasses();
    ASSERT_EQ(ZelInitializeClass(late), ZEL_OK);
    const uint16_t slot = SlotOf(late);
    EXPECT_EQ(slot, slots);
    EXPECT_EQ(XStateManagerSingleton::GetSlotCount(), slots + 1);
    EXPECT_EQ(XResourceManager::GetService()->GetPoolSize(), pool + 1) << "its default is pooled";
    XAttribute* fallback = XStateManagerSingleton::GetCurrent()->GetDefault(slot);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->GetClass(), late);
    for (Drawing* d : {&a, &b}) {
      uint32_t count = 0;
      EXPECT_EQ(d->state->GetDefaults(&count)[slot], fallback);
      EXPECT_EQ(count, slots + 1);
      EXPECT_EQ(d->Apply({}).size(), slots) << "every default once, the new one too";
      ZelPtr<XAttribute> own(static_cast<XAttribute*>(static_cast<XContainer*>(late->CreateInstance())));
      EXPECT_EQ(own->GetStateSlot(), slot);
      EXPECT_EQ(d->Apply({own}), Objects{own.Get()});
    }
  });
}

TEST(XSStateManager, SlotsFollowTheirClassesWhenTheClassesAreRenumbered) {
  VunksTest::InFreshProcess([] {
    Drawing d;
    const uint16_t slot = SlotOf(XCullFace::StaticClass());
    const uint32_t moved = XContainerClass::GetIndexTableSize() + 5;
    const XContainerBindingEntry binding[] = {{&CLSID_XCullFace, moved}, {nullptr, 0}};
    ASSERT_EQ(XContainerClass::AddBindingTable(binding), ZEL_OK);
    ASSERT_EQ(XCullFace::StaticClass()->GetClassIndex(), moved);
    EXPECT_EQ(SlotOf(XCullFace::StaticClass()), slot);
    ZelPtr<XCullFace> front = Make<XCullFace>();
    front->SetCullMode(kCullModeFront);
    d.Apply({});
    EXPECT_EQ(d.Apply({front}), Objects{front.Get()});
  });
}

namespace {
template <int... N>
void RegisterLate(std::integer_sequence<int, N...>) {
  (ZelRegisterClass(XSLateAttribute<N>::StaticClass()), ...);
  ZelRegisterPendingClasses();
  (ZelInitializeClass(XSLateAttribute<N>::StaticClass()), ...);
}
}  // namespace

TEST(XSStateManager, AttributeClassesBeyondTheTouchedMaskAreRefusedASlot) {
  VunksTest::InFreshProcess([] {
    // 18 classes and 50 more: slots 1 to 63 are given, the last five classes get none.
    RegisterLate(std::make_integer_sequence<int, 50>());
    EXPECT_EQ(XStateManagerSingleton::GetSlotCount(), XStateManagerSingleton::kMaxSlots);
    EXPECT_EQ(SlotOf(XSLateAttribute<44>::StaticClass()), 63u);
    EXPECT_EQ(SlotOf(XSLateAttribute<45>::StaticClass()), 0u);
    EXPECT_EQ(SlotOf(XSLateAttribute<49>::StaticClass()), 0u);
    // Every slot is still recorded; an attribute of a refused class is applied every time.
    Drawing d;
    EXPECT_EQ(d.Apply({}).size(), 63u);
    EXPECT_EQ(d.Apply({}).size(), 0u);
    ZelPtr<XAttribute> refused(static_cast<XAttribute*>(
        static_cast<XContainer*>(XSLateAttribute<49>::StaticClass()->CreateInstance())));
    EXPECT_EQ(d.Apply({refused}), Objects{refused.Get()});
    EXPECT_EQ(d.Apply({refused}), Objects{refused.Get()});
  });
}
