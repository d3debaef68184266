// Running the picture writers that Debian ships, for the writers' table:
// a command line with its files filled in, and the Debian package to name
// when one of its programs is missing.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace pixblock::writers {

// Every {name} in `command` replaced by the quoted value of `files[name]`.
std::string FillIn(std::string command, const std::map<std::string, std::string>& files);

// Empty when every program the command line calls is installed; otherwise
// which is missing and the Debian package that brings it.
std::optional<std::string> MissingProgram(const std::string& command);

// Runs the command line through the shell; empty on success, otherwise its
// exit status and what it wrote to standard error.
std::optional<std::string> RunCommand(const std::string& command);

}  // namespace pixblock::writers
