#pragma once
// Maps the pages of a fresh buffer that is about to be written whole, all at once: the
// first write to each page otherwise costs a page fault, which in a virtual machine costs
// several times what mapping them together does.

#include <cstddef>

// Only the whole pages inside [bytes, bytes + size) are mapped; nothing happens where the
// system cannot do it, and the buffer works the same either way.
void PrefaultPages(void* bytes, std::size_t size);
