#pragma once
// What the memorial and statement entry benchmarks share: a responder that says Yes, the
// plain prepared statements of the baselines, and saving and deleting a booking through the
// entry form against the same deletes done plainly, followed by what the form shows next.
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/messages.h"
#include "support/benchmodule.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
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

// What the plain save writes of a booking's lines: odd lines pay invoice (i + 1) / 2 of debtor
// 1200 on account 1300 (the open item is looked up), even lines book on account 4000; each
// line of `bedrag`, in the line's foreign and home column of its side.
struct Bedragen {
    const char* kolommen; // foreign in, foreign out, home in, home out
    bool faktuurIn;       // an invoice line's amount is the "in" pair
    int bedrag;
};

// The same checks and writes as the entry form's save of such a booking, done plainly in one
// transaction: per invoice line the debtor's and the open item's look-ups, the line and its
// row in transit; per ledger line the account's look-up and the line; then the header.
template <class Omgeving>
void opslaanKaal(benchmark::State& state, Omgeving& o, const Journaal& j, const Bedragen& b)
{
    rix::db::Database& db = *o.dm->RixDatabase;
    int& volgnr = o.volgnr;
    const QByteArray regelSql =
        QStringLiteral("INSERT INTO %1 (Dagboekkode, Boekjaar, Periode, Afschriftnr, "
                       "Afschriftvolgnr, Rekeningnummer, Debnr, Faktnr, %2) VALUES (%3, 2026, 3, "
                       "?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(QLatin1String(j.regelTabel), QLatin1String(b.kolommen))
            .arg(j.dagboek)
            .toLatin1();
    const QByteArray bowSql = QStringLiteral("INSERT INTO BowDeb (Dagboekkode, Boekjaar, Periode, "
                                             "Afschriftnr, Afschriftvolgnr, DmDebnr, DmFaktnr, "
                                             "DmBedr, DmValBedr) VALUES (%1, 2026, 3, ?, ?, 1200, "
                                             "?, %2, %2)")
                                  .arg(j.dagboek)
                                  .arg(b.bedrag)
                                  .toLatin1();
    const QString hoofd = QStringLiteral("INSERT INTO %1 (Dagboekkode, Boekjaar, Periode, "
                                         "Afschriftnr) VALUES (%2, 2026, 3, ?)")
                              .arg(QLatin1String(j.kopTabel))
                              .arg(j.dagboek);
    const QVariant w = double(b.bedrag), leeg;
    const QVariant faktuurIn = b.faktuurIn ? w : leeg, faktuurUit = b.faktuurIn ? leeg : w;
    for (auto _ : state) {
        state.PauseTiming();
        legeLog(db);
        state.ResumeTiming();
        ++volgnr;
        db.StartTransaction();
        QSqlQuery deb = bereid(db, "SELECT COUNT(*) FROM Debprs WHERE DebiteurNummer = ?");
        QSqlQuery rek = bereid(db, "SELECT COUNT(*) FROM Grtbkrk WHERE RekeningNummer = ?");
        QSqlQuery op = bereid(db, "SELECT DmValBedr, DmValBetBedr FROM Debop WHERE DmDebnr = ? "
                                  "AND DmFaktnr = ?");
        QSqlQuery regel = bereid(db, regelSql.constData());
        QSqlQuery bow = bereid(db, bowSql.constData());
        for (int i = 1; i <= j.regels; ++i) {
            if (i % 2) {
                voer(deb, {1200});
                voer(op, {1200, (i + 1) / 2});
                voer(regel, {volgnr, i, QStringLiteral("1300"), 1200, (i + 1) / 2, faktuurIn,
                             faktuurUit, faktuurIn, faktuurUit});
                voer(bow, {volgnr, i, (i + 1) / 2});
            } else {
                voer(rek, {QStringLiteral("4000")});
                voer(regel, {volgnr, i, QStringLiteral("4000"), leeg, leeg, faktuurUit, faktuurIn,
                             faktuurUit, faktuurIn});
            }
        }
        db.Execute(hoofd, {volgnr});
        db.Commit();
    }
}

// `o` has the entry form (`form`) and the data module (`dm`); `voerIn` types a new booking.
template <class Omgeving> void opslaan(benchmark::State& state, Omgeving& o, void (*voerIn)())
{
    for (auto _ : state) {
        state.PauseTiming();
        voerIn();
        legeLog(*o.dm->RixDatabase);
        state.ResumeTiming();
        o.form->OpslaanBitBtnClick();
        if (o.form->InvoegModus())
            state.SkipWithError("not saved");
    }
}

// What the form shows after a delete, done plainly: the period's last booking, its lines read
// whole (the grid) and their amounts (`kolommen`, as Bedragen names them) and VAT summed (the
// totals under the grid).
inline void toonLaatste(rix::db::Database& db, const Journaal& j, const char* kolommen)
{
    const QString periode =
        QStringLiteral("Dagboekkode = %1 AND Boekjaar = 2026 AND Periode = 3").arg(j.dagboek);
    QSqlQuery kop(db.connection());
    kop.setForwardOnly(true);
    if (!kop.exec(QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY Afschriftnr DESC LIMIT 1")
                      .arg(QLatin1String(j.kopTabel), periode)))
        qFatal("%s", qPrintable(kop.lastError().text()));
    if (!kop.next())
        return;
    for (int c = 0, n = kop.record().count(); c < n; ++c)
        benchmark::DoNotOptimize(kop.value(c));
    QSqlQuery regels(db.connection());
    regels.setForwardOnly(true);
    regels.prepare(QStringLiteral("SELECT *, %1, BtwBedrag FROM %2 WHERE %3 AND Afschriftnr = ? "
                                  "ORDER BY Afschriftvolgnr")
                       .arg(QLatin1String(kolommen), QLatin1String(j.regelTabel), periode));
    voer(regels, {kop.value(QStringLiteral("Afschriftnr"))});
    const int velden = regels.record().count();
    double som[5] = {};
    while (regels.next()) {
        for (int c = 0; c < velden - 5; ++c)
            benchmark::DoNotOptimize(regels.value(c));
        for (int i = 0; i < 5; ++i)
            som[i] += regels.value(velden - 5 + i).toDouble();
    }
    benchmark::DoNotOptimize(som);
}

template <class Omgeving>
void verwijderenKaal(benchmark::State& state, Omgeving& o, void (*voerIn)(), rix::db::Table& kop,
                     const Journaal& j, const char* kolommen)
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
        legeLog(db);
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
        toonLaatste(db, j, kolommen);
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
        legeLog(*o.dm->RixDatabase);
        state.ResumeTiming();
        o.form->VerwijderenBitBtnClick();
    }
}

} // namespace bench_boeking
