/*
 * Builds the "images" reader choice. Its factory checks the path, opens the pages with
 * ImagePages::open, and wraps them in an ImageSheetSource. That source feeds a SimulatedReader
 * whose Deck carries the model name and the back-unit equipment bits.
 */
#include "scan/ImageReaderKind.h"

#include "scan/ImageSheetSource.h"
#include "sim/SimulatedReader.h"

namespace {

// A back unit: the back page of a sheet is read when the settings say a
// double-sided machine and sheet.
constexpr std::uint32_t kBackUnitEquipment = 0x00010000;

}  // namespace

std::unique_ptr<OmrApi> pageReader(std::unique_ptr<ImagePages> pages, const QString& model,
                                   std::shared_ptr<LastSheetPictures> lastSheet) {
  Deck reader;
  reader.model = model;
  reader.equipment = kBackUnitEquipment;
  return std::make_unique<SimulatedReader>(std::move(reader),
                                           std::make_unique<ImageSheetSource>(std::move(pages), std::move(lastSheet)));
}

ReaderSelection::Kind imageReaderKind(std::shared_ptr<LastSheetPictures> lastSheet) {
  // The lambda captures lastSheet by value, so every reader this kind opens shares the same
  // LastSheetPictures.
  return {QStringLiteral("images"), QStringLiteral("images:PATH"), [lastSheet](const QString& path) {
            ReaderSelection selection;
            if (path.isEmpty()) {
              selection.error =
                  QStringLiteral("--reader images: needs a folder or file of scanned pages (images:PATH)");
              return selection;
            }
            // open writes its reason into selection.error, so returning without a reader hands
            // that message to the caller as it is.
            std::unique_ptr<ImagePages> pages = ImagePages::open(path, selection.error);
            if (!pages) return selection;
            selection.reader = pageReader(std::move(pages), QStringLiteral("KORVEL-IMAGES"), lastSheet);
            selection.description = QStringLiteral("scanned images: %1").arg(path);
            return selection;
          }};
}
