// The form description: a small text format naming every component of a
// form with its class, its properties and, by nesting, its parent.
//
//   Form1: TForm1 {
//     Caption = "Selecting block part of image"   # text
//     Left = 192                                  # number
//     Color = clBtnFace                           # name
//     Font.Style = [fsBold]                       # set of names
//     OnPaint = FormPaint                         # handler, by name
//     Image1: TImage {
//       Picture.Data = embedded "picture.bin"     # bytes built into the program
//     }
//   }
//
// This file only reads the text; binding it to components is form_binder's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/controls/property_value.h"

namespace pixblock {

struct PropertyEntry {
  std::string name;
  PropertyValue value;
  std::string word;  // the value as written, for error messages
  int line = 0;
};

struct ObjectEntry {
  std::string name;
  std::string className;
  int line = 0;
  std::vector<PropertyEntry> properties;
  std::vector<ObjectEntry> children;
};

// Throws Exception naming the line and the word that could not be read.
ObjectEntry ParseFormDescription(std::string_view text);

// The error the reader and the binder raise: "line N: what 'word'".
[[noreturn]] void ThrowDescriptionError(int line, std::string_view what, std::string_view word);

}  // namespace pixblock
