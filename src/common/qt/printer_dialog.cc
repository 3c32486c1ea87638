#include "common/qt/printer_dialog.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "common/qt/qt_printer.h"

namespace trellis {

std::unique_ptr<Printer> StartPrintJob(PrintChoice choice, Prompter& prompter, QWidget* parent,
                                       const std::string& document, UnitSystem paper) {
  auto device = std::make_unique<QPrinter>(QPrinter::HighResolution);
  device->setDocName(QString::fromStdString(document));
  device->setPageLayout(JobPageLayout(paper));
  if (QPrinterInfo::availablePrinters().isEmpty()) {
    if (!prompter.AskYesNo("No printer is installed. Write the pages to a PDF file instead?",
                           "Print"))
      return nullptr;
    std::optional<std::string> path =
        prompter.SaveFileName("No printer is installed - save the pages as PDF",
                              "PDF File(*.PDF)|*.PDF| all(*.*)|*.*", document + ".pdf");
    if (!path || path->empty()) return nullptr;
    device->setOutputFormat(QPrinter::PdfFormat);
    device->setOutputFileName(QString::fromStdString(*path));
    return std::make_unique<QtPrinter>(std::move(device));
  }
  if (choice == PrintChoice::kPrintDialog) {
    QPrintDialog dialog(device.get(), parent);
    dialog.setWindowTitle("Print");
    if (dialog.exec() != QDialog::Accepted) return nullptr;
  } else {
    QPrinterInfo def = QPrinterInfo::defaultPrinter();
    if (def.isNull()) def = QPrinterInfo::availablePrinters().first();
    device->setPrinterName(def.printerName());
  }
  return std::make_unique<QtPrinter>(std::move(device));
}

}  // namespace trellis
