#pragma once
// The shared data module: the session, the per-company database, the company register
// database and one dataset per shared table. Screens bind to its tables and data sources.
#include "data/bedrijfsgebruik.h"
#include "data/globals.h"
#include "data/invoerregels.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/ui/datasource.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <memory>

namespace rix::data
{

class Bow;
class BoekingOpslag;
class FaktuurRegels;
class RegelRegels;

// The database session: its name and private folder. Our databases need no engine
// session, so opening it only marks it active and records the user for record locks.
class DatabaseSession
{
public:
    QString SessionName;
    QString PrivateDir;
    bool Active() const { return active_; }
    void Open();
    void Close() { active_ = false; }

private:
    bool active_ = false;
};

} // namespace rix::data

class THoofddatamodule : public QObject
{
    Q_OBJECT
public:
    // Creating the module opens nothing: start-up creates it before any database is open.
    explicit THoofddatamodule(QObject* parent = nullptr);
    ~THoofddatamodule() override;

    void HoofddatamoduleCreate();

    // ---- connections
    rix::data::DatabaseSession RixSession;
    rix::db::Database* RixDatabase;        // per company: "RIX"
    rix::db::Database* RixBedrijfDatabase; // company register: "RIXbedrijven"

    using Table = rix::db::Table;
    // The data sources screens bind their controls to; detail tables follow them.
    using DataSource = rix::ui::DataSource;

    // ---- company register
    Table* BedrijfsKonstantenTabel;
    DataSource* BedrijfsKonstantenDS;

    // ---- master data and reference tables
    Table* HoofdverdichtingTabel;
    DataSource* HoofdverdichtingDS;
    Table* VerdichtingTabel;
    DataSource* VerdichtingTabelDS;
    Table* ValutaTabel;
    DataSource* ValutaTabelDS;
    Table* LandenTabel;
    DataSource* LandenTabelDS;
    Table* TitulatuurEnAanhefTabel;
    DataSource* TitulatuurEnAanhefTabelDS;
    Table* DebiteurCategorieTabel;
    DataSource* DebiteurCategorieTabelDS;
    Table* CrediteurCategorieTabel;
    DataSource* CrediteurCategorieTabelDS;
    Table* TalenTabel;
    DataSource* TalenTabelDS;
    Table* GrootboekrekeningTabel;
    DataSource* GrootboekrekeningTabelDS;
    Table* LKGrootboekrekeningtabel;
    Table* KostendragerTabel;
    DataSource* KostendragerTabelDS;
    Table* KostenplaatsTabel;
    DataSource* KostenplaatsTabelDS;
    Table* Dagboekentabel;
    DataSource* DagboekentabelDS;
    Table* Dagboek2Table;
    Table* BTWtabel;
    DataSource* BTWtabelDS;
    Table* DebiteurenTabel;
    DataSource* DebiteurenTabelDS;
    Table* CrediteurenTabel;
    DataSource* CrediteurenTabelDS;
    Table* DebopTabel;
    Table* CredopTabel;
    Table* ArtikelTabel;
    DataSource* ArtikelTabelDS;
    Table* ArtikelGroepTabel;
    DataSource* ArtikelGroepTabelDS;
    Table* DebiteurenKortingPerArtikelgroepTabel;
    DataSource* DebiteurenKortingPerArtikelgroepDS;
    Table* DebiteurenKortingPerArtikelTabel;
    DataSource* DebiteurenKortingPerArtikelDS;

    // ---- journal entry (cached updates)
    Table* Inbverkperdagboektabel;
    DataSource* InbverkperdagboektabelDS;
    Table* Inboekenverkoophoofdtabel;
    DataSource* InboekenverkoophoofdtabelDS;
    Table* InboekenverkoopRegeltabel;
    DataSource* InboekenverkoopRegeltabelDS;
    Table* Inboekenverkoophoofdtabel2;
    Table* Inbinkperdagboektabel;
    DataSource* InbinkperdagboektabelDS;
    Table* Inboekeninkoophoofdtabel;
    DataSource* InboekeninkoophoofdtabelDS;
    Table* InboekeninkoopRegeltabel;
    DataSource* inboekeninkoopRegeltabelDS;
    Table* Inboekeninkoophoofdtabel2;
    Table* InbMemperdagboektabel;
    DataSource* InbMemperdagboektabelDS;
    Table* InboekenMemhoofdtabel;
    DataSource* InboekenMemhoofdtabelDS;
    Table* InboekenMemRegeltabel;
    DataSource* InboekenMemRegeltabelDS;
    // Named at run time from AlgemeenHoofdPerDagboekTabel, AlgemeenHoofdTabel, AlgemeenRegelTabel.
    Table* InbAlgemeenperdagboektabel;
    DataSource* InbAlgemeenperdagboektabelDS;
    Table* InboekenAlgemeenhoofdtabel;
    DataSource* InboekenAlgemeenhoofdtabelDS;
    Table* InboekenAlgemeenRegeltabel;
    DataSource* InboekenAlgmeenRegeltabelDS;
    Table* BowDebTable;
    Table* BowCredTable;

    // ---- payment orders
    Table* BatchHfdTable;
    DataSource* BatchHfdTableDS;
    Table* BatchRglTable;
    DataSource* BatchRglTableDS;
    Table* DgbBnkBatchTable;
    DataSource* DgbBnkBatchTableDS;
    Table* DgbInkBatchTable;
    DataSource* DgbInkBatchTableDS;
    Table* ValutaBatchTable;
    DataSource* ValutaBatchTableDS;

    // Every table of the module, in declaration order.
    QList<Table*> Tabellen() const { return tables_; }

    // ---- relation numbering (the entry screens' working state is data/invoerstatus.h)
    int VolgendDebiteurnummer = 0;
    int VolgendCrediteurnummer = 0;
    bool BoekingVerwijderen = false; // the lines of a deleted booking are not renumbered

    // ---- entry rules (data/invoerregels.h): installed on the entry components
    // An entry screen registers when created and unregisters (nullptr) when closed.
    void RegistreerMemInvoer(rix::data::RegelInvoerScherm* scherm);
    void RegistreerAlgemeenInvoer(rix::data::RegelInvoerScherm* scherm);
    void RegistreerVerkoopInvoer(rix::data::FaktuurInvoerScherm* scherm);
    void RegistreerInkoopInvoer(rix::data::FaktuurInvoerScherm* scherm);
    // Payments in transit pending on one invoice (cached rows included), per invoice of a
    // relation, and what a line is offered for its invoice.
    rix::sys::Money BowDebiteurBedrag(int faktnr, int debnr);
    rix::sys::Money BowCrediteurBedrag(int faktnr, int crednr);
    QHash<int, rix::sys::Money> BowDebiteurBedragen(int debnr);
    QHash<int, rix::sys::Money> BowCrediteurBedragen(int crednr);
    rix::sys::Money VoorstelOpenBedrag(rix::data::InvoerLid lid, rix::db::DataSet& regel);
    rix::sys::Money VoorstelOpenBedrag(rix::data::InvoerLid lid, rix::db::DataSet& regel,
                                       rix::data::Zijde zijde);
    rix::data::Bow& Bow() { return *bow_; }
    rix::data::RegelRegels& Regels(rix::data::InvoerLid lid);
    rix::data::FaktuurRegels& FaktuurRegels(rix::data::InvoerLid lid);
    rix::data::BoekingOpslag& Opslag() { return *opslag_; }

    // The rules under the handler names of the program.
    void InboekenverkoophoofdtabelBeforeInsert(rix::db::DataSet& d);
    void InboekenverkoophoofdtabelNewRecord(rix::db::DataSet& d);
    void InboekenverkoophoofdtabelBedragVChange(rix::db::Field& f);
    void InboekenverkoophoofdtabelValutakoersChange(rix::db::Field& f);
    void InboekenverkoophoofdtabelValutaPerChange(rix::db::Field& f);
    void InboekenverkoopRegeltabelBeforeInsert(rix::db::DataSet& d);
    void InboekenverkoopRegeltabelNewRecord(rix::db::DataSet& d);
    void InboekenverkoopRegeltabelAfterCancel(rix::db::DataSet& d);
    void InboekenverkoopRegeltabelBeforeDelete(rix::db::DataSet& d);
    void InboekenverkoopRegeltabelAfterDelete(rix::db::DataSet& d);
    void InboekenverkoopRegeltabelRekeningNummerChange(rix::db::Field& f);
    void InboekenverkoopRegeltabelKostenPlaatsValidate(rix::db::Field& f);
    void InboekenverkoopRegeltabelBedragVChange(rix::db::Field& f);
    void InboekeninkoophoofdtabelBeforeInsert(rix::db::DataSet& d);
    void InboekeninkoophoofdtabelNewRecord(rix::db::DataSet& d);
    void InboekeninkoophoofdtabelBedragVInkChange(rix::db::Field& f);
    void InboekeninkoophoofdtabelValutakoersChange(rix::db::Field& f);
    void InboekeninkoophoofdtabelValutaPerChange(rix::db::Field& f);
    void InboekeninkoopRegeltabelBeforeInsert(rix::db::DataSet& d);
    void InboekeninkoopRegeltabelNewRecord(rix::db::DataSet& d);
    void InboekeninkoopRegeltabelAfterCancel(rix::db::DataSet& d);
    void InboekeninkoopRegeltabelBeforeDelete(rix::db::DataSet& d);
    void InboekeninkoopRegeltabelAfterDelete(rix::db::DataSet& d);
    void InboekeninkoopRegeltabelRekeningNummerChange(rix::db::Field& f);
    void InboekeninkoopRegeltabelKostenplaatsValidate(rix::db::Field& f);
    void InboekeninkoopRegeltabelBedragVInkRegelsChange(rix::db::Field& f);
    void InboekenMemhoofdtabelBeforeInsert(rix::db::DataSet& d);
    void InboekenMemhoofdtabelNewRecord(rix::db::DataSet& d);
    void InboekenMemhoofdtabelAfterScroll(rix::db::DataSet& d);
    void InboekenMemRegeltabelAfterOpen(rix::db::DataSet& d);
    void InboekenMemRegeltabelBeforeInsert(rix::db::DataSet& d);
    void InboekenMemRegeltabelNewRecord(rix::db::DataSet& d);
    void InboekenMemRegeltabelAfterCancel(rix::db::DataSet& d);
    void InboekenMemRegeltabelBeforePost(rix::db::DataSet& d);
    void InboekenMemRegeltabelBeforeDelete(rix::db::DataSet& d);
    void InboekenMemRegeltabelAfterDelete(rix::db::DataSet& d);
    void InboekenMemRegeltabelBeforeScroll(rix::db::DataSet&) {}
    void InboekenMemRegeltabelDebnrChange(rix::db::Field& f);
    void InboekenMemRegeltabelCrednrChange(rix::db::Field& f);
    void InboekenMemRegeltabelFaktnrChange(rix::db::Field& f);
    void InboekenMemRegeltabelRekeningnummerChange(rix::db::Field& f);
    void InboekenMemRegeltabelDatumTempChange(rix::db::Field& f);
    void InboekenMemRegeltabelDebetVValidate(rix::db::Field& f);
    void InboekenMemRegeltabelCreditVValidate(rix::db::Field& f);
    void InboekenMemRegeltabelDebetVChange(rix::db::Field& f);
    void InboekenMemRegeltabelCreditVChange(rix::db::Field& f);
    void InboekenMemRegeltabelBtwKodeChange(rix::db::Field& f);
    void InboekenMemRegeltabelBtwBedragChange(rix::db::Field& f);
    void InboekenMemRegeltabelKoersChange(rix::db::Field& f);
    void InboekenAlgemeenhoofdtabelBeforeInsert(rix::db::DataSet& d);
    void InboekenAlgemeenhoofdtabelNewRecord(rix::db::DataSet& d);
    void InboekenAlgemeenhoofdtabelAfterScroll(rix::db::DataSet& d);
    void InboekenAlgemeenRegeltabelAfterOpen(rix::db::DataSet& d);
    void InboekenAlgemeenRegeltabelBeforeInsert(rix::db::DataSet& d);
    void InboekenAlgemeenRegeltabelNewRecord(rix::db::DataSet& d);
    void InboekenAlgemeenRegeltabelAfterCancel(rix::db::DataSet& d);
    void InboekenAlgemeenRegeltabelBeforePost(rix::db::DataSet& d);
    void InboekenAlgemeenRegeltabelBeforeDelete(rix::db::DataSet& d);
    void InboekenAlgemeenRegeltabelAfterDelete(rix::db::DataSet& d);
    void InboekenAlgemeenRegeltabelDebnrChange(rix::db::Field& f);
    void InboekenAlgemeenRegeltabelCrednrChange(rix::db::Field& f);
    void InboekenAlgemeenRegeltabelFaktnrChange(rix::db::Field& f);
    void InboekenAlgemeenRegeltabelRekeningnummerChange(rix::db::Field& f);
    void InboekenAlgemeenRegeltabelDatumTempChange(rix::db::Field& f);
    void InboekenAlgemeenRegeltabelKostenplaatsValidate(rix::db::Field& f);
    void InboekenAlgemeenRegeltabelUitGaveVValidate(rix::db::Field& f);
    void InboekenAlgemeenRegeltabelOntVangstVValidate(rix::db::Field& f);
    void InboekenAlgemeenRegeltabelUitGaveVChange(rix::db::Field& f);
    void InboekenAlgemeenRegeltabelOntVangstVChange(rix::db::Field& f);
    void InboekenAlgemeenRegeltabelBtwkodeChange(rix::db::Field& f);
    void InboekenAlgemeenRegeltabelBtwBedragChange(rix::db::Field& f);
    void InboekenAlgemeenRegeltabelkoersChange(rix::db::Field& f);

    // ---- relation numbering
    void DebiteurenTabelBeforeInsert(rix::db::DataSet& dataSet);
    void DebiteurenTabelNewRecord(rix::db::DataSet& dataSet);
    void CrediteurenTabelBeforeInsert(rix::db::DataSet& dataSet);
    void CrediteurenTabelNewRecord(rix::db::DataSet& dataSet);

    // ---- start-up, company selection and shutdown
    // Opens the session, the per-company database (when it has a folder) and the register
    // database on dataFolder ({base}/Data). Throws rix::db::DatabaseError.
    void OpenDatabases(const QString& privateDir, const QString& dataFolder);
    // Makes the company current: RixDatabase on {base}/Data/{nummer}, the company marked as
    // in use, then BedrijfsNummer, BedrijfsOmschrijving and the status bar. When the
    // company's database cannot be opened nothing is selected (BedrijfsNummer 0, no
    // database open) and rix::db::DatabaseError carries the message for the user.
    void SelecteerBedrijf(int nummer, const QString& naam);
    // Closes the selected company and leaves none selected (work that replaces its files).
    void DeselecteerBedrijf();
    // The company whose database is open, 0 for none. BedrijfsNummer goes to 0 each time the
    // company dialog opens, while the company it leaves stays open until another is chosen.
    int GeopendBedrijf() const { return geopendBedrijf_; }
    // Closes the register table, both databases and the session, in that order.
    void SluitAlles();

private:
    Table* table(const char* name, rix::db::Database* db, const QString& tableName);
    DataSource* source(const char* name, rix::db::DataSet* dataSet);
    QList<Table*> tables_;
    void sluitBedrijf();
    int geopendBedrijf_ = 0;
    std::unique_ptr<rix::data::CompanyMark> bedrijfInGebruik_;
    std::unique_ptr<rix::data::Bow> bow_;
    std::unique_ptr<rix::data::RegelRegels> memRegels_;
    std::unique_ptr<rix::data::RegelRegels> algemeenRegels_;
    std::unique_ptr<rix::data::FaktuurRegels> verkoopRegels_;
    std::unique_ptr<rix::data::FaktuurRegels> inkoopRegels_;
    std::unique_ptr<rix::data::BoekingOpslag> opslag_;
};

namespace rix::data
{
// The message for the user when a database file cannot be used; it names the file.
QString databaseBestandTekst(const rix::db::DatabaseFileError& error);
// The message when a company cannot be marked as in use (its deletion is under way).
QString bedrijfWordtVerwijderdTekst(int nummer);

// Creates Hoofddatamodule; frees it (and clears the variable) with freeHoofddatamodule.
THoofddatamodule* createHoofddatamodule();
void freeHoofddatamodule();
} // namespace rix::data
