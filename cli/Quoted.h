#pragma once
// Names and arguments as messages show them.

#include <string>
#include <string_view>

// The text in single quotes, with every byte that a terminal could take for a control
// (C0 and C1 control characters, DEL, bytes that are not UTF-8) written as \xNN, so that a
// file name cannot move the cursor, change colours or retitle the window.
std::string Quoted(std::string_view text);
