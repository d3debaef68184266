/*
 * Holds a picture in a control and, when AutoSize is set, fits the control to the picture. The fit
 * happens on every picture change, after scaling, and when AutoSize is assigned. Picture data from
 * the form description is loaded through the bind context and parsed before the picture receives
 * it.
 */
#include "platform/controls/image.h"

#include "platform/imaging/picture_data.h"

TImage::TImage(TComponent* AOwner) : TControl(AOwner), Picture(new TPicture), picture_(Picture) {
  // Every change to the picture, including a load, comes back through PictureChanged.
  Picture->OnChange = [this] { PictureChanged(); };
}

TImage::~TImage() = default;

void TImage::PictureChanged() {
  // A picture without a size (an empty bitmap, a zero-length file) leaves
  // the holder's size as it was.
  if (AutoSize && Picture->Width > 0 && Picture->Height > 0) SetBounds(Left, Top, Picture->Width, Picture->Height);
}

void TImage::ScaleBy(int M, int D) {
  TControl::ScaleBy(M, D);
  // Scaling resizes the control by M/D, but with AutoSize the picture's own size is restored, so
  // only the position stays scaled.
  PictureChanged();
}

bool TImage::SetProperty(std::string_view name, const pixblock::PropertyValue& value, pixblock::BindContext& context) {
  if (name == "AutoSize") {
    AutoSize = pixblock::BoolValue(value);
    // Assigning true fits the control to the current picture at once.
    PictureChanged();
  } else if (name == "Picture.Data") {
    const auto* data = std::get_if<pixblock::EmbeddedData>(&value);
    if (!data) throw pixblock::BadPropertyValue("embedded picture data was expected");
    const auto stored = pixblock::ParsePictureData(context.LoadEmbedded(data->resource));
    // Data that fails to parse throws before the load, leaving the picture unchanged.
    if (!stored) throw pixblock::BadPropertyValue("the picture data is not valid");
    Picture->LoadFromClassData(stored->className, stored->bytes);
  } else {
    return TControl::SetProperty(name, value, context);
  }
  return true;
}
