#include "render/options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace pixblock::render {

namespace {

std::optional<long> WholeNumber(const std::string& text, long low, long high) {
  long value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || value < low || value > high) return std::nullopt;
  return value;
}

std::optional<double> Seconds(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* stop = nullptr;
  const double value = std::strtod(text.c_str(), &stop);
  // A day is far beyond any picture; beyond it the timer's fields overflow.
  if (*stop != '\0' || !std::isfinite(value) || value <= 0 || value > 86400) return std::nullopt;
  return value;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The options that take a value, as written after "--" or as "-s".
bool TakesValue(std::string_view name) {
  for (std::string_view known :
       {"s", "size", "width", "height", "background", "timeout", "cpu-time", "memory", "output-dir"})
    if (name == known) return true;
  return false;
}

// Stores one option's value; returns the usage error, if any.
std::string Apply(Options& options, std::string_view name, const std::string& value) {
  const std::string side = "a whole number of pixels from 1 to " + std::to_string(MaxAskedSide);
  if (name == "s" || name == "size") {
    auto number = WholeNumber(value, 1, MaxAskedSide);
    if (!number) return "-s needs " + side;
    options.size.longest = int(*number);
  } else if (name == "width" || name == "height") {
    auto number = WholeNumber(value, 1, MaxAskedSide);
    if (!number) return "--" + std::string(name) + " needs " + side;
    (name == "width" ? options.size.width : options.size.height) = int(*number);
  } else if (name == "background") {
    options.background = ParseColour(value);
    if (!options.background) return "--background needs a colour as #rrggbb";
  } else if (name == "timeout" || name == "cpu-time") {
    auto seconds = Seconds(value);
    if (!seconds) return "--" + std::string(name) + " needs a number of seconds above 0, at most 86400";
    if (name == "timeout") options.timeoutSeconds = *seconds;
    else options.cpuSeconds = *seconds;
  } else if (name == "memory") {
    auto mebibytes = WholeNumber(value, 1, 1 << 20);
    if (!mebibytes) return "--memory needs a whole number of MiB from 1 to 1048576";
    options.memoryMiB = *mebibytes;
  } else {
    if (value.empty()) return "--output-dir needs a folder";
    options.outputDir = value;
  }
  return "";
}

// Checks what the options and the files say together.
std::string Complete(Options& options, std::vector<std::string> files) {
  if (options.size.longest && (options.size.width || options.size.height))
    return "-s and --width/--height cannot be used together";
  if (!options.outputDir.empty()) {
    if (files.empty()) return "--output-dir needs at least one FILE";
    options.action = Action::Batch;
    options.inputs = std::move(files);
    return "";
  }
  if (files.size() != 2) return files.size() < 2 ? "INPUT and OUTPUT are needed" : "too many arguments";
  options.inputs = {files[0]};
  options.output = files[1];
  return "";
}

}  // namespace

std::optional<TColor> ParseColour(const std::string& text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  std::uint32_t rgb = 0;
  for (std::size_t i = 1; i < 7; ++i) {
    const int digit = HexDigit(text[i]);
    if (digit < 0) return std::nullopt;
    rgb = rgb << 4 | std::uint32_t(digit);
  }
  // TColor is 0x00BBGGRR.
  return TColor((rgb >> 16) | (rgb & 0xFF00) | (rgb & 0xFF) << 16);
}

ParseResult ParseArguments(const std::vector<std::string>& arguments) {
  ParseResult result;
  Options& options = result.options;
  std::vector<std::string> files;
  bool onlyFiles = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // "-" alone is standard output, a file name like any other.
    if (onlyFiles || argument == "-" || argument.empty() || argument[0] != '-') {
      files.push_back(argument);
      continue;
    }
    if (argument == "--") {
      onlyFiles = true;
      continue;
    }
    if (argument == "--help" || argument == "-h") {
      options.action = Action::Help;
      return result;
    }
    if (argument == "--version") {
      options.action = Action::Version;
      return result;
    }
    std::string_view name = std::string_view(argument).substr(argument[1] == '-' ? 2 : 1);
    std::optional<std::string> value;
    if (const auto equals = name.find('='); argument[1] == '-' && equals != std::string_view::npos) {
      value = std::string(name.substr(equals + 1));
      name = name.substr(0, equals);
    } else if (argument[1] != '-' && name.size() > 1 && name[0] == 's') {
      value = std::string(name.substr(1));  // -s256
      name = name.substr(0, 1);
    }
    if (!TakesValue(name) || (name == "s") != (argument[1] != '-')) {
      result.error = "unknown option " + argument;
      return result;
    }
    if (!value) {
      if (i + 1 == arguments.size()) {
        result.error = argument + " needs a value";
        return result;
      }
      value = arguments[++i];
    }
    if (result.error = Apply(options, name, *value); !result.error.empty()) return result;
  }
  result.error = Complete(options, std::move(files));
  return result;
}

}  // namespace pixblock::render
