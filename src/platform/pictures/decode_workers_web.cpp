// decode_workers_web.cpp — the browser's decoding, without threads: one picture decoded each time a result is asked for.
//
// The page has one thread, and the game's loop gives it back to the browser at each present. A
// picture is therefore decoded on the main thread, when the pass after the one that asked for it
// collects its result: the pass that asked has already shown the work sign by then.
#include <algorithm>
#include <deque>
#include <utility>

#include "platform/pictures/pictures.h"

namespace {

struct decode_queue {
  std::deque<platform::decode_job> jobs;
  // The cache takes results until there are none each pass: answering every other call gives it
  // one decode a pass, so a page of neighbours to decode never holds one frame for long.
  bool gave_one = false;
};

decode_queue queue;

}  // namespace

namespace platform {

std::vector<int> replace_decode_queue(std::vector<decode_job> jobs) {
  std::vector<int> dropped;
  for (const decode_job &job : queue.jobs) {
    const bool queued_again =
        std::any_of(jobs.begin(), jobs.end(), [&](const decode_job &next) { return next.picture == job.picture; });
    if (!queued_again) dropped.push_back(job.picture);
  }
  queue.jobs.assign(jobs.begin(), jobs.end());
  return dropped;
}

bool take_decoded(int &picture, SDL_Surface *&surface) {
  if (std::exchange(queue.gave_one, false) || queue.jobs.empty()) return false;
  queue.gave_one = true;
  const decode_job job = std::move(queue.jobs.front());
  queue.jobs.pop_front();
  picture = job.picture;
  surface = decode_picture_file(job.path, job.width, job.height);
  return true;
}

bool decoders_busy() { return !queue.jobs.empty(); }

bool wait_decoders_idle(int) { return queue.jobs.empty(); }

void stop_decoders() { queue = decode_queue{}; }

}  // namespace platform
