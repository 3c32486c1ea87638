#include "common/qt/pdf_output.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "common/qt/qt_printer.h"

namespace trellis {

FileResult WritePdf(const std::string& path, const std::function<void(Printer&)>& draw,
                    std::optional<UnitSystem> paper) {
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
  const std::string tmp = path + ".tmp" + std::to_string(::getpid());
  PrintError error;
  {
    QPdfWriter writer(QString::fromStdString(tmp));
    writer.setResolution(1200);
    writer.setCreator("Trellis Beam Design");
    writer.setPageLayout(paper ? JobPageLayout(*paper)
                               : QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                             QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
    QtPrinter printer(&writer);
    draw(printer);
    error = printer.Error();
  }
  if (own_app) {
    app.reset();
    qInstallMessageHandler(previous_handler);
  }
  if (error.failed) {
    std::remove(tmp.c_str());
    return {false, error.text};
  }
  if (!QFile::exists(QString::fromStdString(tmp))) return {false, "Cannot write " + path};
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    return {false, "Cannot replace " + path};
  }
  return {};
}

}  // namespace trellis
