// decode_workers_desktop.cpp — worker threads that decode pictures off the main thread, nearest to need first.
//
// The workers share one record with the main thread, guarded by its mutex, and keep it alive
// themselves: at shut-down the main thread only tells them to stop and leaves at once, while a
// decode under way (a slow HEIC may take a second) finishes on its own and is thrown away.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/pictures/pictures.h"
#include "platform/system/system.h"

namespace {

struct finished {
  int picture;
  SDL_Surface *surface;
};

struct shared_work {
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable settled;  // a job finished: for a test waiting until the workers are idle
  std::deque<platform::decode_job> queue;
  std::vector<int> running;  // the pictures being decoded now
  std::vector<finished> done;
  bool stop = false;
  Uint32 wake_event = 0;
};

struct worker_pool {
  std::shared_ptr<shared_work> work;
  std::vector<std::thread> threads;

  // Also at exit without a shut-down (Xlib ends the process when the X server goes away): a
  // thread still joinable when its object is destroyed would abort the whole program.
  ~worker_pool() { platform::stop_decoders(); }
};

worker_pool pool;

void work_loop(std::shared_ptr<shared_work> work) {
  std::unique_lock lock(work->mutex);
  for (;;) {
    work->wake.wait(lock, [&] { return work->stop || !work->queue.empty(); });
    if (work->stop) return;
    platform::decode_job job = std::move(work->queue.front());
    work->queue.pop_front();
    work->running.push_back(job.picture);
    lock.unlock();
    SDL_Surface *surface = platform::decode_picture_file(job.path, job.width, job.height);
    lock.lock();
    work->running.erase(std::find(work->running.begin(), work->running.end(), job.picture));
    if (work->stop) {
      SDL_FreeSurface(surface);
      return;
    }
    work->done.push_back({job.picture, surface});
    work->settled.notify_all();
    // SDL_PushEvent is safe from any thread; the event only wakes a main thread waiting for one.
    SDL_Event event{};
    event.type = work->wake_event;
    SDL_PushEvent(&event);
  }
}

// One worker on a machine of two cores or fewer, so that the main thread keeps a core of its own.
unsigned worker_count() { return std::clamp(std::thread::hardware_concurrency() / 2, 1u, 2u); }

void start_workers() {
  if (pool.work) return;
  // Pictures pass through buffers of a few megabytes, allocated on the worker and freed on the main
  // thread: they must go back to the system when freed, not stay in the worker's arena.
  platform::return_large_blocks_at_once();
  pool.work = std::make_shared<shared_work>();
  const Uint32 event = SDL_RegisterEvents(1);
  pool.work->wake_event = event == Uint32(-1) ? Uint32(SDL_USEREVENT) : event;
  for (unsigned i = 0; i < worker_count(); ++i) pool.threads.emplace_back(work_loop, pool.work);
}

}  // namespace

namespace platform {

std::vector<int> replace_decode_queue(std::vector<decode_job> jobs) {
  if (!pool.work && jobs.empty()) return {};
  start_workers();
  std::vector<int> dropped;
  {
    std::lock_guard lock(pool.work->mutex);
    for (const decode_job &job : pool.work->queue) dropped.push_back(job.picture);
    // A picture being decoded now is not decoded twice.
    std::erase_if(jobs, [&](const decode_job &job) {
      return std::find(pool.work->running.begin(), pool.work->running.end(), job.picture) != pool.work->running.end();
    });
    pool.work->queue.assign(jobs.begin(), jobs.end());
  }
  pool.work->wake.notify_all();
  // A job queued again is not dropped.
  std::erase_if(dropped, [&](int picture) {
    return std::any_of(jobs.begin(), jobs.end(), [&](const decode_job &job) { return job.picture == picture; });
  });
  return dropped;
}

bool take_decoded(int &picture, SDL_Surface *&surface) {
  if (!pool.work) return false;
  std::lock_guard lock(pool.work->mutex);
  if (pool.work->done.empty()) return false;
  picture = pool.work->done.front().picture;
  surface = pool.work->done.front().surface;
  pool.work->done.erase(pool.work->done.begin());
  return true;
}

bool decoders_busy() {
  if (!pool.work) return false;
  std::lock_guard lock(pool.work->mutex);
  return !pool.work->queue.empty() || !pool.work->running.empty() || !pool.work->done.empty();
}

bool wait_decoders_idle(int timeout_milliseconds) {
  if (!pool.work) return true;
  std::unique_lock lock(pool.work->mutex);
  return pool.work->settled.wait_for(lock, std::chrono::milliseconds(timeout_milliseconds),
                                     [] { return pool.work->queue.empty() && pool.work->running.empty(); });
}

void stop_decoders() {
  if (!pool.work) return;
  {
    std::lock_guard lock(pool.work->mutex);
    pool.work->stop = true;
    pool.work->queue.clear();
    for (const finished &f : pool.work->done) SDL_FreeSurface(f.surface);
    pool.work->done.clear();
  }
  pool.work->wake.notify_all();
  for (std::thread &thread : pool.threads) thread.detach();
  pool.threads.clear();
  pool.work.reset();
}

}  // namespace platform
