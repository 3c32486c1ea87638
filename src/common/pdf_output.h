#pragma once
// Pages drawn through the Printer seam, written to a PDF file. The writer is chosen at link time:
// the Qt one (common/qt/pdf_output.cc) works without a display, starting a Qt application on the
// offscreen platform when none runs yet; a build without Qt links one that refuses with a reason.

#include <functional>
#include <string>

#include "common/app_state.h"
#include "common/printer.h"
#include "common/text_file.h"

namespace trellis {

// `draw` prints the pages and ends the document, which is made in memory: `pdf` holds it when the
// printer reported no error and the document was finished. A failure names what went wrong.
// The pages are the job's (JobPageLayout): Letter for US, A4 for SI, 0.75 in margins.
Outcome RenderPdf(const std::function<void(Printer&)>& draw, std::string& pdf, UnitSystem paper);

// RenderPdf, then the document replaces `path` with WriteFileAtomic: a failure (a full disk, a
// missing folder) keeps the old file and names the file and the system's reason.
Outcome WritePdf(const std::string& path, const std::function<void(Printer&)>& draw,
                 UnitSystem paper);

}  // namespace trellis
