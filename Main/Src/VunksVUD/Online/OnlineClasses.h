// The classes of the online services, registered in one place.
#pragma once

void RegisterOnlineClasses();
