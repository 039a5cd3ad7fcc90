// photo_decode.cpp — decoding and fitting one 12-megapixel photo to 640 x 480, on the calling thread.
//
// Usage: build/bench/photo_decode PHOTO.jpg [more files]   Each file is read, decoded (a JPEG at a
// reduced scale), fitted and cut to 640 x 480, as a worker does it. SDL_image's whole decode and
// conversion are timed beside it for the first file.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/pictures/pictures.h"

namespace {

void decode_and_fit(benchmark::State &state, std::string path) {
  for (auto _ : state) {
    SDL_Surface *fitted = platform::decode_picture_file(path, 640, 480);
    if (!fitted) state.SkipWithError("the file did not decode");
    benchmark::DoNotOptimize(fitted);
    SDL_FreeSurface(fitted);
  }
}

void sdl_image_whole(benchmark::State &state, std::string path) {
  for (auto _ : state) {
    SDL_Surface *loaded = IMG_Load(path.c_str());
    SDL_Surface *argb = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (!argb) state.SkipWithError("SDL_image did not load the file");
    SDL_FreeSurface(loaded);
    SDL_FreeSurface(argb);
  }
}

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: photo_decode PHOTO [more photos]\n");
    return 2;
  }
  for (int i = 1; i < argc; ++i) {
    benchmark::RegisterBenchmark(("decode_and_fit/" + std::string(argv[i])).c_str(), decode_and_fit, std::string(argv[i]))
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("sdl_image_whole", sdl_image_whole, std::string(argv[1]))->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
