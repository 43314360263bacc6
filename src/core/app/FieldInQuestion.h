#pragma once

#include <QList>
#include <QString>

/// The field a question of the sheet checks is about, as the reader saw it:
/// every mark position its decoder reads, with the character a mark there
/// stands for and the darkness read there, beside the threshold a mark must
/// pass. A box can show it so the operator sees why the program asks (which
/// mark is darkest, and by how much), without the sheet in hand.
struct FieldInQuestion {
  struct Position {
    int line = 0;    ///< from 1
    int column = 0;  ///< from 1
    /// The unit (one character of the value) the position belongs to, from 0.
    int unit = 0;
    /// The character a mark here stands for; empty where a mark adds
    /// nothing (beyond the alphabet, or excluded by it).
    QString character;
    int darkness = 0;  ///< 0 paper to 15 black, as the reader gave it
  };

  int number = 0;     ///< the field's number in the layout, from 1
  QString name;       ///< the field's name in the layout
  bool back = false;  ///< read from the sheet's back side
  /// A mark is read where the darkness is above this.
  int threshold = 0;
  QList<Position> positions;

  /// The positions of unit `unit`, darkest first (the first one read when
  /// several tie).
  QList<Position> darkestFirst(int unit) const;
  int unitCount() const;
};
