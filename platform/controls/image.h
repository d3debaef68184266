// TImage: holds a picture. Here it is only ever a holder: it has no widget,
// is never painted and takes no mouse input; with AutoSize it takes the
// size of each new picture that has one.
#pragma once

#include <memory>

#include "platform/controls/control.h"
#include "platform/imaging/picture.h"

class TImage : public TControl {
 public:
  explicit TImage(TComponent* AOwner);
  ~TImage() override;

  TPicture* const Picture;
  bool AutoSize = false;

  bool SetProperty(std::string_view name, const pixblock::PropertyValue& value,
                   pixblock::BindContext& context) override;
  // The place scales; with AutoSize the size stays the picture's own.
  void ScaleBy(int M, int D) override;

 private:
  void PictureChanged();
  std::unique_ptr<TPicture> picture_;
};
