#include "sane/ScannerReaderKind.h"

#include "sane/ScannerDevice.h"
#include "sane/ScannerPages.h"
#include "scan/ImageSheetSource.h"
#include "sim/SimulatedReader.h"

#include <QStringList>

namespace {

// A back unit, as the images reader has: a duplex feeder's back pages are
// the sheets' backs.
constexpr std::uint32_t kBackUnitEquipment = 0x00010000;

}  // namespace

ReaderSelection::Kind scannerReaderKind(std::shared_ptr<LastSheetPictures> lastSheet) {
  return {QStringLiteral("scanner"), QStringLiteral("scanner[:DEVICE]"), [lastSheet](const QString& name) {
            ReaderSelection selection;
            const QList<ScannerDevice> devices = findScanners();
            if (devices.isEmpty()) {
              selection.error = QStringLiteral("--reader scanner: SANE finds no scanner");
              return selection;
            }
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
            if (!pages) return selection;
            selection.description = pages->description();
            Deck reader;
            reader.model = QStringLiteral("KORVEL-SCANNER");
            reader.equipment = kBackUnitEquipment;
            selection.reader = std::make_unique<SimulatedReader>(
                std::move(reader), std::make_unique<ImageSheetSource>(std::move(pages), lastSheet));
            return selection;
          }};
}
