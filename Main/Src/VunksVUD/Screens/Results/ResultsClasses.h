// The classes of the screens that close a match.
#pragma once

void RegisterResultsScreenClasses();
