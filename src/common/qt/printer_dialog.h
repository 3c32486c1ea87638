#pragma once
// Starting a print job for the "Default Printer" and "Windows Print Control" menu items. Without
// an installed printer both offer to write the pages to a PDF file instead.

#include <QWidget>
#include <memory>

#include "common/printer.h"
#include "common/prompter.h"

namespace trellis {

enum class PrintChoice {
  kDefaultPrinter,  // print at once on the system's default printer
  kPrintDialog,     // let the user choose the printer in the print dialog first
};

// A printer ready for one document, or nullptr when the user cancelled. `document` names the job
// and proposes the PDF file name ("<document>.pdf").
std::unique_ptr<Printer> StartPrintJob(PrintChoice choice, Prompter& prompter, QWidget* parent,
                                       const std::string& document);

}  // namespace trellis
