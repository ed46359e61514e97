// The social network's login and requests: the view that runs the network's login dialog and
// its requests as a state machine polled once per frame, and the glue through which the rest
// of the program starts them. Main thread, except where a function says otherwise.
#pragma once
#include <cstdint>

// Once per frame (the view's frame start).
void SocialNetworkTick();
// Whether the social network's view is shown; whether a flow runs (or has just finished).
bool SocialNetworkIsViewVisible();
bool SocialNetworkIsViewActive();
// The back action while the view is shown (logic thread, in the front end's update): the
// failure callback runs there, both callbacks are dropped, and the mouse capture and the
// state's reset are queued on the main thread.
void SocialNetworkCancel(uint32_t network);
