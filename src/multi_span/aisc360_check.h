#pragma once
// The continuous beam checked to AISC 360-16, span by span (aisc360::CheckBeamSpan): each span's
// shape looked up in the AISC property table, Fy from its yield field, braces every unbraced
// length from its left support, Cb of each segment from its own diagram.
//
// Loads: the allowable-strength check (ASD) takes the ASCE 7-16 allowable-stress set, the LRFD
// check the strength set; a list of the job's own is taken as given; with no set the loads as
// entered (for LRFD with a note that they were taken as already factored). Patterns: for each
// combination and span, the arrangements of the patterned cases that give the combination's
// largest sagging moment, largest hogging moment and largest shear in that span (the envelope's
// governing patterns), and every span loaded, are each analysed as a real loading and checked on
// their own diagram (so Cb comes from a moment diagram that exists), the largest ratio governing.

#include <memory>
#include <string>
#include <vector>

#include "aisc360/beam_check.h"
#include "aisc360/section.h"
#include "multi_span/combined.h"
#include "multi_span/model.h"

namespace trellis::multi_span {

struct SpanAisc360 {
  aisc360::BeamCheck check;  // of the governing combination and pattern
  std::string governing;     // "1.2D + 1.6L, L on spans 1, 3" ("As entered" without a set)
  int arrangements = 0;      // the loadings checked for this span
};

struct Aisc360Output {
  Outcome outcome;  // Failed: refused with the reason (the first span refused is named)
  SteelCheck method = SteelCheck::kAisc360Asd;
  std::vector<SpanAisc360> spans;  // 1..N (slot 0 unused)
  std::vector<std::string> notes;  // e.g. that LRFD took the loads as entered as factored
  // The list the output window shows: per span the summary with its governing combination.
  std::vector<std::string> lines;
  // The report's calculation: per span the governing check written out.
  std::vector<std::string> calculation;
  bool all_pass() const;
};

// Checks every span of the run's job. `table` null: refused (the property table was not found,
// `table_refusal` says where it was looked for).
Aisc360Output CheckAisc360(const Model& model, const CombinedRun& run,
                           const aisc360::SectionTable* table, const std::string& table_refusal);

}  // namespace trellis::multi_span
