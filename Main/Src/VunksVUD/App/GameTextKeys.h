// The text keys the game looks up, gathered from the lists each part of the game keeps beside
// the code that uses them. The data test of the string tables checks that the built English
// tables hold every one, so a new look-up adds its key to the list of its own file (and a new
// list is added here).
#pragma once
#include <string>
#include <vector>

void CollectGameTextKeys(std::vector<std::string>& keys);
