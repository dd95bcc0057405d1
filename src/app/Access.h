#pragma once
// What assistive technology (screen readers, on Linux through AT-SPI) is told
// about the windows' controls beyond what Qt finds by itself.

class QLabel;
class QWidget;

namespace app {

// A label that names a control: the control is announced by the label's
// text, and the label is tied to it (its buddy), so that a screen reader
// presents the label as the control's name rather than as text of its own.
void NameBy(QLabel* label, QWidget* control);

// Draws a ring in the highlight colour round a multi-line text box while it
// has the focus, as the style does for one-line edits; otherwise the focus
// shows there only as a thin caret.
void ShowFocusRing(QWidget* box);

// A top-level plain widget is announced as a window (a frame) with its title,
// as dialogs are, instead of as an anonymous panel.
void AnnounceAsWindow(QWidget* window);

}  // namespace app
