/*
 * Seeds and inspects a company database for the processing tests. The seeding helpers write rows
 * through a temporary Bedrijf on db(), and the query helpers read through the same db(), so both
 * follow db_ when a derived fixture points it at another database. For bookings, one inkoop flag
 * picks the purchase or sales variant of a table and of its relation column. Nothing here checks
 * that the parts fit together: a test has to seed the journal, relation, period, booking and lines
 * that belong to each other.
 */
#include "processing/verwerkbedrijf.h"

#include "data/tables.h"
#include "entry/entry.h"
#include "invoicing/invoicing.h"
#include "masterdata/masterdata.h"
#include "platform/db/backend.h"
#include "platform/db/statement.h"
#include "processing/processing.h"
#include "support/bedrijf.h"
#include "support/testserver.h"

#include <cmath>

namespace rix::test
{

// Static and free of any database, so a derived fixture that replaces SetUp can call it before it
// opens its own company.
void VerwerkBedrijf::registerAllTables()
{
    rix::data::registerTables();
    rix::entry::registerTables();
    // the debtors' invoicing data too: the invoice run reads it
    rix::masterdata::registerTables();
    rix::invoicing::registerTables();
    rix::processing::registerTables();
}

void VerwerkBedrijf::SetUp()
{
    // GTEST_SKIP returns from SetUp at once, so nothing below runs without the server. GoogleTest
    // still calls TearDown after a skip.
    if (serverOntbreekt())
        GTEST_SKIP() << serverOntbreektMelding();
    // The order matters: tables are registered and the path is set before the database opens, and
    // the company tables are created last, in the open database.
    registerAllTables();
    eigen_.SetPath(dir.path());
    eigen_.Open();
    eigen_.CreateCompanyTables();
}

void VerwerkBedrijf::TearDown()
{
    eigen_.Close();
}

namespace
{
// an empty text stays empty in the row
QVariant tekstOfLeeg(const QString& s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}
} // namespace

void VerwerkBedrijf::dagboek(int kode, const QString& type, const QString& gbr,
                             const QString& afkorting)
{
    // Only the exact text "Inkoop" gives a purchase journal; any other text, a misspelling
    // included, gives a sales journal. The same text also goes in as the journal's second
    // argument.
    Bedrijf(db()).dagboek(
        kode, type, type == QLatin1String("Inkoop") ? DagboekSoort::Inkoop : DagboekSoort::Verkoop,
        {{"Afkorting", afkorting}, {"GBRnummer", tekstOfLeeg(gbr)}});
}

void VerwerkBedrijf::rekening(const QString& nummer, const QVariant& verdichting,
                              const QVariant& kostenplaats, const QVariant& kostendrager)
{
    // The description follows from the number, so 4000 becomes "Rekening 4000", the same text that
    // regel() writes in Rekoms. Arguments left at their default go in as null values, not as 0.
    Bedrijf(db()).grootboek(nummer, QStringLiteral("Rekening ") + nummer,
                            {{"VerdichtingsKode", verdichting},
                             {"Kostenplaats", kostenplaats},
                             {"Kostendrager", kostendrager}});
}

void VerwerkBedrijf::relatie(bool inkoop, int nummer, const QString& tegenrekening)
{
    // Creditors and debtors get the same kind of name, so relation 500 is "Relatie 500" on either
    // side and the name alone does not tell them apart.
    const QString naam = QStringLiteral("Relatie %1").arg(nummer);
    const Velden v{{"Tegenrekening", tekstOfLeeg(tegenrekening)}};
    if (inkoop)
        Bedrijf(db()).crediteur(nummer, naam, v);
    else
        Bedrijf(db()).debiteur(nummer, naam, v);
}

void VerwerkBedrijf::periode(bool inkoop, int dagboek, int jaar, int per, const QString& afgedrukt)
{
    Bedrijf(db()).rij(
        inkoop ? "inkphfd" : "vrkphfd",
        {{"Dagboekkode", dagboek}, {"Boekjaar", jaar}, {"Periode", per}, {"Afgedrukt", afgedrukt}});
}

void VerwerkBedrijf::boeking(bool inkoop, const Boeking& b)
{
    // Journal, year, period and mutation number tie this row to its lines, which regel() copies
    // from the same Boeking. The variants that a test leaves unset stay null. Note that b.periode
    // is the booking period, while b.per goes to ValutaPer.
    Bedrijf(db()).rij(inkoop ? "inkpboek" : "vrkpboek",
                      {{"Dagboekkode", b.dagboek},
                       {"Boekjaar", b.jaar},
                       {"Periode", b.periode},
                       {"Mutatienr", b.mutatienr},
                       {inkoop ? "Crediteurnummer" : "Debiteurnummer", b.relatie},
                       {"Faktuurnummer", b.faktuurnummer},
                       {"Faktuurdatum", b.faktuurdatum},
                       {"Omschrijving", b.omschrijving},
                       {"BedragNL", b.bedragNL},
                       {"BedragV", b.bedragV},
                       {"ValutaKode", b.valutaKode},
                       {"Valutakoers", b.koers},
                       {"ValutaPer", b.per}});
}

void VerwerkBedrijf::regel(bool inkoop, const Boeking& b, int volgnr, const QString& rekening,
                           double bedragNL, const QVariant& aantal, const QVariant& btwKode)
{
    // The key comes from b, so pass the Boeking that was given to boeking(). The amount is not
    // compared with b.bedragNL: a test that needs a balanced booking must make its lines add up
    // itself, and must give each line its own volgnr.
    Bedrijf(db()).rij(inkoop ? "inkpbkrg" : "vrkpbkrg",
                      {{"Dagboekkode", b.dagboek},
                       {"Boekjaar", b.jaar},
                       {"Periode", b.periode},
                       {"Mutatienr", b.mutatienr},
                       {"Mutatievolgnr", volgnr},
                       {"RekeningNummer", rekening},
                       {"Rekoms", QStringLiteral("Rekening ") + rekening},
                       {"Omschrijving", QStringLiteral("Regel %1").arg(volgnr)},
                       {"BedragNL", bedragNL},
                       {"Aantal", aantal},
                       {"BTWKode", btwKode}});
}

void VerwerkBedrijf::afschriftBedrijf()
{
    // a purchase fixture may have made these without descriptions
    db().Execute("DELETE FROM Grtbkrk WHERE RekeningNummer IN ('1600', '4000')");
    // Account 4000 carries defaults, 7 for Kostenplaats and 9 for Kostendrager, unlike 8000. VAT
    // code 3 has the same rate as code 2 but no Rekinkoop, so the two differ only in whether an
    // account is known. Accounts 1600 and 4000 can be added here because the delete above has
    // removed earlier rows with those numbers.
    Bedrijf(db())
        .dagboek(30, "Bank", DagboekSoort::Bank, {{"Afkorting", "BNK"}, {"GBRnummer", "1100"}})
        .dagboek(31, "Giro", DagboekSoort::Postbank, {{"Afkorting", "GIR"}, {"GBRnummer", "1200"}})
        .dagboek(40, "Memoriaal", DagboekSoort::Memoriaal, {{"Afkorting", "MEM"}})
        .balansrekening("1100", "ING Bank")
        .balansrekening("1200", "Postbank")
        .balansrekening("1300", "Debiteuren")
        .balansrekening("1600", "Crediteuren")
        .balansrekening("1500", "Btw")
        .grootboek("8000", "Omzet", {{"VerdichtingsKode", 80}})
        .grootboek("4000", "Kosten",
                   {{"Kostenplaatsrekening", "j"}, {"Kostenplaats", 7}, {"Kostendrager", 9}})
        .grootboek("8900", "Koersverschillen")
        .grootboek("8950", "Betalingskorting")
        .btwKode(2, "Hoog", 21, "Exclusief", {{"Rekinkoop", "1500"}})
        .btwKode(3, "Zonder rekening", 21, "Exclusief")
        .valuta(2, "Dollar", 1.1, {{"Afkorting", "USD"}})
        .debiteur(500, "Pietersen")
        .debiteur(501, "Jansen BV")
        .crediteur(700, "Leverancier")
        .crediteur(701, "Leverancier BV");
}

int VerwerkBedrijf::tel(const QString& tabel, const QString& waar, const QVariantList& binds)
{
    // The table name and condition are pasted into the SQL, and only binds are passed as
    // parameters. Give waar without the word WHERE; when it is empty, all rows are counted.
    return db()
        .SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(tabel) +
                         (waar.isEmpty() ? QString() : QStringLiteral(" WHERE ") + waar),
                     binds)
        .toInt();
}

QVariant VerwerkBedrijf::waarde(const QString& sql, const QVariantList& binds)
{
    return db().SelectValue(sql, binds);
}

QStringList VerwerkBedrijf::kolom(const QString& sql, const QVariantList& binds)
{
    QStringList uit;
    rix::db::Statement q(db(), sql);
    // A null value comes out as an empty text. The list keeps the order of the query, so a test
    // that compares whole lists needs an ORDER BY.
    for (q.exec(binds); q.next();)
        uit << q.value(0).toString();
    return uit;
}

void VerwerkBedrijf::weigerInvoer(const QString& tabel, const QString& melding,
                                  const QString& voorwaarde)
{
    // SQLite takes the condition as a WHEN clause and raises the error in the trigger itself. The
    // message is pasted between single quotes, so it must not contain one. The trigger is named
    // after its table and is not dropped here, so call this once per table in a test.
    if (!rix::db::Backend::onServer()) {
        db().Execute(
            QStringLiteral("CREATE TRIGGER storing_%1 BEFORE INSERT ON %1 %2 BEGIN "
                           "SELECT RAISE(ABORT, '%3'); END")
                .arg(tabel, voorwaarde.isEmpty() ? QString() : QStringLiteral("WHEN ") + voorwaarde,
                     melding));
        return;
    }
    // PostgreSQL needs a function first, because the trigger below refers to it by name. An empty
    // condition becomes TRUE and so refuses every row; otherwise RETURN NEW lets the row through.
    db().Execute(
        QStringLiteral("CREATE FUNCTION storing_%1() RETURNS trigger LANGUAGE plpgsql AS "
                       "$$BEGIN IF %2 THEN RAISE EXCEPTION '%3'; END IF; RETURN NEW; "
                       "END$$")
            .arg(tabel, voorwaarde.isEmpty() ? QStringLiteral("TRUE") : voorwaarde, melding));
    db().Execute(QStringLiteral("CREATE TRIGGER storing_%1 BEFORE INSERT ON %1 FOR EACH ROW "
                                "EXECUTE FUNCTION storing_%1()")
                     .arg(tabel));
}

qint64 VerwerkBedrijf::saldoCenten()
{
    // Any type other than 'D' counts as credit, and COALESCE turns the null sum of an empty table
    // into 0.
    const double d = waarde(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN Type = 'D' THEN "
                                           "BedragNL ELSE -BedragNL END), 0) AS s FROM gmmut"))
                         .toDouble();
    // Rounding instead of truncating keeps binary fractions from losing a cent: 0.29 * 100 is just
    // under 29, which a plain cast would make 28.
    return std::llround(d * 100);
}

} // namespace rix::test
