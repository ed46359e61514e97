// Test-only container classes of the container stream tests.
#pragma once

void RegisterStreamTestClasses();
