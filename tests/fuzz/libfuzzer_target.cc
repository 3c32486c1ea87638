// One libFuzzer target; TRELLIS_FUZZ_TARGET names the reader it feeds.
#include "fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return trellis::fuzz::TRELLIS_FUZZ_TARGET(data, size);
}
