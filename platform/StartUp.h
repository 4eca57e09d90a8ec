// What the game starts in the background as it starts, shared by the game and the benchmarks
// that measure its start.
#pragma once

#include <string>

namespace moffles {

// Starts the workers that make the house's sounds and read its animation controllers, held back
// until the first frame is drawn: that frame needs only the first scene's pictures, and on two
// cores a worker would take half of them. Call it before the first scene loads.
void StartPreparingInBackground(const std::string& contentRoot);

}  // namespace moffles
