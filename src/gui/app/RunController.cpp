/*
 * Runs a job on a QThread and carries its progress back to the window's thread. The job gets an
 * Observer whose callbacks, on the run's thread, make the changes the window posted and copy the
 * live views, counters and model name into a snapshot guarded by a mutex. Queued calls then raise
 * published, sheetEnded and finished on this object's own thread, and atomic flags fold a burst of
 * requests into one pending signal. deliverFinished joins the thread before it clears the running
 * flag, so post keeps queueing changes until that moment.
 */
#include "app/RunController.h"

#include "app/Operator.h"

#include <QMetaObject>
#include <QMutexLocker>
#include <QThread>

#include <exception>

class RunController::Observer : public RunObserver {
 public:
  explicit Observer(RunController& controller) : m_controller(controller) {}
  // Called at the top of each sheet cycle. Posted changes are made before the snapshot is taken,
  // so the snapshot already shows them.
  void processEvents() override {
    m_controller.applyPosted();
    m_controller.publish();
  }
  // The window's views follow the run sheet by sheet, whatever became of
  // each sheet.
  void sheetEnded(const SheetReport&) override {
    m_controller.publish();
    m_controller.announceSheetEnd();
  }
  void sheetFinished(const RunCounters&) override { m_controller.publish(); }

 private:
  RunController& m_controller;
};

RunController::RunController(const RunViews& views, const RunCounters& counters, const ReaderState& readerState,
                             QObject* parent)
    : QObject(parent),
      m_views(views),
      m_counters(counters),
      m_readerState(readerState),
      m_observer(std::make_unique<Observer>(*this)) {
  m_snapshot = {m_views, m_counters, m_readerState.MachineName};
}

RunController::~RunController() { wait(); }

bool RunController::start(std::function<void(RunObserver&)> job) {
  // exchange checks and claims in one step, so of two concurrent starts only one sees false and
  // goes on.
  if (m_running.exchange(true)) return false;
  wait();  // the thread of the run before, already past its end
  publish();
  m_thread = QThread::create([this, job = std::move(job)] {
    // The outcome stays Ended when the job returns normally. The three caught kinds each map to
    // their own outcome.
    RunOutcome outcome = RunOutcome::Ended;
    QString message;
    try {
      job(*m_observer);
    } catch (const ProgramEnd&) {
      outcome = RunOutcome::ProgramEnds;
    } catch (const OperatorGone&) {
      outcome = RunOutcome::OperatorGone;
    } catch (const std::exception& error) {
      outcome = RunOutcome::Failed;
      message = QString::fromLocal8Bit(error.what());
    }
    applyPosted();  // a change posted after the last cycle is not lost
    publish();
    // Queued to this object's thread. deliverFinished runs there and joins this thread, which is
    // only finishing its lambda by then.
    QMetaObject::invokeMethod(
        this, [this, outcome, message] { deliverFinished(outcome, message); }, Qt::QueuedConnection);
  });
  m_thread->setObjectName(QStringLiteral("reading run"));
  m_thread->start();
  return true;
}

void RunController::post(std::function<void()> change) {
  if (!m_running) {
    change();
    return;
  }
  QMutexLocker lock(&m_postedMutex);
  m_posted.push_back(std::move(change));
}

void RunController::applyPosted() {
  std::vector<std::function<void()>> changes;
  {
    QMutexLocker lock(&m_postedMutex);
    changes.swap(m_posted);
  }
  for (auto& change : changes) change();
}

void RunController::publish() {
  {
    QMutexLocker lock(&m_snapshotMutex);
    m_snapshot.views = m_views;
    m_snapshot.counters = m_counters;
    m_snapshot.MachineName = m_readerState.MachineName;
  }
  // The snapshot is refreshed on every call, but only the first call since the last delivery
  // queues a signal. Three publishes before the window's thread gets to them give one published()
  // showing the third snapshot. The flag is cleared before the emit, so a publish made during the
  // slot queues a new signal.
  if (m_publishPending.exchange(true)) return;
  QMetaObject::invokeMethod(
      this,
      [this] {
        m_publishPending = false;
        emit published();
      },
      Qt::QueuedConnection);
}

void RunController::announceSheetEnd() {
  // Folded the same way as publish: sheets that end while one signal is pending add no signal of
  // their own.
  if (m_sheetEndPending.exchange(true)) return;
  QMetaObject::invokeMethod(
      this,
      [this] {
        m_sheetEndPending = false;
        emit sheetEnded();
      },
      Qt::QueuedConnection);
}

RunSnapshot RunController::snapshot() const {
  QMutexLocker lock(&m_snapshotMutex);
  return m_snapshot;
}

void RunController::wait() {
  if (!m_thread) return;
  m_thread->wait();
  // The thread from QThread::create belongs to this object. It is deleted only after wait has
  // returned.
  delete m_thread;
  m_thread = nullptr;
}

void RunController::deliverFinished(RunOutcome outcome, const QString& message) {
  wait();
  // The flag is cleared only after the join. A post made before this point is queued, and the
  // applyPosted below then makes it.
  m_running = false;
  // Changes posted between the thread's last look and now are made here,
  // on the window's thread, which owns the state again.
  applyPosted();
  emit finished(outcome, message);
}
