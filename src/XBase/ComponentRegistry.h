// Component records that units file at engine start.
#pragma once

// Files every queued component record into its table.
void ZelFileComponentRecords();
