/*
 * Registers the two network service classes, NetworkService before NetworkMan.
 */
#include "VunksVUD/Network/NetworkClasses.h"

#include "VunksVUD/Network/NetworkMan.h"

void RegisterNetworkClasses() {
  ZelRegisterClass(NetworkService::StaticClass());
  ZelRegisterClass(NetworkMan::StaticClass());
}
