#pragma once
// The graphics screen as terminal text, for terminals without pixel graphics: the lines, bars
// and curves as Unicode braille (2 x 4 dots a cell) and every text the screen wrote as real
// characters in its colour, at the cells nearest its place.
#include <cstdint>
#include <string>
#include <vector>

#include "bgi/framebuffer.h"
#include "platform/graphics_text.h"

namespace veruda::image {

struct TextCell {
    char32_t ch = U' ';
    std::uint8_t fg = 7;  // colour numbers 0..15
    std::uint8_t bg = 0;
    bool operator==(const TextCell&) const = default;
};

// Where a text of the screen went: its index in the texts, its first cell and its length.
struct PlacedText {
    std::size_t index;
    int column, row, length;
};

struct TextCellGrid {
    int columns = 0;
    int rows = 0;
    std::vector<TextCell> cells;  // row by row
    std::vector<PlacedText> placed;

    const TextCell& At(int column, int row) const {
        return cells[static_cast<std::size_t>(row) * columns + column];
    }
    // The characters of one row, as UTF-8.
    std::string RowText(int row) const;
};

// The framebuffer over columns x rows cells. The pixels of a text (those of its colour inside
// its box) are left out of the dots; a cell mostly covered by one colour has it as its
// background, with what is drawn over it as dots. Each text keeps its alignment in its row
// and goes to the row nearest its middle or, when another text holds those cells, to the
// nearest free row close by, with a blank between the texts of a row.
TextCellGrid RenderTextCells(const bgi::Framebuffer& fb, const platform::GraphicsTexts& texts,
                             int columns, int rows);

// The grid as lines of text: with colour, SGR sequences in the 16 ANSI colours; without,
// the characters alone (a filled cell as all eight dots). Trailing blanks are dropped.
std::string TextCellsAsLines(const TextCellGrid& grid, bool colour);

// UTF-8 of one character.
void AppendUtf8(std::string& out, char32_t ch);

}  // namespace veruda::image
