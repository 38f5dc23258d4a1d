#pragma once
// Counts every heap allocation the program makes, so that a benchmark can report how many a frame or a
// record costs. Linked only into the benchmarks that report it: it replaces the program's operator new.
#include <cstdint>

namespace bench {

uint64_t HeapAllocations();

}  // namespace bench
