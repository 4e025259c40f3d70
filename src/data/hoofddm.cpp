/*
 * Builds the one shared data module and decides which company database is open. The constructor
 * creates two databases, the company register and the per-company one, then the tables with their
 * sources, links masters to details and installs the entry rules; no database is opened there.
 * OpenDatabases then opens the register, and SelecteerBedrijf points the per-company database at a
 * folder and opens it. geopendBedrijf_, bedrijfInGebruik_ and the globals BedrijfsNummer and
 * BedrijfsOmschrijving together describe the current company and have to change along with that
 * database. SluitAlles closes everything.
 */
#include "data/hoofddm.h"

#include "data/boekingopslag.h"
#include "data/bow.h"
#include "data/faktuurregels.h"
#include "data/invoerstatus.h"
#include "data/regelregels.h"
#include "data/tables.h"
#include "platform/sys/paths.h"

#include <QDir>

namespace rix::data
{

void DatabaseSession::Open()
{
    active_ = true;
}

// Later calls return the existing module and leave the entry status alone; the status is reset
// only together with a new module, so nothing remembered from the previous one carries over.
THoofddatamodule* createHoofddatamodule()
{
    if (!Hoofddatamodule) {
        Hoofddatamodule = new THoofddatamodule();
        invoerStatus() = {};
    }
    return Hoofddatamodule;
}

// Turns the kind of file error into a text for the user, with the path in the notation of the
// platform. A kind without a case of its own falls through to the message of the error itself.
QString databaseBestandTekst(const rix::db::DatabaseFileError& error)
{
    using Kind = rix::db::DatabaseFileError::Kind;
    const QString file = QDir::toNativeSeparators(error.file());
    switch (error.kind()) {
    case Kind::Missing:
        return QStringLiteral("Het databasebestand %1 ontbreekt.").arg(file);
    case Kind::NotADatabase:
        return QStringLiteral("Het bestand %1 is geen bruikbare database: het is beschadigd, "
                              "onvolledig of van een ander programma.")
            .arg(file);
    case Kind::ReadOnly:
        return QStringLiteral("Het databasebestand %1 is alleen-lezen; RIX moet erin kunnen "
                              "schrijven.")
            .arg(file);
    case Kind::DiskFull:
        return QStringLiteral("Het databasebestand %1 kan niet worden geopend: de schijf is vol. "
                              "Maak ruimte vrij op de schijf en probeer het opnieuw.")
            .arg(file);
    }
    return error.message();
}

QString bedrijfWordtVerwijderdTekst(int nummer)
{
    return QStringLiteral("Bedrijf %1 wordt op dit moment verwijderd en kan niet worden geopend.")
        .arg(nummer);
}

void freeHoofddatamodule()
{
    // Deleting a null pointer does nothing, so this may be called without a module or twice.
    delete Hoofddatamodule;
    Hoofddatamodule = nullptr;
}

} // namespace rix::data

using rix::db::Table;

// The order of the calls matters: tables_ records it and the destructor walks it backwards, so a
// master has to be created before its details.
Table* THoofddatamodule::table(const char* name, rix::db::Database* db, const QString& tableName)
{
    auto* t = new Table(db, tableName, this);
    t->SetName(QString::fromUtf8(name));
    tables_ << t;
    return t;
}

// The source gets the module as its owner and is not kept in tables_, so the destructor does not
// delete it by hand.
rix::ui::DataSource* THoofddatamodule::source(const char* name, rix::db::DataSet* dataSet)
{
    auto* ds = new DataSource(dataSet, this);
    ds->setObjectName(QString::fromUtf8(name));
    return ds;
}

THoofddatamodule::THoofddatamodule(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("Hoofddatamodule"));
    rix::data::registerTables();

    RixSession.SessionName = QStringLiteral("RixSession");
    RixDatabase = new rix::db::Database(QStringLiteral("RIX"), this);
    RixDatabase->setObjectName(QStringLiteral("RixDatabase"));
    RixBedrijfDatabase = new rix::db::Database(QStringLiteral("RIXbedrijven"), this);
    RixBedrijfDatabase->setObjectName(QStringLiteral("RixBedrijfDatabase"));
    // A company or register without its file is refused, never made anew and empty.
    RixDatabase->SetMustExist(true);
    RixBedrijfDatabase->SetMustExist(true);
    auto* db = RixDatabase;

    BedrijfsKonstantenTabel =
        table("BedrijfsKonstantenTabel", RixBedrijfDatabase, QStringLiteral("bdrksn.DB"));
    BedrijfsKonstantenTabel->SetIndexFieldNames(QStringLiteral("Nummer"));
    BedrijfsKonstantenDS = source("BedrijfsKonstantenDS", BedrijfsKonstantenTabel);

    HoofdverdichtingTabel = table("HoofdverdichtingTabel", db, QStringLiteral("Hfdverd.DB"));
    HoofdverdichtingDS = source("HoofdverdichtingDS", HoofdverdichtingTabel);
    VerdichtingTabel = table("VerdichtingTabel", db, QStringLiteral("verd.db"));
    VerdichtingTabelDS = source("VerdichtingTabelDS", VerdichtingTabel);
    ValutaTabel = table("ValutaTabel", db, QStringLiteral("valuta.db"));
    ValutaTabelDS = source("ValutaTabelDS", ValutaTabel);
    LandenTabel = table("LandenTabel", db, QStringLiteral("Landen.db"));
    LandenTabelDS = source("LandenTabelDS", LandenTabel);
    TitulatuurEnAanhefTabel = table("TitulatuurEnAanhefTabel", db, QStringLiteral("titaan.db"));
    TitulatuurEnAanhefTabelDS = source("TitulatuurEnAanhefTabelDS", TitulatuurEnAanhefTabel);
    DebiteurCategorieTabel = table("DebiteurCategorieTabel", db, QStringLiteral("DebCg.db"));
    DebiteurCategorieTabelDS = source("DebiteurCategorieTabelDS", DebiteurCategorieTabel);
    CrediteurCategorieTabel = table("CrediteurCategorieTabel", db, QStringLiteral("CredCg.db"));
    CrediteurCategorieTabelDS = source("CrediteurCategorieTabelDS", CrediteurCategorieTabel);
    TalenTabel = table("TalenTabel", db, QStringLiteral("Talen.db"));
    TalenTabelDS = source("TalenTabelDS", TalenTabel);
    GrootboekrekeningTabel = table("GrootboekrekeningTabel", db, QStringLiteral("Grtbkrk.db"));
    GrootboekrekeningTabelDS = source("GrootboekrekeningTabelDS", GrootboekrekeningTabel);
    // A second Table on the same file has a position of its own, so searching in it does not move
    // GrootboekrekeningTabel. Dagboek2Table does the same for the journals.
    LKGrootboekrekeningtabel = table("LKGrootboekrekeningtabel", db, QStringLiteral("Grtbkrk.db"));
    KostendragerTabel = table("KostendragerTabel", db, QStringLiteral("Kostdrgr.db"));
    KostendragerTabelDS = source("KostendragerTabelDS", KostendragerTabel);
    KostenplaatsTabel = table("KostenplaatsTabel", db, QStringLiteral("Kostplts.db"));
    KostenplaatsTabelDS = source("KostenplaatsTabelDS", KostenplaatsTabel);
    Dagboekentabel = table("Dagboekentabel", db, QStringLiteral("dagbkn.DB"));
    DagboekentabelDS = source("DagboekentabelDS", Dagboekentabel);
    Dagboek2Table = table("Dagboek2Table", db, QStringLiteral("dagbkn.DB"));
    BTWtabel = table("BTWtabel", db, QStringLiteral("BTWCD.DB"));
    BTWtabelDS = source("BTWtabelDS", BTWtabel);
    DebiteurenTabel = table("DebiteurenTabel", db, QStringLiteral("Debprs.DB"));
    DebiteurenTabelDS = source("DebiteurenTabelDS", DebiteurenTabel);
    CrediteurenTabel = table("CrediteurenTabel", db, QStringLiteral("Credprs.DB"));
    CrediteurenTabelDS = source("CrediteurenTabelDS", CrediteurenTabel);
    DebopTabel = table("DebopTabel", db, QStringLiteral("Debop.DB"));
    CredopTabel = table("CredopTabel", db, QStringLiteral("Credop.DB"));
    ArtikelTabel = table("ArtikelTabel", db, QStringLiteral("art.DB"));
    ArtikelTabelDS = source("ArtikelTabelDS", ArtikelTabel);
    ArtikelGroepTabel = table("ArtikelGroepTabel", db, QStringLiteral("artgpn.db"));
    ArtikelGroepTabelDS = source("ArtikelGroepTabelDS", ArtikelGroepTabel);
    DebiteurenKortingPerArtikelgroepTabel =
        table("DebiteurenKortingPerArtikelgroepTabel", db, QStringLiteral("debkrtag.db"));
    // Ordered by customer first, so the discounts of one customer lie together; the table for
    // discounts per article follows the same pattern.
    DebiteurenKortingPerArtikelgroepTabel->SetIndexFieldNames(
        QStringLiteral("DebiteurNummer;ArtikelgroepKode"));
    DebiteurenKortingPerArtikelgroepDS =
        source("DebiteurenKortingPerArtikelgroepDS", DebiteurenKortingPerArtikelgroepTabel);
    DebiteurenKortingPerArtikelTabel =
        table("DebiteurenKortingPerArtikelTabel", db, QStringLiteral("debkrtar.db"));
    DebiteurenKortingPerArtikelTabel->SetIndexFieldNames(
        QStringLiteral("DebiteurNummer;ArtikelKode"));
    DebiteurenKortingPerArtikelDS =
        source("DebiteurenKortingPerArtikelDS", DebiteurenKortingPerArtikelTabel);

    // Bookings and lines run in the order of their full key under the batch or booking they
    // follow, so the last booking is the highest number and lines come in line order.
    const QString batch = QStringLiteral("Dagboekkode;Boekjaar;Periode");
    const QString booking = QStringLiteral("Dagboekkode;Boekjaar;Periode;Mutatienr");
    // The memorial and general lines hang on a statement number where sales and purchase use
    // Mutatienr; the first three key fields are the same.
    const QString statement = QStringLiteral("Dagboekkode;Boekjaar;Periode;Afschriftnr");
    // Makes t show only the rows that match the current row of the master. With the master on
    // journal 10, year 2024, period 3, a booking table linked by batch holds just the bookings of
    // that period. The fields named are matched with the leading fields of the primary key, so
    // their order counts.
    auto detail = [](Table* t, DataSource* master, const QString& fields) {
        t->SetIndexFieldNames(QString()); // the primary key
        t->SetMasterSource(master->dataSet());
        t->SetMasterFields(fields);
    };

    // Three levels follow one another: moving to another batch changes the bookings, and moving to
    // another booking changes the lines. Purchase, memorial and general entry below are built the
    // same way.
    Inbverkperdagboektabel = table("Inbverkperdagboektabel", db, QStringLiteral("vrkphfd.db"));
    InbverkperdagboektabelDS = source("InbverkperdagboektabelDS", Inbverkperdagboektabel);
    Inboekenverkoophoofdtabel =
        table("Inboekenverkoophoofdtabel", db, QStringLiteral("vrkpboek.DB"));
    detail(Inboekenverkoophoofdtabel, InbverkperdagboektabelDS, batch);
    InboekenverkoophoofdtabelDS = source("InboekenverkoophoofdtabelDS", Inboekenverkoophoofdtabel);
    InboekenverkoopRegeltabel =
        table("InboekenverkoopRegeltabel", db, QStringLiteral("vrkpbkrg.DB"));
    detail(InboekenverkoopRegeltabel, InboekenverkoophoofdtabelDS, booking);
    InboekenverkoopRegeltabelDS = source("InboekenverkoopRegeltabelDS", InboekenverkoopRegeltabel);
    // Not linked to a master, so it reaches bookings outside the batch on the screen and can move
    // without taking the lines along.
    Inboekenverkoophoofdtabel2 =
        table("Inboekenverkoophoofdtabel2", db, QStringLiteral("vrkpboek.DB"));

    Inbinkperdagboektabel = table("Inbinkperdagboektabel", db, QStringLiteral("inkphfd.db"));
    InbinkperdagboektabelDS = source("InbinkperdagboektabelDS", Inbinkperdagboektabel);
    Inboekeninkoophoofdtabel = table("Inboekeninkoophoofdtabel", db, QStringLiteral("inkpboek.DB"));
    detail(Inboekeninkoophoofdtabel, InbinkperdagboektabelDS, batch);
    InboekeninkoophoofdtabelDS = source("InboekeninkoophoofdtabelDS", Inboekeninkoophoofdtabel);
    InboekeninkoopRegeltabel = table("InboekeninkoopRegeltabel", db, QStringLiteral("inkpbkrg.DB"));
    detail(InboekeninkoopRegeltabel, InboekeninkoophoofdtabelDS, booking);
    inboekeninkoopRegeltabelDS = source("inboekeninkoopRegeltabelDS", InboekeninkoopRegeltabel);
    Inboekeninkoophoofdtabel2 =
        table("Inboekeninkoophoofdtabel2", db, QStringLiteral("inkpboek.DB"));

    InbMemperdagboektabel = table("InbMemperdagboektabel", db, QStringLiteral("Memhfd.DB"));
    InbMemperdagboektabelDS = source("InbMemperdagboektabelDS", InbMemperdagboektabel);
    InboekenMemhoofdtabel = table("InboekenMemhoofdtabel", db, QStringLiteral("Memboek.DB"));
    detail(InboekenMemhoofdtabel, InbMemperdagboektabelDS, batch);
    InboekenMemhoofdtabelDS = source("InboekenMemhoofdtabelDS", InboekenMemhoofdtabel);
    InboekenMemRegeltabel = table("InboekenMemRegeltabel", db, QStringLiteral("Memrg.DB"));
    detail(InboekenMemRegeltabel, InboekenMemhoofdtabelDS, statement);
    InboekenMemRegeltabelDS = source("InboekenMemRegeltabelDS", InboekenMemRegeltabel);

    // The three general tables are made without a file name; it has to be filled in before they
    // can be opened. Their links are already laid here, since the key fields do not depend on the
    // file.
    InbAlgemeenperdagboektabel = table("InbAlgemeenperdagboektabel", db, QString());
    InbAlgemeenperdagboektabelDS =
        source("InbAlgemeenperdagboektabelDS", InbAlgemeenperdagboektabel);
    InboekenAlgemeenhoofdtabel = table("InboekenAlgemeenhoofdtabel", db, QString());
    detail(InboekenAlgemeenhoofdtabel, InbAlgemeenperdagboektabelDS, batch);
    InboekenAlgemeenhoofdtabelDS =
        source("InboekenAlgemeenhoofdtabelDS", InboekenAlgemeenhoofdtabel);
    InboekenAlgemeenRegeltabel = table("InboekenAlgemeenRegeltabel", db, QString());
    detail(InboekenAlgemeenRegeltabel, InboekenAlgemeenhoofdtabelDS, statement);
    InboekenAlgmeenRegeltabelDS = source("InboekenAlgmeenRegeltabelDS", InboekenAlgemeenRegeltabel);

    // Open items are ordered by invoice number and then by relation number.
    BowDebTable = table("BowDebTable", db, QStringLiteral("BowDeb.db"));
    BowDebTable->SetIndexFieldNames(QStringLiteral("DmFaktnr;DmDebnr"));
    BowCredTable = table("BowCredTable", db, QStringLiteral("BowCred.db"));
    BowCredTable->SetIndexFieldNames(QStringLiteral("CmFaktnr;CmCrednr"));

    // Changes in these tables stay in memory until they are applied, so a booking with its lines
    // and open items can be stored or dropped as a whole. A query on the database does not see
    // such pending rows. The tables not listed here, such as customers and ledger accounts, write
    // each change directly.
    for (Table* t : {Inbverkperdagboektabel, Inboekenverkoophoofdtabel, InboekenverkoopRegeltabel,
                     Inboekenverkoophoofdtabel2, Inbinkperdagboektabel, Inboekeninkoophoofdtabel,
                     InboekeninkoopRegeltabel, InbMemperdagboektabel, InboekenMemhoofdtabel,
                     InboekenMemRegeltabel, InbAlgemeenperdagboektabel, InboekenAlgemeenhoofdtabel,
                     InboekenAlgemeenRegeltabel, BowDebTable, BowCredTable})
        t->SetCachedUpdates(true);

    BatchHfdTable = table("BatchHfdTable", db, QStringLiteral("BatchHfd.DB"));
    BatchHfdTableDS = source("BatchHfdTableDS", BatchHfdTable);
    BatchRglTable = table("BatchRglTable", db, QStringLiteral("BatchRgl.DB"));
    detail(BatchRglTable, BatchHfdTableDS, QStringLiteral("BatchNr"));
    BatchRglTableDS = source("BatchRglTableDS", BatchRglTable);
    DgbBnkBatchTable = table("DgbBnkBatchTable", db, QStringLiteral("dagbkn.DB"));
    // The two journal tables and the currency table follow the batch header: each shows the one
    // row whose key is in the header field named here. That is why dagbkn.DB is opened twice, for
    // the bank journal and for the purchase journal.
    detail(DgbBnkBatchTable, BatchHfdTableDS, QStringLiteral("DgbKodeBankboek"));
    DgbBnkBatchTableDS = source("DgbBnkBatchTableDS", DgbBnkBatchTable);
    DgbInkBatchTable = table("DgbInkBatchTable", db, QStringLiteral("dagbkn.DB"));
    detail(DgbInkBatchTable, BatchHfdTableDS, QStringLiteral("DgbKodeInkoopboek"));
    DgbInkBatchTableDS = source("DgbInkBatchTableDS", DgbInkBatchTable);
    ValutaBatchTable = table("ValutaBatchTable", db, QStringLiteral("valuta.DB"));
    detail(ValutaBatchTable, BatchHfdTableDS, QStringLiteral("Valutakode"));
    ValutaBatchTableDS = source("ValutaBatchTableDS", ValutaBatchTable);

    // The number is worked out before the insert and written once the new row exists, with
    // VolgendDebiteurnummer carrying it from one handler to the other. Suppliers work alike.
    DebiteurenTabel->BeforeInsert = [this](rix::db::DataSet& ds) {
        DebiteurenTabelBeforeInsert(ds);
    };
    DebiteurenTabel->OnNewRecord = [this](rix::db::DataSet& ds) { DebiteurenTabelNewRecord(ds); };
    CrediteurenTabel->BeforeInsert = [this](rix::db::DataSet& ds) {
        CrediteurenTabelBeforeInsert(ds);
    };
    CrediteurenTabel->OnNewRecord = [this](rix::db::DataSet& ds) { CrediteurenTabelNewRecord(ds); };

    using rix::data::InvoerLid;
    // Comes before the two RegelRegels objects, which are given a reference to it.
    bow_ = std::make_unique<rix::data::Bow>(*BowDebTable, *BowCredTable);
    memRegels_ = std::make_unique<rix::data::RegelRegels>(*this, InvoerLid::Memoriaal, *bow_);
    algemeenRegels_ = std::make_unique<rix::data::RegelRegels>(*this, InvoerLid::Algemeen, *bow_);
    memRegels_->Installeer();
    algemeenRegels_->Installeer();
    // The rules have to be installed before the first opening of the entry tables, because they
    // attach their field handlers when a table opens.
    verkoopRegels_ = std::make_unique<rix::data::FaktuurRegels>(*this, InvoerLid::Verkoop);
    inkoopRegels_ = std::make_unique<rix::data::FaktuurRegels>(*this, InvoerLid::Inkoop);
    verkoopRegels_->Installeer();
    inkoopRegels_->Installeer();
    opslag_ = std::make_unique<rix::data::BoekingOpslag>(*this);

    HoofddatamoduleCreate();
}

THoofddatamodule::~THoofddatamodule()
{
    // Covers a module deleted directly instead of through freeHoofddatamodule; a different module
    // held by the global is left alone.
    if (Hoofddatamodule == this)
        Hoofddatamodule = nullptr;
    // Details first, so no table follows a master that is already gone.
    for (auto it = tables_.rbegin(); it != tables_.rend(); ++it)
        delete *it;
    // The pointers are dead by now. Tables are deleted here by hand because QObject would remove
    // its children only after this body, in an order of its own. The rule objects are members and
    // still exist at this point, so handlers the tables hold remain usable while they go.
    tables_.clear();
}

void THoofddatamodule::HoofddatamoduleCreate()
{
    AlleenTotaal = false;
}

namespace
{
// The next relation number: the highest stored number plus one, 1 for an empty table. Read
// from the table itself, so the order, range or filter a screen gave the dataset does not
// matter.
int nextNumber(rix::db::Table& table, const char* field)
{
    using rix::db::Database;
    // MAX yields one row with null for an empty table, which the test below turns into 1. Gaps are
    // not filled: after 1, 2 and 5 comes 6. Both names are quoted because they are put into the
    // statement as text.
    const QVariant highest =
        table.GetDatabase()->SelectValue(QStringLiteral("SELECT MAX(%1) FROM %2")
                                             .arg(Database::quoteName(QString::fromUtf8(field)),
                                                  Database::quoteName(table.Definition().name)));
    return highest.isNull() ? 1 : highest.toInt() + 1;
}
} // namespace

// The cast relies on this handler being attached to a Table, as the constructor does.
void THoofddatamodule::DebiteurenTabelBeforeInsert(rix::db::DataSet& ds)
{
    VolgendDebiteurnummer = nextNumber(static_cast<Table&>(ds), "DebiteurNummer");
}

void THoofddatamodule::DebiteurenTabelNewRecord(rix::db::DataSet& ds)
{
    ds.FieldByName(QStringLiteral("DebiteurNummer"))->SetAsInteger(VolgendDebiteurnummer);
}

void THoofddatamodule::CrediteurenTabelBeforeInsert(rix::db::DataSet& ds)
{
    VolgendCrediteurnummer = nextNumber(static_cast<Table&>(ds), "CrediteurNummer");
}

void THoofddatamodule::CrediteurenTabelNewRecord(rix::db::DataSet& ds)
{
    ds.FieldByName(QStringLiteral("CrediteurNummer"))->SetAsInteger(VolgendCrediteurnummer);
}

void THoofddatamodule::OpenDatabases(const QString& privateDir, const QString& dataFolder)
{
    // A private folder that cannot be made is no reason to stop.
    if (QDir().mkpath(privateDir))
        RixSession.PrivateDir = privateDir;
    RixSession.Open();
    try {
        // The per-company database gets its folder from the company selection; opening it
        // without one would put a database file in the working folder.
        if (!RixDatabase->Path().isEmpty())
            RixDatabase->Open();
        // The register is closed before its folder changes, so a second call with another folder
        // really opens the file there.
        RixBedrijfDatabase->Close();
        RixBedrijfDatabase->SetPath(dataFolder);
        RixBedrijfDatabase->Open();
    } catch (const rix::db::DatabaseFileError& e) {
        // Callers get a DatabaseError with a readable text; exceptions of other types pass
        // unchanged. The same translation is used when a company is selected.
        throw rix::db::DatabaseError(rix::data::databaseBestandTekst(e));
    }
}

// The database closes before the use mark is released, so the company counts as in use for as long
// as its file is open. Calling this with no company open only resets the fields again.
void THoofddatamodule::sluitBedrijf()
{
    RixDatabase->Close();
    bedrijfInGebruik_.reset();
    geopendBedrijf_ = 0;
}

void THoofddatamodule::SelecteerBedrijf(int nummer, const QString& naam)
{
    // The register table is closed here and is not opened again by this method.
    BedrijfsKonstantenTabel->Close();
    sluitBedrijf();
    // The company becomes current only once its database is open: a failure leaves none.
    BedrijfsNummer = 0;
    BedrijfsOmschrijving.clear();
    RixDatabase->SetPath(rix::sys::Paths::companyFolder(nummer));
    // Shared by the failure paths below: it closes what was opened and shows in the status bar
    // that no company is selected. The globals were already emptied above.
    auto nietGeselecteerd = [this] {
        sluitBedrijf();
        rix::data::showInStatusBar(rix::data::GeenBedrijfGeselecteerd);
    };
    try {
        // A missing file raises an error here, since the constructor set SetMustExist.
        RixDatabase->Open();
        // A company made by an earlier build gets the tables and indexes added since.
        RixDatabase->CreateMissingTables();
        // The mark is made after the opening and the table check. An empty result is no exception;
        // it means the company is being deleted and is handled after the try block.
        bedrijfInGebruik_ =
            rix::data::makeCompanyUse(rix::sys::Paths::dataFolder())->markOpen(nummer);
    } catch (const rix::db::DatabaseFileError& e) {
        nietGeselecteerd();
        // An exception thrown from this handler is not caught by the catch (...) next to it, so
        // the clean-up runs once.
        throw rix::db::DatabaseError(rix::data::databaseBestandTekst(e));
    } catch (...) {
        nietGeselecteerd();
        throw;
    }
    // The database is open at this point and has to be closed again, or it would hold on to files
    // that are being deleted.
    if (!bedrijfInGebruik_) {
        nietGeselecteerd();
        throw rix::db::DatabaseError(rix::data::bedrijfWordtVerwijderdTekst(nummer));
    }
    // Reached only with the database open and the mark in hand, so a number other than 0 stands
    // for a usable company. Number 3 with the name Jansen shows as "3 - Jansen".
    geopendBedrijf_ = nummer;
    BedrijfsNummer = nummer;
    BedrijfsOmschrijving = QString::number(nummer) + QStringLiteral(" - ") + naam;
    rix::data::showInStatusBar(BedrijfsOmschrijving);
}

// Closes the company and clears the globals with it, where sluitBedrijf alone leaves
// BedrijfsNummer and BedrijfsOmschrijving standing.
void THoofddatamodule::DeselecteerBedrijf()
{
    sluitBedrijf();
    BedrijfsNummer = 0;
    BedrijfsOmschrijving.clear();
    rix::data::showInStatusBar(rix::data::GeenBedrijfGeselecteerd);
}

// Works from the inside out: the register table, the company, the register database and the
// session last. The tests make it usable when only part was opened. Unlike DeselecteerBedrijf it
// does not touch the globals or the status bar.
void THoofddatamodule::SluitAlles()
{
    if (BedrijfsKonstantenTabel->Active())
        BedrijfsKonstantenTabel->Close();
    sluitBedrijf();
    if (RixBedrijfDatabase->Connected())
        RixBedrijfDatabase->Close();
    if (RixSession.Active())
        RixSession.Close();
}
