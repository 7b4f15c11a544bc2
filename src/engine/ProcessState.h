// Process state: each layer that keeps values of its own for the whole process adds its reset here,
// and resetProcessState() puts the whole process back as it was at start.
#pragma once
#include <functional>

namespace engine {

// Layer ranks for the order of the resets: the higher layers go back first.
enum StateLayer {
  kStateBase = 1,
  kStateHost,
  kStateModel,
  kStateToolkit,
  kStateProgress,
  kStatePromo,
  kStateMenus,
  kStateGame,
  kStateFrame
};

// Adds a layer's reset; kept for the life of the process. Called from the file that owns the state
// (through StateReset below), so a layer that is linked in is reset.
void addStateReset(int layer, std::function<void()> reset);

// The engine's own state: the director with its scenes, scheduler, actions and touches; the texture
// and font caches; every observer; queued main-thread work; playing sounds. The asset roots, the log
// sink and the host are configuration set by whoever starts the game, and are kept.
void resetEngineState();

// Everything: the director goes first (so leaving scenes still see their layers' state), then every
// added reset, highest layer first, then the rest of the engine's state.
void resetProcessState();

// A file-scope object of this type adds a reset at static initialisation.
struct StateReset {
  StateReset(int layer, std::function<void()> reset) { addStateReset(layer, std::move(reset)); }
};

}  // namespace engine
