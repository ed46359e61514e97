// The screen classes built so far, queued for registration in order.
#pragma once

void RegisterScreenClasses();
