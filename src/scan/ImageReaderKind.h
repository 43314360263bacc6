#pragma once

#include "sim/ReaderSelection.h"

/// The reader choice "images:PATH": scanned pages of Korvel's printed forms
/// read as a mark reader with a back unit reads sheets. PATH is a folder of
/// image files (read in name order), one image file (a multi-page TIFF) or
/// a PDF of scanned pages.
ReaderSelection::Kind imageReaderKind();
