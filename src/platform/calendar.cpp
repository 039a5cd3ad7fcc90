// calendar.cpp — the player's calendar date, by the local clock and time zone (a headless run's is set by its test), and the options the program was started with.
#include <ctime>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/platform_testing.h"

namespace {

struct calendar_record {
  int headless_date[3] = {0, 0, 0};  // year, month, day; set by a test, else the run's options
  std::vector<std::string> arguments;
};

calendar_record calendar;

}  // namespace

int GetLocalDate(int *year, int *month, int *day) {
  if (!year || !month || !day) return -1;
  if (platform::headless()) {
    const HeadlessOptions &options = platform::headless_options();
    const int *date = calendar.headless_date[0] ? calendar.headless_date : options.local_date;
    *year = date[0], *month = date[1], *day = date[2];
    return 0;
  }
  const std::time_t now = std::time(nullptr);
  // The game asks from its one thread, so localtime's shared answer cannot be overwritten meanwhile.
  const std::tm *local = std::localtime(&now);
  if (!local) return -1;
  *year = local->tm_year + 1900, *month = local->tm_mon + 1, *day = local->tm_mday;
  return 0;
}

void SetLocalDate(int year, int month, int day) {
  calendar.headless_date[0] = year, calendar.headless_date[1] = month, calendar.headless_date[2] = day;
}

void SetProgramArguments(int argc, char **argv) {
  calendar.arguments.clear();
  for (int i = 1; i < argc && argv; ++i) calendar.arguments.emplace_back(argv[i] ? argv[i] : "");
}

// "--deal CODE" or "--deal=CODE" give "CODE"; "--today" gives ""; an option not given, nullptr.
const char *ProgramOption(const char *name) {
  if (!name) return nullptr;
  const std::string option = std::string("--") + name;
  for (std::size_t i = 0; i < calendar.arguments.size(); ++i) {
    const std::string &argument = calendar.arguments[i];
    if (argument.rfind(option + "=", 0) == 0) return argument.c_str() + option.size() + 1;
    if (argument != option) continue;
    const bool valued = i + 1 < calendar.arguments.size() && calendar.arguments[i + 1].rfind("--", 0) != 0;
    return valued ? calendar.arguments[i + 1].c_str() : "";
  }
  return nullptr;
}
