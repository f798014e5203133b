#pragma once
// What a long operation (search, comparison) needs from the window system while it runs:
// the progress dialog, the message pump and the user's Cancel. The engines talk to it
// only through this interface, so they run the same under a window, in the command-line
// companion and in tests.

#include "core/Helpers.h"

#include <string_view>

// Captions and labels of the progress dialog, as the operations set them.
namespace ProgressText {
inline constexpr std::string_view FindCaption = "Hexlark: Find";
inline constexpr std::string_view DiffCaption = "Hexlark: Differences";
inline constexpr std::string_view Searching = "Searching from offset";
inline constexpr std::string_view Analysing = "Analysing difference at";
} // namespace ProgressText

class ProgressReporter {
public:
    virtual ~ProgressReporter() = default;
    // The operation starts: the user's abort flag is cleared, the dialog appears with its
    // caption and label, and the frame window is disabled.
    virtual void Begin(std::string_view caption, std::string_view label) = 0;
    virtual void SetLabel(std::string_view label) = 0;
    // Called before every block; forward tells which way position moves.
    virtual void ShowProgress(Long position, Long total, bool forward) = 0;
    // Lets waiting messages through between blocks. True when the user asked to stop.
    virtual bool PumpMessages() = 0;
    // The operation is over: the dialog goes, the frame window is enabled and focused.
    virtual void End() = 0;
};

// For callers that show nothing and never stop early.
class SilentProgress : public ProgressReporter {
public:
    void Begin(std::string_view, std::string_view) override {}
    void SetLabel(std::string_view) override {}
    void ShowProgress(Long, Long, bool) override {}
    bool PumpMessages() override { return false; }
    void End() override {}
};
