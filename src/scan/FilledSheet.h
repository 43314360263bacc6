#pragma once

#include "forms/FormPage.h"
#include "sim/DeckSheet.h"

#include <QImage>
#include <QList>

/// A filled-in sheet side as a flat-bed scan of it would show it, before
/// any scanner defect: the printed form side with pencil over the bubbles a
/// deck sheet marks.
///
/// A mark of darkness d (0 to 15, the reader's scale) fills its bubble's
/// ellipse at grey pencilGrey(d), on the line from paper white (0) to the
/// black of the timing marks (15), so PageAnalyser reads it back as about d.
/// Pencil darkens what lies under it (multiplies), so the outline and the
/// character printed in the bubble still show through, as they do on paper.
class FilledSheet {
 public:
  /// `page` at `dpi` dots per inch, in shades of grey, with `marks` laid
  /// over it. Marks on lines the page prints no timing mark for, or outside
  /// the 48 columns, are left out: no reader could read them.
  static QImage draw(const FormPage& page, const QList<DeckSheet::Mark>& marks, int dpi);

  /// The grey level (255 paper, 0 black) a pencil mark of `darkness` fills
  /// its bubble with; darkness is clamped to 0-15.
  static int pencilGrey(int darkness);
};
