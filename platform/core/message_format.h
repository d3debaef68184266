// How the top level turns an error and the program file into the message
// box's text and caption.
#pragma once

#include <string>
#include <string_view>

namespace pixblock {

// The message as shown: a "." is added when the last byte sorts after ".",
// so "...valid" gains one while "...(.bmp)" or "...!" stay as they are.
std::string DisplayText(std::string_view message);

// The application title: the program file's name without its folder, cut at
// its first ".", first character kept, the rest in lower case.
std::string ApplicationTitle(std::string_view programPath);

}  // namespace pixblock
