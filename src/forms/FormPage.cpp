/*
 * Lays out one side of a printed form from a LayoutTable. It places a timing mark per layout line,
 * orientation marks, a bubble for each choosable choice of the fields on this side, a box for each
 * barcode field, a footer and a label per field. Order matters: bubbles and boxes come first, then
 * the footer rectangle, then labels, because isClear tests labels against every item already
 * placed and against the footer's top. Text is measured in font pixels and scaled by kFontUnit
 * into sheet units.
 */
#include "forms/FormPage.h"

#include "sim/FieldChoices.h"

#include <QFontMetricsF>
#include <QSet>

#include <algorithm>
#include <optional>

using namespace sheet_geometry;

namespace {

// Text keeps this far from bubbles, marks and other text, so a reader's
// darkness sum over a bubble never picks up a label's ink.
constexpr double kTextClearance = 0.5;
// Gap between a label and the bubble it names.
constexpr double kLabelGap = 0.8;

// The argument becomes the font's pixel size; textSize later scales measurements by kFontUnit.
QFont dejaVu(int hundredthsOfMillimetre) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(hundredthsOfMillimetre);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

QSizeF textSize(const QFont& font, const QString& text) {
  const QFontMetricsF metrics(font);
  return QSizeF(metrics.horizontalAdvance(text), metrics.height()) * FormPage::kFontUnit;
}

// A word list's words share first letters often ("Katılıyorum",
// "Kararsızım"); a unit whose words do gets two letters in every bubble.
QStringList captionsOf(const QList<FieldChoices::Choice>& unit) {
  // When every piece is at most one character, the trimmed pieces are returned whole.
  QStringList pieces;
  bool words = false;
  for (const FieldChoices::Choice& choice : unit) {
    const QString piece = choice.piece.trimmed();
    pieces.append(piece);
    words = words || piece.size() > 1;
  }
  // Otherwise each caption is cut to one letter when the upper-cased first letters of the
  // choosable choices are all distinct, and to two letters when they are not. For example, "Agree"
  // and "Amused" give "Ag" and "Am". Choices that are not choosable do not count toward
  // distinctness but are cut the same way.
  if (!words) return pieces;
  QSet<QString> firsts;
  bool distinct = true;
  for (int k = 0; k < unit.size(); ++k) {
    if (!unit[k].choosable) continue;
    const QString first = pieces[k].left(1).toUpper();
    distinct = distinct && !firsts.contains(first);
    firsts.insert(first);
  }
  for (QString& piece : pieces) piece = piece.left(distinct ? 1 : 2);
  return pieces;
}

}  // namespace

FormPage::FormPage(const LayoutTable& layout, const QString& layoutName, Paper paper, Side side)
    : m_paper(paper), m_side(side) {
  // One timing mark for each line from 1 to LayoutLineCount.
  for (int line = 1; line <= layout.LayoutLineCount; ++line) m_timingMarks.append(timingMarkRect(line));
  m_orientationMarks = sheet_geometry::orientationMarks(paper, side == Side::kBack);
  placeBubbles(layout);

  // The footer is placed before the labels because isClear keeps text above the footer rectangle's
  // top.
  m_foot =
      QStringLiteral("Korvel form v%1 \u00b7 %2 \u00b7 %3").arg(kVersion).arg(layoutName, sideName(side));
  const QSizeF footSize = textSize(labelFont(), m_foot);
  m_footRect = QRectF(QPointF(kFirstColumnX - kBubbleWidth / 2,
                              paperSize(paper).height() - kBottomMargin / 2 - footSize.height() / 2),
                      footSize);
  placeLabels(layout);
}

QList<FormPage::Side> FormPage::sidesOf(const LayoutTable& layout) {
  // A FirstBackField within 1..FieldCount makes the form two-sided; 0 or any value out of range
  // gives the front only.
  if (layout.FirstBackField > 0 && layout.FirstBackField <= layout.FieldCount)
    return {Side::kFront, Side::kBack};
  return {Side::kFront};
}

QString FormPage::sideName(Side side) {
  return side == Side::kBack ? QStringLiteral("back") : QStringLiteral("front");
}

QFont FormPage::labelFont() {
  return dejaVu(220);
}

QFont FormPage::captionFont() {
  return dejaVu(140);
}

void FormPage::placeBubbles(const LayoutTable& layout) {
  const int lines = layout.LayoutLineCount;
  // Columns are capped at kColumns, and inGrid drops any choice that falls outside the lines or
  // columns.
  const int columns = std::min(static_cast<int>(layout.LayoutColumnCount), kColumns);
  const auto inGrid = [&](int line, int column) {
    return line >= 1 && line <= lines && column >= 1 && column <= columns;
  };
  // Indexed by field index minus 1. Fields on the other side, or with no bubbles or box, keep a
  // null rectangle, which placeLabels skips.
  m_blocks.resize(layout.FieldCount);
  for (int index = 1; index <= layout.FieldCount; ++index) {
    // The double-sided setting only matters for forms fed turned; a printed
    // form is read as the sample settings read it, double-sided.
    const FieldChoices choices(layout, index, true);
    if (choices.onBack() != (m_side == Side::kBack)) continue;
    QRectF block;
    if (choices.reading() == FieldChoices::Reading::kBarcode) {
      const FieldDefinition& field = layout.field(index);
      const int lineFrom = std::max<int>(field.FieldLineFrom, 1);
      const int lineTo = std::min<int>(field.FieldLineTo, lines);
      const int columnFrom = std::max<int>(field.FieldColFrom, 1);
      const int columnTo = std::min<int>(field.FieldColTo, columns);
      // The barcode range is clipped to the grid. If nothing is left, the whole field is skipped,
      // including its bubbles. Otherwise the box is the union of the two corner bubbles.
      if (lineFrom > lineTo || columnFrom > columnTo) continue;
      block = bubbleRect(lineFrom, columnFrom).united(bubbleRect(lineTo, columnTo));
      m_barcodeBoxes.append({index, block});
    }
    for (const QList<FieldChoices::Choice>& unit : choices.units()) {
      const QStringList captions = captionsOf(unit);
      for (int k = 0; k < unit.size(); ++k) {
        const FieldChoices::Choice& choice = unit[k];
        if (!choice.choosable || !inGrid(choice.position.line, choice.position.column)) continue;
        const QRectF rect = bubbleRect(choice.position.line, choice.position.column);
        m_bubbles.append({index, choice.position.line, choice.position.column, rect, captions[k]});
        // The block grows to cover every bubble of the field, so the label is placed against the
        // whole field.
        block = block.isNull() ? rect : block.united(rect);
      }
    }
    m_blocks[index - 1] = block;
  }
}

bool FormPage::isClear(const QRectF& rect) const {
  const QSizeF paper = paperSize(m_paper);
  // The usable area starts right of the timing marks plus two clearances, stops three clearances
  // from the right edge, and ends one clearance above the footer.
  const double left = kTimingMarkX + kTimingMarkWidth / 2 + 2 * kTextClearance;
  const QRectF area(QPointF(left, 2 * kTextClearance),
                    QPointF(paper.width() - 3 * kTextClearance, m_footRect.top() - kTextClearance));
  if (!area.contains(rect)) return false;
  // The rectangle is grown by kTextClearance on every side before testing, so text keeps that gap
  // from each placed item.
  const QRectF around = rect.adjusted(-kTextClearance, -kTextClearance, kTextClearance, kTextClearance);
  const auto touches = [&](const QRectF& other) { return around.intersects(other); };
  return std::none_of(m_bubbles.begin(), m_bubbles.end(), [&](const Bubble& b) { return touches(b.rect); }) &&
         std::none_of(m_labels.begin(), m_labels.end(), [&](const Label& l) { return touches(l.rect); }) &&
         std::none_of(m_barcodeBoxes.begin(), m_barcodeBoxes.end(),
                      [&](const BarcodeBox& box) { return touches(box.rect); }) &&
         std::none_of(m_orientationMarks.begin(), m_orientationMarks.end(), touches) &&
         std::none_of(m_timingMarks.begin(), m_timingMarks.end(), touches);
}

void FormPage::placeLabels(const LayoutTable& layout) {
  const QFont font = labelFont();
  for (int index = 1; index <= layout.FieldCount; ++index) {
    const QRectF block = m_blocks.value(index - 1);
    if (block.isNull()) continue;
    const FieldDefinition& field = layout.field(index);
    QString text = field.FieldLabel.trimmed();
    // Without a label the field name is used, with a trailing colon dropped, so "Name:" becomes
    // "Name".
    if (text.isEmpty()) {
      text = field.FieldName.trimmed();
      if (text.endsWith(u':')) text.chop(1);
      text = text.trimmed();
    }
    if (text.isEmpty()) continue;
    // The block's first line: level with it on the left, or just above it.
    const double firstLineY = block.top() + kBubbleHeight / 2;
    const auto place = [&](const QString& candidate) -> std::optional<QRectF> {
      const QSizeF size = textSize(font, candidate);
      const QRectF leftOf(QPointF(block.left() - kLabelGap - size.width(), firstLineY - size.height() / 2),
                          size);
      // The label is tried level with the first line, left of the block, and then above the block,
      // aligned to its left edge.
      if (isClear(leftOf)) return leftOf;
      const QRectF above(QPointF(block.left(), block.top() - kLabelGap - size.height()), size);
      if (isClear(above)) return above;
      return std::nullopt;
    };
    // The text is shortened one character at a time with an ellipsis until a place fits. For
    // example, "Student no" tries "Student n…" and then "Student…", because trimmed removes the
    // space. If even one letter plus the ellipsis does not fit, the field gets no label.
    for (int length = static_cast<int>(text.size()); length >= 1; --length) {
      const QString candidate =
          length == text.size() ? text : text.left(length).trimmed() + QStringLiteral("\u2026");
      if (const std::optional<QRectF> rect = place(candidate)) {
        m_labels.append({index, candidate, *rect});
        break;
      }
    }
  }
}
