// Drawing the stored picture at (10, 10) and loading a new one from a file.
#pragma once

class TCanvas;
class TForm;
class TOpenDialog;
class TPicture;

namespace pixblock {

// Where the stored picture's top-left corner sits on the window.
inline constexpr int PictureLeft = 10;
inline constexpr int PictureTop = 10;

void DrawStoredPicture(TCanvas& canvas, TPicture& picture);

// Runs the dialog, replaces the stored picture from the chosen file, then
// repaints the window and draws the picture once more. A failed load ends
// it with the stored picture as it was.
void LoadPictureFromDialog(TOpenDialog& dialog, TPicture& picture, TForm& form);

}  // namespace pixblock
