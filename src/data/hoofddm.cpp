#include "data/hoofddm.h"

#include "data/tables.h"
#include "platform/sys/paths.h"

#include <QDir>

namespace rix::data
{

void DatabaseSession::Open()
{
    active_ = true;
}

THoofddatamodule* createHoofddatamodule()
{
    if (!Hoofddatamodule)
        Hoofddatamodule = new THoofddatamodule();
    return Hoofddatamodule;
}

void freeHoofddatamodule()
{
    delete Hoofddatamodule;
    Hoofddatamodule = nullptr;
}

} // namespace rix::data

using rix::db::Table;

Table* THoofddatamodule::table(const char* name, rix::db::Database* db, const QString& tableName)
{
    auto* t = new Table(db, tableName, this);
    t->SetName(QString::fromUtf8(name));
    tables_ << t;
    return t;
}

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

    const QString batch = QStringLiteral("Dagboekkode;Boekjaar;Periode");
    const QString booking = QStringLiteral("Dagboekkode;Boekjaar;Periode;Mutatienr");
    const QString statement = QStringLiteral("Dagboekkode;Boekjaar;Periode;Afschriftnr");
    auto detail = [](Table* t, const QString& order, DataSource* master, const QString& fields) {
        t->SetIndexFieldNames(order);
        if (master) {
            t->SetMasterSource(master->dataSet());
            t->SetMasterFields(fields);
        }
    };

    Inbverkperdagboektabel = table("Inbverkperdagboektabel", db, QStringLiteral("vrkphfd.db"));
    InbverkperdagboektabelDS = source("InbverkperdagboektabelDS", Inbverkperdagboektabel);
    Inboekenverkoophoofdtabel =
        table("Inboekenverkoophoofdtabel", db, QStringLiteral("vrkpboek.DB"));
    detail(Inboekenverkoophoofdtabel, batch, InbverkperdagboektabelDS, batch);
    InboekenverkoophoofdtabelDS = source("InboekenverkoophoofdtabelDS", Inboekenverkoophoofdtabel);
    InboekenverkoopRegeltabel =
        table("InboekenverkoopRegeltabel", db, QStringLiteral("vrkpbkrg.DB"));
    detail(InboekenverkoopRegeltabel, booking, InboekenverkoophoofdtabelDS, booking);
    InboekenverkoopRegeltabelDS = source("InboekenverkoopRegeltabelDS", InboekenverkoopRegeltabel);
    Inboekenverkoophoofdtabel2 =
        table("Inboekenverkoophoofdtabel2", db, QStringLiteral("vrkpboek.DB"));
    Inboekenverkoophoofdtabel2->SetIndexFieldNames(batch);

    Inbinkperdagboektabel = table("Inbinkperdagboektabel", db, QStringLiteral("inkphfd.db"));
    InbinkperdagboektabelDS = source("InbinkperdagboektabelDS", Inbinkperdagboektabel);
    Inboekeninkoophoofdtabel = table("Inboekeninkoophoofdtabel", db, QStringLiteral("inkpboek.DB"));
    detail(Inboekeninkoophoofdtabel, batch, InbinkperdagboektabelDS, batch);
    InboekeninkoophoofdtabelDS = source("InboekeninkoophoofdtabelDS", Inboekeninkoophoofdtabel);
    InboekeninkoopRegeltabel = table("InboekeninkoopRegeltabel", db, QStringLiteral("inkpbkrg.DB"));
    detail(InboekeninkoopRegeltabel, booking, InboekeninkoophoofdtabelDS, booking);
    inboekeninkoopRegeltabelDS = source("inboekeninkoopRegeltabelDS", InboekeninkoopRegeltabel);
    Inboekeninkoophoofdtabel2 =
        table("Inboekeninkoophoofdtabel2", db, QStringLiteral("inkpboek.DB"));

    InbMemperdagboektabel = table("InbMemperdagboektabel", db, QStringLiteral("Memhfd.DB"));
    InbMemperdagboektabelDS = source("InbMemperdagboektabelDS", InbMemperdagboektabel);
    InboekenMemhoofdtabel = table("InboekenMemhoofdtabel", db, QStringLiteral("Memboek.DB"));
    detail(InboekenMemhoofdtabel, batch, InbMemperdagboektabelDS, batch);
    InboekenMemhoofdtabelDS = source("InboekenMemhoofdtabelDS", InboekenMemhoofdtabel);
    InboekenMemRegeltabel = table("InboekenMemRegeltabel", db, QStringLiteral("Memrg.DB"));
    detail(InboekenMemRegeltabel, statement, InboekenMemhoofdtabelDS, statement);
    InboekenMemRegeltabelDS = source("InboekenMemRegeltabelDS", InboekenMemRegeltabel);

    InbAlgemeenperdagboektabel = table("InbAlgemeenperdagboektabel", db, QString());
    InbAlgemeenperdagboektabelDS =
        source("InbAlgemeenperdagboektabelDS", InbAlgemeenperdagboektabel);
    InboekenAlgemeenhoofdtabel = table("InboekenAlgemeenhoofdtabel", db, QString());
    detail(InboekenAlgemeenhoofdtabel, batch, InbAlgemeenperdagboektabelDS, batch);
    InboekenAlgemeenhoofdtabelDS =
        source("InboekenAlgemeenhoofdtabelDS", InboekenAlgemeenhoofdtabel);
    InboekenAlgemeenRegeltabel = table("InboekenAlgemeenRegeltabel", db, QString());
    detail(InboekenAlgemeenRegeltabel, statement, InboekenAlgemeenhoofdtabelDS, statement);
    InboekenAlgmeenRegeltabelDS = source("InboekenAlgmeenRegeltabelDS", InboekenAlgemeenRegeltabel);

    BowDebTable = table("BowDebTable", db, QStringLiteral("BowDeb.db"));
    BowDebTable->SetIndexFieldNames(QStringLiteral("DmFaktnr;DmDebnr"));
    BowCredTable = table("BowCredTable", db, QStringLiteral("BowCred.db"));
    BowCredTable->SetIndexFieldNames(QStringLiteral("CmFaktnr;CmCrednr"));

    for (Table* t : {Inbverkperdagboektabel, Inboekenverkoophoofdtabel, InboekenverkoopRegeltabel,
                     Inboekenverkoophoofdtabel2, Inbinkperdagboektabel, Inboekeninkoophoofdtabel,
                     InboekeninkoopRegeltabel, InbMemperdagboektabel, InboekenMemhoofdtabel,
                     InboekenMemRegeltabel, InbAlgemeenperdagboektabel, InboekenAlgemeenhoofdtabel,
                     InboekenAlgemeenRegeltabel, BowDebTable, BowCredTable})
        t->SetCachedUpdates(true);

    BatchHfdTable = table("BatchHfdTable", db, QStringLiteral("BatchHfd.DB"));
    BatchHfdTableDS = source("BatchHfdTableDS", BatchHfdTable);
    BatchRglTable = table("BatchRglTable", db, QStringLiteral("BatchRgl.DB"));
    detail(BatchRglTable, QStringLiteral("BatchNr"), BatchHfdTableDS, QStringLiteral("BatchNr"));
    BatchRglTableDS = source("BatchRglTableDS", BatchRglTable);
    DgbBnkBatchTable = table("DgbBnkBatchTable", db, QStringLiteral("dagbkn.DB"));
    detail(DgbBnkBatchTable, QStringLiteral("Kode"), BatchHfdTableDS,
           QStringLiteral("DgbKodeBankboek"));
    DgbBnkBatchTableDS = source("DgbBnkBatchTableDS", DgbBnkBatchTable);
    DgbInkBatchTable = table("DgbInkBatchTable", db, QStringLiteral("dagbkn.DB"));
    detail(DgbInkBatchTable, QStringLiteral("Kode"), BatchHfdTableDS,
           QStringLiteral("DgbKodeInkoopboek"));
    DgbInkBatchTableDS = source("DgbInkBatchTableDS", DgbInkBatchTable);
    ValutaBatchTable = table("ValutaBatchTable", db, QStringLiteral("valuta.DB"));
    detail(ValutaBatchTable, QStringLiteral("Kode"), BatchHfdTableDS, QStringLiteral("Valutakode"));
    ValutaBatchTableDS = source("ValutaBatchTableDS", ValutaBatchTable);

    DebiteurenTabel->BeforeInsert = [this](rix::db::DataSet& ds) {
        DebiteurenTabelBeforeInsert(ds);
    };
    DebiteurenTabel->OnNewRecord = [this](rix::db::DataSet& ds) { DebiteurenTabelNewRecord(ds); };
    CrediteurenTabel->BeforeInsert = [this](rix::db::DataSet& ds) {
        CrediteurenTabelBeforeInsert(ds);
    };
    CrediteurenTabel->OnNewRecord = [this](rix::db::DataSet& ds) { CrediteurenTabelNewRecord(ds); };

    HoofddatamoduleCreate();
}

THoofddatamodule::~THoofddatamodule()
{
    if (Hoofddatamodule == this)
        Hoofddatamodule = nullptr;
    // Details first, so no table follows a master that is already gone.
    for (auto it = tables_.rbegin(); it != tables_.rend(); ++it)
        delete *it;
    tables_.clear();
}

void THoofddatamodule::HoofddatamoduleCreate()
{
    AlleenTotaal = false;
}

namespace
{
// The next relation number: the highest in key order plus one, 1 for an empty table.
int nextNumber(rix::db::DataSet& ds, const char* field)
{
    ds.Last();
    if (ds.IsEmpty())
        return 1;
    return ds.FieldByName(QString::fromUtf8(field))->AsInteger() + 1;
}
} // namespace

void THoofddatamodule::DebiteurenTabelBeforeInsert(rix::db::DataSet& ds)
{
    VolgendDebiteurnummer = nextNumber(ds, "DebiteurNummer");
}

void THoofddatamodule::DebiteurenTabelNewRecord(rix::db::DataSet& ds)
{
    ds.FieldByName(QStringLiteral("DebiteurNummer"))->SetAsInteger(VolgendDebiteurnummer);
}

void THoofddatamodule::CrediteurenTabelBeforeInsert(rix::db::DataSet& ds)
{
    VolgendCrediteurnummer = nextNumber(ds, "CrediteurNummer");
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
    // The per-company database gets its folder from the company selection; opening it
    // without one would put a database file in the working folder.
    if (!RixDatabase->Path().isEmpty())
        RixDatabase->Open();
    RixBedrijfDatabase->Close();
    RixBedrijfDatabase->SetPath(dataFolder);
    RixBedrijfDatabase->Open();
}

void THoofddatamodule::SelecteerBedrijf(int nummer, const QString& naam)
{
    const QString folder = rix::sys::Paths::companyFolder(nummer);
    BedrijfsOmschrijving = QString::number(nummer) + QStringLiteral(" - ") + naam;
    BedrijfsNummer = nummer;
    BedrijfsKonstantenTabel->Close();
    RixDatabase->Close();
    RixDatabase->SetPath(folder);
    rix::data::showInStatusBar(BedrijfsOmschrijving);
    RixDatabase->Open();
}

void THoofddatamodule::SluitAlles()
{
    if (BedrijfsKonstantenTabel->Active())
        BedrijfsKonstantenTabel->Close();
    if (RixDatabase->Connected())
        RixDatabase->Close();
    if (RixBedrijfDatabase->Connected())
        RixBedrijfDatabase->Close();
    if (RixSession.Active())
        RixSession.Close();
}
