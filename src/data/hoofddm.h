#pragma once
// The shared data module: the session, the per-company database, the company register
// database and one dataset per shared table. Screens bind to its tables and data sources.
#include "data/bedrijfsgebruik.h"
#include "data/globals.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/ui/datasource.h"

#include <QDateTime>
#include <QObject>

namespace rix::data
{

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
