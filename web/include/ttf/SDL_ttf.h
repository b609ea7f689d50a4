// The part of the font renderer's interface the engine's text layout uses (engine/text/), for the browser
// build: the page measures with the same font files, subset for the site, through its Canvas 2D
// (web/runtime/ttf_measure.cpp, web/site/host.js). Drawing is the page's too; only metrics are asked here.
#pragma once

#include <cstdint>

extern "C" {

typedef struct TTF_Font TTF_Font;

int TTF_Init(void);
void TTF_Quit(void);
const char* TTF_GetError(void);
TTF_Font* TTF_OpenFontIndex(const char* file, int ptsize, long index);
void TTF_CloseFont(TTF_Font* font);
int TTF_SetFontSize(TTF_Font* font, int ptsize);
void TTF_SetFontOutline(TTF_Font* font, int outline);
int TTF_FontHeight(const TTF_Font* font);
int TTF_FontLineSkip(const TTF_Font* font);
int TTF_SizeUTF8(TTF_Font* font, const char* text, int* w, int* h);
int TTF_GlyphIsProvided32(TTF_Font* font, uint32_t ch);
}
