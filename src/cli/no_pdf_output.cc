// The PDF writer of a batch tool built without Qt: every --pdf is refused with the reason.

#include "common/pdf_output.h"

namespace trellis {
namespace {

constexpr char kNoPdf[] = "this build has no PDF output (it was built without Qt).";

}  // namespace

Outcome RenderPdf(const std::function<void(Printer&)>&, std::string&, UnitSystem) {
  return Outcome::Failed(kNoPdf);
}

Outcome WritePdf(const std::string&, const std::function<void(Printer&)>&, UnitSystem) {
  return Outcome::Failed(kNoPdf);
}

}  // namespace trellis
