// The shared data module on a fresh installation: databases, company selection, numbering.
#include "data/bedrijfsmappen.h"
#include "data/tables.h"
#include "fixture.h"
#include "platform/db/table.h"

#include <QDir>
#include <QFileInfo>

using rix::sys::Paths;

// The body creates nothing itself. It inspects the installation that already stands under base
// when the test starts, and reopens both databases from disk instead of going through the data
// module.
TEST_F(InstallationTest, FirstStartMakesTemplateAndEmptyRegister)
{
    for (const char* sub : {"Data", "Data/Default", "Clieop", "EXPORT", "Backups"})
        EXPECT_TRUE(QFileInfo(base + u'/' + QString::fromUtf8(sub)).isDir()) << sub;
    // The suffix is appended without a slash, so this looks for a sibling of the installation
    // folder (x.nieuw beside x), which must not be left behind.
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral(".nieuw")));

    rix::db::Database tmpl;
    tmpl.SetPath(Paths::templateFolder());
    tmpl.Open();
    // The expected names come from the catalogue, so a table added to perCompanyTables() is
    // checked here without a change to the test.
    for (const rix::db::TableDef* def : rix::db::Catalogue::perCompanyTables())
        EXPECT_TRUE(tmpl.TableExists(def->name)) << def->name.toStdString();
    EXPECT_FALSE(tmpl.TableExists(QStringLiteral("bdrksn")));

    rix::db::Database reg;
    reg.SetPath(Paths::dataFolder());
    reg.Open();
    // An assertion that stops the test, because the count and the structure below are read from
    // this very table.
    ASSERT_TRUE(reg.TableExists(QStringLiteral("bdrksn")));
    EXPECT_EQ(reg.SelectValue(QStringLiteral("SELECT COUNT(*) FROM bdrksn")).toInt(), 0);
    const rix::db::TableDef stored = reg.TableStructure(QStringLiteral("bdrksn"));
    // Stops the test on a wrong count, since index 7 and last() below need a filled list. With the
    // first, eighth and last names fixed, a field inserted or dropped in between shows up as a
    // shift.
    ASSERT_EQ(stored.fields.size(), 42);
    EXPECT_EQ(stored.fields.first().name, QStringLiteral("Nummer"));
    EXPECT_EQ(stored.fields[7].name, QStringLiteral("VEKDirectory"));
    EXPECT_EQ(stored.fields.last().name, QStringLiteral("RekeningBetKort"));
}

TEST_F(InstallationTest, ExistingFolderIsNeverOverwritten)
{
    // The fixture's installation already occupies base, so a second creation must be refused. The
    // next check looks whether the refusal left the template folder where it was.
    EXPECT_ANY_THROW(rix::data::CreateInstallation(base));
    EXPECT_TRUE(QFileInfo(Paths::templateFolder()).isDir());
}

TEST_F(InstallationTest, ModuleCreationOpensNothing)
{
    // The override points at a folder that does not exist. If creating the module opened or
    // prepared anything there, the checks below would see a connection, an active table or a newly
    // made folder.
    rix::sys::Paths::setBaseOverride(dir.file(QStringLiteral("nergens")));
    rix::data::createHoofddatamodule();
    EXPECT_FALSE(Hoofddatamodule->RixDatabase->Connected());
    EXPECT_FALSE(Hoofddatamodule->RixBedrijfDatabase->Connected());
    for (auto* t : Hoofddatamodule->Tabellen())
        EXPECT_FALSE(t->Active()) << t->Name().toStdString();
    EXPECT_FALSE(AlleenTotaal);
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("nergens"))));
}

TEST_F(InstallationTest, MissingRegisterFolderFailsToOpen)
{
    rix::data::createHoofddatamodule();
    // The second path is never created, and opening must fail with DatabaseError; another
    // exception type, or a folder quietly made on the way, does not pass.
    EXPECT_THROW(Hoofddatamodule->OpenDatabases(dir.file(QStringLiteral("priv")),
                                                base + QStringLiteral("/Weg")),
                 rix::db::DatabaseError);
}

// The two companies differ by a single debtor, so the record count tells which folder the tables
// really read: 0 for company 1 and 1 for company 2.
TEST_F(InstallationTest, SelectionPointsEveryTableAtTheCompany)
{
    addCompany(1, QStringLiteral("Eerste BV"));
    addCompany(2, QStringLiteral("Tweede BV"));
    openModule();
    QStringList shown;
    // The hook holds a reference to the local list shown, which is why it is replaced at the end
    // of the test; a later selection would otherwise write to a list that is gone.
    rix::data::setStatusBarHook([&](const QString& t) { shown << t; });

    // A debtor that only company 2 has.
    {
        // A connection of its own, limited to this block, puts the row in company 2's folder
        // before the module selects any company.
        rix::db::Database c2;
        c2.SetPath(Paths::companyFolder(2));
        c2.Open();
        c2.Execute(QStringLiteral("INSERT INTO Debprs (DebiteurNummer, Naam1) VALUES (?, ?)"),
                   {77, QStringLiteral("Klant van twee")});
    }

    // Company 1 comes first, so the second pass also proves that an already selected company can
    // be exchanged for another.
    for (int nummer : {1, 2}) {
        SCOPED_TRACE(nummer);
        Hoofddatamodule->SelecteerBedrijf(nummer, nummer == 1 ? QStringLiteral("Eerste BV")
                                                              : QStringLiteral("Tweede BV"));
        EXPECT_EQ(BedrijfsNummer, nummer);
        EXPECT_TRUE(Hoofddatamodule->RixDatabase->Connected());
        // cleanPath drops a trailing or doubled separator, so only the folder itself is compared.
        EXPECT_EQ(QDir::cleanPath(Hoofddatamodule->RixDatabase->Path()),
                  Paths::companyFolder(nummer));
        // These three components get their table name at run time and must have it before the loop
        // below opens them. The names may carry the .DB ending and mixed case.
        AlgemeenHoofdPerDagboekTabel = QStringLiteral("Bnkhfd.DB");
        AlgemeenHoofdTabel = QStringLiteral("Bnkboek.DB");
        AlgemeenRegelTabel = QStringLiteral("bnkbkrg.DB");
        Hoofddatamodule->InbAlgemeenperdagboektabel->SetTableName(AlgemeenHoofdPerDagboekTabel);
        Hoofddatamodule->InboekenAlgemeenhoofdtabel->SetTableName(AlgemeenHoofdTabel);
        Hoofddatamodule->InboekenAlgemeenRegeltabel->SetTableName(AlgemeenRegelTabel);
        for (rix::db::Table* t : Hoofddatamodule->Tabellen()) {
            // Left out because the loop demands that a table hangs on RixDatabase, the company's
            // own database, and this one is not held to that.
            if (t == Hoofddatamodule->BedrijfsKonstantenTabel)
                continue;
            EXPECT_NO_THROW(t->Open()) << t->Name().toStdString();
            EXPECT_EQ(t->GetDatabase(), Hoofddatamodule->RixDatabase) << t->Name().toStdString();
        }
        EXPECT_EQ(Hoofddatamodule->DebiteurenTabel->RecordCount(), nummer == 2 ? 1 : 0);
        // Closed again so that the next pass selects, renames and opens from closed tables.
        for (rix::db::Table* t : Hoofddatamodule->Tabellen())
            t->Close();
    }
    // Comparing the whole list proves that a selection reports exactly once, in order, as number,
    // dash and name.
    EXPECT_EQ(shown,
              (QStringList{QStringLiteral("1 - Eerste BV"), QStringLiteral("2 - Tweede BV")}));
    EXPECT_EQ(BedrijfsOmschrijving, QStringLiteral("2 - Tweede BV"));
    rix::data::setStatusBarHook({});
}

// The same numbering steps run for debtors and creditors. The next number is read through a
// pointer to the module's member, so the check sees its value at that moment and not a copy from
// the start.
TEST_F(InstallationTest, RelationNumbering)
{
    addCompany(1, QStringLiteral("Eerste BV"));
    openModule();
    Hoofddatamodule->SelecteerBedrijf(1, QStringLiteral("Eerste BV"));

    struct Case {
        const char* name;
        rix::db::Table* table;
        const char* key;
        int* volgend;
    } cases[] = {
        {"debtors", Hoofddatamodule->DebiteurenTabel, "DebiteurNummer",
         &Hoofddatamodule->VolgendDebiteurnummer},
        {"creditors", Hoofddatamodule->CrediteurenTabel, "CrediteurNummer",
         &Hoofddatamodule->VolgendCrediteurnummer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString key = QString::fromUtf8(c.key);
        rix::db::Table* t = c.table;
        t->Open();
        t->Insert();
        EXPECT_EQ(t->FieldByName(key)->AsInteger(), 1) << "the first relation of an empty table";
        EXPECT_EQ(*c.volgend, 1);
        t->FieldByName(QStringLiteral("Naam1"))->SetAsString(QStringLiteral("Een"));
        t->Post();
        // Gaps below the highest number are not filled.
        for (int n : {45, 7}) {
            t->Insert();
            t->FieldByName(key)->SetAsInteger(n);
            t->FieldByName(QStringLiteral("Naam1"))->SetAsString(QStringLiteral("X"));
            // The search texts run against the numbers: 45 gets AAA and 7 gets ZZZ, so the search
            // order does not end at the highest number.
            t->FieldByName(QStringLiteral("Zoekveld1"))
                ->SetAsString(n == 45 ? QStringLiteral("AAA") : QStringLiteral("ZZZ"));
            t->Post();
        }
        // Moves away from the highest relation first, so the proposed number cannot come from the
        // row the cursor happens to be on.
        t->First();
        t->Insert();
        EXPECT_EQ(t->FieldByName(key)->AsInteger(), 46);
        // A cancelled insert uses up no number, which is why the later inserts expect 46 again.
        t->Cancel();
        // A list ordered on the search fields, or filtered to a few relations, still
        // numbers on from the highest number of the table.
        t->SetIndexName(QStringLiteral("ZoekveldIndex"));
        t->Last();
        // Guards the test itself: if the search order did end at 45, the next expectation would
        // prove nothing.
        EXPECT_NE(t->FieldByName(key)->AsInteger(), 45) << "the search order ends elsewhere";
        t->Insert();
        EXPECT_EQ(t->FieldByName(key)->AsInteger(), 46) << "ordered on the search fields";
        t->Cancel();
        // Only 1 and 7 stay visible under this filter. Counting on from the visible rows would
        // give 8, an unused number but not the one wanted.
        t->SetFilter(rix::db::F(key) < 10);
        t->SetFiltered(true);
        t->Insert();
        EXPECT_EQ(t->FieldByName(key)->AsInteger(), 46) << "filtered";
        t->Cancel();
        t->SetFiltered(false);
        t->SetIndexFieldNames(QString());
        t->Close();
    }
}

// Processing's clean-up selects the processed sales and purchase bookings through StatusIndex.
TEST_F(InstallationTest, InvoiceBookingsHaveAStatusIndex)
{
    addCompany(1, QStringLiteral("Eerste BV"));
    openModule();
    Hoofddatamodule->SelecteerBedrijf(1, QStringLiteral("Eerste BV"));
    for (const char* tabel : {"vrkpboek", "inkpboek"}) {
        SCOPED_TRACE(tabel);
        rix::db::Table t(Hoofddatamodule->RixDatabase, QString::fromLatin1(tabel));
        t.Open();
        // The 0 is entered between two 20s, so entry order and status order differ and only a
        // working index brings it to the front.
        for (const int status : {20, 0, 20}) {
            t.Append();
            for (const char* veld : {"Dagboekkode", "Boekjaar", "Periode"})
                t.FieldByName(QString::fromLatin1(veld))->SetAsInteger(1);
            // The other three numbers are the same in all rows, so this one has to keep the rows
            // apart.
            t.FieldByName(QStringLiteral("Mutatienr"))->SetAsInteger(t.RecordCount() + 1);
            t.FieldByName(QStringLiteral("Status"))->SetAsInteger(status);
            t.Post();
        }
        // Stops here when the index is missing, since First and Last would then only test the
        // default order.
        ASSERT_NO_THROW(t.SetIndexName(QStringLiteral("StatusIndex")));
        t.First();
        EXPECT_EQ(t.FieldByName(QStringLiteral("Status"))->AsInteger(), 0);
        t.Last();
        EXPECT_EQ(t.FieldByName(QStringLiteral("Status"))->AsInteger(), 20);
        t.Close();
    }
}

TEST_F(InstallationTest, ShutdownClosesEverything)
{
    addCompany(1, QStringLiteral("Eerste BV"));
    openModule();
    Hoofddatamodule->SelecteerBedrijf(1, QStringLiteral("Eerste BV"));
    // Gives the shutdown an open table to close; the session is checked as active for the same
    // reason, so that the later false values mean something.
    Hoofddatamodule->BedrijfsKonstantenTabel->Open();
    EXPECT_TRUE(Hoofddatamodule->RixSession.Active());
    Hoofddatamodule->SluitAlles();
    EXPECT_FALSE(Hoofddatamodule->BedrijfsKonstantenTabel->Active());
    EXPECT_FALSE(Hoofddatamodule->RixDatabase->Connected());
    EXPECT_FALSE(Hoofddatamodule->RixBedrijfDatabase->Connected());
    EXPECT_FALSE(Hoofddatamodule->RixSession.Active());
    // Freed after SluitAlles, and the global pointer must become null so that code testing it can
    // tell that the module is gone.
    rix::data::freeHoofddatamodule();
    EXPECT_EQ(Hoofddatamodule, nullptr);
}

TEST_F(InstallationTest, DataSourcesAndMasterLinks)
{
    // The module is only created and no database is opened, so the sources and links must already
    // be in place at creation.
    rix::data::createHoofddatamodule();
    THoofddatamodule* dm = Hoofddatamodule;
    // The names screens look for, the exceptions to "table name + DS" among them.
    const struct {
        const char* source;
        rix::db::Table* table;
    } sources[] = {
        {"HoofdverdichtingDS", dm->HoofdverdichtingTabel},
        {"BedrijfsKonstantenDS", dm->BedrijfsKonstantenTabel},
        {"DebiteurenKortingPerArtikelgroepDS", dm->DebiteurenKortingPerArtikelgroepTabel},
        {"DebiteurenKortingPerArtikelDS", dm->DebiteurenKortingPerArtikelTabel},
        {"inboekeninkoopRegeltabelDS", dm->InboekeninkoopRegeltabel},
        {"InboekenAlgmeenRegeltabelDS", dm->InboekenAlgemeenRegeltabel},
        {"DebiteurenTabelDS", dm->DebiteurenTabel},
        {"ValutaBatchTableDS", dm->ValutaBatchTable},
    };
    for (const auto& s : sources) {
        // findChild compares the object name exactly, case included, so names such as
        // inboekeninkoopRegeltabelDS must stay spelled as they are listed.
        auto* ds = dm->findChild<rix::ui::DataSource*>(QString::fromUtf8(s.source));
        ASSERT_NE(ds, nullptr) << s.source;
        EXPECT_EQ(ds->dataSet(), s.table) << s.source;
    }
    // Master fields are compared as one text, so their order counts too. The last row expects no
    // master and no fields: that table must stay free of the link its counterpart without the 2
    // has.
    const struct {
        rix::db::Table* detail;
        rix::db::Table* master;
        const char* fields;
    } links[] = {
        {dm->Inboekenverkoophoofdtabel, dm->Inbverkperdagboektabel, "Dagboekkode;Boekjaar;Periode"},
        {dm->InboekeninkoopRegeltabel, dm->Inboekeninkoophoofdtabel,
         "Dagboekkode;Boekjaar;Periode;Mutatienr"},
        {dm->InboekenMemRegeltabel, dm->InboekenMemhoofdtabel,
         "Dagboekkode;Boekjaar;Periode;Afschriftnr"},
        {dm->InboekenAlgemeenRegeltabel, dm->InboekenAlgemeenhoofdtabel,
         "Dagboekkode;Boekjaar;Periode;Afschriftnr"},
        {dm->DgbInkBatchTable, dm->BatchHfdTable, "DgbKodeInkoopboek"},
        {dm->Inboekenverkoophoofdtabel2, nullptr, ""},
    };
    for (const auto& l : links) {
        EXPECT_EQ(l.detail->MasterSource(), l.master) << l.detail->Name().toStdString();
        EXPECT_EQ(l.detail->MasterFields(), QString::fromUtf8(l.fields))
            << l.detail->Name().toStdString();
    }
    EXPECT_TRUE(dm->InboekenMemRegeltabel->CachedUpdates());
    EXPECT_FALSE(dm->Inboekeninkoophoofdtabel2->CachedUpdates());
    EXPECT_EQ(dm->BowCredTable->IndexFieldNames(), QStringLiteral("CmFaktnr;CmCrednr"));
}
