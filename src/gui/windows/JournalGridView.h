#pragma once

#include <QStringList>
#include <QWidget>

#include <optional>

class DensityCells;
class QLabel;
class QListWidget;

/// One side's darkness grid of a sheet the journal kept, shaded and its
/// marks framed as the density window shows a grid: the column numbers
/// over the lines, scrolled sideways together. A side not read or kept
/// damaged shows a note instead.
class JournalGridView : public QWidget {
  Q_OBJECT
 public:
  explicit JournalGridView(QWidget* parent = nullptr);

  /// The grid's text lines, the column numbers first, as the density view
  /// writes them; `threshold` frames the values above it.
  void setLines(const QStringList& lines, std::optional<int> threshold);
  /// No grid, the note `text` in its place.
  void setNote(const QString& text);

  /// The grid's lines shown (without the column numbers).
  QListWidget* rows() const { return m_rows; }

 private:
  QLabel* m_note = nullptr;
  QListWidget* m_header = nullptr;
  QListWidget* m_rows = nullptr;
  DensityCells* m_cells = nullptr;
};
