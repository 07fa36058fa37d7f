// Compiles data/printers.tsv into the C++ printer table of src/print.
//
//   printer_table_gen printers.tsv printer_table_data.cpp
//
// The build runs this for every change of the data file. It refuses (exit status 1, a message
// naming the line) a file whose rows or strings break the format, so a bad edit stops the
// build instead of reaching a printer.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/cpp_string.h"

namespace {

using veruda::tools::CppString;

constexpr int kRows = 124;
constexpr int kColumns = 25;  // index name id p0..p11 s0..s8 notes
constexpr std::size_t kNameLength = 24;
constexpr std::size_t kStringLimit = 71;

struct Row {
    std::string name;
    long id = 0;
    int params[12] = {};
    std::vector<unsigned char> strings[9];
};

[[noreturn]] void Fail(int line, const std::string& message) {
    std::cerr << "printers.tsv:" << line << ": " << message << "\n";
    std::exit(1);
}

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        std::size_t tab = line.find('\t', start);
        cells.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return cells;
}

long ParseNumber(const std::string& text, long low, long high, int line, const char* what) {
    if (text.empty() || text.size() > 6 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        Fail(line, std::string(what) + " is not a decimal number: '" + text + "'");
    long value = std::stol(text);
    if (value < low || value > high) Fail(line, std::string(what) + " out of range: " + text);
    return value;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// {ESC} is 0x1B, {hh} that byte; anything else stands for itself.
std::vector<unsigned char> DecodeString(const std::string& cell, int line, int position) {
    std::vector<unsigned char> bytes;
    for (std::size_t i = 0; i < cell.size();) {
        unsigned char c = static_cast<unsigned char>(cell[i]);
        if (c == '\\' || c < 0x20 || c >= 0x7F)
            Fail(line, "string " + std::to_string(position) + " holds a raw control byte");
        if (c != '{') {
            bytes.push_back(c);
            ++i;
            continue;
        }
        if (cell.compare(i, 5, "{ESC}") == 0) {
            bytes.push_back(0x1B);
            i += 5;
            continue;
        }
        if (i + 3 < cell.size() && cell[i + 3] == '}' && HexDigit(cell[i + 1]) >= 0 &&
            HexDigit(cell[i + 2]) >= 0) {
            int value = HexDigit(cell[i + 1]) * 16 + HexDigit(cell[i + 2]);
            if (value == 0xFF)
                Fail(line, "string " + std::to_string(position) + " holds the end byte 0xFF");
            bytes.push_back(static_cast<unsigned char>(value));
            i += 4;
            continue;
        }
        Fail(line, "string " + std::to_string(position) + ": '{' begins neither {ESC} nor {hh}");
    }
    if (bytes.size() > kStringLimit)
        Fail(line, "string " + std::to_string(position) + " is longer than 71 bytes");
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: printer_table_gen printers.tsv output.cpp\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }

    std::vector<Row> rows;
    std::set<long> ids;
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        if (!text.empty() && text.back() == '\r') Fail(line, "line ends with CR");
        std::vector<std::string> cells = SplitTabs(text);
        if (static_cast<int>(cells.size()) != kColumns)
            Fail(line, "has " + std::to_string(cells.size()) + " fields, not 25");
        if (line == 1) {
            if (cells[0] != "index" || cells[1] != "name" || cells[2] != "id" ||
                cells[24] != "notes")
                Fail(line, "is not the header line");
            continue;
        }
        Row row;
        long index = ParseNumber(cells[0], 0, kRows - 1, line, "index");
        if (index != static_cast<long>(rows.size())) Fail(line, "rows are not in index order");
        row.name = cells[1];
        if (row.name.empty() || row.name.size() > kNameLength)
            Fail(line, "name is empty or longer than 24 characters");
        for (char c : row.name) {
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
                Fail(line, "name holds a byte outside printable ASCII");
        }
        row.id = ParseNumber(cells[2], 1, 65535, line, "id");
        if (!ids.insert(row.id).second) Fail(line, "id " + cells[2] + " is used twice");
        for (int p = 0; p < 12; ++p)
            row.params[p] = static_cast<int>(ParseNumber(cells[3 + p], 0, 255, line, "parameter"));
        for (int s = 0; s < 9; ++s) row.strings[s] = DecodeString(cells[15 + s], line, s);
        rows.push_back(std::move(row));
    }
    if (static_cast<int>(rows.size()) != kRows)
        Fail(line, "the table has " + std::to_string(rows.size()) + " rows, not 124");

    std::ostringstream out;
    out << "// Generated by tools/printers/printer_table_gen.cpp from data/printers.tsv.\n"
           "// Do not edit: change the data file and rebuild.\n"
           "#include \"print/printer_table.h\"\n\n"
           "namespace veruda::print {\nnamespace {\n\n";
    for (int r = 0; r < kRows; ++r) {
        for (int s = 0; s < 9; ++s) {
            out << "constexpr std::uint8_t kRow" << r << "String" << s << "[] = {";
            for (unsigned char b : rows[r].strings[s]) out << static_cast<int>(b) << ", ";
            out << "0xFF};\n";
        }
    }
    out << "\nconstexpr PrinterEntry kTable[kPrinterCount] = {\n";
    for (int r = 0; r < kRows; ++r) {
        const Row& row = rows[r];
        std::string padded = row.name + std::string(kNameLength - row.name.size(), ' ');
        out << "    {" << CppString(padded) << ", " << row.id << ", {";
        for (int s = 0; s < 9; ++s) out << (s ? ", " : "") << "kRow" << r << "String" << s;
        out << "}, {{";
        for (int p = 0; p < 12; ++p) out << (p ? ", " : "") << row.params[p];
        out << "}}},\n";
    }
    out << "};\n\n}  // namespace\n\n"
           "std::span<const PrinterEntry> PrinterTable() { return kTable; }\n\n"
           "}  // namespace veruda::print\n";

    // Written only when it changed, so an unchanged table does not recompile.
    std::string generated = out.str();
    {
        std::ifstream old(argv[2], std::ios::binary);
        std::stringstream current;
        current << old.rdbuf();
        if (old && current.str() == generated) return 0;
    }
    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file << generated;
    if (!file) {
        std::cerr << "cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
