// replay.cpp — records, checks and renews the golden replays: the real game loop, headless, on a virtual clock.
//
//   replay record FILE --source ROOT               run FILE's script, rewrite its passes, print what changed
//   replay check FILE --source ROOT --out DIR [--baselines DIR]
//                                                  replay FILE's input; a frame that differs fails with its
//                                                  pass and leaves actual, expected and difference PNGs in DIR
//   replay frame FILE PASS OUT.png --source ROOT   the frame FILE's input shows after PASS, as a PNG
//
// The expected frame is not kept in the recording: `check` asks scripts/replay-baseline, which builds
// this tool at the last commit that changed the recordings and replays to the failing pass there.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "app/app.h"
#include "app/assets.h"
#include "fixture.h"
#include "frames.h"
#include "phone/phone.h"
#include "platform/platform.h"
#include "platform/platform_testing.h"
#include "recording.h"
#include "script.h"

namespace fs = std::filesystem;

namespace {

// What run hands back to record, check and frame. The passes stand in the order their input was
// asked for, so a pass number is an index into the vector. A non-empty error means the fixture
// could not be made or frames and passes came apart.
struct run_outcome {
  std::vector<pass_record> passes;
  int exit_code = 0;
  std::string error;
};

// Builds the "name:type" text a recording holds, such as "pi01:once". A sound or play type without
// a name here falls back to its number; naming it later changes the text, and recordings holding
// the number then no longer match.
std::string sound_name(const SoundPlay &play) {
  std::string name = play.sound == snd_kesiki ? "kesiki" : play.sound == snd_pi01 ? "pi01" : std::to_string(play.sound);
  std::string type = play.play_type == PLAY_LOOP ? "loop" : play.play_type == PLAY_ONCE ? "once" : std::to_string(play.play_type);
  return name + ":" + type;
}

// Converts the platform's input into what a recording keeps. The keys are pushed by rising code
// because same_input compares the lists element by element, so another order would count as
// different input. Of the mouse buttons just the left one is kept.
pass_record input_record(const ScriptedInput &input) {
  pass_record pass;
  for (int k = 0; k < 256; ++k) {
    if (input.keys[k]) pass.keys.push_back(k);
  }
  pass.x = input.mouse_x;
  pass.y = input.mouse_y;
  pass.button = (input.mouse_buttons & MOUSE_BUTTON_LEFT) != 0;
  pass.close = input.close_window;
  pass.turn_width = input.window_width;
  pass.turn_height = input.window_height;
  return pass;
}

// The reverse of input_record, by which check and frame feed recorded passes back. A key code
// serves as an index, so it has to lie within 0 to 255.
ScriptedInput scripted_input(const pass_record &pass) {
  ScriptedInput input;
  for (int k : pass.keys) input.keys[k] = 1;
  input.mouse_x = pass.x;
  input.mouse_y = pass.y;
  input.mouse_buttons = pass.button ? MOUSE_BUTTON_LEFT : 0;
  input.close_window = pass.close;
  input.window_width = pass.turn_width;
  input.window_height = pass.turn_height;
  return input;
}

// One run of the game in the recording's data folder. `input` gives each pass's input; `presented`
// sees each pass's record once its frame is out and may stop the run by returning false.
run_outcome run(const recording &rec, const std::string &source, const std::function<ScriptedInput(int)> &input,
                const std::function<bool(int, const pass_record &)> &presented) {
  run_outcome out;
  const std::string folder = make_fixture(rec.data, source, out.error);
  if (folder.empty()) return out;
  const fs::path previous = fs::current_path();
  fs::current_path(folder);

  // Set once the presented callback asks to end. The game is not cut off: its next request for
  // input gets a closed window and it leaves by its own way, so passes may still be added after
  // the stop.
  bool stop = false;
  std::size_t sounds_seen = 0;
  // Moves log entries not yet claimed into the given pass. sounds_seen outlives the call, so a
  // play lands in one pass alone: with 3 plays logged at one frame and 5 at the next, the second
  // takes entries 3 and 4. A play started after a frame therefore goes to the following pass.
  auto take_sounds = [&](pass_record &pass) {
    const std::vector<SoundPlay> &log = SoundPlayLog();
    for (; sounds_seen < log.size(); ++sounds_seen) pass.sounds.push_back(sound_name(log[sounds_seen]));
  };
  reset_game_records();
  // Only a recording that names its window may show the phone's layout: the others were made on the
  // classic screens alone, and stay on them whatever their script does to the window.
  const int phone_enabled = phone.enabled;
  phone.enabled = rec.window ? 1 : 0;
  HeadlessOptions options;
  options.seed = rec.seed;
  options.window_width = rec.window_width;
  options.window_height = rec.window_height;
  options.pixel_ratio = rec.pixel_ratio;
  // Stores the input before the game gets it, so out.passes.back() is the pass in progress when
  // on_present fires. After a stop the caller's input function is no longer asked.
  options.input = [&](int pass) {
    ScriptedInput given = stop ? ScriptedInput{} : input(pass);
    if (stop) given.close_window = true;
    out.passes.push_back(input_record(given));
    return given;
  };
  options.on_present = [&](int frame) {
    pass_record &pass = out.passes.back();
    // The frame number has to equal the index of the newest pass: frame 3 needs exactly 4 inputs
    // taken. Otherwise checksums would be filed under the wrong input.
    if (frame + 1 != static_cast<int>(out.passes.size())) out.error = "a frame was presented twice in one pass";
    pass.presented = true;
    int width = 0, height = 0;
    GetFrameSize(&width, &height);
    pass.frame = frame_checksum(BackBufferPixels(), width, height);
    take_sounds(pass);
    if (!stop && !presented(frame, pass)) stop = true;
  };
  UseHeadlessPlatform(options);
  out.exit_code = run_game();
  // Plays started after the last frame have no later frame to collect them, so they join the last
  // pass here. The presented callback saw that pass without them, which is why check compares the
  // last pass again after the run.
  if (!out.passes.empty()) take_sounds(out.passes.back());
  phone.enabled = phone_enabled;

  // The folder is left before it is removed, since some systems refuse to delete a process's
  // current directory.
  fs::current_path(previous);
  remove_fixture(folder);
  return out;
}

// One pass as text for a mismatch message. No keys, the pointer at 10,20, the button up and
// nothing presented gives "- 10,20 up no frame". A close replaces the key names; a turn goes in
// front of them.
std::string describe(const pass_record &p) {
  std::string s;
  for (int k : p.keys) s += (s.empty() ? "" : "+") + key_name(k);
  if (s.empty()) s = "-";
  if (p.close) s = "close";
  if (p.turn_width > 0) s = "turned to " + std::to_string(p.turn_width) + " x " + std::to_string(p.turn_height) + ", " + s;
  char frame[20] = "no frame";
  if (p.presented) std::snprintf(frame, sizeof frame, "%016llx", static_cast<unsigned long long>(p.frame));
  s += " " + std::to_string(p.x) + "," + std::to_string(p.y) + (p.button ? " down " : " up ") + frame;
  for (const std::string &sound : p.sounds) s += " " + sound;
  return s;
}

// Pass numbers where two runs differ, as ranges: "12-15, 40".
std::string changed_passes(const std::vector<pass_record> &before, const std::vector<pass_record> &after, int &count) {
  std::string ranges;
  count = 0;
  // Passes beyond the end of the shorter run count as changed. With 5 passes before, 7 after and
  // pass 2 different, the text is "2, 5-6" and count is 3.
  const std::size_t n = std::max(before.size(), after.size());
  for (std::size_t i = 0; i < n;) {
    auto differs = [&](std::size_t k) {
      return k >= before.size() || k >= after.size() || !before[k].same_input(after[k]) || !before[k].same_output(after[k]);
    };
    if (!differs(i)) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j + 1 < n && differs(j + 1)) ++j;
    count += static_cast<int>(j - i + 1);
    if (!ranges.empty()) ranges += ", ";
    ranges += std::to_string(i) + (j > i ? "-" + std::to_string(j) : "");
    i = j + 1;
  }
  return ranges;
}

// Runs the script and replaces the passes and the exit code; the head and the settings are carried
// over from old. The recording is rewritten only when neither the run nor the script reports an
// error. The comparison with the old passes is just for the message and does not affect the
// result.
int record(const std::string &path, const recording &old, const std::string &source) {
  script_player player;
  std::string error;
  if (!player.load(old.script, error)) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
    return 1;
  }
  const run_outcome now = run(old, source, [&](int) { return player.next(); }, [](int, const pass_record &) { return true; });
  recording renewed = old;
  renewed.passes = now.passes;
  renewed.exit_code = now.exit_code;
  if (!now.error.empty() || !player.error().empty()) {
    // What the script made of the game up to the failure, for a look; the recording stays as it was.
    write_recording(path + ".failed", renewed);
    std::fprintf(stderr, "%s: %s (the passes so far: %s.failed)\n", path.c_str(),
                 (now.error.empty() ? player.error() : now.error).c_str(), path.c_str());
    return 1;
  }
  if (!write_recording(path, renewed)) {
    std::fprintf(stderr, "%s: cannot write\n", path.c_str());
    return 1;
  }
  int count = 0;
  const std::string ranges = changed_passes(old.passes, now.passes, count);
  const std::string name = fs::path(path).stem().string();
  if (count == 0 && old.exit_code == now.exit_code) {
    std::printf("%s: unchanged, %zu passes\n", name.c_str(), now.passes.size());
  } else {
    std::printf("%s: %d of %zu passes changed (was %zu): %s%s\n", name.c_str(), count, now.passes.size(),
                old.passes.size(), ranges.c_str(),
                old.exit_code != now.exit_code ? (", exit code " + std::to_string(now.exit_code)).c_str() : "");
  }
  return 0;
}

// The frame the recording expects, from the code of the last commit that changed the recordings.
bool expected_frame(const std::string &path, int pass, const std::string &source, const std::string &baselines,
                    const std::string &png) {
  const char *wanted = std::getenv("TILORA_REPLAY_BASELINE");
  // Without a baselines folder, or with TILORA_REPLAY_BASELINE set to 0, nothing is built and
  // check reports the failure without an expected picture.
  if (baselines.empty() || (wanted && std::string(wanted) == "0")) return false;
  std::fprintf(stderr, "  building the expected frame at the recordings' commit (scripts/replay-baseline) ...\n");
  const std::string command = "bash '" + source + "/scripts/replay-baseline' '" + path + "' " + std::to_string(pass) +
                              " '" + png + "' '" + baselines + "' >&2";
  return std::system(command.c_str()) == 0;
}

// Compares pass by pass while frames come out, then makes the checks that need the ended run: its
// length, its last pass and its exit code. failure keeps the first reason and decides the result;
// failed_pass is set for a differing frame alone, and it is what leads to the pictures.
int check(const std::string &path, const recording &rec, const std::string &source, const std::string &out_dir,
          const std::string &baselines) {
  const std::string name = fs::path(path).stem().string();
  std::string failure;
  int failed_pass = -1;
  frame_pixels actual;
  auto fail = [&](int pass, const std::string &why) {
    if (failure.empty()) failure = "pass " + std::to_string(pass) + ": " + why;
  };
  const run_outcome now = run(
      rec, source,
      [&](int pass) {
        if (pass < static_cast<int>(rec.passes.size())) return scripted_input(rec.passes[pass]);
        fail(pass, "the game still runs after the recorded end");
        ScriptedInput closed;
        closed.close_window = true;
        return closed;
      },
      [&](int pass, const pass_record &got) {
        const pass_record &want = rec.passes[pass];
        // Tested ahead of the other output, so a pass that differs in both frame and sounds is
        // reported as a frame and gets pictures. The pixels are copied now because the PNG is
        // written after the run, when the back buffer may hold something else.
        if (want.presented && got.frame != want.frame) {
          fail(pass, "the frame differs");
          failed_pass = pass;
          GetFrameSize(&actual.width, &actual.height);
          const std::uint32_t *pixels = BackBufferPixels();
          actual.pixels.assign(pixels, pixels + std::size_t(actual.width) * std::size_t(actual.height));
        } else if (!got.same_output(want)) {
          fail(pass, "recorded: " + describe(want) + "\n  replayed: " + describe(got));
        }
        return failure.empty();
      });
  if (!now.error.empty()) {
    std::fprintf(stderr, "replay %s: %s\n", name.c_str(), now.error.c_str());
    return 1;
  }
  if (failure.empty()) {
    const std::size_t last = now.passes.size() - 1;
    // A run longer than the recording has already failed in the input callback, so here it is
    // shorter or equally long. Length goes first because the last passes correspond only when the
    // lengths are equal.
    if (now.passes.size() < rec.passes.size()) {
      fail(static_cast<int>(last), "the game ended here; the recording goes on to pass " + std::to_string(rec.passes.size() - 1));
    } else if (!now.passes[last].same_output(rec.passes[last])) {
      fail(static_cast<int>(last), "recorded: " + describe(rec.passes[last]) + "\n  replayed: " + describe(now.passes[last]));
    } else if (now.exit_code != rec.exit_code) {
      fail(static_cast<int>(last), "exit code " + std::to_string(now.exit_code) + ", recorded " + std::to_string(rec.exit_code));
    }
  }
  if (failure.empty()) {
    std::printf("replay %s: %zu passes as recorded\n", name.c_str(), now.passes.size());
    return 0;
  }
  std::fprintf(stderr, "replay %s: %s\n", name.c_str(), failure.c_str());
  if (failed_pass >= 0) {
    fs::create_directories(out_dir);
    const std::string stem = (fs::path(out_dir) / (name + "-pass" + std::to_string(failed_pass))).string();
    if (save_frame(actual, stem + "-actual.png")) std::fprintf(stderr, "  actual frame:   %s-actual.png\n", stem.c_str());
    frame_pixels expected;
    std::string summary;
    const bool have_expected =
        expected_frame(path, failed_pass, source, baselines, stem + "-expected.png") && load_frame(stem + "-expected.png", expected);
    if (have_expected && save_difference(expected, actual, stem + "-difference.png", summary)) {
      std::fprintf(stderr, "  expected frame: %s-expected.png\n  difference:     %s-difference.png (%s)\n", stem.c_str(),
                   stem.c_str(), summary.c_str());
      // A shallow clone, say, can name the wrong commit: then the picture is not the recorded frame.
      if (frame_checksum(expected.pixels.data(), expected.width, expected.height) != rec.passes[failed_pass].frame) {
        std::fprintf(stderr, "  beware: that expected frame does not have the recorded checksum either, so it shows\n"
                             "  the recordings' last commit, not what was recorded (was the recording written by hand?)\n");
      }
    } else if (have_expected && !summary.empty()) {
      std::fprintf(stderr, "  expected frame: %s-expected.png (%s)\n", stem.c_str(), summary.c_str());
    } else {
      std::fprintf(stderr, "  no expected frame: run scripts/replay-baseline %s %d OUT.png CACHE for it\n", path.c_str(),
                   failed_pass);
    }
  }
  std::fprintf(stderr, "  if the change is meant: scripts/renew-replays %s, and name the renewal in the commit message\n",
               name.c_str());
  return 1;
}

// Replays up to the wanted pass, saves the back buffer there and asks for the stop. Nothing is
// compared, so it also serves a recording that no longer matches. If the run never presents that
// pass, saved stays false and the result is 1.
int frame(const std::string &path, const recording &rec, int wanted, const std::string &source, const std::string &png) {
  bool saved = false;
  const run_outcome now = run(
      rec, source,
      [&](int pass) {
        if (pass < static_cast<int>(rec.passes.size())) return scripted_input(rec.passes[pass]);
        ScriptedInput closed;
        closed.close_window = true;
        return closed;
      },
      [&](int pass, const pass_record &) {
        if (pass == wanted) saved = SaveBackBufferPng(png.c_str()) == 0;
        return pass < wanted;
      });
  if (!saved) std::fprintf(stderr, "%s: no frame for pass %d %s\n", path.c_str(), wanted, now.error.c_str());
  return saved ? 0 : 1;
}

int usage() {
  std::fprintf(stderr,
               "usage: replay record FILE --source ROOT\n"
               "       replay check FILE --source ROOT --out DIR [--baselines DIR]\n"
               "       replay frame FILE PASS OUT.png --source ROOT\n");
  return 2;
}

}  // namespace

int main(int argc, char **argv) {
  std::vector<std::string> plain;
  std::map<std::string, std::string> options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option takes the next argument as its value. In a check call, a final "--out" with
    // nothing after it lands among the plain arguments, makes them 3 instead of 2, and so leads to
    // the usage text.
    if (arg.rfind("--", 0) == 0 && i + 1 < argc) {
      options[arg] = argv[++i];
    } else {
      plain.push_back(arg);
    }
  }
  if (plain.size() < 2 || !options.count("--source")) return usage();
  // Paths are made absolute before a mode starts because run changes the current directory. An
  // empty one stays empty: without --baselines the lookup yields "", which expected_frame takes as
  // no baselines.
  auto absolute = [](const std::string &p) { return p.empty() ? p : fs::absolute(p).lexically_normal().string(); };
  const std::string mode = plain[0], path = absolute(plain[1]), source = absolute(options["--source"]);
  recording rec;
  std::string error;
  if (!read_recording(path, rec, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  if (mode == "record" && plain.size() == 2) return record(path, rec, source);
  if (mode == "check" && plain.size() == 2 && options.count("--out")) {
    return check(path, rec, source, absolute(options["--out"]), absolute(options["--baselines"]));
  }
  if (mode == "frame" && plain.size() == 4) return frame(path, rec, std::atoi(plain[2].c_str()), source, absolute(plain[3]));
  return usage();
}
