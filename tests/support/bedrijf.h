#pragma once
// Seeding a company in tests: terse builders that write master data, entered bookings and
// processed data straight into a company's tables, so a fixture reads like the situation it
// sets up and no test seeds through a screen.
//
//   rix::test::Bedrijf b(*Hoofddatamodule->RixDatabase);
//   b.dagboek(10, "Verkoopboek", DagboekSoort::Verkoop, {{"Afkorting", "VK"}})
//       .grootboek("8000", "Omzet hoog")
//       .btwKode(2, "Hoog", 21, "Exclusief", {{"Rekverkoop", "1600"}})
//       .debiteur(1200, "Jansen BV")
//       .openPostDebiteur(1200, 2026001, QDate(2026, 3, 1), 121.00);
//   b.verkoopfactuur({10, 2026, 3}, 1, 1200, 2026001, QDate(2026, 3, 1), 121.00)
//       .regel("8000", 100.00, 2, 21.00);
//   b.artikelgroep("FRUIT", "Fruit").artikel(10, "Appels", 2.50, {{"ArtikelGroepKode", "FRUIT"}})
//       .order(1, 1200, {{"Status", 2}}).regel(10, 4, 2.50);
//
// Field names are the tables' own; any field a builder does not name goes in the Velden of
// the call ({{"Naam2", "t.a.v. inkoop"}}). A name the table does not have fails the test.
#include <QDate>
#include <QString>
#include <QVariantMap>

namespace rix::db
{
class Database;
}

namespace rix::test
{

// Further fields of a row, by their names in the table.
using Velden = QVariantMap;

// The journal kinds, stored as the journal's Dagboektype text.
enum class DagboekSoort { Verkoop, Inkoop, Memoriaal, Bank, Kas, Postbank, Telebankieren };
QString dagboektype(DagboekSoort soort);

// A journal period: the batch that bookings are entered and processed in.
struct Batch {
    int dagboek;
    int boekjaar;
    int periode;
};

class Bedrijf;

// An order header (facthfd); regel adds its lines (factrgl), numbered 1, 2, ...
class Order
{
public:
    Order& regel(int artikel, double aantal, double prijs, const Velden& velden = {});
    Bedrijf& bedrijf() { return b_; }

private:
    friend class Bedrijf;
    Order(Bedrijf& b, QString regelTabel, int nummer);
    Bedrijf& b_;
    QString regelTabel_;
    int nummer_;
    int volgnr_ = 0;
};

// An entered sales or purchase booking; regel adds its lines, numbered 1, 2, ...
class Factuurboeking
{
public:
    Factuurboeking& regel(const QString& rekening, double bedrag, int btwKode = 0,
                          double btwBedrag = 0, const Velden& velden = {});
    Bedrijf& bedrijf() { return b_; }

private:
    friend class Bedrijf;
    Factuurboeking(Bedrijf& b, QString tabel, Batch batch, int mutatienr);
    Bedrijf& b_;
    QString tabel_;
    Batch batch_;
    int mutatienr_;
    int volgnr_ = 0;
};

// An entered memorial booking or bank, cash or giro statement; its lines are numbered 1, 2, ...
// Amounts are debit and credit on a memorial line, receipt and expense on a statement line.
class Afschrift
{
public:
    // A line on a ledger account.
    Afschrift& grootboek(const QDate& datum, const QString& rekening, double debet, double credit,
                         const Velden& velden = {});
    // A line that pays (or books) a debtor's or creditor's invoice.
    Afschrift& debiteur(const QDate& datum, int debnr, int faktnr, double debet, double credit,
                        const Velden& velden = {});
    Afschrift& crediteur(const QDate& datum, int crednr, int faktnr, double debet, double credit,
                         const Velden& velden = {});
    // A payment in transit on the last line: the part of it that pays this invoice.
    Afschrift& onderwegDebiteur(int debnr, int faktnr, double bedrag, const Velden& velden = {});
    Afschrift& onderwegCrediteur(int crednr, int faktnr, double bedrag, const Velden& velden = {});
    int laatsteRegel() const { return volgnr_; }
    Bedrijf& bedrijf() { return b_; }

private:
    friend class Bedrijf;
    Afschrift(Bedrijf& b, QString regelTabel, bool memoriaal, Batch batch, int afschriftnr);
    Afschrift& regel(const QDate& datum, double debet, double credit, Velden velden);
    Bedrijf& b_;
    QString regelTabel_;
    bool memoriaal_;
    Batch batch_;
    int afschriftnr_;
    int volgnr_ = 0;
};

class Bedrijf
{
public:
    // db is an open company database: the module's RixDatabase or one of the test's own.
    explicit Bedrijf(rix::db::Database& db);

    // Any row of any table of the catalogue.
    Bedrijf& rij(const QString& tabel, const Velden& velden);
    // The rows of a table, for asserting what a run wrote (in key order).
    int aantal(const QString& tabel);

    // ---- master data
    Bedrijf& dagboek(int kode, const QString& omschrijving, DagboekSoort soort,
                     const Velden& velden = {});
    // A profit-and-loss account unless Velden says {"Balanswinstverlies", "Balans"}.
    Bedrijf& grootboek(const QString& rekening, const QString& omschrijving,
                       const Velden& velden = {});
    Bedrijf& balansrekening(const QString& rekening, const QString& omschrijving,
                            const Velden& velden = {});
    // soort is "Exclusief" or "Inclusief".
    Bedrijf& btwKode(int kode, const QString& omschrijving, double percentage, const QString& soort,
                     const Velden& velden = {});
    // Buying and selling at one rate, per 1 unless Velden says otherwise.
    Bedrijf& valuta(int kode, const QString& omschrijving, double koers, const Velden& velden = {});
    Bedrijf& kostenplaats(int kode, const QString& omschrijving);
    Bedrijf& kostendrager(int kode, const QString& omschrijving);
    // A debtor, with its row of additional data when the company has that table.
    Bedrijf& debiteur(int nummer, const QString& naam, const Velden& velden = {});
    Bedrijf& crediteur(int nummer, const QString& naam, const Velden& velden = {});
    Bedrijf& vertegenwoordiger(int kode, const QString& naam, const Velden& velden = {});

    // ---- invoicing (the invoicing tables must be registered)
    // A group (artgpn); its AanvAgn row when Velden names one of that table's fields.
    Bedrijf& artikelgroep(const QString& kode, const QString& omschrijving,
                          const Velden& velden = {});
    // An article: art and AanvArt (active, at this selling price), and ArtEan when Velden names
    // EANProdKode. Each field of Velden goes to the tables that have it (BTWKode to both art
    // and AanvArt).
    Bedrijf& artikel(int kode, const QString& omschrijving, double verkoopPrijs,
                     const Velden& velden = {});
    // An order header for the debtor, delivery condition 1; Status and the rest through Velden.
    Order order(int nummer, int debnr, const Velden& velden = {});

    // ---- open items (amounts in home currency; nothing paid yet unless Velden says so)
    Bedrijf& openPostDebiteur(int debnr, int faktnr, const QDate& datum, double bedrag,
                              const Velden& velden = {});
    Bedrijf& openPostCrediteur(int crednr, int faktnr, const QDate& datum, double bedrag,
                               const Velden& velden = {});

    // ---- entered bookings (the batch row of the journal period comes with the first)
    Factuurboeking verkoopfactuur(Batch batch, int mutatienr, int debnr, int faktuurnr,
                                  const QDate& datum, double bedrag, const Velden& velden = {});
    Factuurboeking inkoopfactuur(Batch batch, int mutatienr, int crednr, int faktuurnr,
                                 const QDate& datum, double bedrag, const Velden& velden = {});
    Afschrift memoriaal(Batch batch, int afschriftnr, const Velden& velden = {});
    // A statement of the bank, cash or giro journal (Bank, Kas or Postbank).
    Afschrift afschrift(DagboekSoort soort, Batch batch, int afschriftnr, const QString& rekening,
                        double beginSaldo, double eindSaldo, const Velden& velden = {});

    // ---- processed data
    // A ledger mutation of amount on side "D" or "C".
    Bedrijf& mutatie(const QString& rekening, const QDate& datum, int boekstuknr, Batch batch,
                     const QString& type, double bedrag, const Velden& velden = {});
    // A history row of a debtor's or creditor's invoice: positive for the invoice, negative
    // for payments; volgnr numbers them within the invoice.
    Bedrijf& debiteurHistorie(int debnr, int faktnr, int volgnr, const QDate& datum, double bedrag,
                              const Velden& velden = {});
    Bedrijf& crediteurHistorie(int crednr, int faktnr, int volgnr, const QDate& datum,
                               double bedrag, const Velden& velden = {});

    // ---- agreements, routes, assortments, delivery addresses, text lines (invoicing)
    // A price agreement (debkrtar): Prijs or Korting through Velden, the other stays null.
    Bedrijf& prijsafspraak(int debnr, int artikel, const Velden& velden);
    // A discount of a debtor on an article group (debkrtag).
    Bedrijf& groepskorting(int debnr, const QString& groep, double korting);
    Bedrijf& route(int kode, const QString& omschrijving);
    // An article of a debtor's assortment, last sold on datum (an invalid date: none).
    Bedrijf& assortiment(int debnr, int artikel, const QDate& datum);
    Bedrijf& verzendadres(int debnr, int nummer, const QString& naam, const Velden& velden = {});
    Bedrijf& tekstregel(const QString& kode, const QString& tekst);

    // ---- transfer rows of the invoice runs (the invoicing tables must be registered)
    // A DoorbDeb row: an invoice of the debtor, amount including VAT in home currency.
    Bedrijf& doorboekDebiteur(int faktnr, int debnr, const QDate& datum, double bedrInclBtw,
                              const Velden& velden = {});
    // A DoorbGbr row: an amount on side "D" or "C" of the account in journal 10, year and
    // period of the date unless Velden says otherwise.
    Bedrijf& doorboekGrootboek(const QString& rekening, const QDate& datum, const QString& type,
                               double bedrag, const Velden& velden = {});

    // ---- made-to-measure module, variant "5" (the offers tables must be registered)
    // An order header (fcthfdHo) with its lines (fctrglHo) through regel; Status, BestemdVoor
    // and the rest through Velden, measures and price unit of a line through its Velden.
    Order hostrelOrder(int nummer, int debnr, const Velden& velden = {});
    // An offer header (offhfdHo) with its lines (offrglHo).
    Order hostrelOfferte(int nummer, int debnr, const Velden& velden = {});
    // An article as artikel() does, with its HosArt row (OmschrExtra through Velden).
    Bedrijf& hostrelArtikel(int kode, const QString& omschrijving, double verkoopPrijs,
                            const Velden& velden = {});

    rix::db::Database& database() { return db_; }

private:
    friend class Factuurboeking;
    friend class Afschrift;
    friend class Order;
    // Writes one row into each table that has one of the fields; a field no table has fails.
    void rijenVerdelen(const QStringList& tabellen, const Velden& velden,
                       const QStringList& altijd);
    void batchRij(const QString& tabel, Batch batch);
    bool heeftTabel(const QString& tabel);
    rix::db::Database& db_;
};

} // namespace rix::test
