#pragma once
// One turn of a loop that waits for another core by looking at memory: tells the processor,
// so that it spends less on the loop and the other hardware thread of its core runs on.

inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}
