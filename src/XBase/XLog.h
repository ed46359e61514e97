// The engine's log streams.
#pragma once

// Sets up the engine log streams once per process.
void ZelOpenLogStreams();
void ZelCloseLogStreams();
