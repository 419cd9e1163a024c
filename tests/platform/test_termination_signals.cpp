// SIGTERM, SIGINT and SIGHUP end the event loop with status 0 (so the exit save runs).
#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <csignal>

#include "platform/TerminationSignals.h"

class TestTerminationSignals : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { hueglass::QuitOnTerminationSignals(QCoreApplication::instance()); }

  void endsTheEventLoop_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
  }
  void endsTheEventLoop() {
    QFETCH(int, signal);
    QTimer::singleShot(0, [signal] { std::raise(signal); });
    QTimer deadline;  // a loop the signal did not end fails instead of hanging
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    deadline.start(20000);
    QCOMPARE(QCoreApplication::exec(), 0);
  }
};

QTEST_GUILESS_MAIN(TestTerminationSignals)
#include "test_termination_signals.moc"
