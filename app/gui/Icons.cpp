// Icons on a 16 by 16 grid, painted at two sizes.
#include "app/gui/Icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <initializer_list>

namespace morvane {

namespace {

// Draws a white sheet with grey text lines every 2.5 units, starting 3 below the top and stopping
// before 1 above the bottom; for the rectangle 1.5, 1.5, 8 by 10 the bottom is 11.5, so lines fall
// at 4.5, 7 and 9.5.
void page(QPainter& p, QRectF r) {
  p.setPen(QPen(QColor(70, 70, 70), 0.8));
  p.setBrush(Qt::white);
  p.drawRect(r);
  p.setPen(QPen(QColor(150, 150, 150), 0.7));
  for (double y = r.top() + 3; y < r.bottom() - 1; y += 2.5)
    p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
}

// The green of the commands that make something: Translate's arrow, Compile and run's triangle.
void greenShape(QPainter& p, std::initializer_list<QPointF> corners) {
  p.setPen(QPen(QColor(20, 90, 20), 0.8));
  p.setBrush(QColor(60, 170, 60));
  // drawPolygon closes the shape, so the corners do not repeat the first point.
  const QPolygonF shape(QList<QPointF>(corners.begin(), corners.end()));
  p.drawPolygon(shape);
}

// All coordinates are on a 16 by 16 grid; the caller scales the painter to the pixmap size.
// Antialiasing keeps the half-unit edges and thin pens smooth at both sizes.
void draw(QPainter& p, ToolIcon icon) {
  p.setRenderHint(QPainter::Antialiasing);
  switch (icon) {
    // A yellow folder body, then a lighter slanted flap drawn over its lower part.
    case ToolIcon::OpenFile: {
      p.setPen(QPen(QColor(120, 90, 20), 0.8));
      p.setBrush(QColor(240, 200, 80));
      p.drawRect(QRectF(1.5, 4.5, 12, 9));
      p.setBrush(QColor(250, 220, 120));
      QPainterPath flap;
      flap.moveTo(3.5, 7.5);
      flap.lineTo(15, 7.5);
      flap.lineTo(13, 13.5);
      flap.lineTo(1.5, 13.5);
      flap.closeSubpath();
      p.drawPath(flap);
      break;
    }
    // A blue body, with a white label at the top and a grey shutter at the bottom.
    case ToolIcon::SaveFile:
      p.setPen(QPen(QColor(20, 40, 90), 0.8));
      p.setBrush(QColor(60, 90, 170));
      p.drawRect(QRectF(1.5, 1.5, 13, 13));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(4, 1.5, 8, 5));
      p.setBrush(QColor(200, 200, 200));
      p.drawRect(QRectF(4, 9.5, 8, 5));
      break;
    // Two crossed blades, then two hollow red rings as handles; the brush is cleared so the rings
    // are outlines only.
    case ToolIcon::Cut:
      p.setPen(QPen(QColor(60, 60, 60), 1.2));
      p.drawLine(QPointF(5, 1.5), QPointF(10.5, 10));
      p.drawLine(QPointF(11, 1.5), QPointF(5.5, 10));
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(QColor(180, 30, 30), 1.3));
      p.drawEllipse(QPointF(4.5, 12), 2.3, 2.3);
      p.drawEllipse(QPointF(11.5, 12), 2.3, 2.3);
      break;
    case ToolIcon::Copy:
      // The second page is drawn last, so it overlaps the first.
      page(p, QRectF(1.5, 1.5, 8, 10));
      page(p, QRectF(6.5, 4.5, 8, 10));
      break;
    // A brown board with a grey clip at the top, and a page lying on the board.
    case ToolIcon::Paste:
      p.setPen(QPen(QColor(100, 70, 30), 0.8));
      p.setBrush(QColor(190, 140, 70));
      p.drawRect(QRectF(2.5, 2.5, 10, 12));
      p.setBrush(QColor(160, 160, 160));
      p.drawRect(QRectF(5, 1, 5, 3));
      page(p, QRectF(6.5, 6.5, 8, 8.5));
      break;
    case ToolIcon::CommentLine: {
      QFont font(QStringLiteral("Courier New"));
      // The pixel size is in grid units, so at 32 pixels the text is drawn twice as large along
      // with everything else.
      font.setPixelSize(9);
      font.setBold(true);
      p.setFont(font);
      p.setPen(QColor(0, 120, 0));
      p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("/**/"));
      break;
    }
    case ToolIcon::Erase:
      p.setPen(QPen(QColor(120, 40, 60), 0.8));
      p.setBrush(QColor(240, 130, 150));
      // Moving the origin to the centre and turning it by -35 degrees tilts the rectangles drawn
      // around the origin; the transform is not restored, since nothing is drawn after this case.
      p.translate(8, 8);
      p.rotate(-35);
      p.drawRect(QRectF(-6, -3, 12, 6));
      p.setBrush(QColor(90, 120, 200));
      // The left third of the eraser is painted blue over the pink body.
      p.drawRect(QRectF(-6, -3, 4, 6));
      break;
    case ToolIcon::Translate:
      greenShape(p, {{1.5, 5.5}, {8.5, 5.5}, {8.5, 2}, {14.5, 8}, {8.5, 14}, {8.5, 10.5}, {1.5, 10.5}});
      break;
    case ToolIcon::Indent:
      p.setPen(QPen(QColor(40, 40, 40), 1.2));
      // Five lines, the middle three starting at x 6 for an indented block; the blue tick marks
      // the middle line.
      for (const auto& [x, y] : {std::pair{2.0, 2.5}, {6.0, 5.5}, {6.0, 8.5}, {6.0, 11.5}, {2.0, 14.5}}) {
        p.drawLine(QPointF(x, y), QPointF(14, y));
      }
      p.setPen(QPen(QColor(0, 0, 200), 1.2));
      p.drawLine(QPointF(1.5, 8.5), QPointF(4, 8.5));
      break;
    case ToolIcon::CompileAndRun:
      // A play triangle on a gear-grey base: build, then run.
      p.setPen(QPen(QColor(70, 70, 70), 0.8));
      p.setBrush(QColor(200, 200, 200));
      p.drawRect(QRectF(1.5, 11.5, 13, 3));
      greenShape(p, {{4.5, 1.5}, {12.5, 6}, {4.5, 10.5}});
      break;
    // A teal rounded square with a white letter centred on it.
    case ToolIcon::Application: {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0, 128, 128));
      p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
      QFont font(QStringLiteral("Times New Roman"));
      font.setPixelSize(13);
      font.setBold(true);
      p.setFont(font);
      p.setPen(Qt::white);
      p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("M"));
      break;
    }
  }
}

}  // namespace

// Paints the same drawing at 16 and 32 pixels, with scale factors 1 and 2, so the QIcon has a
// pixmap for each size.
QIcon toolIcon(ToolIcon icon) {
  QIcon result;
  for (const int size : {16, 32}) {
    QPixmap pixmap(size, size);
    // A new QPixmap's content is undefined, so it is cleared to transparent before painting.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.scale(size / 16.0, size / 16.0);
    draw(painter, icon);
    // Painting is ended before the pixmap is handed to the icon.
    painter.end();
    result.addPixmap(pixmap);
  }
  return result;
}

}  // namespace morvane
