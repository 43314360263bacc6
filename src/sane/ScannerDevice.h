#pragma once

#include <QList>
#include <QString>

/// A scanner SANE can reach, as its backend names it.
struct ScannerDevice {
  QString name;  ///< what opens it: "test:0", "epson2:libusb:001:004", ...
  QString vendor;
  QString model;
  QString type;  ///< "flatbed scanner", "sheetfed scanner", ...
};

/// The scanners SANE finds now, local and on the network, in SANE's order.
/// Empty when there are none or SANE cannot start. Asking may take a few
/// seconds when network scanners are looked for.
QList<ScannerDevice> findScanners();
