/* Raw SDL2 baselines of the engine's whole-process figures: the splash frame and the landing pictures
   drawn with SDL2 and SDL2_image only, into an offscreen 1080x1920 software renderer. */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

enum { W = 1080, H = 1920 };

static double nowMs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

static long rssKb(void) {
  FILE* f = fopen("/proc/self/status", "r");
  char line[256];
  long kb = 0;
  if (!f) return 0;
  while (fgets(line, sizeof line, f))
    if (strncmp(line, "VmRSS:", 6) == 0) kb = strtol(line + 6, NULL, 10);
  fclose(f);
  return kb;
}

/* Decodes a picture and makes its texture (linear sampling, as the engine draws); the decoded surface
   is freed at once. */
static SDL_Texture* load(SDL_Renderer* r, const char* assets, const char* name, int* w, int* h) {
  char path[1024];
  snprintf(path, sizeof path, "%s/%s", assets, name);
  SDL_Surface* s = IMG_Load(path);
  if (!s) {
    fprintf(stderr, "raw: cannot decode %s: %s\n", path, IMG_GetError());
    exit(1);
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  *w = s->w;
  *h = s->h;
  SDL_FreeSurface(s);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: %s splash|splash-unturned|landing ASSET_DIR\n", argv[0]);
    return 2;
  }
  const char* mode = argv[1];
  const char* assets = argv[2];
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  int w, h;
  if (strcmp(mode, "splash") == 0 || strcmp(mode, "splash-unturned") == 0) {
    /* The splash: the 1600x900 background a quarter turn counter-clockwise to cover the window, the
       logo centred at 0.8086 of its size. "splash-unturned" stretches the background over the window
       without the turn: not the same frame, but the cheapest raw draw of those pictures. */
    SDL_Texture* back = load(r, assets, "gfx_hd/splash_background.jpg", &w, &h);
    int lw, lh;
    SDL_Texture* logo = load(r, assets, "gfx_hd/splash_logo.png", &lw, &lh);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    const SDL_Rect backRect = {(W - H) / 2, (H - W) / 2, H, W};
    if (strcmp(mode, "splash") == 0)
      SDL_RenderCopyEx(r, back, NULL, &backRect, 270.0, NULL, SDL_FLIP_NONE);
    else
      SDL_RenderCopy(r, back, NULL, NULL);
    const int dw = (int)(lw * 0.80859375 + 0.5), dh = (int)(lh * 0.80859375 + 0.5);
    const SDL_Rect logoRect = {(W - dw) / 2, (H - dh) / 2, dw, dh};
    SDL_RenderCopy(r, logo, NULL, &logoRect);
    SDL_RenderFlush(r);
  } else {
    /* The landing screen's pictures: the single pixel, the stripes, the logo and the font page, held
       as textures after one frame drawn with them. */
    SDL_Texture* pixel = load(r, assets, "gfx/pixel.png", &w, &h);
    int bw, bh, lw, lh, fw, fh;
    SDL_Texture* stripes = load(r, assets, "gfx/background.png", &bw, &bh);
    SDL_Texture* logo = load(r, assets, "gfx_hd/logo_top.png", &lw, &lh);
    SDL_Texture* font = load(r, assets, "fonts/museosans.png", &fw, &fh);
    SDL_SetRenderDrawColor(r, 0xD2, 0xE7, 0xB1, 255);
    SDL_RenderFillRect(r, NULL);
    (void)pixel;
    const float a = W / 480.0f, b = 0.79f * a;
    for (float y = 0; y < H; y += bh * b)
      for (float x = 0; x < W; x += bw * a) {
        const SDL_Rect to = {(int)x, (int)y, (int)(bw * a + 0.5f), (int)(bh * b + 0.5f)};
        SDL_RenderCopy(r, stripes, NULL, &to);
      }
    const SDL_Rect logoRect = {55, H - 964 - 453, 970, 453};
    SDL_RenderCopy(r, logo, NULL, &logoRect);
    const SDL_Rect glyph = {0, 0, 40, 60}, glyphTo = {389, H - 766 - 81, 38, 81};
    SDL_SetTextureColorMod(font, 0x4C, 0x6B, 0x2A);
    SDL_RenderCopy(r, font, &glyph, &glyphTo);
    SDL_RenderFlush(r);
  }
  /* Any further names: pictures the engine's landing screen holds besides these, each decoded, made
     a texture and drawn once, so that the raw program holds what the engine's screen holds. */
  for (int i = 3; i < argc; ++i) {
    int pw, ph;
    SDL_Texture* t = load(r, assets, argv[i], &pw, &ph);
    const SDL_Rect to = {0, 0, pw, ph};
    SDL_RenderCopy(r, t, NULL, &to);
  }
  SDL_RenderFlush(r);
  /* One line once the frame is drawn; then the process stays until its input ends. */
  printf("{\"drawn\": 1, \"ms\": %.3f, \"rss_kb\": %ld}\n", nowMs(), rssKb());
  fflush(stdout);
  char buf[256];
  while (fgets(buf, sizeof buf, stdin)) {
  }
  return 0;
}
