#include "convert/menu.h"

#include <algorithm>
#include <cmath>

namespace discmenu {

bool TakesExtras(imagejob::DiscFormat format) { return format != imagejob::DiscFormat::Vcd11; }

Size StillSize(imagejob::DiscFormat format, convertjob::TvSystem system) {
  const bool pal = system == convertjob::TvSystem::Pal;
  const bool high = format == imagejob::DiscFormat::Svcd || format == imagejob::DiscFormat::Hqvcd;
  return {high ? 704 : 352, pal ? (high ? 576 : 288) : (high ? 480 : 240)};
}

Size DrawSize(convertjob::TvSystem system) {
  return system == convertjob::TvSystem::Pal ? Size{768, 576} : Size{640, 480};
}

int PageCount(std::size_t tracks) { return static_cast<int>((tracks + kTracksPerPage - 1) / kTracksPerPage); }

namespace {

int Scaled(int length, double share) { return static_cast<int>(std::lround(length * share)); }

// The columns and rows of a page's tracks: one row up to three, a square
// of four, then rows of three.
struct Grid {
  int columns, rows;
};
Grid GridOf(int count) {
  if (count <= 3) return {std::max(count, 1), 1};
  if (count == 4) return {2, 2};
  return {3, (count + 2) / 3};
}

}  // namespace

// The title-safe area is the picture's middle 80%; in it, from the top: the
// title, the tracks' rows, the footer. Each track's column holds its
// thumbnail, centred, as large as its row allows, and below it the caption,
// as wide as the column.
PageLayout LayoutOf(std::size_t tracks, int page, Size drawSize) {
  PageLayout layout;
  const int w = drawSize.width, h = drawSize.height;
  const Rect safe{Scaled(w, 0.1), Scaled(h, 0.1), w - 2 * Scaled(w, 0.1), h - 2 * Scaled(h, 0.1)};
  const int gap = Scaled(h, 0.015);
  const int titleHeight = Scaled(h, 0.10);
  const int footerHeight = Scaled(h, 0.11);
  layout.title = {safe.x, safe.y, safe.width, titleHeight};
  layout.footer = {safe.x, safe.y + safe.height - footerHeight, safe.width, footerHeight};

  const std::size_t first = page < 0 ? tracks : static_cast<std::size_t>(page) * kTracksPerPage;
  const int count = first >= tracks ? 0 : static_cast<int>(std::min<std::size_t>(kTracksPerPage, tracks - first));
  if (count == 0) return layout;
  const Grid grid = GridOf(count);
  const int top = layout.title.y + layout.title.height + gap;
  const int bottom = layout.footer.y - gap;
  const int rowGap = Scaled(h, 0.01);
  const int columnGap = Scaled(w, 0.015);
  const int columnWidth = (safe.width - (grid.columns - 1) * columnGap) / grid.columns;
  const int rowHeight = (bottom - top - (grid.rows - 1) * rowGap) / grid.rows;
  const int captionHeight = Scaled(h, 0.07);
  // The thumbnail 4:3, limited by the row's height and the column's width.
  int thumbHeight = rowHeight - captionHeight;
  int thumbWidth = static_cast<int>(std::lround(thumbHeight * 4.0 / 3.0));
  if (thumbWidth > columnWidth) {
    thumbWidth = columnWidth;
    thumbHeight = static_cast<int>(std::lround(thumbWidth * 3.0 / 4.0));
  }
  // The rows' block centred in the room between title and footer.
  const int used = grid.rows * (thumbHeight + captionHeight) + (grid.rows - 1) * rowGap;
  const int blockTop = top + (bottom - top - used) / 2;
  const int blockWidth = grid.columns * columnWidth + (grid.columns - 1) * columnGap;
  const int blockLeft = safe.x + (safe.width - blockWidth) / 2;
  for (int i = 0; i < count; ++i) {
    const int row = i / grid.columns;
    // A last row that is not full is centred.
    const int inRow = std::min(grid.columns, count - row * grid.columns);
    const int rowLeft = blockLeft + (grid.columns - inRow) * (columnWidth + columnGap) / 2;
    const int x = rowLeft + (i % grid.columns) * (columnWidth + columnGap);
    const int y = blockTop + row * (thumbHeight + captionHeight + rowGap);
    Cell cell;
    cell.number = static_cast<int>(first) + i + 1;
    cell.thumbnail = {x + (columnWidth - thumbWidth) / 2, y, thumbWidth, thumbHeight};
    cell.caption = {x, y + thumbHeight, columnWidth, captionHeight};
    layout.cells.push_back(cell);
  }
  return layout;
}

}  // namespace discmenu
