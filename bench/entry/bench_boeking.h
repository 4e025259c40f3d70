#pragma once
// What the memorial and statement entry benchmarks share: a responder that says Yes, the
// plain prepared statements of the baselines, and saving and deleting a booking through the
// entry form against the same deletes done plainly.
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/messages.h"

#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace bench_boeking
{

// Every question answered with Yes (OK for the closing balance); anything else is a fault of
// the benchmark.
class JaResponder : public rix::ui::Responder
{
public:
    rix::ui::Button message(const rix::ui::MessageRecord& m) override
    {
        if (m.buttons != rix::ui::Buttons::YesNo)
            qFatal("unexpected message: %s", qPrintable(m.text));
        return rix::ui::Button::Yes;
    }
    int modal(QDialog*) override { return 0; }
    QString file(const rix::ui::FileRequest&) override { return {}; }
};

inline QSqlQuery bereid(rix::db::Database& db, const char* tekst)
{
    QSqlQuery q(db.connection());
    q.prepare(QString::fromLatin1(tekst));
    return q;
}

inline void voer(QSqlQuery& q, const QVariantList& w)
{
    for (int i = 0; i < w.size(); ++i)
        q.bindValue(i, w[i]);
    if (!q.exec())
        qFatal("%s", qPrintable(q.lastError().text()));
}

// One journal's booking as the plain deletes name it: journal code, line table, header table;
// period 3 of 2026, `regels` lines each with one row in transit.
struct Journaal {
    int dagboek;
    const char* regelTabel;
    const char* kopTabel;
    int regels;
};

// `o` has the entry form (`form`) and the data module (`dm`); `voerIn` types a new booking.
template <class Omgeving> void opslaan(benchmark::State& state, Omgeving& o, void (*voerIn)())
{
    for (auto _ : state) {
        state.PauseTiming();
        voerIn();
        state.ResumeTiming();
        o.form->OpslaanBitBtnClick();
        if (o.form->InvoegModus())
            state.SkipWithError("not saved");
    }
}

template <class Omgeving>
void verwijderenKaal(benchmark::State& state, Omgeving& o, void (*voerIn)(), rix::db::Table& kop,
                     const Journaal& j)
{
    rix::db::Database& db = *o.dm->RixDatabase;
    const QString waar = QStringLiteral("WHERE Dagboekkode = %1 AND Boekjaar = 2026 AND Periode "
                                        "= 3 AND Afschriftnr = ?")
                             .arg(j.dagboek);
    const QByteArray regel = QStringLiteral("DELETE FROM %1 %2 AND Afschriftvolgnr = ?")
                                 .arg(j.regelTabel, waar)
                                 .toLatin1();
    const QByteArray bow =
        QStringLiteral("DELETE FROM BowDeb %1 AND Afschriftvolgnr = ?").arg(waar).toLatin1();
    const QString hoofd = QStringLiteral("DELETE FROM %1 %2").arg(j.kopTabel, waar);
    for (auto _ : state) {
        state.PauseTiming();
        voerIn();
        o.form->OpslaanBitBtnClick();
        const int nr = kop.FieldByName(QStringLiteral("Afschriftnr"))->AsInteger();
        kop.Close(); // the plain deletes work on the file alone
        kop.Open();
        state.ResumeTiming();
        db.StartTransaction();
        QSqlQuery r = bereid(db, regel.constData());
        QSqlQuery b = bereid(db, bow.constData());
        for (int i = 1; i <= j.regels; ++i) {
            voer(b, {nr, i});
            voer(r, {nr, i});
        }
        db.Execute(hoofd, {nr});
        db.Commit();
        state.PauseTiming();
        kop.Refresh();
        state.ResumeTiming();
    }
}

template <class Omgeving>
void verwijderen(benchmark::State& state, Omgeving& o, void (*voerIn)(), rix::db::Table& kop)
{
    for (auto _ : state) {
        state.PauseTiming();
        voerIn();
        o.form->OpslaanBitBtnClick();
        kop.Last();
        state.ResumeTiming();
        o.form->VerwijderenBitBtnClick();
    }
}

} // namespace bench_boeking
