#pragma once
// What the benchmarks on the data module share: the module on a scratch company register
// and company 1 in a temporary folder, and the main that runs them.
#include "data/hoofddm.h"
#include "data/tables.h"
#include "platform/db/database.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>

// The data module with every table of the catalogue made in a scratch company, after
// `registreer` has registered the subsystems' tables the benchmark needs.
struct BenchModule {
    QTemporaryDir dir;
    THoofddatamodule* dm;
    explicit BenchModule(const std::function<void()>& registreer)
    {
        registreer();
        dm = rix::data::createHoofddatamodule();
        const QString registerMap = dir.filePath(QStringLiteral("register"));
        QDir().mkpath(registerMap);
        dm->RixBedrijfDatabase->SetPath(registerMap);
        dm->RixBedrijfDatabase->SetMustExist(false); // a scratch register, made here
        dm->RixBedrijfDatabase->Open();
        dm->RixBedrijfDatabase->CreateTable(QStringLiteral("bdrksn"));
        const QString bedrijfMap = dir.filePath(QStringLiteral("1"));
        QDir().mkpath(bedrijfMap);
        dm->RixDatabase->SetPath(bedrijfMap);
        dm->RixDatabase->SetMustExist(false);
        dm->RixDatabase->Open();
        dm->RixDatabase->CreateCompanyTables();
    }
};

// Writes the file's log back into the file, so that the next commit starts on an empty log.
// A commit that takes the log past a thousand pages writes it back itself, several ms: before
// each side of a pair of writing jobs, so that this falls on neither of them, not on whichever
// side the count of pages happens to reach it.
inline void legeLog(rix::db::Database& d)
{
    QSqlQuery(QStringLiteral("PRAGMA wal_checkpoint"), d.connection());
}

// Runs the benchmarks the command line selects (an argument it does not know stops it),
// then frees what the run leaves behind. Benchmarks that drive forms pass QApplication.
template <class App = QCoreApplication>
int runBenchmarks(int argc, char** argv, const std::function<void()>& opruimen = {})
{
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (opruimen)
        opruimen();
    return 0;
}
