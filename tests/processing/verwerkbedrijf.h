#pragma once
// A company database for the processing tests, seeded through rix::test::Bedrijf: journals,
// accounts, relations, and bookings as entry leaves them (unused fields empty, never 0).
#include "platform/db/database.h"
#include "support/testsupport.h"

#include <QDate>
#include <QVariant>
#include <gtest/gtest.h>

namespace rix::test
{

class VerwerkBedrijf : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    void dagboek(int kode, const QString& type, const QString& gbrNummer,
                 const QString& afkorting = QStringLiteral("INK"));
    void rekening(const QString& nummer, const QVariant& verdichting = {},
                  const QVariant& kostenplaats = {}, const QVariant& kostendrager = {});
    // Crediteur (purchase) or debiteur (sales) with an optional counter account.
    void relatie(bool inkoop, int nummer, const QString& tegenrekening = {});
    void periode(bool inkoop, int dagboek, int jaar, int per, const QString& afgedrukt = "J");
    struct Boeking {
        int dagboek = 10, jaar = 2024, periode = 3, mutatienr = 1;
        int relatie = 0;
        QVariant faktuurnummer;
        QDate faktuurdatum = QDate(2024, 3, 5);
        QString omschrijving = QStringLiteral("Inkoop");
        double bedragNL = 0;
        QVariant bedragV, valutaKode, koers, per;
    };
    void boeking(bool inkoop, const Boeking& b);
    void regel(bool inkoop, const Boeking& b, int volgnr, const QString& rekening, double bedragNL,
               const QVariant& aantal = {}, const QVariant& btwKode = {});

    // Bank (30, account 1100), giro (31, 1200) and memorial (40) journals, the control, VAT,
    // exchange-difference and payment-discount accounts, VAT code 2 (21% on 1500), currency 2
    // (USD), debtors 500 and 501, creditors 700 and 701.
    void afschriftBedrijf();

    int tel(const QString& tabel, const QString& waar = {}, const QVariantList& binds = {});
    QVariant waarde(const QString& sql, const QVariantList& binds = {});
    // The first column of every row of a query, as text.
    QStringList kolom(const QString& sql, const QVariantList& binds = {});
    // A failure staged on either engine: the database refuses every new row of `tabel` (for
    // which `voorwaarde`, a condition over NEW, holds) with the text `melding`.
    void weigerInvoer(const QString& tabel, const QString& melding, const QString& voorwaarde = {});
    // debit minus credit over all of gmmut, in cents
    qint64 saldoCenten();

    // The company's database: a bare one, or the data module's in the form tests.
    rix::db::Database& db() { return *db_; }
    static void registerAllTables();

    TempFolder dir;
    rix::db::Database eigen_{QStringLiteral("RIX")};
    rix::db::Database* db_ = &eigen_;
};

} // namespace rix::test
