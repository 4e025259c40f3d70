/*
 * Fills a test company's database by inserting rows directly, one chained call per fact. The
 * builders combine their own field values with those the test passes and hand them to
 * Bedrijf::rij, which checks the names against the catalogue and runs the INSERT. Calls that open
 * a document write its header first and return an Order, Factuurboeking or Afschrift, which keeps
 * the header's key and numbers the lines added to it. No bookkeeping is done: lines, balances,
 * open items and processed mutations are not derived from one another, so a test adds each row it
 * needs.
 */
#include "support/bedrijf.h"

#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"

#include <QStringList>

namespace rix::test
{

using rix::db::Database;

// Gives the text that goes into the Dagboektype field. The switch has no default, so a compiler
// that checks enum switches can warn when a kind is added without a text; a value outside the enum
// gives a null string.
QString dagboektype(DagboekSoort soort)
{
    switch (soort) {
    case DagboekSoort::Verkoop:
        return QStringLiteral("Verkoop");
    case DagboekSoort::Inkoop:
        return QStringLiteral("Inkoop");
    case DagboekSoort::Memoriaal:
        return QStringLiteral("Memoriaal");
    case DagboekSoort::Bank:
        return QStringLiteral("Bank");
    case DagboekSoort::Kas:
        return QStringLiteral("Kas");
    case DagboekSoort::Postbank:
        return QStringLiteral("Postbank");
    case DagboekSoort::Telebankieren:
        return QStringLiteral("Telebankieren");
    }
    return {};
}

namespace
{
// The later values win: a builder's own fields first, then what the test passed.
Velden samen(Velden basis, const Velden& extra)
{
    // insert replaces the value of a key that is already there, which is why extra has to come
    // last. To replace a builder's value, the test must spell the field name exactly as the
    // builder does.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        basis.insert(it.key(), it.value());
    return basis;
}

// The three levels of a statement journal: the row per batch, the statement itself and its lines.
// The pointers refer to string literals, so nothing here needs freeing.
struct StatementTables {
    const char* periode;
    const char* afschrift;
    const char* regels;
};

// Only cash, giro and bank journals have these tables. Other kinds, Telebankieren included, throw;
// afschrift asks for the names before it writes, so no half-built document is left behind.
StatementTables statementTables(DagboekSoort soort)
{
    switch (soort) {
    case DagboekSoort::Kas:
        return {"kashfd", "Kasboek", "kasrg"};
    case DagboekSoort::Postbank:
        return {"Girohfd", "Giroboek", "Girorg"};
    case DagboekSoort::Bank:
        return {"bnkhfd", "bnkboek", "bnkbkrg"};
    default:
        throw rix::db::DatabaseError(
            QStringLiteral("geen afschriftdagboek: %1").arg(dagboektype(soort)));
    }
}

// The three fields that tie a batch together. Headers, lines and mutations all carry them, so each
// builder starts from this set and adds its own fields.
Velden batchVelden(Batch b)
{
    return {{QStringLiteral("Dagboekkode"), b.dagboek},
            {QStringLiteral("Boekjaar"), b.boekjaar},
            {QStringLiteral("Periode"), b.periode}};
}
} // namespace

Bedrijf::Bedrijf(Database& db) : db_(db) {}

// All inserts of this file end up here. An unknown table or field throws before the statement
// runs, so a misspelt name fails the test instead of quietly leaving a value out. Fields that are
// not named stay out of the INSERT and get whatever the database gives them by default.
Bedrijf& Bedrijf::rij(const QString& tabel, const Velden& velden)
{
    const rix::db::TableDef* def = rix::db::Catalogue::find(tabel);
    if (!def)
        throw rix::db::TableMissingError(tabel);
    // The three lists grow in step, since a value is matched to its column by position. Two fields
    // give two quoted names, the text "?, ?" and two values in the same order.
    QStringList kolommen, plaatsen;
    QVariantList waarden;
    for (auto it = velden.begin(); it != velden.end(); ++it) {
        const rix::db::FieldDef* veld = def->field(it.key());
        if (!veld)
            throw rix::db::FieldNotFoundError(def->name, it.key());
        // The name comes from the catalogue, not from the test, so the SQL uses the catalogue's
        // spelling.
        kolommen << Database::quoteName(veld->name);
        plaatsen << QStringLiteral("?");
        // The field definition goes along because the stored form depends on the field; builders
        // can thus pass a QDate, a double or a string as it is.
        waarden << rix::db::Field::toStorage(*veld, it.value());
    }
    // arg with three arguments fills all markers in one pass, so a percent sign inside a name
    // cannot be taken for a marker. Only names are placed in the text; the values are bound.
    db_.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(Database::quoteName(def->name), kolommen.join(QLatin1String(", ")),
                         plaatsen.join(QLatin1String(", "))),
                waarden);
    return *this;
}

// Counts all rows of the table, including those a builder adds on its own, such as the batch rows
// of batchRij or the AanvDebp row of debiteur.
int Bedrijf::aantal(const QString& tabel)
{
    return db_
        .SelectValue(QStringLiteral("SELECT COUNT(*) FROM %1")
                         .arg(Database::quoteName(Database::sqlTableName(tabel))))
        .toInt();
}

// Both conditions are needed, because the catalogue can describe a table that this database does
// not have. An unknown name gives false here, where rij would throw.
bool Bedrijf::heeftTabel(const QString& tabel)
{
    return rix::db::Catalogue::find(tabel) && db_.TableExists(tabel);
}

// Adds the batch row only when it is not there yet. Documents in the same journal, year and period
// share one such row, so the second invoice of a batch finds it and adds nothing.
void Bedrijf::batchRij(const QString& tabel, Batch batch)
{
    const QString naam = Database::quoteName(Database::sqlTableName(tabel));
    const bool er = db_.SelectValue(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Dagboekkode = ? "
                                                   "AND Boekjaar = ? AND Periode = ?")
                                        .arg(naam),
                                    {batch.dagboek, batch.boekjaar, batch.periode})
                        .toInt() > 0;
    if (!er)
        rij(tabel, batchVelden(batch));
}

// ---------------------------------------------------------------- master data

Bedrijf& Bedrijf::dagboek(int kode, const QString& omschrijving, DagboekSoort soort,
                          const Velden& velden)
{
    // kode is the number that Batch carries as dagboek. The booking builders do not look it up, so
    // they write their rows whether or not the journal was added.
    return rij(QStringLiteral("dagbkn"),
               samen({{QStringLiteral("Kode"), kode},
                      {QStringLiteral("Omschrijving"), omschrijving},
                      {QStringLiteral("Dagboektype"), dagboektype(soort)}},
                     velden));
}

// An account counts as profit and loss unless the test says otherwise; balansrekening is the short
// way to a balance sheet account.
Bedrijf& Bedrijf::grootboek(const QString& rekening, const QString& omschrijving,
                            const Velden& velden)
{
    return rij(QStringLiteral("Grtbkrk"),
               samen({{QStringLiteral("RekeningNummer"), rekening},
                      {QStringLiteral("Omschrijving"), omschrijving},
                      {QStringLiteral("Balanswinstverlies"), QStringLiteral("Winst & Verlies")}},
                     velden));
}

Bedrijf& Bedrijf::balansrekening(const QString& rekening, const QString& omschrijving,
                                 const Velden& velden)
{
    // The values come in three layers: grootboek's default, then Balans from here, then velden. A
    // Balanswinstverlies passed by the test therefore still wins.
    return grootboek(
        rekening, omschrijving,
        samen({{QStringLiteral("Balanswinstverlies"), QStringLiteral("Balans")}}, velden));
}

Bedrijf& Bedrijf::btwKode(int kode, const QString& omschrijving, double percentage,
                          const QString& soort, const Velden& velden)
{
    return rij(QStringLiteral("Btwcd"), samen({{QStringLiteral("Kode"), kode},
                                               {QStringLiteral("Omschrijving"), omschrijving},
                                               {QStringLiteral("Percentage"), percentage},
                                               {QStringLiteral("Soort"), soort}},
                                              velden));
}

Bedrijf& Bedrijf::valuta(int kode, const QString& omschrijving, double koers, const Velden& velden)
{
    // One rate serves for both buying and selling, per single unit. A test that needs them to
    // differ passes KoopKoers or VerkoopKoers in velden.
    return rij(QStringLiteral("valuta"), samen({{QStringLiteral("Kode"), kode},
                                                {QStringLiteral("Omschrijving"), omschrijving},
                                                {QStringLiteral("KoopKoers"), koers},
                                                {QStringLiteral("VerkoopKoers"), koers},
                                                {QStringLiteral("Per"), 1}},
                                               velden));
}

Bedrijf& Bedrijf::kostenplaats(int kode, const QString& omschrijving)
{
    return rij(QStringLiteral("Kostplts"),
               {{QStringLiteral("Kode"), kode}, {QStringLiteral("Omschrijving"), omschrijving}});
}

Bedrijf& Bedrijf::kostendrager(int kode, const QString& omschrijving)
{
    return rij(QStringLiteral("Kostdrgr"),
               {{QStringLiteral("Kode"), kode}, {QStringLiteral("Omschrijving"), omschrijving}});
}

Bedrijf& Bedrijf::debiteur(int nummer, const QString& naam, const Velden& velden)
{
    // velden goes to Debprs alone. A name that Debprs lacks throws, even if AanvDebp has such a
    // field.
    rij(QStringLiteral("Debprs"),
        samen({{QStringLiteral("DebiteurNummer"), nummer}, {QStringLiteral("Naam1"), naam}},
              velden));
    // The companion row holds just the debtor number. The table is not in every test database, and
    // inserting without this check would fail there.
    if (heeftTabel(QStringLiteral("AanvDebp")))
        rij(QStringLiteral("AanvDebp"), {{QStringLiteral("DebiteurNummer"), nummer}});
    return *this;
}

// Spreads one set of fields over tables that together describe one item. All names are placed
// before the first insert, so an unknown field throws without leaving some of the rows behind.
// Tables in altijd always get a row, the others only when they have something to store.
void Bedrijf::rijenVerdelen(const QStringList& tabellen, const Velden& velden,
                            const QStringList& altijd)
{
    // One set of fields per table, at the same index as its name in tabellen.
    QList<Velden> rijen(tabellen.size());
    for (auto it = velden.begin(); it != velden.end(); ++it) {
        bool geplaatst = false;
        for (qsizetype i = 0; i < tabellen.size(); ++i) {
            const rix::db::TableDef* def = rix::db::Catalogue::find(tabellen[i]);
            if (!def)
                throw rix::db::TableMissingError(tabellen[i]);
            // The loop does not stop at the first match: a field that occurs in several tables,
            // such as the shared code, has to reach each of them.
            if (def->field(it.key())) {
                rijen[i].insert(it.key(), it.value());
                geplaatst = true;
            }
        }
        if (!geplaatst)
            throw rix::db::FieldNotFoundError(tabellen.join(u'/'), it.key());
    }
    // A table outside altijd that received a single field has nothing but the shared code, so it
    // is skipped. One more field makes the size 2 and the row is written.
    for (qsizetype i = 0; i < tabellen.size(); ++i)
        if (altijd.contains(tabellen[i]) || rijen[i].size() > 1)
            rij(tabellen[i], rijen[i]);
}

Bedrijf& Bedrijf::artikelgroep(const QString& kode, const QString& omschrijving,
                               const Velden& velden)
{
    // Both tables get the code; the extension row only when a field of its own was named.
    Velden v = samen(
        {{QStringLiteral("Kode"), kode}, {QStringLiteral("Omschrijving"), omschrijving}}, velden);
    // This is set after the merge, so the extension row is tied to the kode argument whatever
    // velden holds.
    v.insert(QStringLiteral("ArtGrKode"), kode);
    rijenVerdelen({QStringLiteral("artgpn"), QStringLiteral("AanvAgn")}, v,
                  {QStringLiteral("artgpn")});
    return *this;
}

Bedrijf& Bedrijf::artikel(int kode, const QString& omschrijving, double verkoopPrijs,
                          const Velden& velden)
{
    // ArtEan gets a row only when velden names a field of its own; art and AanvArt get one in any
    // case. Aktief is J unless the test overrides it.
    rijenVerdelen({QStringLiteral("art"), QStringLiteral("AanvArt"), QStringLiteral("ArtEan")},
                  samen({{QStringLiteral("Kode"), kode},
                         {QStringLiteral("Omschrijving"), omschrijving},
                         {QStringLiteral("VerkoopPrijs"), verkoopPrijs},
                         {QStringLiteral("Aktief"), QStringLiteral("J")}},
                        velden),
                  {QStringLiteral("art"), QStringLiteral("AanvArt")});
    return *this;
}

// velden is for the header only; values for a line go to Order::regel.
Order Bedrijf::order(int nummer, int debnr, const Velden& velden)
{
    rij(QStringLiteral("facthfd"), samen({{QStringLiteral("Nummer"), nummer},
                                          {QStringLiteral("DebiteurNummer"), debnr},
                                          {QStringLiteral("Aflevercondities"), 1}},
                                         velden));
    // The lines are linked by the nummer argument. A different Nummer in velden would change the
    // header but not reach the Order.
    return Order(*this, QStringLiteral("factrgl"), nummer);
}

// Works as order does, on a header and line table of its own, so the same number can be used in
// both.
Order Bedrijf::hostrelOrder(int nummer, int debnr, const Velden& velden)
{
    rij(QStringLiteral("fcthfdHo"), samen({{QStringLiteral("Nummer"), nummer},
                                           {QStringLiteral("DebiteurNummer"), debnr},
                                           {QStringLiteral("Aflevercondities"), 1}},
                                          velden));
    return Order(*this, QStringLiteral("fctrglHo"), nummer);
}

Order Bedrijf::hostrelOfferte(int nummer, int debnr, const Velden& velden)
{
    // Unlike the two order headers, this one gets no Aflevercondities; a test that needs it passes
    // it in velden.
    rij(QStringLiteral("offhfdHo"),
        samen({{QStringLiteral("Nummer"), nummer}, {QStringLiteral("DebiteurNummer"), debnr}},
              velden));
    return Order(*this, QStringLiteral("offrglHo"), nummer);
}

Bedrijf& Bedrijf::hostrelArtikel(int kode, const QString& omschrijving, double verkoopPrijs,
                                 const Velden& velden)
{
    // The fields are those of artikel, but HosArt takes part as well and always gets a row. Fields
    // that only HosArt has can therefore be passed here, while artikel would throw on them.
    rijenVerdelen({QStringLiteral("art"), QStringLiteral("AanvArt"), QStringLiteral("ArtEan"),
                   QStringLiteral("HosArt")},
                  samen({{QStringLiteral("Kode"), kode},
                         {QStringLiteral("Omschrijving"), omschrijving},
                         {QStringLiteral("VerkoopPrijs"), verkoopPrijs},
                         {QStringLiteral("Aktief"), QStringLiteral("J")}},
                        velden),
                  {QStringLiteral("art"), QStringLiteral("AanvArt"), QStringLiteral("HosArt")});
    return *this;
}

Order::Order(Bedrijf& b, QString regelTabel, int nummer)
    : b_(b), regelTabel_(std::move(regelTabel)), nummer_(nummer)
{
}

// Lines are numbered in the order of the calls. The counter belongs to this object, so all lines
// of one order should go through the same Order; a second object for the same number would count
// on its own.
Order& Order::regel(int artikel, double aantal, double prijs, const Velden& velden)
{
    b_.rij(regelTabel_, samen({{QStringLiteral("Nummer"), nummer_},
                               {QStringLiteral("VolgNummer"), ++volgnr_},
                               {QStringLiteral("ArtikelNummer"), artikel},
                               {QStringLiteral("Aantal"), aantal},
                               {QStringLiteral("ValutaPrijs"), prijs}},
                              velden));
    return *this;
}

Bedrijf& Bedrijf::crediteur(int nummer, const QString& naam, const Velden& velden)
{
    // There is no companion row here, as there is for a debtor.
    return rij(QStringLiteral("Credprs"),
               samen({{QStringLiteral("CrediteurNummer"), nummer}, {QStringLiteral("Naam1"), naam}},
                     velden));
}

Bedrijf& Bedrijf::vertegenwoordiger(int kode, const QString& naam, const Velden& velden)
{
    return rij(QStringLiteral("Vertegnw"),
               samen({{QStringLiteral("Kode"), kode}, {QStringLiteral("Naam"), naam}}, velden));
}

// ---------------------------------------------------------------- open items

namespace
{
// Debtor and creditor tables share their layout under a prefix: Dm/Cm, Hd/Hc.
Velden relatieFactuur(const char* p, const char* relatie, int nummer, int faktnr,
                      const QDate& datum, double bedrag)
{
    // The prefix goes before each field name: Dm with Debnr gives DmDebnr, DmFaktnr, DmFaktdat and
    // DmBedr, and Cm with Crednr gives CmCrednr and so on.
    const QString prefix = QString::fromUtf8(p);
    return {{prefix + QString::fromUtf8(relatie), nummer},
            {prefix + QStringLiteral("Faktnr"), faktnr},
            {prefix + QStringLiteral("Faktdat"), datum},
            {prefix + QStringLiteral("Bedr"), bedrag}};
}
} // namespace

Bedrijf& Bedrijf::openPostDebiteur(int debnr, int faktnr, const QDate& datum, double bedrag,
                                   const Velden& velden)
{
    // The merge happens after the prefix is added, so velden must use the full names, such as
    // DmBedr.
    return rij(QStringLiteral("Debop"),
               samen(relatieFactuur("Dm", "Debnr", debnr, faktnr, datum, bedrag), velden));
}

Bedrijf& Bedrijf::openPostCrediteur(int crednr, int faktnr, const QDate& datum, double bedrag,
                                    const Velden& velden)
{
    return rij(QStringLiteral("Credop"),
               samen(relatieFactuur("Cm", "Crednr", crednr, faktnr, datum, bedrag), velden));
}

// ---------------------------------------------------------------- entered bookings

Factuurboeking::Factuurboeking(Bedrijf& b, QString tabel, Batch batch, int mutatienr)
    : b_(b), tabel_(std::move(tabel)), batch_(batch), mutatienr_(mutatienr)
{
}

// Adds one ledger line under the invoice, with the invoice's batch and Mutatienr as the link.
// Nothing compares the sum of the lines with the amount in the header, so a test can build an
// invoice that does not balance and must do the sums itself when it should.
Factuurboeking& Factuurboeking::regel(const QString& rekening, double bedrag, int btwKode,
                                      double btwBedrag, const Velden& velden)
{
    Velden v = batchVelden(batch_);
    v.insert(QStringLiteral("Mutatienr"), mutatienr_);
    v.insert(QStringLiteral("Mutatievolgnr"), ++volgnr_);
    v.insert(QStringLiteral("RekeningNummer"), rekening);
    // Both amount fields get the same value; a test that needs them to differ overrides one
    // through velden.
    v.insert(QStringLiteral("BedragNL"), bedrag);
    v.insert(QStringLiteral("BedragV"), bedrag);
    v.insert(QStringLiteral("BTWKode"), btwKode);
    v.insert(QStringLiteral("BTWBedrag"), btwBedrag);
    b_.rij(tabel_, samen(v, velden));
    return *this;
}

namespace
{
// Sales and purchase invoices have the same header fields apart from the one for the relation, so
// its name is passed in: Debiteurnummer or Crediteurnummer.
Velden boekingVelden(Batch batch, int mutatienr, const char* relatie, int relatienr, int faktuurnr,
                     const QDate& datum, double bedrag)
{
    Velden v = batchVelden(batch);
    v.insert(QStringLiteral("Mutatienr"), mutatienr);
    v.insert(QString::fromUtf8(relatie), relatienr);
    v.insert(QStringLiteral("Faktuurnummer"), faktuurnr);
    v.insert(QStringLiteral("Faktuurdatum"), datum);
    v.insert(QStringLiteral("BedragNL"), bedrag);
    v.insert(QStringLiteral("BedragV"), bedrag);
    return v;
}
} // namespace

Factuurboeking Bedrijf::verkoopfactuur(Batch batch, int mutatienr, int debnr, int faktuurnr,
                                       const QDate& datum, double bedrag, const Velden& velden)
{
    // An invoice has three levels: the batch row in vrkphfd, the invoice in vrkpboek and its lines
    // in vrkpbkrg. The first two are written here, the lines by the returned Factuurboeking.
    batchRij(QStringLiteral("vrkphfd"), batch);
    rij(QStringLiteral("vrkpboek"),
        samen(boekingVelden(batch, mutatienr, "Debiteurnummer", debnr, faktuurnr, datum, bedrag),
              velden));
    return Factuurboeking(*this, QStringLiteral("vrkpbkrg"), batch, mutatienr);
}

Factuurboeking Bedrijf::inkoopfactuur(Batch batch, int mutatienr, int crednr, int faktuurnr,
                                      const QDate& datum, double bedrag, const Velden& velden)
{
    // The same three levels as a sales invoice, in the purchase tables.
    batchRij(QStringLiteral("inkphfd"), batch);
    rij(QStringLiteral("inkpboek"),
        samen(boekingVelden(batch, mutatienr, "Crediteurnummer", crednr, faktuurnr, datum, bedrag),
              velden));
    return Factuurboeking(*this, QStringLiteral("inkpbkrg"), batch, mutatienr);
}

Afschrift::Afschrift(Bedrijf& b, QString regelTabel, bool memoriaal, Batch batch, int afschriftnr)
    : b_(b), regelTabel_(std::move(regelTabel)), memoriaal_(memoriaal), batch_(batch),
      afschriftnr_(afschriftnr)
{
}

// The common path for all lines of a statement or memorial. What a line is booked against is not
// known here; grootboek, debiteur and crediteur pass that in through velden.
Afschrift& Afschrift::regel(const QDate& datum, double debet, double credit, Velden velden)
{
    Velden v = batchVelden(batch_);
    v.insert(QStringLiteral("Afschriftnr"), afschriftnr_);
    v.insert(QStringLiteral("Afschriftvolgnr"), ++volgnr_);
    v.insert(QStringLiteral("Datum"), datum);
    // A memorial line's debit is a statement line's expense (the creditor side).
    v.insert(QLatin1String(memoriaal_ ? "Debet" : "Uitgave"), debet);
    // memoriaal_ picks the column names, and both columns are always written. With debet 25 and
    // credit 0, a bank line gets Uitgave 25 and Ontvangst 0, a memorial line Debet 25 and Credit
    // 0.
    v.insert(QLatin1String(memoriaal_ ? "Credit" : "Ontvangst"), credit);
    b_.rij(regelTabel_, samen(v, velden));
    return *this;
}

// This and the next two differ only in the fields that name the counterpart. velden is merged over
// those, and regel merges the result over its own fields, so the test has the last word.
Afschrift& Afschrift::grootboek(const QDate& datum, const QString& rekening, double debet,
                                double credit, const Velden& velden)
{
    return regel(datum, debet, credit,
                 samen({{QStringLiteral("Rekeningnummer"), rekening}}, velden));
}

Afschrift& Afschrift::debiteur(const QDate& datum, int debnr, int faktnr, double debet,
                               double credit, const Velden& velden)
{
    // The line names the debtor and the invoice but no ledger account; a test that needs one
    // passes Rekeningnummer in velden.
    return regel(
        datum, debet, credit,
        samen({{QStringLiteral("Debnr"), debnr}, {QStringLiteral("Faktnr"), faktnr}}, velden));
}

Afschrift& Afschrift::crediteur(const QDate& datum, int crednr, int faktnr, double debet,
                                double credit, const Velden& velden)
{
    return regel(
        datum, debet, credit,
        samen({{QStringLiteral("Crednr"), crednr}, {QStringLiteral("Faktnr"), faktnr}}, velden));
}

namespace
{
// The key of the statement line goes in under its plain names, while the relation, invoice and
// amount carry the table's prefix, as in DmDebnr and DmBedr.
Velden onderweg(Batch batch, int afschriftnr, int volgnr, const char* prefix, const char* relatie,
                int nummer, int faktnr, double bedrag)
{
    const QString p = QString::fromUtf8(prefix);
    Velden v = batchVelden(batch);
    v.insert(QStringLiteral("Afschriftnr"), afschriftnr);
    v.insert(QStringLiteral("Afschriftvolgnr"), volgnr);
    v.insert(p + QString::fromUtf8(relatie), nummer);
    v.insert(p + QStringLiteral("Faktnr"), faktnr);
    v.insert(p + QStringLiteral("Bedr"), bedrag);
    return v;
}
} // namespace

// volgnr_ is passed on without counting up, so the row belongs to the line added last: after two
// lines it gets Afschriftvolgnr 2. Call this right after the line it goes with, before adding
// another.
Afschrift& Afschrift::onderwegDebiteur(int debnr, int faktnr, double bedrag, const Velden& velden)
{
    b_.rij(QStringLiteral("BowDeb"),
           samen(onderweg(batch_, afschriftnr_, volgnr_, "Dm", "Debnr", debnr, faktnr, bedrag),
                 velden));
    return *this;
}

Afschrift& Afschrift::onderwegCrediteur(int crednr, int faktnr, double bedrag, const Velden& velden)
{
    // Tied to the last line in the same way, with the creditor's prefix and table.
    b_.rij(QStringLiteral("BowCred"),
           samen(onderweg(batch_, afschriftnr_, volgnr_, "Cm", "Crednr", crednr, faktnr, bedrag),
                 velden));
    return *this;
}

Afschrift Bedrijf::memoriaal(Batch batch, int afschriftnr, const Velden& velden)
{
    // The batch row comes first, then the memorial, then the lines through the returned object.
    // There is no account or balance to give, and true makes the lines use Debet and Credit.
    batchRij(QStringLiteral("Memhfd"), batch);
    Velden v = batchVelden(batch);
    v.insert(QStringLiteral("Afschriftnr"), afschriftnr);
    rij(QStringLiteral("Memboek"), samen(v, velden));
    return Afschrift(*this, QStringLiteral("Memrg"), true, batch, afschriftnr);
}

Afschrift Bedrijf::afschrift(DagboekSoort soort, Batch batch, int afschriftnr,
                             const QString& rekening, double beginSaldo, double eindSaldo,
                             const Velden& velden)
{
    // This must stay the first step: it throws for a journal without statements, before a batch
    // row is written.
    const StatementTables t = statementTables(soort);
    batchRij(QString::fromUtf8(t.periode), batch);
    Velden v = batchVelden(batch);
    v.insert(QStringLiteral("Afschriftnr"), afschriftnr);
    v.insert(QStringLiteral("Rekeningnummer"), rekening);
    // Both balances are stored as given. They are not worked out from the lines, so the test has
    // to keep them in step where it matters.
    v.insert(QStringLiteral("BeginSaldo"), beginSaldo);
    v.insert(QStringLiteral("EindSaldo"), eindSaldo);
    rij(QString::fromUtf8(t.afschrift), samen(v, velden));
    // false makes the lines use Uitgave and Ontvangst.
    return Afschrift(*this, QString::fromUtf8(t.regels), false, batch, afschriftnr);
}

// ---------------------------------------------------------------- processed data

Bedrijf& Bedrijf::mutatie(const QString& rekening, const QDate& datum, int boekstuknr, Batch batch,
                          const QString& type, double bedrag, const Velden& velden)
{
    // Year and period come from the batch and not from datum, so a mutation can be dated in
    // January and still belong to period 13.
    Velden v = batchVelden(batch);
    v.insert(QStringLiteral("Rekeningnummer"), rekening);
    v.insert(QStringLiteral("Boekstukdatum"), datum);
    v.insert(QStringLiteral("Boekstuknr"), boekstuknr);
    // Mutations are not numbered as lines are: Volgnr stays 0 unless velden gives another value.
    v.insert(QStringLiteral("Volgnr"), 0);
    v.insert(QStringLiteral("Type"), type);
    v.insert(QStringLiteral("BedragNL"), bedrag);
    return rij(QStringLiteral("gmmut"), samen(v, velden));
}

namespace
{
Velden historie(const char* p, const char* relatie, int nummer, int faktnr, int volgnr,
                const QDate& datum, double bedrag)
{
    // A history row has the fields of an open item plus a sequence number under the same prefix,
    // for instance HdVolgNr. The caller supplies that number; nothing counts it here.
    Velden v = relatieFactuur(p, relatie, nummer, faktnr, datum, bedrag);
    v.insert(QString::fromUtf8(p) + QStringLiteral("VolgNr"), volgnr);
    return v;
}
} // namespace

Bedrijf& Bedrijf::debiteurHistorie(int debnr, int faktnr, int volgnr, const QDate& datum,
                                   double bedrag, const Velden& velden)
{
    return rij(QStringLiteral("DebHist"),
               samen(historie("Hd", "Debnr", debnr, faktnr, volgnr, datum, bedrag), velden));
}

Bedrijf& Bedrijf::crediteurHistorie(int crednr, int faktnr, int volgnr, const QDate& datum,
                                    double bedrag, const Velden& velden)
{
    return rij(QStringLiteral("CredHist"),
               samen(historie("Hc", "Crednr", crednr, faktnr, volgnr, datum, bedrag), velden));
}

Bedrijf& Bedrijf::prijsafspraak(int debnr, int artikel, const Velden& velden)
{
    // Only the debtor and the article are filled in; the terms of the agreement have to come
    // through velden.
    return rij(QStringLiteral("debkrtar"), samen({{QStringLiteral("DebiteurNummer"), debnr},
                                                  {QStringLiteral("ArtikelKode"), artikel}},
                                                 velden));
}

Bedrijf& Bedrijf::groepskorting(int debnr, const QString& groep, double korting)
{
    return rij(QStringLiteral("debkrtag"), {{QStringLiteral("DebiteurNummer"), debnr},
                                            {QStringLiteral("ArtikelgroepKode"), groep},
                                            {QStringLiteral("Korting"), korting}});
}

Bedrijf& Bedrijf::route(int kode, const QString& omschrijving)
{
    return rij(QStringLiteral("rts"),
               {{QStringLiteral("Kode"), kode}, {QStringLiteral("Omschrijving"), omschrijving}});
}

Bedrijf& Bedrijf::assortiment(int debnr, int artikel, const QDate& datum)
{
    Velden v{{QStringLiteral("DebiteurNummer"), debnr}, {QStringLiteral("ArtikelKode"), artikel}};
    // An invalid date, such as a default QDate, leaves the field out of the INSERT instead of
    // storing an invalid value.
    if (datum.isValid())
        v.insert(QStringLiteral("LaatsteVerkoopDatum"), datum);
    return rij(QStringLiteral("assld"), v);
}

Bedrijf& Bedrijf::verzendadres(int debnr, int nummer, const QString& naam, const Velden& velden)
{
    return rij(QStringLiteral("verzadr"), samen({{QStringLiteral("DebiteurNummer"), debnr},
                                                 {QStringLiteral("VerzendAdresNummer"), nummer},
                                                 {QStringLiteral("Naam"), naam}},
                                                velden));
}

Bedrijf& Bedrijf::tekstregel(const QString& kode, const QString& tekst)
{
    return rij(QStringLiteral("tekstrgl"),
               {{QStringLiteral("Kode"), kode}, {QStringLiteral("Tekstregel"), tekst}});
}

Bedrijf& Bedrijf::doorboekDebiteur(int faktnr, int debnr, const QDate& datum, double bedrInclBtw,
                                   const Velden& velden)
{
    // Period and year follow from the date, with the month as the period: 15-03-2026 gives 3 and
    // 2026. A test with another period passes it in velden. Name and town are fillers, so debtor 7
    // is called "Debiteur 7".
    Velden v{{QStringLiteral("Faktnr"), faktnr},
             {QStringLiteral("Debnr"), debnr},
             {QStringLiteral("FaktDatum"), datum},
             {QStringLiteral("Periode"), datum.month()},
             {QStringLiteral("Jaar"), datum.year()},
             {QStringLiteral("Naam"), QStringLiteral("Debiteur %1").arg(debnr)},
             {QStringLiteral("Woonplaats"), QStringLiteral("Ede")},
             {QStringLiteral("BedrInclBtw"), bedrInclBtw}};
    return rij(QStringLiteral("DoorbDeb"), samen(v, velden));
}

Bedrijf& Bedrijf::doorboekGrootboek(const QString& rekening, const QDate& datum,
                                    const QString& type, double bedrag, const Velden& velden)
{
    // Period and year follow from the date here too, but the year field is called Boekjaar instead
    // of Jaar, which matters when overriding it. The journal code, its kind and Volgnr are fixed
    // defaults that velden can replace.
    Velden v{{QStringLiteral("Rekeningnummer"), rekening},
             {QStringLiteral("Faktdatum"), datum},
             {QStringLiteral("Periode"), datum.month()},
             {QStringLiteral("Boekjaar"), datum.year()},
             {QStringLiteral("Volgnr"), 0},
             {QStringLiteral("Dagboekkode"), 10},
             {QStringLiteral("DagboekSoort"), QStringLiteral("V")},
             {QStringLiteral("Type"), type},
             {QStringLiteral("Bedrag"), bedrag}};
    return rij(QStringLiteral("DoorbGbr"), samen(v, velden));
}

} // namespace rix::test
