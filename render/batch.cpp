#include "render/batch.h"

#include <cstdio>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace pixblock::render {

std::string BatchOutputName(const std::string& file) {
  std::string name = file.substr(file.find_last_of('/') + 1);
  // A leading dot starts a hidden name, not an extension.
  if (const auto dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.erase(dot);
  return name + ".png";
}

namespace {

// Runs this program on one file; returns whether it succeeded.
bool ConvertInChild(const Options& options, const std::string& file) {
  std::vector<std::string> arguments = {"pixblock-render"};
  for (std::string& option : OptionArguments(options)) arguments.push_back(std::move(option));
  arguments.insert(arguments.end(), {"--", file, options.outputDir + "/" + BatchOutputName(file)});
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) != 0) {
    std::fprintf(stderr, "pixblock-render: %s: cannot start a conversion\n", file.c_str());
    return false;
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
  }
  if (WIFSIGNALED(status))
    std::fprintf(stderr, "pixblock-render: %s: the conversion stopped on signal %d\n", file.c_str(), WTERMSIG(status));
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int ConvertEach(const Options& options) {
  bool failed = false;
  for (const std::string& file : options.inputs)
    if (!ConvertInChild(options, file)) failed = true;
  return failed ? 1 : 0;
}

}  // namespace pixblock::render
