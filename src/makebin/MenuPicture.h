#pragma once
// A disc menu's page as a picture: the title, the tracks' thumbnails with
// their numbers and names, and the footer that tells the page and the keys,
// drawn where discmenu::LayoutOf puts them. Qt Gui only, no widgets; the
// texts in the language shown, in the system's fonts.

#include <QImage>
#include <QString>

#include "convert/menu.h"

namespace makebin {

// Draws the page at discmenu::DrawSize(page.system) and saves it as a PNG
// at page.png; false when the picture cannot be saved there. A thumbnail
// that is missing or cannot be read is drawn as an empty frame.
bool DrawPage(const discmenu::PageToDraw& page);

// The page drawn in an image, without saving it.
QImage PagePicture(const discmenu::PageToDraw& page);

// The background alone, as every page has it where nothing is drawn.
QImage PageBackground(discmenu::Size size);

// A track's caption: its name, and the part of a file that was cut.
QString CaptionName(const discmenu::PageToDraw::Track& track);

}  // namespace makebin
