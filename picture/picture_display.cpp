#include "picture/picture_display.h"

#include "platform/forms/form.h"
#include "platform/forms/open_dialog.h"
#include "platform/imaging/picture.h"

namespace pixblock {

void DrawStoredPicture(TCanvas& canvas, TPicture& picture) {
  canvas.Draw(PictureLeft, PictureTop, picture.Graphic);
}

void LoadPictureFromDialog(TOpenDialog& dialog, TPicture& picture, TForm& form) {
  if (!dialog.Execute()) return;
  picture.LoadFromFile(dialog.FileName);
  form.Refresh();
  DrawStoredPicture(*form.Canvas, picture);
}

}  // namespace pixblock
