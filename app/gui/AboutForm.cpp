// Taboutfrm and its shadowed labels.
#include "app/gui/AboutForm.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QtMath>

#include "MorvaneVersion.h"

namespace morvane {

namespace {

// Both ShadowLabel and the dialog's layout arithmetic use this font, so the widths and heights
// that Taboutfrm computes from its metrics match what the labels actually draw.
QFont nameFont() {
  QFont font(QStringLiteral("Times New Roman"));
  font.setPixelSize(43);
  font.setBold(true);
  font.setStyleHint(QFont::Serif);
  return font;
}

// The shadow is drawn 3 px right and 3 px below the text, and every label is made larger by this
// offset so the shadow is not cut off.
constexpr QPoint kShadowOffset(3, 3);
const QColor kShadowColour(0, 0, 0, 110);
const QColor kNameColour(0, 64, 96);

}  // namespace

ShadowLabel::ShadowLabel(const QString& text, int curveRadius, QWidget* parent)
    : QWidget(parent), text_(text), curveRadius_(curveRadius) {
  setFont(nameFont());
  // The dialog's gradient shows through, and clicks pass to the dialog, because the curved label's
  // square overlaps the other labels.
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Degrees, with 0 straight above the centre; update() only schedules a repaint, so several calls
// before the next paint draw once.
void ShadowLabel::setAngle(int degrees) {
  angle_ = degrees;
  update();
}

void ShadowLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setFont(font());
  const QFontMetrics metrics(font());
  if (curveRadius_ == 0) {
    // Putting the baseline at the ascent puts the top of the text at the widget's top edge; the
    // shadow is painted first so the text covers it.
    const QPoint origin(0, metrics.ascent());
    painter.setPen(kShadowColour);
    painter.drawText(origin + kShadowOffset, text_);
    painter.setPen(kNameColour);
    painter.drawText(origin, text_);
    return;
  }
  // Along the arc: the text is centred on the current angle (0 is straight above the
  // centre), each character standing on the circle. Turned towards the start of the
  // name it passes behind it, not over it.
  if (!keepOut_.isEmpty()) painter.setClipRegion(QRegion(rect()).subtracted(QRegion(keepOut_)));
  const QPointF centre = QRectF(rect()).center();
  const double radius = curveRadius_;
  // Arc angle equals arc length divided by radius: for example, text 40 px wide on radius 34 spans
  // about 1.18 rad, roughly 67 degrees.
  const double total = metrics.horizontalAdvance(text_) / radius;  // radians
  // Starting half the span before the current angle centres the whole text on angle_.
  double position = qDegreesToRadians(static_cast<double>(angle_)) - total / 2;
  for (const QChar c : text_) {
    const double advance = metrics.horizontalAdvance(c) / radius;
    const double middle = position + advance / 2;
    for (const bool shadow : {true, false}) {
      painter.save();
      // The shadow shares the letter's rotation but its centre is shifted, so on screen it always
      // falls down and to the right, whatever the angle.
      painter.translate(centre + (shadow ? QPointF(kShadowOffset) : QPointF()));
      painter.rotate(qRadiansToDegrees(middle));
      // After the rotation, this moves out to the circle and back by half the character's width,
      // so the baseline sits on the circle and the character is centred on its middle angle.
      painter.translate(-metrics.horizontalAdvance(c) / 2.0, -radius);
      painter.setPen(shadow ? kShadowColour : kNameColour);
      painter.drawText(QPointF(0, 0), QString(c));
      painter.restore();
    }
    position += advance;
  }
}

Taboutfrm::Taboutfrm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("aboutfrm"));
  setWindowTitle(QStringLiteral("About"));
  setFixedSize(kWidth, kHeight);

  // "Mor" and "va" side by side; "ne" after them on a circle whose centre lies below
  // its baseline, so that at angle 0 the three read as one word.
  const QFontMetrics metrics(nameFont());
  constexpr int kLeft = 40;
  constexpr int kTop = 22;
  constexpr int kCurveRadius = 34;
  // Each label is widened by the shadow offset plus 2 px of slack and heightened by the shadow's
  // drop.
  auto place = [&](ShadowLabel* label, int x, const QString& text) {
    label->setGeometry(x, kTop, metrics.horizontalAdvance(text) + kShadowOffset.x() + 2,
                       metrics.height() + kShadowOffset.y());
  };
  const QString first = QStringLiteral("Mor");
  const QString second = QStringLiteral("va");
  const QString third = QStringLiteral("ne");
  auto* label1 = new ShadowLabel(first, 0, this);
  auto* label2 = new ShadowLabel(second, 0, this);
  place(label1, kLeft, first);
  // The second label starts where the first one's advance ends, so the two read as one word.
  place(label2, kLeft + metrics.horizontalAdvance(first), second);
  curved_ = new ShadowLabel(third, kCurveRadius, this);
  curved_->setObjectName(QStringLiteral("curvedLabel"));
  // The centre lies under the middle of where "ne" would stand straight after "Morva",
  // kCurveRadius below the shared baseline.
  const int centreX =
      kLeft + metrics.horizontalAdvance(first + second) + metrics.horizontalAdvance(third) / 2;
  const int centreY = kTop + metrics.ascent() + kCurveRadius;
  // Half the side of a square that contains the letters at any angle: the radius, the text height,
  // the shadow and a 4 px margin.
  const int half = kCurveRadius + metrics.height() + kShadowOffset.y() + 4;
  curved_->setGeometry(centreX - half, centreY - half, 2 * half, 2 * half);
  // The letters of "Morva", without the shadow's overhang that "ne" covers at angle 0.
  const QRect name(kLeft, kTop, metrics.horizontalAdvance(first + second),
                   metrics.height() + kShadowOffset.y());
  // The rectangle is mapped into the curved label's own coordinates, because paintEvent clips in
  // those.
  curved_->setKeepOut(QRect(curved_->mapFrom(this, name.topLeft()), name.size()));

  auto* version = new QLabel(QStringLiteral("ver. 1.0b"), this);
  version->setObjectName(QStringLiteral("versionLabel"));
  version->setToolTip(QString::fromStdString(versionLine("Morvane")));
  version->setGeometry(kLeft, 128, 200, 20);
  auto* credit = new QLabel(QStringLiteral("C to Pascal translator, by the Morvane developers"), this);
  credit->setGeometry(kLeft, 168, 380, 20);

  // The timer is only set up here; showEvent starts it.
  timer_.setInterval(kTickMilliseconds);
  connect(&timer_, &QTimer::timeout, this, &Taboutfrm::tick);
}

void Taboutfrm::tick() {
  const int angle = curved_->angle();
  // The angle runs 0, 12, …, 348, 360 and then returns to 0.
  curved_->setAngle(angle == 360 ? 0 : angle + kTurnPerTick);
}

void Taboutfrm::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QLinearGradient gradient(0, 0, 0, height());
  gradient.setColorAt(0, QColor(0, 128, 128));  // teal
  gradient.setColorAt(1, Qt::white);
  painter.fillRect(rect(), gradient);
}

// The turning and its repaints happen only while the dialog is visible.
void Taboutfrm::showEvent(QShowEvent* event) {
  timer_.start();
  QDialog::showEvent(event);
}

void Taboutfrm::hideEvent(QHideEvent* event) {
  timer_.stop();
  QDialog::hideEvent(event);
}

}  // namespace morvane
