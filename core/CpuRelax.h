#pragma once
// One turn of a loop that waits for another core by looking at memory: tells the processor,
// so that it spends less on the loop and the other hardware thread of its core runs on.

#include <chrono>

inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// Looks at done() until it holds or `until` has passed (the clock read every few looks, as
// reading it costs more than a look); whether it holds.
template <typename Done>
bool SpinUntil(std::chrono::steady_clock::time_point until, const Done& done) {
    for (int look = 1; !done(); ++look) {
        CpuRelax();
        if (look % 64 == 0 && std::chrono::steady_clock::now() > until)
            return done();
    }
    return true;
}
