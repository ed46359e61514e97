// The names the game binds in the bundle string tables: its scene names with the bin each
// stands for, and the callback names of its resource creators. Kept in a header of their own so
// that the bundle builder writes into the tables exactly the names the game binds.
#pragma once
#include <cstdint>

struct GameSceneName {
  const char* name;
  int32_t bin;
};

inline constexpr GameSceneName kGameSceneNames[] = {
    {"kScenePreBlur", 0}, {"kSceneBackground", 1}, {"kSceneBackgroundParticles", 2},
    {"kSceneBackgroundSnow", 3}, {"kSceneWaterBack", 4}, {"kSceneBlurEffect", 5},
    {"kSceneLandscape", 6}, {"kScene3D", 7}, {"kSceneVunks", 8}, {"kSceneVunkAccessories", 9},
    {"kSceneWeapons", 10}, {"kScene3DAlpha", 11}, {"kSceneForegroundParticles", 12},
    {"kScene3DFront", 13}, {"kScene3DFront2", 14}, {"kSceneWaterFront", 15},
    {"kSceneWaterBubbles", 16}, {"kSceneDebugText", 17}, {"kSceneHUDFirst", 18},
    {"kSceneHUDFirstText", 19}, {"kSceneHUD", 20}, {"kSceneHUDPopUpBackground", 21},
    {"kSceneHUDPopUp", 22}, {"kSceneScreenDarken", 23}, {"kSceneWeaponPanel", 24},
    {"kSceneWeaponPanelOverlay", 25}, {"kSceneBlur", 25},
    {"kSceneWeaponPanelLabels", 26}, {"kSceneFrontend_WindowBackground", 26}, {"kSceneFrontendWindow", 26},
    {"kSceneFrontend_Background", 27}, {"kSceneFrontendCursor", 27},
    {"kSceneFrontend_Contents1", 28}, {"kSceneFrontendText", 28},
    {"kSceneFrontend_Contents2", 29}, {"kSceneFrontendSprites", 29},
    {"kSceneFrontend_Contents3", 30}, {"kSceneFrontendKeyboardWindow", 30},
    {"kSceneFrontend_Contents4", 31}, {"kSceneFrontendKeyboardCursor", 31},
    {"kSceneFrontend_Contents5", 32}, {"kSceneFrontendKeyboardText", 32},
    {"kSceneFrontend_Clip_Start", 33}, {"kSceneFrontendExtras", 33},
    {"kSceneFrontend_Clip_1", 34}, {"kSceneFrontend_Clip_2", 35}, {"kSceneFrontend_Clip_3", 36},
    {"kSceneFrontend_Clip_4", 37}, {"kSceneFrontend_Clip_5", 38}, {"kSceneFrontend_Clip_6", 39},
    {"kSceneFrontend_Clip_End", 40}, {"kSceneFrontend_Clip1_Start", 41},
    {"kSceneFrontend_Clip1_1", 42}, {"kSceneFrontend_Clip1_2", 43}, {"kSceneFrontend_Clip1_3", 44},
    {"kSceneFrontend_Clip1_4", 45}, {"kSceneFrontend_Clip1_5", 46}, {"kSceneFrontend_Clip1_6", 47},
    {"kSceneFrontend_Clip1_End", 48}, {"kSceneFrontend_Clip2_Start", 49},
    {"kSceneFrontend_Clip2_1", 50}, {"kSceneFrontend_Clip2_2", 51}, {"kSceneFrontend_Clip2_3", 52},
    {"kSceneFrontend_Clip2_4", 53}, {"kSceneFrontend_Clip2_5", 54}, {"kSceneFrontend_Clip2_6", 55},
    {"kSceneFrontend_Clip2_End", 56}, {"kSceneFrontend_PanelShader", 57},
    {"kSceneFrontend_PanelStart", 58}, {"kSceneFrontend_Panel0", 59}, {"kSceneFrontend_Panel1", 60},
    {"kSceneFrontend_Panel2", 61}, {"kSceneFrontend_Panel3", 62}, {"kSceneFrontend_Panel4", 63},
    {"kSceneFrontend_Panel5", 64}, {"kSceneFrontend_PanelClip_Start", 65},
    {"kSceneFrontend_PanelClip_1", 66}, {"kSceneFrontend_PanelClip_2", 67},
    {"kSceneFrontend_PanelClip_3", 68}, {"kSceneFrontend_PanelClip_4", 69},
    {"kSceneFrontend_PanelClip_5", 70}, {"kSceneFrontend_PanelClip_6", 71},
    {"kSceneFrontend_PanelClip_End", 72}, {"kSceneFrontend_PanelClip1_Start", 73},
    {"kSceneFrontend_PanelClip1_1", 74}, {"kSceneFrontend_PanelClip1_2", 75},
    {"kSceneFrontend_PanelClip1_3", 76}, {"kSceneFrontend_PanelClip1_4", 77},
    {"kSceneFrontend_PanelClip1_5", 78}, {"kSceneFrontend_PanelClip1_6", 79},
    {"kSceneFrontend_PanelClip1_End", 80}, {"kSceneFrontend_PanelClip2_Start", 81},
    {"kSceneFrontend_PanelClip2_1", 82}, {"kSceneFrontend_PanelClip2_2", 83},
    {"kSceneFrontend_PanelClip2_3", 84}, {"kSceneFrontend_PanelClip2_4", 85},
    {"kSceneFrontend_PanelClip2_5", 86}, {"kSceneFrontend_PanelClip2_6", 87},
    {"kSceneFrontend_PanelClip2_End", 88}, {"kSceneFrontend_TextEntryOverlay", 89},
    {"kSceneFrontend_DEBUG", 90},
};

// Every callback name the game registers (VunksVUDApp::RegisterResourceCreators), in the order
// the bundle string tables list them; the particle-set creators, one per sprite size and blend,
// come last, from kFirstGameParticleCreator on.
inline constexpr const char* kGameCallbackNames[] = {
    "ConvertMesh",       "LandscapeCreate",           "LandscapeInstance", "CustomDrawCreate",
    "CustomDrawInstance", "Create1x1Particle",        "Create1x1AdditiveParticle", "Create2x2Particle",
    "Create2x2AdditiveParticle", "Create4x4Particle", "Create4x4AdditiveParticle"};
inline constexpr uint32_t kFirstGameParticleCreator = 5;
