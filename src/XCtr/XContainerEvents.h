// Events about container classes: the index table was rearranged, or a container class has
// just been initialised (with its index). Single-threaded signals.
#pragma once
#include <sigc++/signal.h>

#include <cstdint>

class XContainerEvents {
 public:
  sigc::signal<void()> indicesChanged;
  sigc::signal<void(uint32_t)> classInitialized;
};

// Created on first use.
XContainerEvents* GetContainerEvents();
