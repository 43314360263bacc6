/*
 * Passes each RunObserver call on to the stored observers in the order they were added. Nulls
 * never reach the list, so the loops call each one without a check.
 */
#include "reading/RunObservers.h"

RunObservers::RunObservers(std::initializer_list<RunObserver*> observers) {
  for (RunObserver* observer : observers) add(observer);
}

void RunObservers::add(RunObserver* observer) {
  if (observer) m_observers.append(observer);
}

void RunObservers::runStarted(const QList<TranscriptEntry>& questions) {
  for (RunObserver* observer : m_observers) observer->runStarted(questions);
}

void RunObservers::processEvents() {
  for (RunObserver* observer : m_observers) observer->processEvents();
}

void RunObservers::sheetEnded(const SheetReport& sheet) {
  for (RunObserver* observer : m_observers) observer->sheetEnded(sheet);
}

void RunObservers::sheetFinished(const RunCounters& counters) {
  for (RunObserver* observer : m_observers) observer->sheetFinished(counters);
}

QString RunObservers::beforeRecord() {
  QString refusal;
  for (RunObserver* observer : m_observers) {
    const QString answer = observer->beforeRecord();
    // Every observer is still asked after a refusal, so each sees every record. Answers "", "full"
    // and "locked" yield "full".
    if (refusal.isEmpty()) refusal = answer;
  }
  return refusal;
}
