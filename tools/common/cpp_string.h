#pragma once
// The generators' one way to write a text as a C++ string literal. Their tables hold
// printable ASCII only (each generator refuses anything else), so quotes and backslashes are
// all that need escaping.
#include <string>

namespace veruda::tools {

inline std::string CppString(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace veruda::tools
