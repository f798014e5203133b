#pragma once
// The message in which a later start hands its files to the running frame, the frame's
// answer and the start's confirmation. It carries full paths and the two options that act on them,
// nothing else; a frame takes a message only when every part of it is one of those.
//
// A message is a header of eight bytes, "HXLKST01", and the length of the rest in four
// bytes, most significant first; then fields ended by a zero byte: "file" and a path,
// "goto" and an offset as given, or "differences".

#include "app/CommandLine.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr std::size_t StartHeaderSize = 12;
// Room for thousands of files; a longer message is refused unread.
inline constexpr std::size_t MaxStartMessage = std::size_t{1} << 20;
// The frame's one-byte answers.
inline constexpr char StartTaken = 'Y';
inline constexpr char StartRefused = 'N';
// The start's one byte after StartTaken: it is still there and leaves the request to the
// frame, which acts on it only then. A start that has given up sends none, and opens a
// frame of its own, so that a request goes to one frame only.
inline constexpr char StartConfirmed = 'C';

// The whole message, header included; empty when it would be longer than a frame takes.
std::string EncodeStart(const StartRequest& request);

// The length of the rest from a header, or nothing for a header that is not ours or
// announces more than a frame takes.
std::optional<std::size_t> StartBodyLength(std::string_view header);

// The request of a message's rest; nothing unless it holds only full paths, a valid
// offset and the switch, with the command line's rules on how many files they need.
std::optional<StartRequest> DecodeStart(std::string_view body);

// Reads a message as its bytes arrive, in pieces of any size. A start sends nothing more
// before the frame answers, so that bytes past the message's end refuse it.
class StartReader {
public:
    enum class State { Reading, Taken, Refused };
    State Add(std::string_view bytes);
    State Now() const { return Reached; }
    // The request once it is Taken.
    const StartRequest& Request() const { return Read; }

private:
    std::string Received;
    State Reached = State::Reading;
    StartRequest Read;
};
