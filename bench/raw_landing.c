/* Baseline of the animating-landing figure: a raw SDL2 window that draws the landing screen's frames in
 * full, every one of them, by replaying the drawing calls recorded from the game while its logo bounced
 * (bench/record_sdl_frames.c: the same pictures, copies, rotated quads and fills in the same order).
 * Every 4 s it plays the recorded frames at the moments they were shown in the game, then waits for
 * the next cycle as an idle window does. Built and run by scripts/measure-landing.sh; SIGTERM or closing the window ends it.
 * Usage: raw_landing RECORD_DIR [--floor]
 * --floor: the same frames at the same moments with nothing drawn but the clear and the present (what
 * every program here pays per frame whatever it draws). */
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Parses a recorded list of drawing calls into an array of ops and replays it in a window in
   4-second cycles. main fills s_ops through parseOps before any window exists, then makes the
   renderer and, with it, the textures that the ops name by number. Its loop works out when the
   next present op is due, waits for events until then, and lets drawFrame run the ops up to that
   present. The index at carries the position from frame to frame and returns to 0 when a cycle
   starts. */
enum Kind { kState, kClear, kDrawColor, kDrawBlend, kClip, kFill, kColorMod, kAlphaMod, kBlend, kCopy, kCopyEx,
            kGeometry, kPresent };

/* One recorded call; kind decides which fields count. id is a texture number, -1 for none, and
   stays 0 in ops that name no texture. v holds the plain integers in the order of the text line: a
   present keeps its time in ms in v[0], a state its r, g, b, a and blend mode in v[0] to v[4].
   Where a has flag is 0, drawFrame passes NULL to SDL instead of the field. */
typedef struct {
  enum Kind kind;
  int id;
  int v[8];
  int hasSrc, hasDst, hasCenter;
  SDL_Rect src, dst;
  SDL_Point center;
  double angle;
  SDL_Vertex* vertices;
  int* indices;
  int vertexCount, indexCount;
} Op;

static Op* s_ops;
static int s_opCount, s_opCapacity;
/* Indexed by the texture number of the record; a slot stays NULL when its picture is not listed or
   does not load. */
static SDL_Texture* s_textures[4096];
static int s_floor;

/* The returned pointer holds only until the next newOp, since realloc may move the array. Capacity
   goes 4096, 8192, 16384 and so on, and fields that a line does not set are left at 0. */
static Op* newOp(enum Kind kind) {
  if (s_opCount == s_opCapacity) {
    s_opCapacity = s_opCapacity ? s_opCapacity * 2 : 4096;
    s_ops = realloc(s_ops, sizeof(Op) * (size_t)s_opCapacity);
    if (!s_ops) exit(1);
  }
  Op* op = &s_ops[s_opCount++];
  memset(op, 0, sizeof *op);
  op->kind = kind;
  return op;
}

/* "x y w h" or "- - - -" from the text at *p; 1 when a rectangle was given. */
static int readRect(char** p, SDL_Rect* r) {
  /* Read as text because a missing rectangle is written as four dashes. The dashes are stepped
     over too: with "- - - - 10 20 30 40" the first call returns 0 and the second starts at 10. */
  char a[4][32];
  int used = 0;
  if (sscanf(*p, " %31s %31s %31s %31s%n", a[0], a[1], a[2], a[3], &used) != 4) return 0;
  *p += used;
  if (a[0][0] == '-') return 0;
  r->x = atoi(a[0]);
  r->y = atoi(a[1]);
  r->w = atoi(a[2]);
  r->h = atoi(a[3]);
  return 1;
}

/* Reads id, vertex count and index count, then eight numbers per vertex, then the indices: "3 4 6"
   is followed by 32 vertex numbers and 6 indices. The op owns both arrays, which live until the
   process exits. */
static void parseGeometry(char* p) {
  Op* op = newOp(kGeometry);
  int used = 0;
  sscanf(p, "%d %d %d%n", &op->id, &op->vertexCount, &op->indexCount, &used);
  p += used;
  op->vertices = calloc((size_t)op->vertexCount, sizeof(SDL_Vertex));
  /* With NULL, SDL_RenderGeometry takes the vertices in order, three to a triangle. */
  op->indices = op->indexCount ? calloc((size_t)op->indexCount, sizeof(int)) : NULL;
  for (int i = 0; i < op->vertexCount; ++i) {
    SDL_Vertex* v = &op->vertices[i];
    unsigned r, g, b, a;
    sscanf(p, " %f %f %u %u %u %u %f %f%n", &v->position.x, &v->position.y, &r, &g, &b, &a, &v->tex_coord.x,
           &v->tex_coord.y, &used);
    p += used;
    v->color.r = (Uint8)r, v->color.g = (Uint8)g, v->color.b = (Uint8)b, v->color.a = (Uint8)a;
  }
  for (int i = 0; i < op->indexCount; ++i) {
    sscanf(p, " %d%n", &op->indices[i], &used);
    p += used;
  }
}

/* Returns 0 only when the file cannot be opened; blank lines and unknown words are skipped. The
   order of the ops is the order of the lines, which the replay depends on. */
static int parseOps(const char* path) {
  FILE* f = fopen(path, "r");
  if (!f) return 0;
  /* A geometry line carries all its vertices, so the buffer is 1 MiB; static keeps it off the
     stack. */
  static char line[1 << 20];
  while (fgets(line, sizeof line, f)) {
    char word[32];
    int used = 0;
    if (sscanf(line, "%31s%n", word, &used) != 1) continue;
    char* p = line + used;
    Op* op;
    if (!strcmp(word, "state")) {
      op = newOp(kState);
      sscanf(p, "%d %d %d %d %d %d", &op->id, &op->v[0], &op->v[1], &op->v[2], &op->v[3], &op->v[4]);
    } else if (!strcmp(word, "clear")) {
      newOp(kClear);
    } else if (!strcmp(word, "present")) {
      op = newOp(kPresent);
      sscanf(p, "%d", &op->v[0]);
    } else if (!strcmp(word, "drawcolor")) {
      op = newOp(kDrawColor);
      sscanf(p, "%d %d %d %d", &op->v[0], &op->v[1], &op->v[2], &op->v[3]);
    } else if (!strcmp(word, "drawblend")) {
      op = newOp(kDrawBlend);
      sscanf(p, "%d", &op->v[0]);
    } else if (!strcmp(word, "clip")) {
      op = newOp(kClip);
      op->hasDst = readRect(&p, &op->dst);
    } else if (!strcmp(word, "fill")) {
      op = newOp(kFill);
      op->hasDst = readRect(&p, &op->dst);
    } else if (!strcmp(word, "colormod")) {
      op = newOp(kColorMod);
      sscanf(p, "%d %d %d %d", &op->id, &op->v[0], &op->v[1], &op->v[2]);
    } else if (!strcmp(word, "alphamod")) {
      op = newOp(kAlphaMod);
      sscanf(p, "%d %d", &op->id, &op->v[0]);
    } else if (!strcmp(word, "blend")) {
      op = newOp(kBlend);
      sscanf(p, "%d %d", &op->id, &op->v[0]);
    } else if (!strcmp(word, "copy") || !strcmp(word, "copyex")) {
      /* word[4] is the terminating zero in "copy" and 'e' in "copyex". */
      op = newOp(word[4] ? kCopyEx : kCopy);
      sscanf(p, "%d%n", &op->id, &used);
      p += used;
      op->hasSrc = readRect(&p, &op->src);
      op->hasDst = readRect(&p, &op->dst);
      if (op->kind == kCopyEx) {
        char cx[32], cy[32];
        sscanf(p, " %lf %31s %31s %d", &op->angle, cx, cy, &op->v[0]);
        op->hasCenter = cx[0] != '-';
        if (op->hasCenter) op->center.x = atoi(cx), op->center.y = atoi(cy);
      }
    } else if (!strcmp(word, "geometry")) {
      parseGeometry(p);
    }
  }
  fclose(f);
  return 1;
}

/* Needs the renderer, as textures belong to the one that made them. Only a missing textures.txt
   counts as failure; a picture that does not load leaves its slot NULL. */
static int loadTextures(SDL_Renderer* renderer, const char* dir) {
  char path[1200];
  snprintf(path, sizeof path, "%s/textures.txt", dir);
  FILE* f = fopen(path, "r");
  if (!f) return 0;
  int id, w, h, scale;
  char name[256];
  while (fscanf(f, "%d %d %d %d %255s", &id, &w, &h, &scale, name) == 5) {
    if (id < 0 || id >= 4096) continue;
    snprintf(path, sizeof path, "%s/%s", dir, name);
    SDL_Surface* s = SDL_LoadBMP(path);
    if (!s) continue;
    s_textures[id] = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    if (s_textures[id]) SDL_SetTextureScaleMode(s_textures[id], (SDL_ScaleMode)scale);
  }
  fclose(f);
  return 1;
}

/* Draws the ops of one frame from index *at, up to and with its present. */
static void drawFrame(SDL_Renderer* r, int* at) {
  for (; *at < s_opCount; ++*at) {
    const Op* op = &s_ops[*at];
    /* An id of -1 gives NULL, which draws geometry in its vertex colours alone. Ops without a
       texture have id 0 and ignore t. */
    SDL_Texture* t = op->id >= 0 && op->id < 4096 ? s_textures[op->id] : NULL;
    /* The draw colour is skipped as well, so the floor run clears with the renderer's own initial
       colour. */
    if (s_floor && op->kind != kClear && op->kind != kPresent) continue;
    switch (op->kind) {
      case kState:
        /* Textures keep their modulation from one cycle to the next, so this puts back what the
           texture had when the recorder first saw it. */
        if (t) {
          SDL_SetTextureColorMod(t, (Uint8)op->v[0], (Uint8)op->v[1], (Uint8)op->v[2]);
          SDL_SetTextureAlphaMod(t, (Uint8)op->v[3]);
          SDL_SetTextureBlendMode(t, (SDL_BlendMode)op->v[4]);
        }
        break;
      case kClear: SDL_RenderClear(r); break;
      case kDrawColor: SDL_SetRenderDrawColor(r, (Uint8)op->v[0], (Uint8)op->v[1], (Uint8)op->v[2], (Uint8)op->v[3]); break;
      case kDrawBlend: SDL_SetRenderDrawBlendMode(r, (SDL_BlendMode)op->v[0]); break;
      case kClip: SDL_RenderSetClipRect(r, op->hasDst ? &op->dst : NULL); break;
      case kFill: SDL_RenderFillRect(r, op->hasDst ? &op->dst : NULL); break;
      case kColorMod: if (t) SDL_SetTextureColorMod(t, (Uint8)op->v[0], (Uint8)op->v[1], (Uint8)op->v[2]); break;
      case kAlphaMod: if (t) SDL_SetTextureAlphaMod(t, (Uint8)op->v[0]); break;
      case kBlend: if (t) SDL_SetTextureBlendMode(t, (SDL_BlendMode)op->v[0]); break;
      case kCopy: SDL_RenderCopy(r, t, op->hasSrc ? &op->src : NULL, op->hasDst ? &op->dst : NULL); break;
      case kCopyEx:
        SDL_RenderCopyEx(r, t, op->hasSrc ? &op->src : NULL, op->hasDst ? &op->dst : NULL, op->angle,
                         op->hasCenter ? &op->center : NULL, (SDL_RendererFlip)op->v[0]);
        break;
      case kGeometry: SDL_RenderGeometry(r, t, op->vertices, op->vertexCount, op->indices, op->indexCount); break;
      case kPresent:
        SDL_RenderPresent(r);
        /* Steps past the present before returning, so the next call begins with the following
           frame. */
        ++*at;
        return;
    }
  }
}

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: %s RECORD_DIR [--floor]\n", argv[0]);
    return 2;
  }
  s_floor = argc > 2 && !strcmp(argv[2], "--floor");
  const int width = 540, height = 960;
  char path[1200];
  snprintf(path, sizeof path, "%s/ops.txt", argv[1]);
  if (!parseOps(path)) {
    fprintf(stderr, "cannot read %s\n", path);
    return 1;
  }
  int frames = 0;
  for (int i = 0; i < s_opCount; ++i) frames += s_ops[i].kind == kPresent;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("raw landing", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                        height, SDL_WINDOW_SHOWN);
  if (!window) return 1;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer || !loadTextures(renderer, argv[1])) return 1;
  fprintf(stderr, "raw landing: %d frames of %d calls\n", frames, s_opCount);

  const Uint64 hz = SDL_GetPerformanceFrequency();
  /* Frames recorded 4 s or more after the first would not be played, because the cycle restarts at
     op 0. */
  const Uint64 cycleTicks = hz * 4;
  const Uint64 start = SDL_GetPerformanceCounter();
  int firstShown = -1;
  for (int i = 0; i < s_opCount && firstShown < 0; ++i)
    if (s_ops[i].kind == kPresent) firstShown = s_ops[i].v[0];
  Uint64 cycleStart = start;
  int at = 0, drawn = 0, running = 1;
  while (running) {
    const Uint64 now = SDL_GetPerformanceCounter();
    /* Adding a whole cycle, rather than starting from now, keeps a late wake-up from shifting
       later cycles. */
    if (now >= cycleStart + cycleTicks) {
      cycleStart += cycleTicks;
      at = 0;
    }
    /* The next frame is due when the game showed it, counted from the first recorded frame. */
    Uint64 nextFrame = cycleStart + cycleTicks;
    for (int i = at; i < s_opCount; ++i) {
      if (s_ops[i].kind != kPresent) continue;
      /* With a first present at 4016 and this one at 4033, the frame is due 17 ms into the cycle. */
      nextFrame = cycleStart + (Uint64)(s_ops[i].v[0] - firstShown) * hz / 1000;
      break;
    }
    const Uint64 due = at < s_opCount ? nextFrame : cycleStart + cycleTicks;
    /* Rounds up, so the wait does not end just short of the due time and spin on zero waits: 16.2
       ms left becomes 17. A frame already due waits 0 ms. */
    int waitMs = now < due ? (int)(((due - now) * 1000 + hz - 1) / hz) : 0;
    SDL_Event ev;
    if (SDL_WaitEventTimeout(&ev, waitMs)) {
      do {
        if (ev.type == SDL_QUIT) running = 0;
      } while (SDL_PollEvent(&ev));
    }
    /* The clock is read again because an event can end the wait early. One frame is drawn per
       pass, so late frames are caught up in turn and not dropped within a cycle. */
    if (at < s_opCount && SDL_GetPerformanceCounter() >= nextFrame) {
      drawFrame(renderer, &at);
      ++drawn;
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return drawn > 0 ? 0 : 1;
}
