#pragma once
// Pages drawn through the Printer seam, written to a PDF file. The writer is chosen at link time:
// the Qt one (common/qt/pdf_output.cc) works without a display, starting a Qt application on the
// offscreen platform when none runs yet; a build without Qt links one that refuses with a reason.

#include <functional>
#include <string>

#include "common/printer.h"
#include "common/text_file.h"

namespace trellis {

// `draw` prints the pages and ends the document. The file appears only when everything was
// written (a temporary beside it is renamed over it); a failure names what went wrong.
Outcome WritePdf(const std::string& path, const std::function<void(Printer&)>& draw);

}  // namespace trellis
