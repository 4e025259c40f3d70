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
#include <gtest/gtest.h>

namespace rix::test
{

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
    QString uitkomst(int ms = 600000)
    {
        const bool klaar = proces_.state() == QProcess::NotRunning || proces_.waitForFinished(ms);
        const QString uit = QString::fromUtf8(proces_.readAllStandardOutput());
        EXPECT_TRUE(klaar) << "the other workstation did not end";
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

// The rounds of a two-workstation test: `gewoon`, or RIX_WERKPLEK_RONDES when set (a longer
// soak outside the normal run).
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
