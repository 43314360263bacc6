#pragma once

#include "app/FieldInQuestion.h"
#include "scan/LastSheetPictures.h"

#include <QImage>

/// The piece of a scanned sheet around a field a question is about, turned
/// upright, with each of the field's bubbles outlined: in the strong colour
/// where the darkness passes the threshold, in the layout's colour
/// elsewhere (the colours of sheetOverlay). Taken from the back page for a
/// back-side field. A null picture when the page did not read or has no
/// such positions.
QImage fieldPiece(const LastSheetPictures::Sheet& sheet, const FieldInQuestion& field);
