#pragma once
// Names and arguments as messages show them.

#include <string>
#include <string_view>

// The text in single quotes, with its control characters written as \xNN
// (EscapeControls), so that a file name cannot move the cursor, change colours or retitle
// the window.
std::string Quoted(std::string_view text);
