#pragma once
// A second workstation for a test of two workstations on one company: this test program run
// again with one test selected and a variable naming the company's folder (on the server run
// the program inherits the run's server and the first one's databases). It reports back in
// "RESULT " lines.
//
//   TweedeWerkplek ander("RIX_ORDERS_KIND", db().Path(), "OrdersKind.Factureert", "30");
//   ... this workstation's side ...
//   const QString uit = ander.uitkomst();
//
// The other side: skip unless TweedeWerkplek::Ik("RIX_ORDERS_KIND"), open the company in
// TweedeWerkplek::Map(...), read TweedeWerkplek::Extra() and report with Resultaat(...).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

namespace rix::test
{

// How long a test waits for another process before it calls the run hung. Only there to end a
// run that hangs: far above what a busy 2-core machine needs, below CTest's limit of a case.
constexpr int HangMs = 600000;

// Waits until `klaar()` holds, looking every `ms`; false, with a failure that says the run hung
// waiting for `wat`, after HangMs.
inline bool wachtTot(const std::function<bool()>& klaar, const std::string& wat, int ms = 5)
{
    QElapsedTimer t;
    t.start();
    while (!klaar()) {
        if (t.elapsed() > HangMs) {
            ADD_FAILURE() << "hung: waited " << HangMs / 1000 << " s for " << wat;
            return false;
        }
        QThread::msleep(ms);
    }
    return true;
}

class TweedeWerkplek
{
public:
    TweedeWerkplek(const char* variabele, const QString& map, const QString& test,
                   const QString& extra = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(variabele), map);
        env.insert(QStringLiteral("RIX_TWEEDE_EXTRA"), extra);
        proces_.setProcessEnvironment(env);
        proces_.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--gtest_filter=") + test});
        proces_.waitForStarted();
    }
    ~TweedeWerkplek()
    {
        if (proces_.state() != QProcess::NotRunning) {
            proces_.kill();
            proces_.waitForFinished(10000);
        }
    }
    TweedeWerkplek(const TweedeWerkplek&) = delete;
    TweedeWerkplek& operator=(const TweedeWerkplek&) = delete;

    // Waits for the other to end well; its "RESULT " lines, one per line.
    QString uitkomst(int ms = HangMs)
    {
        const bool klaar = proces_.state() == QProcess::NotRunning || proces_.waitForFinished(ms);
        const QString uit = QString::fromUtf8(proces_.readAllStandardOutput());
        EXPECT_TRUE(klaar) << "hung: the other workstation did not end within " << ms / 1000
                           << " s";
        EXPECT_EQ(proces_.exitCode(), 0)
            << uit.toStdString() << proces_.readAllStandardError().toStdString();
        EXPECT_TRUE(uit.contains(QStringLiteral("[  PASSED  ] 1 test"))) << uit.toStdString();
        QStringList resultaat;
        for (const QString& regel : uit.split(u'\n'))
            if (regel.startsWith(QStringLiteral("RESULT ")))
                resultaat << regel.mid(7).trimmed();
        return resultaat.join(u'\n');
    }

    // On the other side.
    static bool Ik(const char* variabele) { return qEnvironmentVariableIsSet(variabele); }
    static QString Map(const char* variabele) { return qEnvironmentVariable(variabele); }
    static QString Extra() { return qEnvironmentVariable("RIX_TWEEDE_EXTRA"); }
    static void Resultaat(const QString& tekst)
    {
        printf("RESULT %s\n", qPrintable(tekst));
        fflush(stdout);
    }

private:
    QProcess proces_;
};

// The rounds of a two-workstation test: `gewoon`, sized for a whole run on a busy 2-core
// machine, or RIX_WERKPLEK_RONDES when set (a longer soak outside the normal run).
inline int werkplekRondes(int gewoon)
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("RIX_WERKPLEK_RONDES", &ok);
    return ok && n > 0 ? n : gewoon;
}

// A moment of a user's typing between two steps, 0 to `ms` milliseconds.
inline void even(int ms)
{
    QThread::usleep(QRandomGenerator::global()->bounded(ms * 1000 + 1));
}

} // namespace rix::test
