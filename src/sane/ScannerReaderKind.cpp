/*
 * Builds the "scanner" reader choice, whose factory asks SANE for its scanners on each call, picks
 * the named one or the first, opens it with ScannerPages::open and wraps its pages with
 * pageReader. When no scanner is found, none matches the name, or opening fails, the selection
 * carries an error text and no reader.
 */
#include "sane/ScannerReaderKind.h"

#include "sane/ScannerDevice.h"
#include "sane/ScannerPages.h"
#include "scan/ImageReaderKind.h"

#include <QStringList>

ReaderSelection::Kind scannerReaderKind(std::shared_ptr<LastSheetPictures> lastSheet) {
  return {QStringLiteral("scanner"), QStringLiteral("scanner[:DEVICE]"), [lastSheet](const QString& name) {
            ReaderSelection selection;
            const QList<ScannerDevice> devices = findScanners();
            if (devices.isEmpty()) {
              selection.error = QStringLiteral("--reader scanner: SANE finds no scanner");
              return selection;
            }
            // An empty name takes the first device in SANE's order; otherwise the first whose name
            // matches exactly.
            const ScannerDevice* chosen = name.isEmpty() ? &devices.first() : nullptr;
            for (const ScannerDevice& device : devices)
              if (!chosen && device.name == name) chosen = &device;
            if (!chosen) {
              QStringList names;
              for (const ScannerDevice& device : devices) names.append(device.name);
              selection.error = QStringLiteral("--reader scanner:%1: SANE has no such scanner (found: %2)")
                                    .arg(name, names.join(QStringLiteral(", ")));
              return selection;
            }
            std::unique_ptr<ScannerPages> pages = ScannerPages::open(*chosen, selection.error);
            // open() has already written the reason into selection.error.
            if (!pages) return selection;
            selection.description = pages->description();
            // A duplex feeder's back pages are the sheets' backs.
            selection.reader = pageReader(std::move(pages), QStringLiteral("KORVEL-SCANNER"), lastSheet);
            return selection;
          }};
}
