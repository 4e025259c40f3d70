/*
 * Seeds a three-level chain of tables, then checks that moving, closing, disabling or appending to
 * a master changes which detail rows are visible. The fixture stores headers, bookings and lines
 * through unlinked tables, then opens a second set in which boek follows hfd and regel follows
 * boek. Each test drives hfd or boek and reads the effect from the table below it, so the expected
 * counts depend on the seeded quantities.
 */
#include "dbfixture.h"

namespace rix::db::test
{

class MasterDetailTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        Table h(db.get(), "Hfd"), b(db.get(), "Boek"), r(db.get(), "Regel");
        h.Open();
        b.Open();
        r.Open();
        for (auto [kode, periode] : {std::pair{"VK", 1}, {"VK", 2}, {"IK", 1}}) {
            h.Append();
            h.FieldByName("Dagboekkode")->SetAsString(kode);
            h.FieldByName("Boekjaar")->SetAsInteger(2024);
            h.FieldByName("Periode")->SetAsInteger(periode);
            h.Post();
            // A header gets one booking more than its period number, and booking m gets m lines.
            // VK 2 thus has 3 bookings with 1 + 2 + 3 = 6 lines, while IK 1 and VK 1 each have 2
            // bookings with 3 lines.
            for (int m = 1; m <= periode + 1; ++m) {
                b.Append();
                b.FieldByName("Dagboekkode")->SetAsString(kode);
                b.FieldByName("Boekjaar")->SetAsInteger(2024);
                b.FieldByName("Periode")->SetAsInteger(periode);
                b.FieldByName("Mutatienr")->SetAsInteger(m);
                b.Post();
                for (int l = 1; l <= m; ++l) {
                    r.Append();
                    r.FieldByName("Dagboekkode")->SetAsString(kode);
                    r.FieldByName("Boekjaar")->SetAsInteger(2024);
                    r.FieldByName("Periode")->SetAsInteger(periode);
                    r.FieldByName("Mutatienr")->SetAsInteger(m);
                    r.FieldByName("Regelnr")->SetAsInteger(l);
                    r.Post();
                }
            }
        }
        hfd = std::make_unique<Table>(db.get(), "Hfd");
        boek = std::make_unique<Table>(db.get(), "Boek");
        regel = std::make_unique<Table>(db.get(), "Regel");
        boek->SetMasterSource(hfd.get());
        boek->SetMasterFields("Dagboekkode;Boekjaar;Periode");
        // The index starts with the four master fields, so the lines of one booking lie together,
        // ordered by Regelnr.
        regel->SetIndexFieldNames("Dagboekkode;Boekjaar;Periode;Mutatienr;Regelnr");
        regel->SetMasterSource(boek.get());
        regel->SetMasterFields("Dagboekkode;Boekjaar;Periode;Mutatienr");
        hfd->Open();
        boek->Open();
        regel->Open();
    }
    // Members are destroyed in reverse order, so each detail goes before the master it points to.
    std::unique_ptr<Table> hfd, boek, regel;
};

TEST_F(MasterDetailTest, DetailsFollowTheMasterThroughAChain)
{
    // primary key order of Hfd: IK 1, VK 1, VK 2
    struct Step {
        int hfdRecNo;
        int boekRecNo;
        int boeken;
        int regels;
    } steps[] = {{1, 1, 2, 1}, {1, 2, 2, 2}, {2, 2, 2, 2}, {3, 3, 3, 3}, {3, 1, 3, 1}};
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.hfdRecNo) + "/" + std::to_string(s.boekRecNo));
        // The header moves first, because boekRecNo counts within the bookings of that header.
        hfd->SetRecNo(s.hfdRecNo);
        boek->SetRecNo(s.boekRecNo);
        EXPECT_EQ(boek->RecordCount(), s.boeken);
        EXPECT_EQ(regel->RecordCount(), s.regels);
        // Counts alone can't prove the link: booking 2 of IK 1 and booking 2 of VK 1 both give 2
        // bookings and 2 lines, so the key values are compared too.
        for (regel->First(); !regel->Eof(); regel->Next()) {
            EXPECT_EQ(regel->FieldByName("Dagboekkode")->AsString(),
                      hfd->FieldByName("Dagboekkode")->AsString());
            EXPECT_EQ(regel->FieldByName("Mutatienr")->AsInteger(),
                      boek->FieldByName("Mutatienr")->AsInteger());
        }
    }
}

TEST_F(MasterDetailTest, NewDetailRecordTakesTheMasterValues)
{
    hfd->FindKey({"VK", 2024, 2});
    boek->Append();
    EXPECT_EQ(boek->FieldByName("Dagboekkode")->AsString(), "VK");
    EXPECT_EQ(boek->FieldByName("Periode")->AsInteger(), 2);
    // Only the field outside the link is set by hand; the master supplies the rest of the key.
    boek->FieldByName("Mutatienr")->SetAsInteger(9);
    boek->Post();
    EXPECT_EQ(boek->RecordCount(), 4);
    EXPECT_EQ(regel->RecordCount(), 0); // the new booking has no lines yet
}

TEST_F(MasterDetailTest, InactiveMasterShowsEveryRow)
{
    hfd->Close();
    EXPECT_EQ(boek->RecordCount(), 2 + 3 + 2);
}

TEST_F(MasterDetailTest, FollowsAMasterRowThatIsNotYetApplied)
{
    hfd->SetCachedUpdates(true);
    boek->SetCachedUpdates(true);
    hfd->Append();
    hfd->FieldByName("Dagboekkode")->SetAsString("MEM");
    hfd->FieldByName("Boekjaar")->SetAsInteger(2024);
    hfd->FieldByName("Periode")->SetAsInteger(5);
    // The header is still being inserted, yet its unposted values already select the bookings, and
    // none match.
    EXPECT_EQ(boek->RecordCount(), 0);
    hfd->Post();
    for (int m = 1; m <= 2; ++m) {
        boek->Append();
        EXPECT_EQ(boek->FieldByName("Dagboekkode")->AsString(), "MEM");
        boek->FieldByName("Mutatienr")->SetAsInteger(m);
        boek->Post();
    }
    // Leaving MEM and returning shows that the detail filters its cached rows as well as the
    // stored ones.
    hfd->First();
    EXPECT_EQ(boek->RecordCount(), 2); // IK 1
    EXPECT_TRUE(hfd->Locate("Dagboekkode", "MEM"));
    EXPECT_EQ(boek->RecordCount(), 2);
    EXPECT_EQ(boek->FieldByName("Dagboekkode")->AsString(), "MEM");
    // Direct SQL bypasses the cached rows, so it finds the two bookings only after Apply.
    EXPECT_EQ(db->SelectValue("SELECT COUNT(*) AS n FROM Boek WHERE Dagboekkode = 'MEM'").toInt(),
              0);
    UnitOfWork(*db).Add(*hfd).Add(*boek).Apply();
    EXPECT_EQ(db->SelectValue("SELECT COUNT(*) AS n FROM Boek WHERE Dagboekkode = 'MEM'").toInt(),
              2);
}

TEST_F(MasterDetailTest, DisabledMasterHoldsTheDetailUntilEnabled)
{
    hfd->DisableControls();
    hfd->Last();
    // The master already stands on VK 2, but the detail keeps the row of IK 1 until controls are
    // enabled.
    EXPECT_EQ(boek->FieldByName("Dagboekkode")->AsString(), "IK");
    hfd->EnableControls();
    EXPECT_EQ(boek->FieldByName("Dagboekkode")->AsString(), "VK");
    EXPECT_EQ(boek->RecordCount(), 3);
}

} // namespace rix::db::test
