// What the page's script (web/site/host.js) provides to the module: drawing, texts, sound, haptics,
// storage and the browser's services. Strings go as (pointer, length) of UTF-8 in the module's memory.
#pragma once

#include <cstdint>

#if defined(__wasm__)
#define INKLING_JS_IMPORT(name) __attribute__((import_module("inkling"), import_name(#name)))
#else
// Native builds of these parts (their tests) provide the functions themselves.
#define INKLING_JS_IMPORT(name)
#endif

namespace engine::js {

extern "C" {
/// Draws one frame: `vertexCount` vertices of 8 floats (x, y in canvas pixels from the top left, r, g, b,
/// a straight alpha in 0..1, u, v) and `commandCount` commands of 3 ints (texture, first vertex, vertex
/// count; texture 0: untextured triangles).
INKLING_JS_IMPORT(draw_frame)
void DrawFrame(const float* vertices, int32_t vertexCount, const int32_t* commands, int32_t commandCount);
/// Renders laid-out lines (`lines`: the lines joined by line breaks) in white with `font` at `pixelSize`
/// into a texture of `width` x `height` pixels, a line every `lineSkip` pixels, each aligned by `align`
/// (0 left, 1 centre, 2 right); with `outlinePx` > 0 also the outline, into a second texture larger by it
/// on every side, written to `*outline`. Returns the face's texture, 0 when nothing could be drawn.
INKLING_JS_IMPORT(make_text)
int32_t MakeText(const char* lines, int32_t length, int32_t font, int32_t pixelSize, int32_t lineSkip,
                 int32_t width, int32_t height, int32_t outlinePx, int32_t align, int32_t* outline);
/// The page's font for `key` ("file#face"), -1 when the site has none.
INKLING_JS_IMPORT(font_open)
int32_t FontOpen(const char* key, int32_t length);
/// Of `font` at `pixelSize`: 0 its height (ascent and descent), 1 the distance from line to line.
INKLING_JS_IMPORT(font_metric)
int32_t FontMetric(int32_t font, int32_t pixelSize, int32_t which);
INKLING_JS_IMPORT(text_width)
int32_t TextWidth(int32_t font, int32_t pixelSize, const char* text, int32_t length);
/// Whether `font` has a glyph for `codepoint`.
INKLING_JS_IMPORT(font_has)
int32_t FontHas(int32_t font, int32_t codepoint);
INKLING_JS_IMPORT(free_texture)
void FreeTexture(int32_t texture);

/// Plays the clip at `path` (inside the content folder) on `channel`; `seconds` is its length, by which
/// the page answers `audio_playing` whether or not the sound could start yet.
INKLING_JS_IMPORT(audio_play)
void AudioPlay(int32_t channel, const char* path, int32_t length, float volume, int32_t loop, float seconds);
INKLING_JS_IMPORT(audio_volume)
void AudioVolume(int32_t channel, float volume);
INKLING_JS_IMPORT(audio_pause)
void AudioPause(int32_t channel);
INKLING_JS_IMPORT(audio_resume)
void AudioResume(int32_t channel);
INKLING_JS_IMPORT(audio_stop)
void AudioStop(int32_t channel);
INKLING_JS_IMPORT(audio_playing)
int32_t AudioPlaying(int32_t channel);

INKLING_JS_IMPORT(vibrate)
void Vibrate(int32_t milliseconds);
INKLING_JS_IMPORT(open_url)
void OpenUrl(const char* url, int32_t length);

/// Stores the whole preferences object (one JSON text) in one write; false when the browser refused it.
INKLING_JS_IMPORT(prefs_save)
int32_t PrefsSave(const char* json, int32_t length);
/// The length of the stored preferences text (-1: none); `prefs_read` copies it to `out`.
INKLING_JS_IMPORT(prefs_length)
int32_t PrefsLength();
INKLING_JS_IMPORT(prefs_read)
void PrefsRead(char* out, int32_t length);
}

}  // namespace engine::js
