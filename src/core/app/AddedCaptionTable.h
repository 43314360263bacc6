#pragma once

#include "app/CaptionTable.h"

#include <QList>
#include <QString>

/// Captions and texts of the window's later commands (where the sheets come
/// from, printing the blank form, the sheet in view), in both languages.
/// They are kept apart from captionTable(), whose rows and order stay as
/// they are. A row's control is a widget's object name, "NAME_N" for item N
/// of a list, or the name of a text the window fills in ("%1" marks where).
const QList<Caption>& addedCaptionTable();

/// The text of an added row in a language (0 Turkish, 1 English; any other
/// index: Turkish); the control's own name when there is no such row, so a
/// missing row shows up instead of blank text.
QString addedCaption(const QString& control, int languageIndex);
