#pragma once
// Pages drawn through the Printer seam, written to a PDF file. Works without a display: when no
// Qt application runs yet, one is started on the offscreen platform for the duration of the call.

#include <functional>
#include <optional>
#include <string>

#include "common/app_state.h"
#include "common/printer.h"
#include "common/text_file.h"

namespace trellis {

// `draw` prints the pages and ends the document. The file appears only when everything was
// written (a temporary beside it is renamed over it); a failure names what went wrong. With
// `paper` the pages are the job's (JobPageLayout), otherwise Letter with 0.25 in margins.
FileResult WritePdf(const std::string& path, const std::function<void(Printer&)>& draw,
                    std::optional<UnitSystem> paper = std::nullopt);

}  // namespace trellis
