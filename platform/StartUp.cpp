/*
 * Holds the gate before starting background work, so no worker slips past it.
 */
#include "platform/StartUp.h"

#include "platform/AnimatorController.h"
#include "platform/BackgroundShelf.h"
#include "platform/Synth.h"

namespace moffles {

void StartPreparingInBackground(const std::string& contentRoot) {
  BackgroundGate::Hold();
  // On a single core this starts no workers.
  StartPrerenderingRecipes(contentRoot);
  AnimatorController::StartReadingAll();
}

}  // namespace moffles
