#include "single_span/analysis.h"

namespace trellis::single_span {

AnalysisResult RunAnalysis(const AnalysisInput&) {
  AnalysisResult r;
  r.messages.push_back("The analysis engine is not built yet.");
  return r;
}

}  // namespace trellis::single_span
