#pragma once
// The rows the posting from invoicing starts from, the posting in plain SQL (the bare side of
// the posting rows) and what a posting leaves, to compare the two.
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "uitkomst.h"

#include <QString>
#include <benchmark/benchmark.h>
#include <stdexcept>

// n invoices left by the runs of a year over `debiteuren` debtors: one DoorbDeb row each, and as
// many ledger rows on 250 dates over eight accounts; no open item, history or mutation of them
// yet.
inline void vulDoorboek(rix::db::Database& db, int n, int debiteuren)
{
    rix::db::Transaction t(db);
    for (const char* tabel : {"DoorbDeb", "DoorbGbr", "Debop", "DebHist", "gmmut"})
        db.Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabel)));
    db.Execute("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
               "INSERT INTO DoorbDeb (Faktnr, Debnr, FaktDatum, Periode, Jaar, Naam, Woonplaats, "
               "BedrExclBtw, BtwL, BtwH, BedrInclBtw, BedrVreemdeVal, ValutaKode, Koers, "
               "KoersPer, TegenRekening, Omschrijving) SELECT 100000 + x, 1 + x % ?, "
               "date('2026-01-01', '+' || (x % 250) || ' days'), 1 + (x % 250) / 21, 2026, "
               "'Debiteur ' || x, 'Plaats', 100 + x % 50, 0, 21, 121 + x % 50, 121 + x % 50, 0, "
               "0, 0, '1300', CASE WHEN x % 3 = 0 THEN 'Levering' END FROM c",
               {n, debiteuren});
    db.Execute("WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
               "INSERT INTO DoorbGbr (Rekeningnummer, Faktdatum, Periode, Boekjaar, Volgnr, "
               "Omschrijving, Dagboekkode, DagboekSoort, Bedrag, Type) SELECT CAST(8000 + (x % "
               "8) * 10 AS TEXT), date('2026-01-01', '+' || ((x / 8) % 250) || ' days'), 1 + "
               "((x / 8) % 250) / 21, 2026, 1 + x / 2000, CASE WHEN x % 2 = 0 THEN 'Omzet' END, "
               "7, 'Fak', 10 + x % 90, CASE WHEN x % 8 = 0 THEN 'D' ELSE 'C' END FROM c",
               {n - 1});
    t.Commit();
}

// The invoice numbers checked (none open yet, none twice), then open items, history and ledger
// rows written from the transfer tables, with the first free sequence number of each key in the
// transfer table's key order, and the transfer rows deleted, in one transaction.
inline void kaalDoorboekenSchrijven(rix::db::Database& db)
{
    using rix::db::Transaction;
    Transaction t(db);
    // an invoice number already open, or on two transfer rows, stops the posting
    if (db.SelectValue("SELECT COUNT(*) FROM Debop WHERE DmFaktnr IN (SELECT Faktnr FROM "
                       "DoorbDeb)")
                .toInt() != 0 ||
        db.SelectValue("SELECT COUNT(*) FROM (SELECT Faktnr FROM DoorbDeb GROUP BY Faktnr "
                       "HAVING COUNT(*) > 1)")
                .toInt() != 0)
        throw std::runtime_error("factuurnummer dubbel");
    const QString omschrijving =
        QStringLiteral("CASE WHEN TRIM(COALESCE(%1, '')) = '' THEN 'Fakturering' ELSE %1 END");
    db.Execute(QStringLiteral("INSERT INTO Debop (DmDebnr, DmFaktnr, DmFaktdat, DmOmschr, DmBedr, "
                              "DmValKode, DmValBedr, DmValKoers, DmValPer) SELECT Debnr, Faktnr, "
                              "FaktDatum, %1, BedrInclBtw, ValutaKode, BedrVreemdeVal, Koers, "
                              "ROUND(KoersPer) FROM DoorbDeb")
                   .arg(omschrijving.arg(QStringLiteral("Omschrijving"))));
    db.Execute(QStringLiteral("INSERT INTO DebHist (HdDebnr, HdFaktnr, HdVolgNr, HdFaktdat, "
                              "HdOmschr, HdBedr, HdValKode, HdValBedr, HdValKoers, HdValPer) "
                              "SELECT d.Debnr, d.Faktnr, COALESCE((SELECT MAX(h.HdVolgNr) + 1 "
                              "FROM DebHist h WHERE h.HdDebnr = d.Debnr AND h.HdFaktnr = "
                              "d.Faktnr), 0), d.FaktDatum, %1, d.BedrInclBtw, d.ValutaKode, "
                              "d.BedrVreemdeVal, d.Koers, ROUND(d.KoersPer) FROM DoorbDeb d")
                   .arg(omschrijving.arg(QStringLiteral("d.Omschrijving"))));
    db.Execute(QStringLiteral("INSERT INTO gmmut (Rekeningnummer, Boekstukdatum, Boekstuknr, "
                              "Volgnr, Dagboekkode, Boekjaar, Periode, BedragNL, Omschrijving, "
                              "Aantal, Boeksoort, Type) SELECT g.Rekeningnummer, g.Faktdatum, 0, "
                              "COALESCE((SELECT MAX(m.Volgnr) + 1 FROM gmmut m WHERE "
                              "m.Rekeningnummer = g.Rekeningnummer AND m.Boekstukdatum = "
                              "g.Faktdatum AND m.Boekstuknr = 0), 0) + ROW_NUMBER() OVER "
                              "(PARTITION BY g.Rekeningnummer, g.Faktdatum ORDER BY g.Periode, "
                              "g.Boekjaar, g.Volgnr) - 1, g.Dagboekkode, g.Boekjaar, g.Periode, "
                              "g.Bedrag, %1, g.Aantal, g.DagboekSoort, g.Type FROM DoorbGbr g")
                   .arg(omschrijving.arg(QStringLiteral("g.Omschrijving"))));
    db.Execute("DELETE FROM DoorbDeb");
    db.Execute("DELETE FROM DoorbGbr");
    t.Commit();
}

// The posting in plain SQL, the program's whole job: the rows the registers print read (each
// value of both tables once, in key order), then written as above.
inline void kaalDoorboeken(rix::db::Database& db)
{
    for (const char* sql :
         {"SELECT Faktnr, Debnr, FaktDatum, Omschrijving, ValutaKode, Koers, KoersPer, Naam, "
          "Woonplaats, BedrExclBtw, BtwL, BtwH, BedrInclBtw, BedrVreemdeVal FROM DoorbDeb ORDER "
          "BY Faktnr, Debnr",
          "SELECT Rekeningnummer, Faktdatum, Periode, Boekjaar, Volgnr, Omschrijving, "
          "Dagboekkode, DagboekSoort, Aantal, Bedrag, Type FROM DoorbGbr ORDER BY "
          "Rekeningnummer, Faktdatum, Periode, Boekjaar, Volgnr"}) {
        rix::db::Statement q(db, QString::fromLatin1(sql));
        for (q.exec(); q.next();)
            for (int i = 0; i < q.columnCount(); ++i)
                benchmark::DoNotOptimize(q.value(i));
    }
    kaalDoorboekenSchrijven(db);
}

// What a posting leaves: counts and sums of the books and the transfer tables.
inline QString doorboekUitkomst(rix::db::Database& db)
{
    return eindstand(
        db, {{"SELECT COUNT(*), SUM(CAST(ROUND(DmBedr * 100) AS INTEGER)), SUM(DmFaktnr), "
              "SUM(DmDebnr), COUNT(DISTINCT DmOmschr), SUM(CAST(COALESCE(DmValPer, -1) AS "
              "INTEGER)) FROM Debop",
              {}},
             {"SELECT COUNT(*), SUM(CAST(ROUND(HdBedr * 100) AS INTEGER)), SUM(HdFaktnr), "
              "SUM(HdVolgNr), COUNT(DISTINCT HdOmschr) FROM DebHist",
              {}},
             {"SELECT COUNT(*), SUM(CAST(ROUND(BedragNL * 100) AS INTEGER)), SUM(Boekjaar * 100 "
              "+ Periode), COUNT(DISTINCT Rekeningnummer), COUNT(DISTINCT Omschrijving), "
              "SUM(CASE WHEN Type = 'D' THEN 1 ELSE 0 END), SUM(Volgnr), COUNT(DISTINCT "
              "Rekeningnummer || Boekstukdatum || Volgnr) FROM gmmut",
              {}},
             {"SELECT COUNT(*) FROM DoorbDeb", {}},
             {"SELECT COUNT(*) FROM DoorbGbr", {}}});
}
