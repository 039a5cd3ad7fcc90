// text.cpp — fonts, formatted UTF-8 text and the on-screen debug print, over SDL_ttf, with the system's font lookup.
//
// The game creates and deletes its fonts in every frame, and opening a face costs about a
// millisecond, so opened faces stay in a cache for the whole run, and so do rendered strings:
// a frame's create, draw and delete then cost microseconds. Finding the default face (on Linux, fontconfig
// reading its configuration and sorting every installed font) runs on a thread of its own while
// the window opens and the pictures load; the first text drawn waits for it.
#include <SDL.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <future>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/platform_testing.h"
#include "platform/system/system.h"
#include "platform/utf8.h"

namespace {

constexpr int DEFAULT_SIZE = 16;
constexpr int DEFAULT_THICKNESS = 3;
constexpr int DEBUG_LINE_HEIGHT = 16;
constexpr std::size_t RENDER_CACHE_LIMIT = 512;
constexpr std::size_t WIDTH_CACHE_LIMIT = 512;

struct face_key {
  std::string path;
  int size;
  int style;
  int outline;
  bool operator<(const face_key &other) const {
    return std::tie(path, size, style, outline) < std::tie(other.path, other.size, other.style, other.outline);
  }
};

struct font_desc {
  bool in_use = false;
  std::string path;
  int size = DEFAULT_SIZE;
  int style = TTF_STYLE_NORMAL;
  bool antialiased = true;
  int edge = 0;  // outline width in pixels, 0 for none
};

struct render_key {
  face_key face;
  bool antialiased;
  std::uint32_t color;
  std::string text;
  // Written out: the browser's C++ library has no three-way comparison of strings.
  bool operator<(const render_key &other) const {
    return std::tie(face, antialiased, color, text) < std::tie(other.face, other.antialiased, other.color, other.text);
  }
};

struct text_state {
  bool open = false;
  std::shared_future<std::string> default_path;  // the default face's file, once found
  std::map<std::string, std::string> face_paths;  // face name -> file
  std::map<face_key, TTF_Font *> faces;
  std::map<render_key, SDL_Surface *> renders;
  std::map<std::pair<face_key, std::string>, int> widths;  // text measured, for centring it every frame
  std::vector<font_desc> fonts;
  std::vector<font_desc> styles;  // every font text was drawn with, numbered for the frame's commands
  std::vector<std::string> debug;  // finished lines, then the line being written
  std::vector<std::string> game_texts;  // what every face must cover
};

text_state txt;

// The face every text falls back to, once the lookup's thread has found it.
const std::string &default_path() {
  if (txt.default_path.wait_for(std::chrono::seconds(0)) == std::future_status::ready) return txt.default_path.get();
  const char *step = platform::start_mark("waiting for the font lookup");
  const std::string &path = txt.default_path.get();
  platform::start_mark(step);
  return path;
}

std::string face_path(const char *face) {
  if (!face || !*face) return default_path();
  auto found = txt.face_paths.find(face);
  if (found != txt.face_paths.end()) return found->second;
  // Only a face of exactly that family will do; anything else falls back to the default face.
  std::string path = platform::face_file(face, txt.game_texts);
  if (path.empty()) path = default_path();
  txt.face_paths.emplace(face, path);
  return path;
}

TTF_Font *open_face(const face_key &key) {
  auto found = txt.faces.find(key);
  if (found != txt.faces.end()) return found->second;
  TTF_Font *font = TTF_OpenFont(key.path.c_str(), key.size);
  if (font) {
    TTF_SetFontStyle(font, key.style);
    TTF_SetFontOutline(font, key.outline);
    // Full hinting rounds IPAGothic's thin underscore away at 16 pixels ("Z_Key" read "Z Key");
    // light hinting keeps it as a soft line and changes little else.
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  }
  txt.faces.emplace(key, font);
  return font;
}

// Invalid UTF-8 (a file name from another system, say) shows as U+FFFD, never as stray bytes; so
// does a NUL, which would end the text SDL_ttf is given.
std::string valid_utf8(const std::string &text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t c = 0;
    const int used = platform::decode_utf8(text.data() + i, text.size() - i, c);
    if (used <= 0 || c == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(text, i, static_cast<std::size_t>(used));
      i += static_cast<std::size_t>(used);
    }
  }
  return out;
}

SDL_Surface *render(const face_key &face, bool antialiased, std::uint32_t color, const std::string &text) {
  render_key key{face, antialiased, color, text};
  auto found = txt.renders.find(key);
  if (found != txt.renders.end()) return found->second;
  if (txt.renders.size() >= RENDER_CACHE_LIMIT) {
    for (auto &entry : txt.renders) SDL_FreeSurface(entry.second);
    txt.renders.clear();
  }
  SDL_Surface *surface = nullptr;
  if (TTF_Font *font = open_face(face)) {
    const SDL_Color sdl_color{Uint8(color >> 16), Uint8(color >> 8), Uint8(color), 255};
    SDL_Surface *raw = antialiased ? TTF_RenderUTF8_Blended(font, text.c_str(), sdl_color)
                                   : TTF_RenderUTF8_Solid(font, text.c_str(), sdl_color);
    if (raw) {
      surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(raw);
      if (surface) SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
    }
  }
  txt.renders.emplace(std::move(key), surface);
  return surface;
}

void blit_text(SDL_Surface *surface, int x, int y) {
  if (!surface) return;
  SDL_Rect to{x, y, surface->w, surface->h};
  SDL_BlitSurface(surface, nullptr, platform::back_buffer(), &to);
}

// A text command names its font by a style number, as font handles live only within one frame.
int style_of(const font_desc &font) {
  for (std::size_t i = 0; i < txt.styles.size(); ++i) {
    const font_desc &style = txt.styles[i];
    if (style.path == font.path && style.size == font.size && style.style == font.style &&
        style.antialiased == font.antialiased && style.edge == font.edge) {
      return static_cast<int>(i);
    }
  }
  txt.styles.push_back(font);
  return static_cast<int>(txt.styles.size() - 1);
}

void draw_text(int x, int y, std::uint32_t color, const font_desc &font, std::string &&utf8) {
  if (utf8.empty()) return;
  platform::draw_command &command = platform::add_command(platform::command_kind::text);
  command.x1 = x;
  command.y1 = y;
  command.color = color & 0xFFFFFFu;
  command.handle = style_of(font);
  command.text = std::move(utf8);
}

std::string format_text(const char *format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  char small[256];
  const int length = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (length < 0) return "";
  if (length < static_cast<int>(sizeof small)) return std::string(small, static_cast<std::size_t>(length));
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, args);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

font_desc default_font(bool antialiased, int edge) {
  font_desc font;
  font.path = default_path();
  font.antialiased = antialiased;
  font.edge = edge;
  return font;
}

}  // namespace

namespace platform {

bool open_text() {
  if (txt.open) return true;
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "tilora: cannot start text drawing: %s\n", TTF_GetError());
    return false;
  }
  // The player's language is chosen by now: the faces must draw its texts as well.
  const std::size_t given = txt.game_texts.size();
  for (std::size_t i = 0; i < given; ++i) {
    const char *translated = TranslateText(txt.game_texts[i].c_str());
    if (txt.game_texts[i] != translated) txt.game_texts.emplace_back(translated);
  }
  // Without threads the lookup runs when the face is first needed.
  const std::launch when = platform::THREADS ? std::launch::async : std::launch::deferred;
  txt.default_path = std::async(when, platform::default_face_file, txt.game_texts).share();
  txt.open = true;
  return true;
}

void close_text() {
  for (auto &entry : txt.renders) SDL_FreeSurface(entry.second);
  for (auto &entry : txt.faces) {
    if (entry.second) TTF_CloseFont(entry.second);
  }
  txt = text_state{};
  TTF_Quit();
}

void reset_debug_lines() { txt.debug.clear(); }

namespace {

// What a text command paints: its outline first when the font has one, then the text over it.
struct text_layer {
  SDL_Surface *surface;
  int x, y;
};

int text_layers(const draw_command &command, text_layer (&layers)[2]) {
  if (command.handle < 0 || command.handle >= static_cast<int>(txt.styles.size())) return 0;
  const font_desc &font = txt.styles[static_cast<std::size_t>(command.handle)];
  const std::string text = valid_utf8(command.text);
  int count = 0;
  if (font.edge > 0) {
    const face_key outline{font.path, font.size, font.style, font.edge};
    layers[count++] = {render(outline, font.antialiased, 0x000000, text), command.x1 - font.edge, command.y1 - font.edge};
  }
  layers[count++] = {render(face_key{font.path, font.size, font.style, 0}, font.antialiased, command.color, text),
                     command.x1, command.y1};
  return count;
}

SDL_Rect place_of_layers(const text_layer *layers, int count) {
  SDL_Rect place{0, 0, 0, 0};
  for (int i = 0; i < count; ++i) {
    if (!layers[i].surface) continue;
    const SDL_Rect layer{layers[i].x, layers[i].y, layers[i].surface->w, layers[i].surface->h};
    SDL_UnionRect(&place, &layer, &place);
  }
  return place;
}

}  // namespace

// Rendered strings stay in the cache, so knowing a text's size costs a lookup, not a rendering.
SDL_Rect text_place(const draw_command &command) {
  text_layer layers[2];
  return place_of_layers(layers, text_layers(command, layers));
}

SDL_Rect paint_text(const draw_command &command) {
  text_layer layers[2];
  const int count = text_layers(command, layers);
  for (int i = 0; i < count; ++i) blit_text(layers[i].surface, layers[i].x, layers[i].y);
  return place_of_layers(layers, count);
}

void draw_debug_lines() {
  // No lines, no font: the start-up frame would otherwise wait for the face lookup, which the
  // title's first text can wait for later, when more of it is done.
  if (txt.debug.empty()) return;
  const font_desc font = default_font(false, 1);
  int y = 0;
  for (const std::string &line : txt.debug) {
    draw_text(1, y + 1, 0xFFFFFF, font, std::string(line));
    y += DEBUG_LINE_HEIGHT;
  }
}

}  // namespace platform

int CreateFontToHandle(const char *face, int size, int thickness, int font_type, int, int edge_size,
                       int italic) {
  if (!txt.open) return -1;
  font_desc font;
  font.in_use = true;
  font.path = face_path(face);
  font.size = size > 0 ? size : DEFAULT_SIZE;
  const int weight = 100 * (thickness >= 0 ? thickness : DEFAULT_THICKNESS);
  font.style = (weight >= 600 ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL) | (italic ? TTF_STYLE_ITALIC : 0);
  font.antialiased = font_type == FONT_TYPE_ANTIALIASED || font_type == FONT_TYPE_ANTIALIASED_EDGE;
  font.edge = font_type == FONT_TYPE_ANTIALIASED_EDGE ? (edge_size > 0 ? edge_size : 1) : 0;
  for (std::size_t i = 0; i < txt.fonts.size(); ++i) {
    if (!txt.fonts[i].in_use) {
      txt.fonts[i] = font;
      return static_cast<int>(i);
    }
  }
  txt.fonts.push_back(font);
  return static_cast<int>(txt.fonts.size() - 1);
}

int SetGameTexts(const char *const *texts, int count) {
  if (txt.open) return -1;
  txt.game_texts.clear();
  for (int i = 0; texts && i < count; ++i) {
    if (texts[i]) txt.game_texts.emplace_back(texts[i]);
  }
  return 0;
}

int DeleteFontToHandle(int font) {
  if (font < 0 || font >= static_cast<int>(txt.fonts.size()) || !txt.fonts[font].in_use) return -1;
  txt.fonts[font].in_use = false;
  return 0;
}

int DrawFormatTextToHandle(int x, int y, int color, int font, const char *format, ...) {
  if (font < 0 || font >= static_cast<int>(txt.fonts.size()) || !txt.fonts[font].in_use) return -1;
  va_list args;
  va_start(args, format);
  std::string text = format_text(format, args);
  va_end(args);
  draw_text(x, y, static_cast<std::uint32_t>(color), txt.fonts[font], std::move(text));
  return 0;
}

int GetTextWidthToHandle(int font, const char *text) {
  if (font < 0 || font >= static_cast<int>(txt.fonts.size()) || !txt.fonts[font].in_use || !text) return -1;
  const font_desc &desc = txt.fonts[font];
  std::pair<face_key, std::string> key{face_key{desc.path, desc.size, desc.style, desc.edge}, text};
  const auto known = txt.widths.find(key);
  if (known != txt.widths.end()) return known->second;
  TTF_Font *face = open_face(key.first);
  int width = 0, height = 0;
  if (!face || TTF_SizeUTF8(face, valid_utf8(text).c_str(), &width, &height) != 0) return -1;
  // A clock or a count measured each second would grow the table without end.
  if (txt.widths.size() >= WIDTH_CACHE_LIMIT) txt.widths.clear();
  txt.widths.emplace(std::move(key), width);
  return width;
}

int DrawFormatText(int x, int y, int color, const char *format, ...) {
  if (!txt.open) return -1;
  va_list args;
  va_start(args, format);
  std::string text = format_text(format, args);
  va_end(args);
  draw_text(x, y, static_cast<std::uint32_t>(color), default_font(false, 0), std::move(text));
  return 0;
}

// Text goes to the current line; a newline ends it. Old lines scroll off the top.
int PrintDebugText(const char *format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = format_text(format, args);
  va_end(args);
  if (txt.debug.empty()) txt.debug.emplace_back();
  for (char c : text) {
    if (c == '\n') {
      txt.debug.emplace_back();
    } else {
      txt.debug.back() += c;
    }
  }
  const std::size_t max_lines = platform::SCREEN_HEIGHT / DEBUG_LINE_HEIGHT;
  // The trailing line is still being written and takes a screen line only once it has text.
  const std::size_t shown = txt.debug.back().empty() ? txt.debug.size() - 1 : txt.debug.size();
  if (shown > max_lines) txt.debug.erase(txt.debug.begin(), txt.debug.begin() + long(shown - max_lines));
  return 0;
}

std::vector<std::string> DebugPrintLines() {
  std::vector<std::string> lines = txt.debug;
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}
