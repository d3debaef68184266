// TPicture: the holder of one picture object, which it owns and replaces
// whole on a successful load.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/property.h"
#include "platform/imaging/graphic.h"

class TPicture : public TObject {
 public:
  TPicture();
  ~TPicture() override;

  ReadOnlyProperty<TGraphic*> Graphic{[this] { return graphic_.get(); }};
  ReadOnlyProperty<int> Width{[this] { return graphic_ ? graphic_->Width() : 0; }};
  ReadOnlyProperty<int> Height{[this] { return graphic_ ? graphic_->Height() : 0; }};

  // Picks the picture class by the name's extension, loads the file into a
  // new object and, only if that succeeds, replaces the stored picture.
  void LoadFromFile(const std::string& FileName);
  // The same from a class name and the picture's bytes, as the form
  // description stores a picture.
  void LoadFromClassData(std::string_view className, std::vector<std::uint8_t> data);

  // Called after the stored picture has been replaced.
  std::function<void()> OnChange;

 private:
  void Assign(std::unique_ptr<TGraphic> graphic);
  std::unique_ptr<TGraphic> graphic_;
};
