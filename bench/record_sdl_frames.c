/* Records the SDL drawing calls a program makes (loaded with LD_PRELOAD), so that bench/raw_landing.c
 * can replay the same frames with nothing but SDL. Built and used by scripts/measure-landing.sh.
 *
 * RECORD_DIR=folder: where ops.txt (every drawing call of the frames presented between RECORD_FROM_MS
 * and RECORD_TO_MS of SDL time, one line each, a "present" line with the time ending each frame) and
 * the pictures (tex<N>.bmp with textures.txt: id, size, scale mode) go. The pictures are read back
 * from the renderer at the first present after RECORD_TO_MS (that frame is not kept); then
 * RECORD_DIR/done is written. */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* Stands in front of SDL's drawing functions, writes each call as a text line while recording, and
   passes it on to the real function. SDL_RenderPresent drives the state: it opens ops.txt after a
   present, marks where each whole frame ends, and at the end cuts the file there and has
   dumpTextures save the pictures. The other hooks ask recording() first and write only in state 1.
   Textures are named by their index in s_textures, which links the op lines to the picture files. */
#define MAX_TEXTURES 4096

/* Open only in state 1; it is already NULL while dumpTextures runs. */
static FILE* s_ops;
/* State 2 is also where a run without RECORD_DIR, or with an ops.txt that cannot be opened, ends
   up; the hooks then only forward. */
static int s_state; /* 0 waiting, 1 recording, 2 done */
static Uint32 s_from = 4000, s_to = 6400;
static char s_dir[1024];
static SDL_Texture* s_textures[MAX_TEXTURES];
static int s_textureCount;
static long s_framesEnd; /* end of the last whole frame in ops.txt */

/* RTLD_NEXT finds the definition after this library in the search order, which is SDL's own.
   Calling the plain name here would enter the hook again. */
#define REAL(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

/* Runs its body once, from whichever hook is called first, so the program needs no start-up call. */
static void setup(void) {
  static int ready;
  if (ready) return;
  ready = 1;
  const char* dir = getenv("RECORD_DIR");
  if (!dir) {
    s_state = 2;
    return;
  }
  snprintf(s_dir, sizeof s_dir, "%s", dir);
  if (getenv("RECORD_FROM_MS")) s_from = (Uint32)atoi(getenv("RECORD_FROM_MS"));
  if (getenv("RECORD_TO_MS")) s_to = (Uint32)atoi(getenv("RECORD_TO_MS"));
}

static int recording(void) {
  setup();
  return s_state == 1;
}

/* The texture's number; its state is written when it is first seen. */
static int textureId(SDL_Texture* t) {
  /* May write a "state" line of its own, so a hook must call it before it starts its line;
     otherwise the state would land in the middle of that line. It also has to run before the real
     call, so that the state holds the values from before the change. */
  if (!t) return -1;
  for (int i = 0; i < s_textureCount; ++i)
    if (s_textures[i] == t) return i;
  /* Once the table is full, further textures are recorded as -1, the same as no texture. */
  if (s_textureCount == MAX_TEXTURES) return -1;
  s_textures[s_textureCount] = t;
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureColorMod(t, &r, &g, &b);
  SDL_GetTextureAlphaMod(t, &a);
  SDL_GetTextureBlendMode(t, &mode);
  fprintf(s_ops, "state %d %u %u %u %u %d\n", s_textureCount, r, g, b, a, (int)mode);
  return s_textureCount++;
}

/* Writes a leading space and always four words, so that two rectangles in a row can be told apart
   when one is NULL. */
static void rect(const SDL_Rect* r) {
  if (r)
    fprintf(s_ops, " %d %d %d %d", r->x, r->y, r->w, r->h);
  else
    fprintf(s_ops, " - - - -");
}

/* Draws each texture into a render target of the same size and reads that back, since the pixels
   of a texture cannot in general be read directly. It changes the renderer's target, clip and draw
   colour and each texture's modulation, and restores them for the program that goes on running. */
static void dumpTextures(SDL_Renderer* renderer) {
  char path[1200];
  snprintf(path, sizeof path, "%s/textures.txt", s_dir);
  FILE* list = fopen(path, "w");
  if (!list) return;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  SDL_Rect clip;
  SDL_RenderGetClipRect(renderer, &clip);
  const SDL_bool clipped = SDL_RenderIsClipEnabled(renderer);
  Uint8 dr, dg, db, da;
  SDL_GetRenderDrawColor(renderer, &dr, &dg, &db, &da);
  for (int i = 0; i < s_textureCount; ++i) {
    SDL_Texture* t = s_textures[i];
    int w = 0, h = 0;
    SDL_QueryTexture(t, NULL, NULL, &w, &h);
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(t, &scale);
    SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target || !pixels) continue;
    Uint8 r, g, b, a;
    SDL_BlendMode mode;
    SDL_GetTextureColorMod(t, &r, &g, &b);
    SDL_GetTextureAlphaMod(t, &a);
    SDL_GetTextureBlendMode(t, &mode);
    SDL_SetRenderTarget(renderer, target);
    /* s_state is still 1 and s_ops is NULL here, so the hooked functions must be reached through
       REAL; the plain names would print to a null file. */
    REAL(SDL_RenderSetClipRect)(renderer, NULL);
    REAL(SDL_SetRenderDrawColor)(renderer, 0, 0, 0, 0);
    REAL(SDL_RenderClear)(renderer);
    REAL(SDL_SetTextureColorMod)(t, 255, 255, 255);
    REAL(SDL_SetTextureAlphaMod)(t, 255);
    /* Without blending the pixels are copied as they are: red 200 at alpha 128 stays so, where
       blending over the cleared target would store about 100. */
    REAL(SDL_SetTextureBlendMode)(t, SDL_BLENDMODE_NONE);
    REAL(SDL_RenderCopy)(renderer, t, NULL, NULL);
    SDL_RenderReadPixels(renderer, NULL, SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch);
    REAL(SDL_SetTextureColorMod)(t, r, g, b);
    REAL(SDL_SetTextureAlphaMod)(t, a);
    REAL(SDL_SetTextureBlendMode)(t, mode);
    snprintf(path, sizeof path, "%s/tex%d.bmp", s_dir, i);
    SDL_SaveBMP(pixels, path);
    fprintf(list, "%d %d %d %d tex%d.bmp\n", i, w, h, (int)scale, i);
    SDL_FreeSurface(pixels);
    SDL_DestroyTexture(target);
  }
  fclose(list);
  SDL_SetRenderTarget(renderer, previous);
  /* Comes after the target is back, because the clip applies to the current target. */
  REAL(SDL_RenderSetClipRect)(renderer, clipped ? &clip : NULL);
  REAL(SDL_SetRenderDrawColor)(renderer, dr, dg, db, da);
  /* Created last, after the list is closed, so its presence means that the pictures have been
     handled. */
  snprintf(path, sizeof path, "%s/done", s_dir);
  FILE* done = fopen(path, "w");
  if (done) fclose(done);
}

/* The time is read once, so one present cannot both count as inside the window and end it. The
   closing work comes before the real present and the opening after it, which keeps ops.txt on
   frame boundaries. */
void SDL_RenderPresent(SDL_Renderer* renderer) {
  setup();
  const Uint32 now = SDL_GetTicks();
  if (s_state == 1 && now < s_to) {
    fprintf(s_ops, "present %u\n", now);
    /* If no frame is completed before s_to, this stays 0 and ops.txt is cut to nothing. */
    s_framesEnd = ftell(s_ops);
  }
  if (s_state == 1 && now >= s_to) {
    /* The calls of this frame, shown after the end, are left out. */
    fflush(s_ops);
    /* The flush before this puts all buffered text in the file, so fclose adds nothing after the
       cut. With the last frame ending at byte 52000 and the file at 53100, the last 1100 bytes go. */
    if (ftruncate(fileno(s_ops), s_framesEnd) != 0) s_framesEnd = 0;
    fclose(s_ops);
    s_ops = NULL;
    dumpTextures(renderer);
    s_state = 2;
  }
  REAL(SDL_RenderPresent)(renderer);
  /* With presents at 3990, 4006 and 4023 and the default start of 4000, the file opens at 4006 and
     its first frame ends with "present 4023". */
  if (s_state == 0 && now >= s_from) {
    char path[1200];
    snprintf(path, sizeof path, "%s/ops.txt", s_dir);
    s_ops = fopen(path, "w");
    s_state = s_ops ? 1 : 2;
  }
}

int SDL_RenderClear(SDL_Renderer* renderer) {
  if (recording()) fprintf(s_ops, "clear\n");
  return REAL(SDL_RenderClear)(renderer);
}

int SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  if (recording()) fprintf(s_ops, "drawcolor %u %u %u %u\n", r, g, b, a);
  return REAL(SDL_SetRenderDrawColor)(renderer, r, g, b, a);
}

int SDL_SetRenderDrawBlendMode(SDL_Renderer* renderer, SDL_BlendMode mode) {
  if (recording()) fprintf(s_ops, "drawblend %d\n", (int)mode);
  return REAL(SDL_SetRenderDrawBlendMode)(renderer, mode);
}

int SDL_RenderSetClipRect(SDL_Renderer* renderer, const SDL_Rect* r) {
  if (recording()) {
    fprintf(s_ops, "clip");
    rect(r);
    fprintf(s_ops, "\n");
  }
  return REAL(SDL_RenderSetClipRect)(renderer, r);
}

int SDL_RenderFillRect(SDL_Renderer* renderer, const SDL_Rect* r) {
  if (recording()) {
    fprintf(s_ops, "fill");
    rect(r);
    fprintf(s_ops, "\n");
  }
  return REAL(SDL_RenderFillRect)(renderer, r);
}

int SDL_SetTextureColorMod(SDL_Texture* t, Uint8 r, Uint8 g, Uint8 b) {
  if (recording()) {
    const int id = textureId(t);
    fprintf(s_ops, "colormod %d %u %u %u\n", id, r, g, b);
  }
  return REAL(SDL_SetTextureColorMod)(t, r, g, b);
}

int SDL_SetTextureAlphaMod(SDL_Texture* t, Uint8 a) {
  if (recording()) {
    const int id = textureId(t);
    fprintf(s_ops, "alphamod %d %u\n", id, a);
  }
  return REAL(SDL_SetTextureAlphaMod)(t, a);
}

int SDL_SetTextureBlendMode(SDL_Texture* t, SDL_BlendMode mode) {
  if (recording()) {
    const int id = textureId(t);
    fprintf(s_ops, "blend %d %d\n", id, (int)mode);
  }
  return REAL(SDL_SetTextureBlendMode)(t, mode);
}

int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst) {
  if (recording()) {
    const int id = textureId(t);
    fprintf(s_ops, "copy %d", id);
    rect(src);
    rect(dst);
    fprintf(s_ops, "\n");
  }
  return REAL(SDL_RenderCopy)(renderer, t, src, dst);
}

int SDL_RenderCopyEx(SDL_Renderer* renderer, SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst,
                     const double angle, const SDL_Point* center, const SDL_RendererFlip flip) {
  if (recording()) {
    const int id = textureId(t);
    fprintf(s_ops, "copyex %d", id);
    rect(src);
    rect(dst);
    /* Two dashes stand for a NULL center, which SDL takes as the middle of dst. */
    if (center)
      fprintf(s_ops, " %.9g %d %d %d\n", angle, center->x, center->y, (int)flip);
    else
      fprintf(s_ops, " %.9g - - %d\n", angle, (int)flip);
  }
  return REAL(SDL_RenderCopyEx)(renderer, t, src, dst, angle, center, flip);
}

/* Shared by both geometry hooks. Strides are in bytes, so the same loop reads separate arrays and
   interleaved vertices; uv may be NULL and is then written as 0 0. */
static void writeGeometry(int id, int count, const float* xy, int xyStride, const SDL_Color* color,
                          int colorStride, const float* uv, int uvStride, const void* indices, int indexCount,
                          int indexSize) {
  fprintf(s_ops, "geometry %d %d %d", id, count, indices ? indexCount : 0);
  for (int i = 0; i < count; ++i) {
    const float* p = (const float*)((const char*)xy + i * xyStride);
    const SDL_Color* c = (const SDL_Color*)((const char*)color + i * colorStride);
    const float* q = uv ? (const float*)((const char*)uv + i * uvStride) : NULL;
    /* Nine significant digits are enough to give back the same float when read. */
    fprintf(s_ops, " %.9g %.9g %u %u %u %u %.9g %.9g", p[0], p[1], c->r, c->g, c->b, c->a, q ? q[0] : 0.0f,
            q ? q[1] : 0.0f);
  }
  for (int i = 0; indices && i < indexCount; ++i) {
    /* Indices may be 1, 2 or 4 bytes wide and are all written as plain integers, so the reader
       needs no size. */
    int v = indexSize == 1   ? ((const Uint8*)indices)[i]
            : indexSize == 2 ? ((const Uint16*)indices)[i]
                             : ((const int*)indices)[i];
    fprintf(s_ops, " %d", v);
  }
  fprintf(s_ops, "\n");
}

int SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* t, const SDL_Vertex* vertices, int count,
                       const int* indices, int indexCount) {
  if (recording() && count > 0) {
    const int id = textureId(t);
    /* Points into the first vertex and steps by the whole struct: at 20 bytes a vertex, the x of
       vertex 2 is at byte 40. The count check above keeps vertices[0] from being touched for an
       empty call. */
    writeGeometry(id, count, &vertices[0].position.x, sizeof(SDL_Vertex), &vertices[0].color, sizeof(SDL_Vertex),
                  &vertices[0].tex_coord.x, sizeof(SDL_Vertex), indices, indexCount, 4);
  }
  return REAL(SDL_RenderGeometry)(renderer, t, vertices, count, indices, indexCount);
}

int SDL_RenderGeometryRaw(SDL_Renderer* renderer, SDL_Texture* t, const float* xy, int xyStride,
                          const SDL_Color* color, int colorStride, const float* uv, int uvStride, int count,
                          const void* indices, int indexCount, int indexSize) {
  if (recording() && count > 0) {
    const int id = textureId(t);
    writeGeometry(id, count, xy, xyStride, color, colorStride, uv, uvStride, indices, indexCount, indexSize);
  }
  return REAL(SDL_RenderGeometryRaw)(renderer, t, xy, xyStride, color, colorStride, uv, uvStride, count, indices,
                                     indexCount, indexSize);
}
