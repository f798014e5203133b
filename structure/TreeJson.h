#pragma once
// The tree and values as JSON: an object's seq fields in order, then its instances;
// integers exact; floats as numbers, or "NaN", "Infinity", "-Infinity"; bytes as
// uppercase hexadecimal pairs separated by spaces; an enum by its name, or its integer
// when it has none; a field whose `if` was false left out; a failure {"error": "..."}.

#include "structure/Interpreter.h"

#include <functional>
#include <string>

namespace kaitai {

// Receives the text as it is made, in pieces of about a mebibyte, and may empty it.
using JsonSink = std::function<void(std::string& text)>;

// The whole tree, evaluating every instance. With positions, every field read from the
// file is {"start": S, "size": N, "value": V}, S its offset in the file.
void WriteTreeJson(Interpreter& interpreter, bool positions, const JsonSink& sink);

// One value, as --eval prints it.
std::string ValueJson(Interpreter& interpreter, const Value& value);

// A JSON string of the text.
std::string JsonString(std::string_view text);

} // namespace kaitai
