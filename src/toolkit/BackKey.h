// The back-key convention shared by the screens: ordered steps, the first that applies wins.
#pragma once
#include <functional>
#include <initializer_list>

namespace BackKey {
// A step returns true when it applied and so consumed the key.
using Step = std::function<bool()>;

// Runs the steps in order until one applies; false when none did. Screens pass their common
// layer's step first (dialog, then shop panel), then their own panels, then their leave step.
bool Dispatch(std::initializer_list<Step> steps);

// The leave steps of the screens (the level list's is KestuUtil::PrevScene(1) itself).
// Landing screen: ends the application.
void LeaveLanding();
// Game screen: the "click" effect, then back one screen.
void LeaveGame();
}  // namespace BackKey
