#include "XBase/ComponentRegistry.h"

// No unit files component records yet.
void ZelFileComponentRecords() {}
