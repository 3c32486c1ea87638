#include "common/qt/window_centring.h"

#include <QGuiApplication>
#include <QScreen>

namespace trellis {

void CentreWindow(QWidget& w) {
  QScreen* screen = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect s = screen->availableGeometry();
  QSize size = w.frameGeometry().size();
  if (!size.isValid() || size.isEmpty()) size = w.sizeHint();
  w.move(s.left() + (s.width() - size.width()) / 2, s.top() + (s.height() - size.height()) / 2);
}

}  // namespace trellis
