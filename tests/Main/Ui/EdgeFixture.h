// The layout edges' test world lives in tests/Support with the front end's test harness.
#pragma once
#include "Support/EdgeFixture.h"
