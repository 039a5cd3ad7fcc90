// data_files.cpp — the player's data files: read on the caller's thread, written, removed and set aside on a writer thread of their own.
//
// The writer keeps one queue in order. A write or delete replaces one of the same name still
// waiting (only the latest contents matter), so a burst of saves costs one file on disk; a
// set-aside is never replaced, and its caller waits for it. A read of a name with a write still
// waiting answers the waiting contents, so the game always reads what it last wrote.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/platform_testing.h"
#include "platform/system/system.h"

namespace {

constexpr std::size_t MAX_DATA_FILE_BYTES = 4u << 20;
// The least time between two writes of one file while nobody waits for them.
constexpr std::chrono::milliseconds WRITE_SPACING{1000};
enum class job_kind { write, remove, set_aside };

struct job {
  job_kind kind;
  std::string folder;
  std::string name;
  std::string text;  // a write's contents, a set-aside's reason
  bool done = false;
  bool succeeded = false;
};

struct data_files_state {
  std::mutex mutex;
  std::condition_variable work;      // a job queued, the hold lifted, or the writer asked to stop
  std::condition_variable finished;  // a job done
  std::deque<std::shared_ptr<job>> queue;
  std::shared_ptr<job> current;  // the job the writer is carrying out
  std::thread writer;
  bool stopping = false;
  bool held = false;
  bool failed_since_flush = false;
  int hurrying = 0;  // callers waiting for the queue: nothing waits for its spacing meanwhile
  // When each file was last written (folder and name), to space out the writes of one file.
  std::map<std::string, std::chrono::steady_clock::time_point> last_written;

  // The folder: named by a headless run's options (then the environment is never read again in
  // this process), or by the system at the first call.
  bool named_by_test = false;
  bool named = false;
  std::string folder;
  std::string why_none;

  std::atomic<bool> failure_said{false};
  std::atomic<int> files_written{0};
  unsigned long temporaries = 0;  // writer thread only
  std::string prepared;           // writer thread only: the folder made and swept of leftovers

  ~data_files_state();
};

data_files_state files;

std::string path_in(const std::string &folder, const std::string &name) {
  const char last = folder.back();
  return last == '/' || last == platform::PATH_SEPARATOR ? folder + name : folder + platform::PATH_SEPARATOR + name;
}

// Under the lock. The folder of this run; "" when there is none.
const std::string &data_folder() {
  if (!files.named) {
    files.folder = platform::player_data_folder(files.why_none);
    files.named = true;
  }
  return files.folder;
}

void say_first_failure(const std::string &why) {
  if (!files.failure_said.exchange(true)) {
    std::fprintf(stderr, "tilora: the player's data cannot be saved (%s); the game goes on without saving it\n",
                 why.c_str());
  }
}

// "20261216T183000Z": sorts by time, and holds nothing a file name cannot.
std::string utc_stamp() {
  using namespace std::chrono;
  const sys_seconds now = floor<seconds>(system_clock::now());
  const sys_days day = floor<days>(now);
  const year_month_day date{day};
  const hh_mm_ss<seconds> time{now - day};
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02u%02uT%02d%02d%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return stamp;
}

// Writer thread. The folder is made at its first write, and temporaries a killed run left in it
// are removed before this run makes its own.
bool prepare_folder(const std::string &folder, std::string &error) {
  if (files.prepared == folder) return true;
  if (!platform::make_folder(folder, error)) return false;
  std::vector<std::string> names;
  ListFolder(folder.c_str(), names);
  for (const std::string &name : names) {
    std::string ignored;
    if (platform::leftover_temporary(name)) platform::remove_file(path_in(folder, name), ignored);
  }
  files.prepared = folder;
  return true;
}

bool write_file(const job &task, std::string &error) {
  if (!prepare_folder(task.folder, error)) return false;
  const std::string temporary = path_in(task.folder, task.name + std::string(platform::TEMPORARY_MARK) +
                                                         std::to_string(platform::process_id()) + "-" +
                                                         std::to_string(++files.temporaries));
  bool taken = false;
  if (!platform::write_new_file(temporary, task.text, taken, error)) return false;
  if (!platform::rename_file(temporary, path_in(task.folder, task.name), true, taken, error)) {
    std::string ignored;
    platform::remove_file(temporary, ignored);
    return false;
  }
  ++files.files_written;
  return true;
}

bool set_aside(const job &task) {
  const std::string path = path_in(task.folder, task.name);
  const std::string base = task.name + ".bad-" + utc_stamp();
  std::string error;
  for (int suffix = 1; suffix <= 1000; ++suffix) {
    const std::string aside = suffix == 1 ? base : base + "-" + std::to_string(suffix);
    bool taken = false;
    if (platform::rename_file(path, path_in(task.folder, aside), false, taken, error)) {
      std::fprintf(stderr, "tilora: %s set aside as %s: %s\n", path.c_str(), aside.c_str(), task.text.c_str());
      return true;
    }
    if (!taken) break;
  }
  std::fprintf(stderr, "tilora: %s cannot be set aside (%s): %s\n", path.c_str(), task.text.c_str(), error.c_str());
  return false;
}

bool carry_out(const job &task) {
  std::string error;
  switch (task.kind) {
    case job_kind::write:
      if (write_file(task, error)) return true;
      break;
    case job_kind::remove:
      if (platform::remove_file(path_in(task.folder, task.name), error)) return true;
      break;
    case job_kind::set_aside:
      return set_aside(task);
  }
  say_first_failure(error);
  return false;
}

// Under the lock. A file written less than WRITE_SPACING ago is written again only once that time
// is up, unless someone waits for the queue: a game saved after each of ten moves a second is then
// written once a second with its latest board (the later saves replace the waiting one), not ten
// times with two flushes to disk each, and the first save after a pause is written at once.
std::chrono::steady_clock::time_point write_due(const job &task) {
  if (task.kind != job_kind::write || files.stopping || files.hurrying > 0) return {};
  const auto last = files.last_written.find(task.folder + '/' + task.name);
  return last == files.last_written.end() ? std::chrono::steady_clock::time_point{} : last->second + WRITE_SPACING;
}

// Under the lock: one queued job carried out and its outcome recorded.
void finish_job(std::unique_lock<std::mutex> &lock) {
  const std::shared_ptr<job> task = std::move(files.queue.front());
  files.queue.pop_front();
  files.current = task;
  lock.unlock();
  const bool succeeded = carry_out(*task);
  platform::data_folder_changed();
  lock.lock();
  if (task->kind == job_kind::write) files.last_written[task->folder + '/' + task->name] = std::chrono::steady_clock::now();
  task->done = true;
  task->succeeded = succeeded;
  if (!succeeded && task->kind != job_kind::set_aside) files.failed_since_flush = true;
  files.current.reset();
  files.finished.notify_all();
}

void writer_loop() {
  std::unique_lock lock(files.mutex);
  for (;;) {
    files.work.wait(lock, [] { return files.stopping || (!files.held && !files.queue.empty()); });
    if (files.queue.empty()) return;  // asked to stop, and nothing is left
    const auto due = write_due(*files.queue.front());
    if (due > std::chrono::steady_clock::now()) {
      files.work.wait_until(lock, due, [] { return files.stopping || files.hurrying > 0; });
      continue;  // the front job may have been replaced meanwhile
    }
    finish_job(lock);
  }
}

// Under the lock. While the writer is stopping, its thread object is being joined outside the
// lock and is not looked at; the leaving writer takes what is queued meanwhile.
// Without threads (the browser) the queue is carried out here and now, unspaced: a write there
// costs no flush to a disk, and the page copies the folder into lasting storage on its own time.
void start_writer(std::unique_lock<std::mutex> &lock) {
  if (!platform::THREADS) {
    while (!files.queue.empty()) finish_job(lock);
    return;
  }
  if (!files.stopping && !files.writer.joinable()) files.writer = std::thread(writer_loop);
}

// Lets the writer finish every job queued, and ends its thread.
void stop_writer() {
  std::unique_lock lock(files.mutex);
  if (files.stopping || !files.writer.joinable()) return;
  files.stopping = true;
  files.held = false;
  files.work.notify_all();
  lock.unlock();
  files.writer.join();
  lock.lock();
  files.stopping = false;
  // A job queued after the writer's last look at the queue.
  if (!files.queue.empty()) start_writer(lock);
}

data_files_state::~data_files_state() { stop_writer(); }

// The latest job still waiting for the path, or the one being carried out; nullptr when none.
std::shared_ptr<job> pending_job(const std::string &folder, const char *name) {
  for (auto at = files.queue.rbegin(); at != files.queue.rend(); ++at) {
    if ((*at)->folder == folder && (*at)->name == name) return *at;
  }
  if (files.current && files.current->folder == folder && files.current->name == name) return files.current;
  return nullptr;
}

int queue_change(job_kind kind, const char *name, const std::string &contents) {
  if (!platform::plain_data_file_name(name)) return -1;
  if (contents.size() > MAX_DATA_FILE_BYTES) {
    say_first_failure(std::string(name) + " is larger than the 4 MiB a data file may hold");
    return -1;
  }
  // The contents are copied before the lock is taken, and the replaced ones freed after it is
  // let go: the writer waits for the lock only as long as the queue takes.
  auto task = std::make_shared<job>(job{kind, "", name, contents});
  {
    std::unique_lock lock(files.mutex);
    const std::string &folder = data_folder();
    if (folder.empty()) {
      // A headless run without a folder writes nothing, as asked.
      if (!files.named_by_test) say_first_failure(files.why_none);
      return -1;
    }
    const std::shared_ptr<job> waiting = pending_job(folder, name);
    if (waiting && waiting != files.current && waiting->kind != job_kind::set_aside) {
      waiting->kind = kind;
      waiting->text.swap(task->text);
      return 0;  // the writer has it already
    }
    task->folder = folder;
    files.queue.push_back(task);
    try {
      start_writer(lock);
    } catch (const std::system_error &error) {
      files.queue.pop_back();
      say_first_failure(std::string("no thread to write with: ") + error.what());
      return -1;
    }
  }
  files.work.notify_one();
  return 0;
}

}  // namespace

int ReadDataFile(const char *name, std::string &contents) {
  platform::start_mark("data files");
  contents.clear();
  if (!platform::plain_data_file_name(name)) return -1;
  std::string path;
  {
    std::lock_guard lock(files.mutex);
    const std::string &folder = data_folder();
    if (folder.empty()) return 0;
    if (const std::shared_ptr<job> waiting = pending_job(folder, name)) {
      if (waiting->kind != job_kind::write) return 0;
      contents = waiting->text;
      return 1;
    }
    path = path_in(folder, name);
  }
  std::vector<unsigned char> bytes;
  switch (platform::read_file(path.c_str(), MAX_DATA_FILE_BYTES, bytes)) {
    case platform::read_outcome::read:
      contents.assign(bytes.begin(), bytes.end());
      return 1;
    case platform::read_outcome::missing:
      return 0;
    case platform::read_outcome::refused:
      break;
  }
  return -1;
}

int WriteDataFile(const char *name, const std::string &contents) { return queue_change(job_kind::write, name, contents); }

int DeleteDataFile(const char *name) { return queue_change(job_kind::remove, name, ""); }

int SetAsideDataFile(const char *name, const char *reason) {
  if (!platform::plain_data_file_name(name)) return -1;
  std::unique_lock lock(files.mutex);
  const std::string &folder = data_folder();
  if (folder.empty()) return -1;
  const auto task = std::make_shared<job>(job{job_kind::set_aside, folder, name, reason ? reason : "unreadable"});
  files.queue.push_back(task);
  files.held = false;
  ++files.hurrying;
  try {
    start_writer(lock);
  } catch (const std::system_error &error) {
    files.queue.pop_back();
    --files.hurrying;
    std::fprintf(stderr, "tilora: %s cannot be set aside: no thread to do it with: %s\n", name, error.what());
    return -1;
  }
  files.work.notify_one();
  files.finished.wait(lock, [&task] { return task->done; });
  --files.hurrying;
  return task->succeeded ? 0 : -1;
}

int FlushDataFiles() {
  std::unique_lock lock(files.mutex);
  files.held = false;
  ++files.hurrying;
  files.work.notify_one();
  files.finished.wait(lock, [] { return files.queue.empty() && !files.current; });
  --files.hurrying;
  const bool failed = files.failed_since_flush;
  files.failed_since_flush = false;
  return failed ? -1 : 0;
}

namespace platform {

void use_data_folder(const std::string &folder) {
  std::lock_guard lock(files.mutex);
  files.named_by_test = true;
  files.named = true;
  files.folder = folder;
}

void close_data_files() {
  stop_writer();
  std::lock_guard lock(files.mutex);
  // The next run names its folder again and says its first failure again.
  files.named = files.named_by_test;
  files.folder.clear();
  files.why_none.clear();
  files.prepared.clear();
  files.last_written.clear();
  files.held = false;
  files.failed_since_flush = false;
  files.failure_said = false;
}

}  // namespace platform

// --- seams for tests ---

void HoldDataFileWrites() {
  std::lock_guard lock(files.mutex);
  files.held = true;
}

int DataFilesWritten() { return files.files_written; }
