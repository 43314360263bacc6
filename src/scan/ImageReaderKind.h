#pragma once

#include "scan/ImagePages.h"
#include "scan/LastSheetPictures.h"
#include "sim/ReaderSelection.h"

#include <memory>

/// The reader choice "images:PATH": scanned pages of Korvel's printed forms
/// read as a mark reader with a back unit reads sheets. PATH is a folder of
/// image files (read in name order), one image file (a multi-page TIFF) or
/// a PDF of scanned pages.
///
/// `lastSheet`, when given, receives the pictures of each sheet fed by every
/// reader this kind opens (a window shows them).
ReaderSelection::Kind imageReaderKind(std::shared_ptr<LastSheetPictures> lastSheet = nullptr);

/// A reader of scanned pages: `pages` fed as sheets, front and back paired,
/// with a back unit (the back page of a sheet is read when the settings say
/// a double-sided machine and sheet). `model` is the reader's model name;
/// `lastSheet` may be null.
std::unique_ptr<OmrApi> pageReader(std::unique_ptr<ImagePages> pages, const QString& model,
                                   std::shared_ptr<LastSheetPictures> lastSheet);
