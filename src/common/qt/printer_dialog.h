#pragma once
// Starting a print job for the "Default Printer" and "Windows Print Control" menu items. Without
// an installed printer both offer to write the pages to a PDF file instead.

#include <QWidget>
#include <memory>
#include <optional>

#include "common/app_state.h"
#include "common/printer.h"
#include "common/prompter.h"

namespace trellis {

enum class PrintChoice {
  kDefaultPrinter,  // print at once on the system's default printer
  kPrintDialog,     // let the user choose the printer in the print dialog first
};

// A printer ready for one document, or nullptr when the user cancelled. `document` names the job
// and proposes the PDF file name ("<document>.pdf"). The page starts as the job's units have it:
// Letter for US, A4 for SI, with 0.75 in margins (the print dialog can change it).
std::unique_ptr<Printer> StartPrintJob(PrintChoice choice, Prompter& prompter, QWidget* parent,
                                       const std::string& document, UnitSystem paper);

}  // namespace trellis
