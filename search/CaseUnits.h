#pragma once
// A pattern in a window's text encoding searched without match case. Its bytes are taken
// character by character; a letter may also stand in its other case where the encoding
// lets it: every letter of a single-byte set, in the Unicode encodings every letter whose
// other case takes as many bytes, in the others the letters A to Z. The scanner looks for
// candidates through a fold table that joins the bytes that may stand for each other, and
// each candidate is then checked character by character.

#include "search/PatternScan.h"

#include <cstdint>
#include <vector>

class TextDecoder;

class CaseUnits {
public:
    // The pattern's characters as the decoder reads them; bytes that do not decode, and
    // the characters of a stateful encoding, match only as they are.
    CaseUnits(const TextDecoder& decoder, const std::vector<std::uint8_t>& pattern);

    const std::vector<std::uint8_t>& Pattern() const { return Bytes; }
    // The pattern folded with Fold(), as the scanner takes it.
    const std::vector<std::uint8_t>& FoldedPattern() const { return Folded; }
    const FoldTable& Fold() const { return Table; }
    // Whether any character has another case; if not, the search is an exact one.
    bool AnyCase() const { return !Units.empty(); }
    // Whether the window of Pattern().size() bytes holds each character in one of its cases.
    bool Matches(const std::uint8_t* window) const;

private:
    struct Unit {
        int At = 0;
        int Length = 0;
        std::vector<std::uint8_t> Other; // the other case's bytes
    };
    std::vector<std::uint8_t> Bytes;
    std::vector<std::uint8_t> Folded;
    std::vector<Unit> Units; // the characters that have another case
    FoldTable Table{};
};
