#pragma once
// Receipts of the till product Vek linked to sales and purchase lines (variant "4"): the
// three kinds of link, the till's store with its marks, the rules on a line's link rows and
// the cost centre a receipt's project gives. No screens: the entry form and the receipt
// dialogs call these; tests drive them over a store in a scratch folder.
#include "platform/db/database.h"
#include "platform/sys/money.h"

#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVarLengthArray>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class THoofddatamodule;

namespace rix::entry
{
struct FaktuurLid;
}

namespace rix::db
{
class DataSet;
class Field;
class Table;
} // namespace rix::db

namespace rix::entry
{

// What sets the three kinds of link apart: white receipts of a sales line, white and green
// receipts of a purchase line.
struct Bon;

struct BonLid {
    const char* koppelTabel; // InvBnVrk / InvBnInk / InvBnGr
    const char* bonTabel;    // WiBon / WiBon / GrBon
    bool verkoop;            // refusals as EMyErrorVerkoop, else EMyError
    const char* boekingRelatie;

    // the receipt's fields
    const char* bonRelatie;
    const char* bonRekening;
    const char* bonValutaW; // actually booked, booking currency
    const char* bonThuisW;  // actually booked, home currency
    const char* bonBoekstuk;
    const char* bonCategorie; // none on green receipts

    // the link row's fields
    const char* rekening;
    const char* valutaW;
    const char* thuisW;
    const char* boekstuk;
    const char* categorie;
    const char* categorieOms;
    // receipt field -> link field, copied when a receipt is linked
    QList<std::pair<const char*, const char*>> overgenomen;

    // Sales proposes amounts when the link row's own booked amounts are both 0; purchase
    // when the receipt's are.
    bool voorstelOpRegel;
    int valutaKolom; // the dialog's columns of the two booked amounts
    int thuisKolom;
    bool omrekenenBijVerlaten; // the amounts are also converted when those columns are left

    // The receipt is still free: both its booked amounts are 0.
    bool Vrij(const Bon& bon) const;
    // Raises the refusal code in the member's class.
    [[noreturn]] void Weiger(const QString& code) const;
};

const BonLid& WitVerkoopBon();
const BonLid& WitInkoopBon();
const BonLid& GroeneBon();

// A receipt as its look-up reads it: the fields the member reads, by their place.
struct Bon {
    int nummer = 0;
    QVariant relatie;
    QVariant rekening;
    QVariant valutaW;
    QVariant thuisW;
    QVariant boekstuk;
    QVariant categorie;                       // null on green receipts
    QVarLengthArray<QVariant, 5> overgenomen; // in the order of BonLid::overgenomen
};

// A mark to write on a receipt, or to take off it when it still carries boekstuk.
struct Markering {
    const BonLid* lid = nullptr;
    int bonnummer = 0;
    bool ontmerken = false;
    rix::sys::Money valuta;
    rix::sys::Money thuis;
    int boekstuk = 0;
};

// The till's store: vek.sqlite in the company's VEKDirectory. Receipts are read as stored;
// marks wait in a cache until a booking's save writes them under the store's write lock.
class VekOpslag
{
public:
    static constexpr const char* Bestand = "vek.sqlite";

    // VEKDirectory of the company in the register, trimmed.
    static QString Map(rix::db::Database& register_, int bedrijf);
    // A missing folder or file raises the database error; nothing is created.
    void Open(const QString& map);
    void Sluit();
    bool IsOpen() const { return db_.Connected(); }
    rix::db::Database& Db() { return db_; }

    // The receipt as stored, with every field the member reads.
    std::optional<Bon> Zoek(const BonLid& lid, int bonnummer);
    // omschrijving of a category, empty when there is none.
    QString Categorie(int kode);
    // Free as far as this workstation knows: free when stored, or its stored mark is taken
    // off in the cache.
    bool Vrij(const BonLid& lid, const Bon& bon) const;

    // ---- the cache of marks
    void Markeer(const Markering& m);
    void Annuleer() { cache_.clear(); }
    QList<Markering> Cache() const { return cache_.values(); }

    // ---- a save: Begin takes the write lock; Schrijf checks that every receipt to mark is
    // free or carries eigenBoekstuk (0: none is the booking's own) and raises "V" otherwise,
    // then writes; Commit returns the engine's text when the commit failed (rolled back).
    void Begin();
    void Schrijf(const QList<Markering>& markeringen, int eigenBoekstuk);
    QString Commit();
    void Rollback();

private:
    QSqlQuery& zoekQuery(const BonLid& lid);
    // Returns the rows the statement changed.
    int uitvoeren(QSqlQuery& query, const QVariantList& waarden, const BonLid& lid);
    // A statement prepared once, kept in its slot; sql makes its text the first time only.
    QSqlQuery& voorbereid(std::shared_ptr<QSqlQuery>& query, const QString& tabel,
                          const std::function<QString()>& sql);
    rix::db::Database db_{QStringLiteral("VEK")};
    QHash<const BonLid*, std::shared_ptr<QSqlQuery>> zoek_;
    QHash<const BonLid*, std::shared_ptr<QSqlQuery>> merk_;
    QHash<const BonLid*, std::shared_ptr<QSqlQuery>> ontmerk_;
    std::shared_ptr<QSqlQuery> categorie_;
    QHash<std::pair<const BonLid*, int>, Markering> cache_;
};

// The booking a line's links belong to, as the rules read it.
struct BonBoeking {
    rix::db::DataSet* hoofd = nullptr;  // the booking
    rix::db::DataSet* regels = nullptr; // its lines, on the line being linked
    std::function<QString()> btwBedrag; // the entry form's VAT amount as typed
};

// The rules on one line's link rows of one kind, installed as the link table's events.
class BonRegels
{
public:
    BonRegels(const BonLid& lid, rix::db::Table& links, VekOpslag& vek, BonBoeking boeking);
    ~BonRegels();
    BonRegels(const BonRegels&) = delete;
    BonRegels& operator=(const BonRegels&) = delete;

    const BonLid& Lid;
    rix::db::Table& Links;
    // The dialog's current column (-1 without a dialog): the booked amounts convert only
    // while the cursor stands on the one typed.
    std::function<int()> Kolom;

    // The cursor left a dialog column: the member may convert then too.
    void KolomVerlaten(int kolom);

    // The dialog's "&Opslaan", steps 1-3: posts, marks every link's receipt in the cache and
    // returns the first link's account and booked amount ("0,00"); none without links.
    struct Eerste {
        QString rekening;
        QString bedrag;
    };
    std::optional<Eerste> Opslaan();

    // Before the line is deleted: every link goes, its receipt's mark with it.
    void VerwijderRegel();
    // The line's links follow it to its new number.
    void Hernummer(int nieuw);
    // The save: the line's links take the booking's invoice number; their marks are added.
    void Verzamel(int boekstuk, QList<Markering>& uit);
    // The links posted since the last save no longer count as pending.
    void Vergeet() { sessie_.clear(); }

private:
    void voorInvoegen();
    void nieuweRij();
    void valideer(rix::db::Field& veld);
    void bonGewijzigd(rix::db::Field& veld);
    void voorPost();
    void naPost();
    void voorVerwijderen();
    void omrekenen(bool vanValuta);
    void volgRegel();
    double boekingGetal(const char* veld) const;
    std::pair<int, int> sleutel() const;

    VekOpslag& vek_;
    BonBoeking boeking_;
    QString vorigProject_;
    int vorigVolgnr_ = 0;
    bool stil_ = false; // no rules while the save walks the rows
    // links posted since the last save: (line, running number) -> receipt
    QHash<std::pair<int, int>, int> sessie_;
    // the receipt the validation of a number read, for the change that follows it at once
    std::optional<Bon> gevalideerd_;
};

// The dialog's "&Opslaan" on the entry line: a line without account takes the first link's
// account with its description and the booked amount.
void NeemEersteOver(rix::db::Table& lines, const BonRegels::Eerste& eerste);

// The cost centre a receipt's project gives: 8 digits give characters 3 to 8, 6 digits the
// number itself; only a Kode of Kostplts counts.
std::optional<int> KostenplaatsUitProject(rix::db::Database& bedrijf, const QVariant& project);

// Everything an entry form links receipts with: the store, the link tables under its lines
// with their rules, and the receipt-link step of the data module's save.
class BonnenKoppeling
{
public:
    // Opens the store of the selected company (a missing folder or file raises the database
    // error) and the link tables of the member.
    BonnenKoppeling(THoofddatamodule& dm, const FaktuurLid& faktuur,
                    std::function<QString()> btwBedrag);
    ~BonnenKoppeling();
    BonnenKoppeling(const BonnenKoppeling&) = delete;
    BonnenKoppeling& operator=(const BonnenKoppeling&) = delete;

    VekOpslag Vek;
    std::unique_ptr<rix::db::Table> Wit;
    std::unique_ptr<rix::db::Table> Groen; // purchase only
    std::unique_ptr<BonRegels> WitRegels;
    std::unique_ptr<BonRegels> GroenRegels;

    void VoorRegelVerwijderen();
    void RegelHernummerd(int nieuw);
    // "&Annuleren": the marks cache goes (the link caches go with the booking's).
    void Annuleren();
    // The text of a store that could not commit after the booking was stored; empty when
    // all went well. Taken: the next call is empty.
    QString Melding();

    static QString MeldingTekst(const QString& fout);

private:
    QList<BonRegels*> regels() const;
    void voor();
    void na(bool opgeslagen);
    int eigenBoekstuk() const;

    THoofddatamodule& dm_;
    const FaktuurLid& faktuur_;
    QString melding_;
};

} // namespace rix::entry
