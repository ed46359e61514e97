// The classes of the asynchronous match's folder, registered in order.
#pragma once

// Queues every class of the folder for registration at engine start.
void RegisterAsyncClasses();
