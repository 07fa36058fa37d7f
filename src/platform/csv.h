#pragma once
// CSV records as RFC 4180 has them, for every CSV output: fields joined by commas, a field
// that holds a comma, a double quote or a line break enclosed in double quotes with its
// quotes doubled. Records end in a line feed, as the other outputs do (readers of CSV take
// either line end).
#include <string>
#include <string_view>
#include <vector>

namespace veruda::platform {

// The field as it goes into a record: as it is, or quoted when it must be.
std::string CsvField(std::string_view text);

// One record: the fields, each through CsvField, and the line end.
std::string CsvRecord(const std::vector<std::string>& fields);

}  // namespace veruda::platform
