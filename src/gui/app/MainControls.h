#pragma once

/// The enabled state of the main window's buttons and of its layout list,
/// one state for each situation of the window. The window keeps the state
/// it is in and puts it on the widgets; nothing else switches them.
struct MainControls {
  bool Command1Enabled = true;    ///< "&Oku"
  bool Command2Enabled = true;    ///< "Çı&kış"
  bool Command3Enabled = true;    ///< "&Ayarlar"
  bool Command5Enabled = true;    ///< delete layout
  bool Command12Enabled = false;  ///< "&Dur"
  bool Combo1Enabled = true;      ///< layout list

  /// Nothing under way: everything but "&Dur". The delete-layout button is
  /// part of it: a run only ever kept it out of reach while it ran, so it
  /// has always come back with the others at the run's end.
  static constexpr MainControls idle() { return {}; }

  /// A reading or density run under way, or "&Oku" asking for the data file
  /// (or telling that the layout is missing): only "&Dur". Nothing may
  /// change the layout or the settings the run reads, nor end the program
  /// under it. The delete-layout button greys with the others while "&Oku"
  /// asks; its boxes are modal, so the button could not be reached then
  /// anyway.
  static constexpr MainControls reading() { return {false, false, false, false, true, false}; }

  /// The settings panel shown over the window: nothing of the window, until
  /// the panel's "&Tamam" brings the idle window back.
  static constexpr MainControls settingsOpen() { return {false, false, false, false, false, false}; }

  bool operator==(const MainControls&) const = default;
};
