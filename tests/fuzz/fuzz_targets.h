#pragma once
// The readers the fuzzers feed: each takes any bytes as a file and stops the program (abort) when
// it finds a fault a crash would not show: a file accepted that does not read back the same once
// saved, an accepted value outside what the program can hold, a refusal without a reason.

#include <cstddef>
#include <cstdint>

namespace trellis::fuzz {

int SingleSpanJob(const std::uint8_t* data, std::size_t size);
int MultiSpanJob(const std::uint8_t* data, std::size_t size);
// Tries the bytes as the data file of every shape family.
int ShapeFile(const std::uint8_t* data, std::size_t size);

}  // namespace trellis::fuzz
