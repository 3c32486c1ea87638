#pragma once
// Load cases, their combinations and pattern (skip) loading on the continuous beam, and the
// envelope of shear, moment, deflection and reactions over every combination and pattern.
//
// The analysis is linear, so every result is a sum over load vectors: each unpatterned case is
// one vector, and each span's share of a patterned case is one vector of its own. All vectors
// share one factorisation of the support-moment equations (SettledEndMoments), and each vector's
// stations are evaluated once. A combination multiplies each case by its factor; at a station the
// largest value of a combination is its unpatterned part plus, for each patterned case, the
// positive part of every span's factored contribution (the smallest: the negative parts). Since
// each span's share is applied or left off on its own, this is exactly the best of the 2^N
// full-span arrangements, found without trying them.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/load_cases.h"
#include "common/units.h"
#include "multi_span/analysis.h"

namespace trellis::multi_span {

// The loads of one case, spans 1..n (slot 0 unused) of the beam they are put on.
struct CaseLoads {
  std::string name;        // "D", "L", ... as the job names the case
  bool patterned = false;  // each span's share applied or left off independently
  std::vector<double> uniform;                 // per span, lb/ft or N/m
  std::vector<std::vector<PointLoad>> points;  // per span, lb or N at ft or m from its left end
};

// One combination: a name and a factor per case, in the order of the cases.
struct CaseCombination {
  std::string name;
  std::vector<double> factors;
};

// What the envelope is made from. `beam` gives the spans, stiffnesses and supports (its own loads
// are not used); each case's tables are sized to the beam's spans.
struct EnvelopeJob {
  Beam beam;
  int steps = kDefaultIntegrationSteps;  // stations k = 0..steps at k * total length / steps
  UnitSystem units = UnitSystem::kUs;
  std::vector<CaseLoads> cases;
  std::vector<CaseCombination> combinations;
};

// Results of one combination with every span of every case loaded (no pattern).
struct CombinationResults {
  std::string name;
  std::vector<double> factors;
  std::vector<EndPair> end_moment;  // 1..N, clockwise positive
  std::vector<double> reactions;    // 1..N+1, positive upward
};

// The three diagrams an envelope holds.
enum class Effect { kShear = 0, kMoment = 1, kDeflection = 2 };

// A diagram's largest and smallest value per station over the patterns of one set of factors.
struct StationBounds {
  std::vector<double> max, min;
};

// Shear and moment at the ends of every span, exactly (the stations need not fall on a support):
// per span 1..N, [0] just right of its left end, [1] just left of its right end.
struct SpanEndValues {
  std::vector<std::array<double, 2>> shear, moment;
};
// Their largest and smallest over the patterns of one set of factors.
struct SpanEndBounds {
  SpanEndValues max, min;
};

// Which spans of each patterned case a governing value had loaded.
struct GoverningPattern {
  int combination = -1;  // index into the job's combinations
  std::vector<std::vector<int>> loaded_spans;  // per case; empty for an unpatterned case
};

class PatternEnvelope {
 public:
  // The beam must be one the analysis takes (at least two spans, positive L, E and I).
  explicit PatternEnvelope(EnvelopeJob job);

  const EnvelopeJob& job() const { return job_; }

  // Per station k = 0..steps. Shear: the value just right of x (just left at the far right end),
  // as Analysis::ShearAt; moment sagging positive; deflection positive downward, in or cm.
  const std::vector<double>& x() const { return x_; }
  const std::vector<double>& shear_max() const { return shear_max_; }
  const std::vector<double>& shear_min() const { return shear_min_; }
  const std::vector<double>& moment_max() const { return moment_max_; }
  const std::vector<double>& moment_min() const { return moment_min_; }
  const std::vector<double>& deflection_max() const { return deflection_max_; }
  const std::vector<double>& deflection_min() const { return deflection_min_; }
  // The governing combination (index into the job's combinations) per station.
  const std::vector<int>& moment_max_by() const { return moment_max_by_; }
  const std::vector<int>& moment_min_by() const { return moment_min_by_; }
  const std::vector<int>& shear_max_by() const { return by_[0][0]; }
  const std::vector<int>& shear_min_by() const { return by_[0][1]; }
  const std::vector<int>& deflection_max_by() const { return by_[2][0]; }
  const std::vector<int>& deflection_min_by() const { return by_[2][1]; }
  // The same per effect: the largest or smallest value and its governing combination.
  const std::vector<double>& Values(Effect effect, bool largest) const;
  const std::vector<int>& GoverningBy(Effect effect, bool largest) const;
  // Supports 1..N+1 (slot 0 unused), with their governing combinations.
  const std::vector<double>& reactions_max() const { return reactions_max_; }
  const std::vector<double>& reactions_min() const { return reactions_min_; }
  const std::vector<int>& reactions_max_by() const { return reactions_max_by_; }
  const std::vector<int>& reactions_min_by() const { return reactions_min_by_; }

  // Each combination with every span loaded.
  const std::vector<CombinationResults>& combinations() const { return combinations_; }
  // The diagram of case c alone (factor 1, every span loaded) at the stations.
  const std::vector<double>& CaseValues(int c, Effect effect) const;
  // The diagram of the cases times `factors` (one per case, in case order; missing ones 0) with
  // every span loaded, at the stations.
  std::vector<double> FactoredValues(const std::vector<double>& factors, Effect effect) const;
  // The largest and smallest value per station of the cases times `factors` over every pattern
  // of the patterned cases: combination `ci`'s own envelope, or that of factors of the caller's
  // (the deflection limits' combinations).
  StationBounds Bounds(const std::vector<double>& factors, Effect effect) const;
  // The same at the span ends.
  SpanEndBounds EndBounds(const std::vector<double>& factors) const;
  // Each case alone with every span loaded (factor 1): its analysis.
  const Analysis& CaseAnalysis(int c) const { return *case_analysis_[static_cast<std::size_t>(c)]; }

  // The combination and pattern that give the envelope's moment at station k (largest or
  // smallest), and the same for a support's reaction.
  GoverningPattern MomentPattern(int k, bool largest) const;
  GoverningPattern Pattern(Effect effect, int k, bool largest) const;
  // The pattern of combination `combination` that makes `effect` at x (ft or m from the far left
  // end; shear just right of x) largest or smallest.
  GoverningPattern PatternAt(int combination, Effect effect, double x, bool largest) const;
  GoverningPattern ReactionPattern(int support, bool largest) const;
  // "1.2D + 1.6L, L on spans 1, 3" -- the combination's name and, per patterned case with a
  // factor, the spans loaded ("on no span" when none is).
  std::string Describe(const GoverningPattern& pattern) const;
  // The same for factors of the caller's (one per case) named `name`: the pattern that makes
  // `effect` at x largest or smallest.
  std::string DescribeAt(const std::string& name, const std::vector<double>& factors,
                         Effect effect, double x, bool largest) const;

 private:
  // A load vector: a case, or one span's share of a patterned case.
  struct Vector {
    int case_index = 0;
    int span = 0;  // 0: the whole case; otherwise the span whose share this is
    std::unique_ptr<Analysis> analysis;
  };
  // Per case, per station: the whole case, and the sums of its vectors' positive and negative
  // values (equal to the whole case for an unpatterned case).
  struct CaseStations {
    std::vector<double> full[3], positive[3], negative[3];  // shear, moment, deflection
    SpanEndValues end_full, end_positive, end_negative;
  };

  // support > 0: the reaction there; otherwise `effect` at x.
  std::vector<int> LoadedSpans(int combination, int case_index, bool largest, double x,
                               int support, Effect effect = Effect::kMoment) const;
  std::vector<int> LoadedSpansFor(double factor, int case_index, bool largest, double x,
                                  int support, Effect effect) const;
  std::string DescribeFactors(const std::string& name, const std::vector<double>& factors,
                              const GoverningPattern& pattern) const;

  EnvelopeJob job_;
  std::vector<double> x_;
  std::vector<double> shear_max_, shear_min_, moment_max_, moment_min_, deflection_max_,
      deflection_min_;
  std::vector<int> moment_max_by_, moment_min_by_;
  std::vector<int> by_[3][2];  // per effect, largest / smallest (moment: copies of the above)
  std::vector<CaseStations> per_case_;
  std::vector<double> reactions_max_, reactions_min_;
  std::vector<int> reactions_max_by_, reactions_min_by_;
  std::vector<CombinationResults> combinations_;
  std::vector<std::unique_ptr<Analysis>> case_analysis_;
  std::vector<Vector> vectors_;
  std::vector<std::vector<int>> case_vectors_;  // per case, its vectors' indices
};

// The envelope input of a job: its beam, one case per LoadCase with a load on the beam (in case
// order, `cases` naming them), the job's patterned cases, and the combinations its set forms
// (CombinationsFor), with the run's notes about the combinations it skipped.
struct JobEnvelopeInput {
  EnvelopeJob job;
  std::vector<LoadCase> cases;
  std::vector<Combination> combinations;
  std::vector<std::string> notes;
};
JobEnvelopeInput EnvelopeInputOf(const Model& model);

}  // namespace trellis::multi_span
