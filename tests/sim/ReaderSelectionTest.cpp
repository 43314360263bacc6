/*
 * Tests ReaderSelection::open, which turns a reader option string into a reader, a description and
 * an error text. "sim:PATH" builds a SimulatedReader from a deck file. Refused choices give no
 * reader and an error that names the cause. Front ends may pass extra kinds that are matched by
 * prefix. "vendor:PATH" yields a VendorOmrApi reader even when the library is absent. An empty
 * option falls back to a built-in sample deck of 20 sheets.
 */
#include "sim/ReaderSelection.h"

#include "device/VendorOmrApi.h"
#include "sim/SimulatedReader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ReaderSelection, SimulatedReaderFromADeckFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("two.deck");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // A minimal deck: a model line and two sheet blocks with no marks, giving two sheets in the
  // hopper.
  file.write("model TEST\nsheet\nsheet\n");
  file.close();
  const ReaderSelection selection = ReaderSelection::open("sim:" + path);
  ASSERT_TRUE(selection.reader) << selection.error.toStdString();
  // The dynamic_cast confirms that the sim prefix produced a SimulatedReader and not some other
  // reader.
  const auto* sim = dynamic_cast<const SimulatedReader*>(selection.reader.get());
  ASSERT_TRUE(sim);
  EXPECT_EQ(sim->sheetsInHopper(), 2);
}

TEST(ReaderSelection, RefusedChoicesSayWhy) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString bad = dir.filePath("bad.deck");
  QFile file(bad);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The second line of this deck is refused, so the error must cite the file path followed by
  // ":2:".
  file.write("sheet\n12 49 9\n");
  file.close();
  const struct {
    QString option;
    QString errorPart;
  } cases[] = {
      {"sim:" + bad, bad + ":2:"},
      {"sim:" + dir.filePath("missing.deck"), "missing.deck"},
      {"sim:", "needs a deck"},
      {"usb", "unknown reader"},
  };
  // Each refused option must give no reader and an error containing the expected part.
  for (const auto& c : cases) {
    const ReaderSelection selection = ReaderSelection::open(c.option);
    EXPECT_FALSE(selection.reader) << c.option.toStdString();
    EXPECT_TRUE(selection.error.contains(c.errorPart)) << selection.error.toStdString();
  }
}

// A kind added from above the core is chosen by its prefix, with or
// without an argument, and named among the choices when nothing matches.
TEST(ReaderSelection, KindsAddedByTheFrontEnds) {
  QStringList opened;
  // A kind is its prefix, the usage text shown among the choices, and a factory that receives the
  // text after the prefix; this factory records each argument it gets.
  const ReaderSelection::Kind images{"images", "images:PATH", [&opened](const QString& argument) {
                                       opened.append(argument);
                                       return ReaderSelection{std::make_unique<SimulatedReader>(Deck{}),
                                                              "images: " + argument, {}};
                                     }};
  // The argument after the colon reaches the factory verbatim, spaces included.
  EXPECT_EQ(ReaderSelection::open("images:/scans/a b", {images}).description, "images: /scans/a b");
  EXPECT_TRUE(ReaderSelection::open("images", {images}).reader);
  // A bare prefix calls the factory with an empty argument.
  EXPECT_EQ(opened, (QStringList{"/scans/a b", ""}));
  // A longer word that merely starts with the prefix does not match it.
  EXPECT_FALSE(ReaderSelection::open("imagesx:/a", {images}).reader);
  // The refusal lists the added kind's usage text beside the built-in choices.
  EXPECT_TRUE(ReaderSelection::open("usb", {images}).error.contains("sim:DECK, images:PATH or vendor"));
  EXPECT_TRUE(ReaderSelection::open("sim:", {images}).error.contains("needs a deck"));
}

TEST(ReaderSelection, VendorLibraryByPathEvenWhenItDoesNotLoad) {
  // A path that does not exist still yields a vendor reader, and the description records that the
  // library was not loaded.
  const ReaderSelection selection = ReaderSelection::open("vendor:/no/such/libOMRAPI.so");
  ASSERT_TRUE(selection.reader);
  EXPECT_TRUE(dynamic_cast<VendorOmrApi*>(selection.reader.get()));
  EXPECT_TRUE(selection.description.contains("not loaded"));
}

TEST(ReaderSelection, WithoutAChoiceTheBuiltInSampleDeckStandsIn) {
  // No vendor library is installed on the machines the tests run on.
  const ReaderSelection selection = ReaderSelection::open({});
  ASSERT_TRUE(selection.reader) << selection.error.toStdString();
  const auto* sim = dynamic_cast<const SimulatedReader*>(selection.reader.get());
  ASSERT_TRUE(sim);
  // The built-in sample deck holds 20 sheets.
  EXPECT_EQ(sim->sheetsInHopper(), 20);
}

}  // namespace
