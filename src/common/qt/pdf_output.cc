#include "common/pdf_output.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "common/qt/qt_printer.h"

namespace trellis {

Outcome RenderPdf(const std::function<void(Printer&)>& draw, std::string& pdf, UnitSystem paper) {
  std::unique_ptr<QGuiApplication> app;
  QtMessageHandler previous_handler = nullptr;
  bool own_app = false;
  if (!QCoreApplication::instance()) {
    own_app = true;
    // The batch tool has no display: paint offscreen unless the caller chose a platform.
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "trellis-cli";
    static char* argv[] = {name, nullptr};
    // Qt's start-up notes (no runtime folder and the like) mean nothing to a batch user.
    previous_handler =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
          if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        });
    app = std::make_unique<QGuiApplication>(argc, argv);
  }
  Outcome error;
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(1200);
    writer.setCreator("Trellis Beam Design");
    writer.setPageLayout(JobPageLayout(paper));
    QtPrinter printer(&writer);
    draw(printer);
    error = printer.Error();
  }
  if (own_app) {
    app.reset();
    qInstallMessageHandler(previous_handler);
  }
  if (error.failed()) return Outcome::Failed(error.message());
  // A document the writer finished ends with its end-of-file mark.
  if (!bytes.trimmed().endsWith("%%EOF"))
    return Outcome::Failed("The PDF document was not finished; nothing was written.");
  pdf.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  return {};
}

Outcome WritePdf(const std::string& path, const std::function<void(Printer&)>& draw,
                 UnitSystem paper) {
  std::string pdf;
  if (Outcome r = RenderPdf(draw, pdf, paper); !r.ok()) return r;
  return WriteFileAtomic(path, pdf);
}

}  // namespace trellis
