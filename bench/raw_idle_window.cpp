// Baseline of the idle-window figure: a bare SDL window that waits for the next 60 Hz frame and draws
// nothing. Built and run by scripts/measure-idle.sh; SIGTERM or closing the window ends it.
#include <SDL.h>

#include <chrono>

int main(int, char**) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("raw idle window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        540, 960, SDL_WINDOW_SHOWN);
  if (!window) return 1;
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return 1;
  SDL_SetRenderDrawColor(renderer, 40, 40, 40, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);

  using clock = std::chrono::steady_clock;
  const auto frameTime = std::chrono::microseconds(16667);
  auto nextFrame = clock::now() + frameTime;
  long long frames = 0;
  bool running = true;
  while (running) {
    auto left = nextFrame - clock::now();
    int waitMs = left > clock::duration::zero()
                     ? static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count())
                     : 0;
    SDL_Event ev;
    if (SDL_WaitEventTimeout(&ev, waitMs)) {
      do {
        if (ev.type == SDL_QUIT) running = false;
      } while (SDL_PollEvent(&ev));
    }
    auto now = clock::now();
    if (now < nextFrame) continue;
    nextFrame += frameTime;
    if (nextFrame < now) nextFrame = now + frameTime;
    ++frames;  // a frame with nothing to draw
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return frames > 0 ? 0 : 1;
}
