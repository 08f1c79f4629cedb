/*
 * Lays pictures out on one sheet in rows, wrapping at the sheet width. Both sheet makers work in
 * two passes: the first walks the set and records a position for the pictures it accepts, which
 * settles the sheet's height, and the second creates the canvas and draws on it. The recorded
 * entries point into the set, so the set must stay unchanged until drawing is done.
 */
#include "contact_sheet.h"

#include <algorithm>
#include <string>

#include "pixel_font.h"

namespace qv::art {

namespace {

constexpr int margin = 16;
constexpr int labelScale = 2;
// The text is drawn 4 pixels below the picture, which leaves 2 of the 6 spare pixels under it.
constexpr int labelHeight = fontHeight * labelScale + 6;

struct Cell {
  const Picture* picture;
  int zoom;
  int x, y, w, h;  // the picture's box on the sheet (label below it)
};

std::string labelOf(const Picture& p) {
  const int w = p.canvas.width * p.outputScale, h = p.canvas.height * p.outputScale;
  // Gives the size as written to file: a 48x48 canvas with outputScale 4 reads "192x192 (1/4)"
  // after its name.
  std::string text = p.name + " " + std::to_string(w) + "x" + std::to_string(h);
  if (p.outputScale > 1) text += " (1/" + std::to_string(p.outputScale) + ")";
  return text;
}

void checkerboard(Canvas& c, int x, int y, int w, int h) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      setPixel(c, x + i, y + j, ((i / 8 + j / 8) % 2 == 0) ? rgba(0x9a, 0x9a, 0xa6) : rgba(0xc8, 0xc8, 0xd2));
}

}  // namespace

Canvas makeContactSheet(const PictureSet& set, int zoom, int sheetWidth) {
  std::vector<Cell> cells;
  int x = margin, y = margin, rowHeight = 0;
  for (const Picture& p : set.pictures) {
    if (p.destination == Destination::stampOnly) continue;
    const int z = p.outputScale > 1 ? 1 : (p.destination == Destination::icon ? 1 : zoom);
    const int w = p.canvas.width * z, h = p.canvas.height * z;
    // A label can be wider than its picture, and the cell must hold both or neighbouring labels
    // would overlap.
    const int cellW = std::max(w, textWidth(labelOf(p)) * labelScale);
    // On a sheet 2200 wide, a cell of 200 at x 2000 needs 2216 and wraps. The x > margin test
    // keeps a cell too wide for any row from leaving an empty row before it.
    if (x + cellW + margin > sheetWidth && x > margin) {
      x = margin;
      y += rowHeight + labelHeight + margin;
      rowHeight = 0;
    }
    cells.push_back({&p, z, x, y, w, h});
    x += cellW + margin;
    rowHeight = std::max(rowHeight, h);
  }
  // y still marks the top of the last row, whose height is added here.
  const int height = y + rowHeight + labelHeight + margin;
  Canvas sheet = makeCanvas(sheetWidth, height, rgba(0x2a, 0x24, 0x33));
  for (const Cell& cell : cells) {
    checkerboard(sheet, cell.x, cell.y, cell.w, cell.h);
    drawOver(sheet, scaleNearest(cell.picture->canvas, cell.w, cell.h), cell.x, cell.y);
    drawText(sheet, cell.x, cell.y + cell.h + 4, labelOf(*cell.picture), rgba(0xf0, 0xf0, 0xf0), labelScale);
  }
  return sheet;
}

namespace {

// The source pixel under the centre of drawn pixel i, as a GPU's nearest-neighbour sampler picks it.
int centreSample(int i, int sourceLength, int drawnLength) {
  // Enlarging 24 pixels to 32, drawn pixels 0 to 3 take source pixels 0, 1, 1 and 2, since pixel 2
  // gives 5 * 24 / 64 = 1. scaleNearest samples the left edge instead and would give 0, 0, 1, 2.
  return static_cast<int>((2LL * i + 1) * sourceLength / (2LL * drawnLength));
}

Canvas sampledLikeTheGame(const Canvas& src, int x0, int size, int tile) {
  Canvas out = makeCanvas(tile, tile);
  for (int j = 0; j < tile; ++j)
    for (int i = 0; i < tile; ++i)
      setPixel(out, i, j, pixelAt(src, x0 + centreSample(i, size, tile), centreSample(j, size, tile)));
  return out;
}

}  // namespace

Canvas makeTileSizeSheet(const PictureSet& set, int tile, int sheetWidth) {
  constexpr int frame = 24;
  const Colour grounds[] = {rgba(0xb4, 0xc8, 0xdc), rgba(0x3a, 0x30, 0x48)};
  struct Item {
    const Picture* picture;
    int x, y;
  };
  std::vector<Item> items;
  int x = margin, y = margin;
  // Both grounds are stacked in one row, with the label beneath the second.
  const int rowHeight = 2 * tile + labelHeight + margin;
  for (const Picture& p : set.pictures) {
    // Takes strips that divide evenly into 24-pixel square frames; other data pictures are passed
    // over.
    if (p.destination != Destination::data || p.canvas.height != frame || p.canvas.width % frame != 0) continue;
    const int frames = p.canvas.width / frame;
    const int w = std::max(frames * (tile + 4), textWidth(p.name));
    if (x + w + margin > sheetWidth && x > margin) {
      x = margin;
      y += rowHeight;
    }
    items.push_back({&p, x, y});
    x += w + margin;
  }
  Canvas sheet = makeCanvas(sheetWidth, y + rowHeight, rgba(0x2a, 0x24, 0x33));
  drawText(sheet, margin, 2, "tile " + std::to_string(tile) + " px", rgba(0xf0, 0xf0, 0xf0), 1);
  for (const Item& item : items) {
    const int frames = item.picture->canvas.width / frame;
    for (int f = 0; f < frames; ++f) {
      const Canvas shown = sampledLikeTheGame(item.picture->canvas, f * frame, frame, tile);
      for (int g = 0; g < 2; ++g) {
        const int fx = item.x + f * (tile + 4), fy = item.y + g * tile;
        // The ground goes down first because drawOver blends translucent sprite pixels with what
        // is already there.
        fillRect(sheet, fx, fy, tile, tile, grounds[g]);
        drawOver(sheet, shown, fx, fy);
      }
    }
    drawText(sheet, item.x, item.y + 2 * tile + 4, item.picture->name, rgba(0xf0, 0xf0, 0xf0), 1);
  }
  return sheet;
}

}  // namespace qv::art
