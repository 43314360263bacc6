#include "CliCommands.h"
#include "JsonOutput.h"

#include "sane/ScannerDevice.h"

int runScannersCommand(const QStringList& arguments) {
  if (arguments.size() != 1) {
    printError(QStringLiteral("usage: korvel-cli scanners"));
    return kExitUsage;
  }
  // One object per line, so a script reads the list as it reads the
  // reading run's transcript; no line at all when SANE finds nothing.
  for (const ScannerDevice& device : findScanners())
    printJson({{QStringLiteral("name"), device.name},
               {QStringLiteral("vendor"), device.vendor},
               {QStringLiteral("model"), device.model},
               {QStringLiteral("type"), device.type}});
  return kExitOk;
}
