// The front-end framework's classes built so far, queued for registration in order.
#pragma once

void RegisterFrontEndClasses();
