// The game classes of the landscape library, registered in this order.
#pragma once

void RegisterLandscapeClasses();
