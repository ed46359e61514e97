// Probe managers registered under the class ids of the managers the game logic creates, so
// that a test sees what is created and in which order.
#pragma once
#include <string>
#include <vector>

std::vector<std::string>& CreationLog();
void RegisterGameLogicProbes();
