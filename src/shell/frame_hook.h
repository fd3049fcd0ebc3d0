// A callback the frame loop runs at the end of every frame, after the mode
// function and the frame counters and before the screenshot key and the
// present. Whole-program tests use it to look at or change the game's state
// at an exact frame of a run of WinMain; the game itself never sets it.
#pragma once

#include <functional>

void SetFrameHookForTest(std::function<void()> hook); // an empty function removes it
