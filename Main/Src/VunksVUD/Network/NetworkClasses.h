// The network layer's class registration.
#pragma once

// The network layer's services, in order (NetworkService, NetworkMan).
void RegisterNetworkClasses();
