/*
 * Escapes the text first, then puts the quotes around it.
 */
#include "cli/Quoted.h"

#include "core/Helpers.h"

std::string Quoted(std::string_view text) {
    return '\'' + EscapeControls(text) + '\'';
}
