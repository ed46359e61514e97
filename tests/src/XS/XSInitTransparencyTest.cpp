// The init-transparency action: what each kind of shader gains from the alpha of its texture
// and from an additive blend, and the mode it records.
#include <gtest/gtest.h>

#include "XS/XAlphaTest.h"
#include "XS/XBlendModeGL.h"
#include "XS/XImage.h"
#include "XS/XInitTransparencyAction.h"
#include "XS/XOglTextureMap.h"
#include "XS/XSimpleShader.h"
#include "XS/XZBufferWriteEnable.h"
#include "XSActionSupport.h"

namespace XSTest {
namespace {

// Looks an attribute up by class in the shader's own list. FindAttribute answers 0xFFFFFFFF for a
// class that is absent, which becomes null here, so callers must test the pointer before reading
// it.
template <class T>
T* Find(XSimpleShader* s) {
  const uint32_t at = s->FindAttribute(T::StaticClass());
  return at == 0xFFFFFFFFu ? nullptr : static_cast<T*>(s->m_Attributes[at]);
}

TEST(XSInitTransparency, ShadersGainTheAttributesOfTheirTexturesAlpha) {
  struct Case {
    const char* name;
    uint32_t imageMode;
    uint32_t shaderMode;  // already in the shader's Flags
    bool additive;
    uint32_t mode;        // recorded afterwards
    // What the shader must hold afterwards. All five are checked in each row, so an attribute
    // gained by mistake fails as surely as a missing one.
    bool alphaBlend, depthOff, hardTest, softTest, placeholder;
  };
  const Case cases[] = {
      {"translucent texture", 1, 0, false, 1, true, true, false, false, false},
      {"cut-out texture", 2, 0, false, 2, false, false, true, false, true},
      {"additive blend over a cut-out texture", 2, 0, true, 1, false, true, false, true, false},
      {"mode 2 already recorded, translucent texture not looked at", 1, 2, false, 2, false, false, true, false,
       true},
      {"opaque texture", 0, 0, false, 0, false, false, false, false, false},
  };
  ZelPtr<XInitTransparencyAction> action = MakeAction<XInitTransparencyAction>();
  ASSERT_TRUE(action);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZelPtr<XImage> image = Make<XImage>();
    // The mode sits just above bit 0 of the flags: mode 2 is stored as 4. The shader's mode below
    // is packed the same way.
    image->SetFlags(static_cast<uint16_t>(c.imageMode << 1));
    ZelPtr<XOglTextureMap> map = Make<XOglTextureMap>();
    map->SetTexture(image.Get());
    ZelPtr<XSimpleShader> shader = Make<XSimpleShader>();
    shader->SetTextureStage(map.Get());
    shader->SetFlags(c.shaderMode << 1);
    ZelPtr<XBlendModeGL> additive = Make<XBlendModeGL>();
    additive->SetSourceFactor(kBlendFactorSrcAlpha);
    additive->SetDestFactor(kBlendFactorOne);
    // The additive blend (source alpha, One) has to be in place before the action runs, because it
    // decides the outcome: over a cut-out texture the recorded mode becomes 1 instead of 2.
    if (c.additive) shader->SetAttribute(additive.Get());
    ASSERT_EQ(ApplyTo(action.Get(), shader.Get()), ZEL_OK);
    EXPECT_EQ((shader->GetFlags() >> 1) & 3, c.mode);
    // The additive row has a blend too, but its destination factor is One, so it counts neither as
    // the alpha blend nor as the placeholder.
    XBlendModeGL* blend = Find<XBlendModeGL>(shader.Get());
    const bool alphaBlend = blend && blend->GetSourceFactor() == kBlendFactorSrcAlpha &&
                            blend->GetDestFactor() == kBlendFactorOneMinusSrcAlpha;
    EXPECT_EQ(alphaBlend, c.alphaBlend);
    // The placeholder (One, Zero) blends nothing; its pooled equal may be one without the
    // disabled bit.
    const bool placeholder =
        blend && blend->GetSourceFactor() == kBlendFactorOne && blend->GetDestFactor() == kBlendFactorZero;
    EXPECT_EQ(placeholder, c.placeholder);
    XZBufferWriteEnable* z = Find<XZBufferWriteEnable>(shader.Get());
    // A shader without the attribute and one whose attribute enables depth writes both count as
    // depth writes left on.
    EXPECT_EQ(z != nullptr && !z->GetEnable(), c.depthOff);
    XAlphaTest* test = Find<XAlphaTest>(shader.Get());
    // The hard test lets through only an alpha of at least 1.0. The soft one below passes anything
    // above 0.1, and the two can't both hold since they need different compare functions.
    EXPECT_EQ(test && test->GetCompareFunction() == kCompareFunctionGreaterEqual && test->GetRefValue() == 1.0f,
              c.hardTest);
    EXPECT_EQ(test && test->GetCompareFunction() == kCompareFunctionGreater && test->GetRefValue() == 0.1f,
              c.softTest);
  }
}

TEST(XSInitTransparency, SettingADepthWriteAttributeOverOneReplacesItInPlace) {
  ZelPtr<XSimpleShader> shader = Make<XSimpleShader>();
  ZelPtr<XZBufferWriteEnable> a = Make<XZBufferWriteEnable>(), b = Make<XZBufferWriteEnable>();
  ZelPtr<XAlphaTest> test = Make<XAlphaTest>();
  EXPECT_FALSE(shader->SetAttribute(a.Get()));
  EXPECT_FALSE(shader->SetAttribute(test.Get()));
  // SetAttribute returns true only when it replaced an attribute of the same class, so the first
  // two calls give false and this one true.
  EXPECT_TRUE(shader->SetAttribute(b.Get()));
  ASSERT_EQ(shader->m_Attributes.GetCount(), 2u);
  EXPECT_EQ(shader->m_Attributes[0], static_cast<XContainer*>(b.Get()));
  // The alpha test keeps index 1, which shows that the replacement neither removed the old entry
  // and appended a new one nor shifted its neighbours.
  EXPECT_EQ(shader->FindAttribute(XAlphaTest::StaticClass()), 1u);
}

}  // namespace
}  // namespace XSTest
