#pragma once
// The look that both windows share.

#include <QFont>
#include <QIcon>

class QLabel;

namespace app {

// "MS Sans Serif" 8 pt where the system has it; otherwise the system's sans
// serif at 8 pt, condensed so that the captions fit the controls' classic
// sizes (a plain 8 pt face is about 15% wider than the classic one).
QFont ClassicFont();

// Labels size themselves to their text, as auto-sized labels do: the given
// width in the classic font, wider where the text needs more room.
// The given width is kept in the property kDesignWidthProperty.
void FitLabel(QLabel* label, int left, int top, int width, int height);
inline constexpr char kDesignWidthProperty[] = "torvaneDesignWidth";

// Torvane's icon, the window icon of both windows: the PNGs of the icon's
// sizes from 16 to 128 px, embedded in the program and read by Qt's built-in
// PNG reader, so neither QtSvg nor an image-format plugin is loaded.
QIcon WindowIcon();

}  // namespace app
