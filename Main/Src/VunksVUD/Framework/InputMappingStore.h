// Connects the platform's key mapper to the settings store: the mappings are kept in the
// store's input dictionary ("SaveData2.xml"), one value per action under the action's name.
// Installed once at start-up, before the input translator loads the mappings.
#pragma once

void InstallInputMappingStore();
