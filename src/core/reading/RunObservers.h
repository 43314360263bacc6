#pragma once

#include "reading/RunObserver.h"

#include <QList>

#include <initializer_list>

/// Passes every call on to several observers, in the order they were
/// added: a run has one observer, and the CLI's progress lines, the journal
/// and the window each want to hear it. The observers must outlive it.
class RunObservers : public RunObserver {
 public:
  RunObservers() = default;
  RunObservers(std::initializer_list<RunObserver*> observers);

  /// Adds an observer; null is ignored, so an optional one can be passed
  /// as it is.
  void add(RunObserver* observer);

  void runStarted(const QList<TranscriptEntry>& questions) override;
  void processEvents() override;
  void sheetEnded(const SheetReport& sheet) override;
  void sheetFinished(const RunCounters& counters) override;
  /// Every observer is asked; the first refusal is the answer.
  QString beforeRecord() override;

 private:
  QList<RunObserver*> m_observers;
};
