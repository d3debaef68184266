#include "writer_tools.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace pixblock::writers {

namespace {

// The programs the table calls, by the Debian package that installs them.
const std::map<std::string, std::string> Packages = {
    {"convert", "imagemagick"},       {"gm", "graphicsmagick"}, {"ppmtobmp", "netpbm"},
    {"bmptopnm", "netpbm"},           {"icotool", "icoutils"},  {"cjpeg", "libjpeg-turbo-progs"},
    {"djpeg", "libjpeg-turbo-progs"},
};

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

bool OnPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

std::string FillIn(std::string command, const std::map<std::string, std::string>& files) {
  for (const auto& [name, value] : files) {
    const std::string placeholder = "{" + name + "}";
    for (std::size_t at = command.find(placeholder); at != std::string::npos; at = command.find(placeholder, at)) {
      // {in} may stand for several files, already quoted one by one.
      const std::string filled = name == "in" ? value : Quoted(value);
      command.replace(at, placeholder.size(), filled);
      at += filled.size();
    }
  }
  return command;
}

std::optional<std::string> MissingProgram(const std::string& command) {
  // A program is the first word of the line or of a command joined to it.
  std::istringstream words(command);
  bool commandStarts = true;
  for (std::string word; words >> word;) {
    const auto package = Packages.find(word);
    if (commandStarts && package != Packages.end() && !OnPath(word))
      return word + " is not installed (Debian package " + package->second + "; scripts/setup installs it)";
    commandStarts = word == "&&" || word == "||" || word == "|" || word == ";";
  }
  return std::nullopt;
}

std::optional<std::string> RunCommand(const std::string& command) {
  const std::filesystem::path errors =
      std::filesystem::temp_directory_path() / ("pixblock_writer_" + std::to_string(::getpid()) + ".err");
  const int status = std::system(("(" + command + ") 2>" + Quoted(errors.string())).c_str());
  std::ifstream in(errors);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::filesystem::remove(errors);
  if (status == 0) return std::nullopt;
  return "`" + command + "` exited with " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ": " + text;
}

}  // namespace pixblock::writers
