#pragma once
// The posting from invoicing in plain SQL, the bare side of the posting rows: the invoice
// numbers checked, then open items, history and ledger rows written from the transfer tables,
// with the first free sequence number of each key in the transfer table's key order, and the
// transfer rows deleted, in one transaction.
#include "platform/db/database.h"

#include <QString>
#include <stdexcept>

inline void kaalDoorboekenSchrijven(rix::db::Database& db)
{
    using rix::db::Transaction;
    Transaction t(db);
    if (db.SelectValue("SELECT COUNT(*) FROM Debop WHERE DmFaktnr IN (SELECT Faktnr FROM "
                       "DoorbDeb)")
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
