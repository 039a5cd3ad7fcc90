// data_files_test.cpp — the player's data files: reads, queued writes and deletes, set-asides, folders that refuse, names, content hashes, and writers killed mid-write.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_testing.h"

namespace {

namespace fs = std::filesystem;

// The unnamed stream closes at the end of the statement, so the bytes are out before the next line
// runs. Nothing reports a failed open: the parent folder must exist already.
void put_file(const fs::path &path, const std::string &contents) {
  std::ofstream(path, std::ios::binary) << contents;
}

// A file that cannot be opened gives an empty string, the same as an empty file, so a test that
// cares about the difference asks fs::exists as well.
std::string file_text(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Sorted, because a directory iterator promises no order and the tests compare whole lists. With
// the error code passed in, a missing folder gives an empty list instead of an exception.
std::vector<std::string> names_in(const fs::path &folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto &entry : fs::directory_iterator(folder, error)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The set-aside stamp of a moment, by the C library's own clock reading.
std::string utc_stamp(std::time_t at) {
  std::tm parts{};
  gmtime_r(&at, &parts);
  char text[32];
  // Fixed-width fields from the year down to the second make these stamps sort as text in time
  // order, so a test can compare them with >= and <=.
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
  return text;
}

// Counts line ends, so a last line without one is not counted.
int line_count(const std::string &text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// Tests call this again in mid-run to move to another folder or to start the platform anew on the
// same one. An empty path stands for having no data folder.
void use_data_folder(const fs::path &folder) {
  HeadlessOptions options;
  options.data_folder = folder.string();
  UseHeadlessPlatform(options);
}

// Gives each test a scratch folder of its own under /tmp and a headless platform whose data folder
// lies inside it, so nothing carries over from one test to the next.
class DataFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the name it chose over the six X's, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/tilora-data-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    scratch = pattern;
    // Not there yet: the first write makes it, with its parents.
    folder = scratch / "share" / "tilora";
    use_data_folder(folder);
  }
  void TearDown() override {
    // Shut down before the files go, so that no queued write can make the folder again while it is
    // being removed.
    ShutPlatform();
    std::error_code ignored;
    // A folder without its owner's write permission would refuse to give up its entries, so the
    // permissions come back first. Errors are dropped here: a failed clean-up does not fail the
    // test.
    for (const auto &entry : fs::recursive_directory_iterator(scratch, ignored)) {
      if (entry.is_directory()) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(scratch, ignored);
  }

  // scratch exists from SetUp on; folder is a path inside it that a test must create itself when
  // it puts files there before the first write.
  fs::path scratch, folder;
};

TEST_F(DataFiles, AReadTellsAMissingFileFromOneThatCannotBeRead) {
  std::string contents = "left over";
  EXPECT_EQ(ReadDataFile("records.json", contents), 0) << "no folder yet";
  EXPECT_EQ(contents, "");
  EXPECT_FALSE(fs::exists(folder)) << "a read makes nothing";

  fs::create_directories(folder);
  // 4 MiB, 4194304 bytes: a file of just this size is read, and one byte more is refused.
  const std::size_t limit = 4u << 20;
  fs::create_directory(folder / "folder.json");
  // Opening a FIFO for reading normally blocks until somebody opens the other end. Nobody does
  // here, so a read that waited for it would hang the test.
  ASSERT_EQ(mkfifo((folder / "fifo.json").c_str(), 0600), 0);
  put_file(folder / "large.json", std::string(limit + 1, 'x'));
  put_file(folder / "limit.json", std::string(limit, 'y'));
  put_file(folder / "empty.json", "");
  put_file(folder / "records.json", "{\"version\": 1}\n");
  const struct {
    const char *name;
    int answer;
    std::size_t size;
  } cases[] = {
      {"missing.json", 0, 0}, {"folder.json", -1, 0}, {"fifo.json", -1, 0},  {"large.json", -1, 0},
      {"limit.json", 1, limit}, {"empty.json", 1, 0}, {"records.json", 1, 15},
  };
  for (const auto &row : cases) {
    // Filled again for every row, so a size of 0 shows that the call emptied the string and not
    // that it was empty before.
    contents = "left over";
    EXPECT_EQ(ReadDataFile(row.name, contents), row.answer) << row.name;
    EXPECT_EQ(contents.size(), row.size) << row.name;
  }
  ReadDataFile("records.json", contents);
  EXPECT_EQ(contents, "{\"version\": 1}\n");
}

TEST_F(DataFiles, AWriteReplacesTheFileWholeAndLeavesNothingElse) {
  ASSERT_EQ(WriteDataFile("records.json", std::string(50000, 'a')), 0);
  ASSERT_EQ(FlushDataFiles(), 0);
  EXPECT_EQ(file_text(folder / "records.json"), std::string(50000, 'a'));
  // Seven bytes over 50000: a write in place that did not cut the file would leave 49993 old
  // letters after the new text.
  ASSERT_EQ(WriteDataFile("records.json", "shorter"), 0);
  ASSERT_EQ(FlushDataFiles(), 0);
  EXPECT_EQ(file_text(folder / "records.json"), "shorter");
  EXPECT_EQ(names_in(folder), std::vector<std::string>{"records.json"});
  std::string contents;
  EXPECT_EQ(ReadDataFile("records.json", contents), 1);
  EXPECT_EQ(contents, "shorter");
}

TEST_F(DataFiles, ALaterWriteOrDeleteReplacesOneStillWaiting) {
  // Keeps the queue from being written until the flush below, so every call up to there meets
  // requests that are still waiting.
  HoldDataFileWrites();
  const int written_before = DataFilesWritten();
  for (int n = 1; n <= 100; ++n) ASSERT_EQ(WriteDataFile("resume.json", std::to_string(n)), 0);
  ASSERT_EQ(WriteDataFile("settings.json", "old"), 0);
  // Both orders are tried: for settings.json the delete comes last and wins, for records.json the
  // write does.
  ASSERT_EQ(DeleteDataFile("settings.json"), 0);
  ASSERT_EQ(DeleteDataFile("records.json"), 0);
  ASSERT_EQ(WriteDataFile("records.json", "kept"), 0);
  EXPECT_FALSE(fs::exists(folder)) << "nothing is written on the caller's thread";

  // What the game reads is what it last wrote, written or not.
  std::string contents;
  EXPECT_EQ(ReadDataFile("resume.json", contents), 1);
  EXPECT_EQ(contents, "100");
  // The waiting delete already hides the file from the game's reads.
  EXPECT_EQ(ReadDataFile("settings.json", contents), 0);

  ASSERT_EQ(FlushDataFiles(), 0);
  EXPECT_EQ(file_text(folder / "resume.json"), "100");
  EXPECT_EQ(file_text(folder / "records.json"), "kept");
  EXPECT_FALSE(fs::exists(folder / "settings.json"));
  // Of 100 writes to resume.json one reaches the disk, and records.json adds the second. The write
  // of settings.json was replaced by its delete, and deletes do not count.
  EXPECT_EQ(DataFilesWritten() - written_before, 2) << "one file on disk for each name";
}

// Waits on a condition for up to 10 s, looking every millisecond.
template <class Condition>
bool comes_true(Condition condition) {
  for (int i = 0; i < 10000; ++i) {
    if (condition()) return true;
    // With no descriptors to watch, poll is just a sleep of one millisecond.
    poll(nullptr, 0, 1);
  }
  // One more look, for what came true during the last sleep.
  return condition();
}

// A game saved after each of many quick moves: the first save is written at once, the burst after it
// once, with its last contents, on the writer's own time, and nobody has to flush for it.
TEST_F(DataFiles, AFileSavedManyTimesASecondIsWrittenAgainOnceWithItsLatestContents) {
  const int written_before = DataFilesWritten();
  ASSERT_EQ(WriteDataFile("resume.json", "1"), 0);
  // The first save has to be on disk before the burst starts; otherwise the burst could replace it
  // in the queue and the count would end at 1 instead of 2.
  ASSERT_TRUE(comes_true([&] { return DataFilesWritten() - written_before == 1; }));
  EXPECT_EQ(file_text(folder / "resume.json"), "1");
  for (int n = 2; n <= 100; ++n) ASSERT_EQ(WriteDataFile("resume.json", std::to_string(n)), 0);
  std::string contents;
  EXPECT_EQ(ReadDataFile("resume.json", contents), 1);
  EXPECT_EQ(contents, "100");
  // The count goes up just after the rename that shows the file.
  ASSERT_TRUE(comes_true([&] { return file_text(folder / "resume.json") == "100" && DataFilesWritten() - written_before == 2; }));
  // A flush does not wait for the spacing.
  ASSERT_EQ(WriteDataFile("resume.json", "101"), 0);
  ASSERT_EQ(FlushDataFiles(), 0);
  EXPECT_EQ(file_text(folder / "resume.json"), "101");
}

TEST_F(DataFiles, ADeleteRemovesTheFileAndAMissingOneIsNoFailure) {
  // Captured over the whole test, since a delete that finds no file must not only succeed but also
  // print nothing.
  testing::internal::CaptureStderr();
  ASSERT_EQ(WriteDataFile("resume.json", "board"), 0);
  ASSERT_EQ(FlushDataFiles(), 0);
  ASSERT_EQ(DeleteDataFile("resume.json"), 0);
  EXPECT_EQ(FlushDataFiles(), 0);
  EXPECT_FALSE(fs::exists(folder / "resume.json"));
  ASSERT_EQ(DeleteDataFile("resume.json"), 0);
  ASSERT_EQ(DeleteDataFile("never-written.json"), 0);
  EXPECT_EQ(FlushDataFiles(), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(DataFiles, TheFirstWriteRemovesTheTemporariesOfAKilledRunAndNothingElse) {
  fs::create_directories(folder);
  // Near misses that must stay: notes.tmp-1- lacks its last number, x.tmp-a-1 has a letter where
  // the first number belongs, and the .bad- file is a set-aside. The two files put down after
  // these have both numbers and must go.
  const std::vector<std::string> kept = {"notes.tmp-1-", "records.json", "records.json.bad-20261216T183000Z",
                                         "x.tmp-a-1"};
  for (const std::string &name : kept) put_file(folder / name, "kept");
  put_file(folder / "records.json.tmp-4242-7", "{\"cut");
  put_file(folder / "settings.json.tmp-1-1", "");
  ASSERT_EQ(WriteDataFile("settings.json", "{}"), 0);
  ASSERT_EQ(FlushDataFiles(), 0);
  std::vector<std::string> expected = kept;
  expected.push_back("settings.json");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names_in(folder), expected);
}

TEST_F(DataFiles, ASetAsideKeepsTheContentsUnderADatedNameAndSaysSo) {
  fs::create_directories(folder);
  put_file(folder / "records.json", "{\"cut sh");
  // Taken before and after the call, the two stamps bracket the one in the file name, so the test
  // holds even when the second changes in between.
  const std::string before = utc_stamp(std::time(nullptr));
  testing::internal::CaptureStderr();
  EXPECT_EQ(SetAsideDataFile("records.json", "not JSON"), 0);
  const std::string said = testing::internal::GetCapturedStderr();
  const std::string after = utc_stamp(std::time(nullptr));

  const std::vector<std::string> names = names_in(folder);
  ASSERT_EQ(names.size(), 1u);
  std::smatch parts;
  // The whole name has to match, so a first set-aside carries no number after its stamp.
  ASSERT_TRUE(std::regex_match(names[0], parts, std::regex(R"(records\.json\.bad-(\d{8}T\d{6}Z))"))) << names[0];
  EXPECT_GE(parts[1].str(), before);
  EXPECT_LE(parts[1].str(), after);
  EXPECT_EQ(file_text(folder / names[0]), "{\"cut sh");
  EXPECT_EQ(line_count(said), 1) << said;
  EXPECT_NE(said.find((folder / "records.json").string()), std::string::npos) << said;
  EXPECT_NE(said.find(names[0]), std::string::npos) << said;
  EXPECT_NE(said.find("not JSON"), std::string::npos) << said;
}

TEST_F(DataFiles, ASetAsideNameAlreadyTakenGetsTheNextNumber) {
  fs::create_directories(folder);
  // Every name the next three seconds could give, with its first number: the set-aside takes a third.
  const std::time_t now = std::time(nullptr);
  // Three seconds with two names each make six files. The bare name and the one ending in -2 are
  // both taken, so the free name ends in -3 whichever of these seconds the call falls in.
  for (std::time_t at = now; at <= now + 2; ++at) {
    put_file(folder / ("records.json.bad-" + utc_stamp(at)), "older");
    put_file(folder / ("records.json.bad-" + utc_stamp(at) + "-2"), "older");
  }
  put_file(folder / "records.json", "newest");
  testing::internal::CaptureStderr();
  ASSERT_EQ(SetAsideDataFile("records.json", "a future version"), 0);
  testing::internal::GetCapturedStderr();

  int thirds = 0;
  for (const std::string &name : names_in(folder)) {
    if (std::regex_match(name, std::regex(R"(records\.json\.bad-\d{8}T\d{6}Z-3)"))) {
      ++thirds;
      EXPECT_EQ(file_text(folder / name), "newest");
    } else {
      // The older set-asides keep their contents: a name already in use is not written over.
      EXPECT_EQ(file_text(folder / name), "older") << name;
    }
  }
  EXPECT_EQ(thirds, 1);
  EXPECT_FALSE(fs::exists(folder / "records.json"));
}

TEST_F(DataFiles, ASetAsideWaitsForTheWritesOfItsName) {
  HoldDataFileWrites();
  // Held, this write is not on disk yet. A set-aside that did not wait for it would find no file
  // and answer -1.
  ASSERT_EQ(WriteDataFile("records.json", "written just before"), 0);
  testing::internal::CaptureStderr();
  ASSERT_EQ(SetAsideDataFile("records.json", "checked"), 0);
  testing::internal::GetCapturedStderr();
  const std::vector<std::string> names = names_in(folder);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(file_text(folder / names[0]), "written just before");
}

TEST_F(DataFiles, ASetAsideOfAMissingFileFailsAndSaysSo) {
  fs::create_directories(folder);
  testing::internal::CaptureStderr();
  EXPECT_EQ(SetAsideDataFile("records.json", "unreadable"), -1);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(line_count(said), 1) << said;
  EXPECT_NE(said.find("records.json"), std::string::npos) << said;
  EXPECT_TRUE(names_in(folder).empty());
}

// CI runs as root, which writes into a read-only folder all the same; a folder under a plain file
// cannot be made by anyone.
TEST_F(DataFiles, AFolderThatCannotBeWrittenSaysSoOnceAndTheGameGoesOn) {
  put_file(scratch / "plain-file", "");
  fs::create_directory(scratch / "read-only");
  // 0555 lets the folder be listed and entered but nothing be created in it, except by root, who
  // is not bound by it.
  fs::permissions(scratch / "read-only", fs::perms(0555));
  const struct {
    const char *what;
    fs::path folder;
    bool stops_root;
  } cases[] = {
      {"a folder under a plain file", scratch / "plain-file" / "tilora", true},
      {"a read-only folder", scratch / "read-only", false},
  };
  for (const auto &row : cases) {
    if (!row.stops_root && geteuid() == 0) continue;
    SCOPED_TRACE(row.what);
    use_data_folder(row.folder);
    testing::internal::CaptureStderr();
    // Queueing succeeds each time and the failure comes out at the flush. Three rounds of three
    // requests fail, yet the count of lines below allows a single message for all of them.
    for (int n = 0; n < 3; ++n) {
      EXPECT_EQ(WriteDataFile("records.json", "{}"), 0);
      EXPECT_EQ(WriteDataFile("settings.json", "{}"), 0);
      EXPECT_EQ(DeleteDataFile("resume.json"), 0);
      EXPECT_EQ(FlushDataFiles(), -1);
    }
    std::string contents;
    // 0 and not -1: after the failed write the file counts as missing, also where the path runs
    // through a plain file.
    EXPECT_EQ(ReadDataFile("records.json", contents), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(line_count(said), 1) << said;
    // rfind from position 0 can match at the very start alone, so this asks whether the message
    // begins with the prefix.
    EXPECT_EQ(said.rfind("tilora: ", 0), 0u) << said;
    EXPECT_TRUE(names_in(scratch / "read-only").empty());
    ShutPlatform();  // the next run says its first failure again
  }
}

TEST_F(DataFiles, WithoutAFolderNothingIsReadWrittenOrSaid) {
  use_data_folder("");
  testing::internal::CaptureStderr();
  std::string contents;
  EXPECT_EQ(ReadDataFile("records.json", contents), 0);
  EXPECT_EQ(WriteDataFile("records.json", "{}"), -1);
  EXPECT_EQ(DeleteDataFile("records.json"), -1);
  EXPECT_EQ(SetAsideDataFile("records.json", "unreadable"), -1);
  // Nothing was accepted into the queue, so the flush has nothing that could fail.
  EXPECT_EQ(FlushDataFiles(), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // The folder SetUp chose was not made either, as no write went to it.
  EXPECT_EQ(names_in(scratch), std::vector<std::string>{});
}

TEST_F(DataFiles, OnlyPlainNamesAreTaken) {
  // Refused are empty and hidden names, anything with a path separator or two dots in a row, a dot
  // at the end, spaces and bytes outside ASCII, Windows device names in either case and with an
  // extension, names shaped like the writer's temporaries, and a name of 201 characters.
  const std::string refused[] = {"", ".", "..", "../records.json", "a/b", "a\\b", "/etc/passwd", ".hidden",
                                 "a..b", "records.", "with space", "caf\xc3\xa9", "nul", "CON.json", "com1.txt",
                                 "records.json.tmp-1-2", std::string(201, 'a')};
  for (const std::string &name : refused) {
    std::string contents;
    EXPECT_EQ(ReadDataFile(name.c_str(), contents), -1) << name;
    EXPECT_EQ(WriteDataFile(name.c_str(), "{}"), -1) << name;
    EXPECT_EQ(DeleteDataFile(name.c_str()), -1) << name;
    EXPECT_EQ(SetAsideDataFile(name.c_str(), "why"), -1) << name;
  }
  std::string contents;
  EXPECT_EQ(ReadDataFile(nullptr, contents), -1);
  // console.json and com10 merely begin like the device names con and com1, so they are accepted:
  // a device name has to be the whole part before the dot.
  for (const char *name : {"records.json", "resume-4x4_0123abcd.json", "Settings.v2", "console.json", "com10"}) {
    EXPECT_EQ(WriteDataFile(name, "{}"), 0) << name;
  }
  EXPECT_EQ(FlushDataFiles(), 0);
  EXPECT_EQ(names_in(folder).size(), 5u);
}

TEST_F(DataFiles, AHashKnowsAFileByItsContents) {
  fs::create_directories(scratch / "pictures");
  const fs::path a = scratch / "pictures" / "a.png", same = scratch / "pictures" / "renamed.png",
                 edited = scratch / "pictures" / "edited.png", empty = scratch / "pictures" / "empty.png";
  const std::string picture(300000, 'p');
  put_file(a, picture);
  put_file(same, picture);
  // The same length and a different last byte, so a hash of the size or of the first part of the
  // file would not tell it from the original.
  put_file(edited, picture.substr(0, 299999) + "q");
  put_file(empty, "");
  const std::string hash = HashFileContents(a.c_str());
  EXPECT_TRUE(std::regex_match(hash, std::regex("[0-9a-f]{32}"))) << hash;
  EXPECT_EQ(HashFileContents(same.c_str()), hash);
  EXPECT_NE(HashFileContents(edited.c_str()), hash);
  // An empty file has a hash of its own; the empty string is the answer for a path that cannot be
  // hashed, such as a missing file or a folder.
  EXPECT_NE(HashFileContents(empty.c_str()), "");
  EXPECT_NE(HashFileContents(empty.c_str()), hash);
  EXPECT_EQ(HashFileContents((scratch / "pictures" / "missing.png").c_str()), "");
  EXPECT_EQ(HashFileContents((scratch / "pictures").c_str()), "");
  EXPECT_EQ(HashFileContents(""), "");
}

// --- a writer killed at random instants ---

// Version n of the file: longer with every version, and whole only when its last line is there.
std::string version_contents(long long n) {
  // Version 3 is "version 3", a line of 48 letters d, and "end 3". Length and letter both change
  // from one version to the next, so a cut file or a mix of two versions matches neither.
  return "version " + std::to_string(n) + "\n" + std::string(static_cast<std::size_t>(n) * 16, char('a' + n % 26)) +
         "\nend " + std::to_string(n) + "\n";
}

// The version a file holds, -1 when it is no whole version.
long long version_of(const std::string &text) {
  long long n = -1;
  // The number is read from the first line, then the whole text is built again from it and
  // compared. The test for n < 1 must come before that, since a negative n would turn into a huge
  // length.
  if (std::sscanf(text.c_str(), "version %lld", &n) != 1 || n < 1 || text != version_contents(n)) return -1;
  return n;
}

// Writes ever newer versions, each waited for, and reports each done version on `report`.
[[noreturn]] void write_until_killed(const fs::path &folder, int report) {
  use_data_folder(folder);
  std::string text;
  // With no file yet the count starts from 0 and the first version written is 1; otherwise it goes
  // on from the version found. A file that is no whole version ends the child with code 3.
  long long n = ReadDataFile("counter.txt", text) == 1 ? version_of(text) : 0;
  // _exit, because this is a forked copy of the test program: a normal exit would run the parent's
  // exit handlers and print its buffered output a second time.
  if (n < 0) _exit(3);
  for (;;) {
    ++n;
    // The flush comes before the report, so a number on the pipe means that version is finished.
    // Report first, and the parent could expect a version the kill had prevented.
    if (WriteDataFile("counter.txt", version_contents(n)) != 0 || FlushDataFiles() != 0) _exit(2);
    if (write(report, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(1);
  }
}

// The child writer of one round, killed when the object goes.
struct writer_child {
  pid_t pid = -1;
  int reports = -1;
  ~writer_child() {
    // kill with 0 or -1 would signal the whole process group or every process it may reach, so an
    // object without a child must not get there.
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (reports >= 0) close(reports);
  }
  // The next version the child reports done; -1 when none came within ten seconds (or the child ended).
  long long next_report() {
    pollfd ready{reports, POLLIN, 0};
    long long n = -1;
    // When the child is dead and its end of the pipe is closed, read returns 0 bytes, which gives
    // -1 at once and not after ten seconds.
    if (poll(&ready, 1, 10000) != 1 || read(reports, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) return -1;
    return n;
  }
  void kill_now() {
    kill(pid, SIGKILL);
    // Waiting here makes sure the child is gone before anyone looks at its files. The pid is then
    // forgotten, as the system may hand it to another process. The pipe stays open for reports not
    // read yet.
    waitpid(pid, nullptr, 0);
    pid = -1;
  }
};

TEST_F(DataFiles, AWriterKilledAtAnyInstantLeavesAWholeFileThatNeverGoesBack) {
  ShutPlatform();  // no writer thread of ours goes into the children
  fs::create_directories(folder);
  const unsigned seed = std::random_device{}();
  // Names the seed in every failure message. It fixes how many writes each round waits for, but
  // not the instant at which the kill lands.
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  long long reported = 0;  // the newest version known to be done
  long long seen = 0;      // the version found after the last kill
  int temporaries_left = 0;
  pid_t previous = -1;
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    writer_child child;
    child.pid = fork();
    ASSERT_GE(child.pid, 0);
    if (child.pid == 0) {
      close(pipe_ends[0]);
      write_until_killed(folder, pipe_ends[1]);
    }
    // While the parent held a writing end too, the pipe would not end with the child, and reading
    // the last reports would wait out the full ten seconds.
    close(pipe_ends[1]);
    child.reports = pipe_ends[0];
    // Killed after a random number of whole writes: at whatever point of the next one it has reached.
    const int wanted = std::uniform_int_distribution<int>(1, 4)(random);
    for (int n = 0; n < wanted; ++n) {
      const long long done = child.next_report();
      ASSERT_GT(done, reported) << "the writer stopped or went back";
      reported = done;
      if (n == 0) {
        // Its first write has swept what the killed writers left.
        for (const std::string &name : names_in(folder)) {
          // A temporary with this child's own pid is allowed, since it may already be at its next
          // version.
          EXPECT_TRUE(name.find(".tmp-") == std::string::npos || name.find(".tmp-" + std::to_string(child.pid) + "-") != std::string::npos)
              << name << " left by an earlier writer";
        }
      }
    }
    // Kept because kill_now clears the pid, and the names of the temporaries are matched against
    // it below.
    previous = child.pid;
    child.kill_now();
    // The child may have finished more versions before the kill took effect. Their reports are
    // still in the pipe, and without them the check below would compare with too old a version.
    for (long long done; (done = child.next_report()) > 0;) reported = done;

    const long long found = version_of(file_text(folder / "counter.txt"));
    // After version 7 was reported the file holds 7, or 8 when the kill fell between finishing 8
    // and reporting it. Anything else is a lost, torn or skipped version, and a torn one shows as
    // -1.
    ASSERT_TRUE(found == reported || found == reported + 1)
        << "found version " << found << " after version " << reported << " was done";
    // A version found once counts even if it was not reported: after an unreported 8, a later
    // round must not find 7.
    ASSERT_GE(found, seen);
    seen = found;
    for (const std::string &name : names_in(folder)) {
      // Adds 1 for each temporary the killed child left. The count is for the record and decides
      // nothing, as it depends on where the kills happened to land.
      temporaries_left += name.find(".tmp-" + std::to_string(previous) + "-") != std::string::npos;
    }
  }
  // The next start sweeps the last one's temporary too.
  use_data_folder(folder);
  ASSERT_EQ(WriteDataFile("counter.txt", version_contents(seen + 1)), 0);
  ASSERT_EQ(FlushDataFiles(), 0);
  EXPECT_EQ(names_in(folder), std::vector<std::string>{"counter.txt"});
  EXPECT_EQ(version_of(file_text(folder / "counter.txt")), seen + 1);
  RecordProperty("KillsThatLeftATemporary", temporaries_left);
  std::printf("%d of 200 kills left a temporary behind\n", temporaries_left);
}

}  // namespace
