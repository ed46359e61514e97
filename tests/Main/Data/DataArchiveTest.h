// Test-only container classes of the data archive tests.
#pragma once

void RegisterDataTestClasses();
