// The front end's test world lives in tests/Support with the front end's test harness.
#pragma once
#include "Support/FrontEndFixture.h"
