// Receipt linking under variant "4" without screens: the refusals and the fill of each kind of
// link, the conversions, the marks a save writes (and when it writes none), line deletes and
// renumbering, and the cost centre of a project.
#include "data/boekingopslag.h"
#include "data/myerrors.h"
#include "vekfixture.h"

using rix::sys::Money;

namespace
{

// Drives the link rules directly on the tables, with a batch and the receipt coupling already
// open. Most tests loop over leden(), the kinds of link that belong to the sales or purchase entry
// under test, make receipts in the store, link them to a new booking, and compare the marks in the
// store with the link rows in the company.
class VekRegelsTest : public VekTest
{
protected:
    void SetUp() override
    {
        VekTest::SetUp();
        openBatch();
        openKoppeling();
    }
    // An empty result means the booking was saved. A receipt refused during the save arrives as an
    // EMyErrorBase with a code, and a database failure as a DatabaseError.
    QString opslaan() { return dm->Opslag().Opslaan(lid->lid); }
};

// Each receipt is set up to fail in a known way, and the table of cases pairs it with the expected
// code. Receipt 5 has two faults, another relation and a home amount, and so fixes that "C" is
// reported ahead of "V".
TEST_P(VekRegelsTest, WeigeringenInVolgorde)
{
    for (const BonLid* l : leden()) {
        SCOPED_TRACE(l->koppelTabel);
        bon(*l, 1);                          // free, relation 1200, account 8000
        bon(*l, 2, {{l->bonRelatie, 1300}}); // another relation
        bon(*l, 3, {{l->bonValutaW, 10.0}}); // processed
        // The account is a number in the sales store and text in the purchase store, hence the two
        // variant types.
        bon(*l, 4, {{l->bonRekening, l->verkoop ? QVariant(8100) : QVariant("8100")}});
        bon(*l, 5, {{l->bonRelatie, 1300}, {l->bonThuisW, 5.0}}); // "C" comes before "V"
        // A home amount alone is enough to count as processed, even when the currency amount is
        // empty.
        bon(*l, 6, {{l->bonThuisW, 10.0}, {l->bonRekening, QVariant()}});
        struct Geval {
            const char* rekening;
            int bon;
            QString code;
        };
        // The last four rows are about the account. A line with an empty or blank account has
        // nothing to compare, so receipt 4 on 8100 is accepted there, although it gives "R" on a
        // line with 8000.
        const Geval gevallen[] = {
            {"8000", 99, QStringLiteral("N")},
            {"8000", 2, QStringLiteral("C")},
            {"8000", 5, QStringLiteral("C")},
            {"8000", 3, QStringLiteral("V")},
            {"8000", 6, QStringLiteral("V")},
            {"8000", 4, QStringLiteral("R")},
            {"", 4, QString()},
            {"  ", 1, QString()},
            {"8000", 1, QString()},
        };
        for (const Geval& g : gevallen) {
            nieuweBoeking(g.rekening);
            EXPECT_EQ(weigering(*l, g.bon), g.code) << g.rekening << " receipt " << g.bon;
            // The booking and its links are cancelled separately. Both must go, or the next case
            // would start with a link left over from this one.
            dm->Opslag().Annuleren(lid->lid);
            koppeling->Annuleren();
        }
        store.Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(l->bonTabel)));
    }
}

// Entering a receipt number fills the link from the receipt and the booking, and clearing the
// number must take those values out again.
TEST_P(VekRegelsTest, VullenEnVoorstel)
{
    btw = QStringLiteral("21,00");
    for (const BonLid* l : leden()) {
        SCOPED_TRACE(l->koppelTabel);
        bon(*l, 7, {{"ProjectNr", 12345678}});
        nieuweBoeking();
        koppel(*l, 7);
        // 121,00 with 21,00 VAT proposes 100,00 twice
        EXPECT_EQ(link(*l, l->valutaW).AsCurrency(), Money::fromInt(100));
        // No exchange rate is set here, so the home amount equals the currency amount: 121,00 -
        // 21,00 = 100,00.
        EXPECT_EQ(link(*l, l->thuisW).AsCurrency(), Money::fromInt(100));
        EXPECT_EQ(link(*l, l->boekstuk).AsInteger(), 500);
        EXPECT_EQ(link(*l, "ProjectNr").AsInteger(), 12345678);
        EXPECT_EQ(link(*l, l->rekening).AsString(), QStringLiteral("8000"));
        // The first copied field holds the receipt's gross amount, 121,00, next to the proposed
        // net amount.
        EXPECT_EQ(link(*l, l->overgenomen[0].second).AsCurrency(), Money::fromInt(121));
        EXPECT_EQ(link(*l, "VolgnrBon").AsInteger(), 1);
        // Not each kind of link has a category; the field name is null for a kind without one.
        if (l->categorie) {
            EXPECT_EQ(link(*l, l->categorie).AsInteger(), 3);
            EXPECT_EQ(link(*l, l->categorieOms).AsString(), QStringLiteral("Horeca"));
        }
        // a number without receipt empties what the receipt gave
        rix::db::Table& t = regelsVan(*l).Links;
        t.Edit();
        // Clearing goes through the same field change as typing a number, so no separate call is
        // needed to empty the rest.
        link(*l, "Bonnummer").Clear();
        EXPECT_TRUE(link(*l, l->valutaW).IsNull());
        EXPECT_TRUE(link(*l, "ProjectNr").IsNull());
        EXPECT_TRUE(link(*l, l->boekstuk).IsNull());
        t.Cancel();
        dm->Opslag().Annuleren(lid->lid);
        koppeling->Annuleren();
    }
}

// Covers the proposal at a rate other than 1, and the conversion between the two booked amounts
// when one of them is typed.
TEST_P(VekRegelsTest, VoorstelInVreemdeValuta)
{
    // rate 2 per 1: home 242,00; VAT 21,00 is 42,00 at home
    btw = QStringLiteral("21,00");
    const BonLid& l = *leden().first();
    bon(l, 1);
    nieuweBoeking();
    // The header must have its rate and home amount before the link is made, because the proposal
    // is worked out when the receipt number is entered.
    h("Valutakoers").SetAsFloat(2);
    h("ValutaPer").SetAsFloat(1);
    h("BedragNL").SetAsFloat(242);
    koppel(l, 1);
    // In currency 121,00 - 21,00 = 100,00; at home 242,00 - 42,00 = 200,00.
    EXPECT_EQ(link(l, l.valutaW).AsCurrency(), Money::fromInt(100));
    EXPECT_EQ(link(l, l.thuisW).AsCurrency(), Money::fromInt(200));

    // typing one booked amount converts the other, only on its own column
    int kolom = l.valutaKolom;
    // Tells the rules which grid column is being edited. The lambda holds kolom by reference, so
    // assigning kolom further down switches the column without setting the callback again.
    regelsVan(l).Kolom = [&] { return kolom; };
    rix::db::Table& t = regelsVan(l).Links;
    t.Edit();
    // From currency to home the amount is multiplied by the rate: 33,33 x 2 / 1 = 66,66.
    link(l, l.valutaW).SetAsCurrency(*Money::parse(u"33,33"));
    EXPECT_EQ(link(l, l.thuisW).AsCurrency(), *Money::parse(u"66,66"));
    kolom = l.thuisKolom;
    // From home to currency it is divided: 50,01 / 2 = 25,005, which rounds up to 25,01.
    link(l, l.thuisW).SetAsCurrency(*Money::parse(u"50,01"));
    EXPECT_EQ(link(l, l.valutaW).AsCurrency(), *Money::parse(u"25,01")) << "rounded to cents";
    // Column 1 is neither of the amount columns, so a change to the home amount is stored without
    // touching the currency amount. This also keeps a converted value from being converted back.
    kolom = 1;
    link(l, l.thuisW).SetAsCurrency(Money::fromInt(10));
    EXPECT_EQ(link(l, l.valutaW).AsCurrency(), *Money::parse(u"25,01"));
    // a zero divisor leaves the other amount as it was
    h("Valutakoers").SetAsFloat(0);
    kolom = l.thuisKolom;
    // Dividing by the rate of 0 is impossible here, so 25,01 has to survive.
    link(l, l.thuisW).SetAsCurrency(Money::fromInt(80));
    EXPECT_EQ(link(l, l.valutaW).AsCurrency(), *Money::parse(u"25,01"));
    t.Cancel();
}

// Receipts on one booking line must share a project, and the first receipt on the line sets it.
TEST_P(VekRegelsTest, ProjectVanDeVorigeBon)
{
    for (const BonLid* l : leden()) {
        SCOPED_TRACE(l->koppelTabel);
        bon(*l, 1, {{"ProjectNr", 111111}});
        bon(*l, 2, {{"ProjectNr", 222222}});
        bon(*l, 3, {{"ProjectNr", 111111}});
        bon(*l, 4);
        bon(*l, 5, {{"ProjectNr", 222222}});
        nieuweBoeking();
        EXPECT_EQ(weigering(*l, 1), QString());
        // Project 222222 differs from 111111 of receipt 1 on the same line.
        EXPECT_EQ(weigering(*l, 2), QStringLiteral("P"));
        EXPECT_EQ(weigering(*l, 3), QString());
        // Receipt 1 has number 1 and receipt 3 gets number 2, so the refused receipt 2 has not
        // used up a number.
        EXPECT_EQ(link(*l, "VolgnrBon").AsInteger(), 2);
        // a first receipt without project lets any project follow
        regel("", 0);
        EXPECT_EQ(weigering(*l, 4), QString());
        // Receipt 5 is accepted although the first line holds project 111111, which shows that the
        // comparison stays within one line.
        EXPECT_EQ(weigering(*l, 5), QString());
        dm->Opslag().Annuleren(lid->lid);
        koppeling->Annuleren();
    }
}

// There are two saves. The one of the links, as the dialog does it, keeps them in the cache; the
// one of the booking writes them to the company and marks the receipts in the store.
TEST_P(VekRegelsTest, OpslaanSchrijftMerkenEnBoekstuk)
{
    btw = QStringLiteral("21,00");
    for (const BonLid* l : leden())
        bon(*l, 1);
    nieuweBoeking();
    for (const BonLid* l : leden()) {
        koppel(*l, 1);
        ASSERT_TRUE(regelsVan(*l).Opslaan());
        EXPECT_EQ(merk(*l, 1), leeg()) << "the dialog marks in the cache only";
    }
    EXPECT_EQ(opslaan(), QString());
    EXPECT_EQ(koppeling->Melding(), QString());
    for (const BonLid* l : leden()) {
        // The mark consists of currency amount, home amount and document number, here the net
        // 100,00 twice and invoice 500.
        EXPECT_EQ(merk(*l, 1), gemerkt(100, 100, 500)) << l->koppelTabel;
        EXPECT_EQ(b->aantal(QLatin1String(l->koppelTabel)), 1);
    }

    // another booking cannot take it
    nieuweBoeking("8000", 501);
    // The receipts now carry amounts in the store, and for a booking other than their own that
    // means processed.
    for (const BonLid* l : leden())
        EXPECT_EQ(weigering(*l, 1), QStringLiteral("V"));
}

// Until the save the store still shows the receipt as free, so a second use has to be found among
// the links in the cache, on the current line as well as on the other lines of the booking.
TEST_P(VekRegelsTest, EenBonTweeKeerVoorHetOpslaan)
{
    for (const BonLid* l : leden()) {
        SCOPED_TRACE(l->koppelTabel);
        bon(*l, 1);
        nieuweBoeking();
        regel("8000", 0);
        EXPECT_EQ(weigering(*l, 1), QString());
        EXPECT_EQ(weigering(*l, 1), QStringLiteral("V")) << "twice on one line";
        // The receipt was linked on the second line; going back to the first tests the check
        // across lines.
        regels().First();
        EXPECT_EQ(weigering(*l, 1), QStringLiteral("V")) << "on another line";
        dm->Opslag().Annuleren(lid->lid);
        koppeling->Annuleren();
        nieuweBoeking();
        EXPECT_EQ(weigering(*l, 1), QString()) << "a cancelled link counts no more";
        dm->Opslag().Annuleren(lid->lid);
        koppeling->Annuleren();
    }
}

// The receipt is checked again at the save, because the store may have changed since it was
// linked. An amount written in the meantime refuses the whole booking; a leftover document number
// or a vanished receipt does not.
TEST_P(VekRegelsTest, EldersGewijzigdVoorHetOpslaan)
{
    const BonLid& l = *leden().last();
    const QString bonnen = QLatin1String(l.bonTabel);
    const QString thuis = QLatin1String(l.bonThuisW);
    const QString stuk = QLatin1String(l.bonBoekstuk);
    // what another workstation did to the receipt (%1) between the link and the save
    struct Geval {
        const char* naam;
        QString sql;
        bool geweigerd;
        QVariantList merkNa; // empty: no row
    };
    // The first arg call fills the table and column names and leaves the highest placeholder open.
    // The loop fills that one with the receipt number through g.sql.arg(nr).
    const QList<Geval> gevallen{
        {"marked with its home amount",
         QStringLiteral("UPDATE %1 SET %2 = 5, %3 = 777 WHERE Bonnummer = %4")
             .arg(bonnen, thuis, stuk),
         true,
         {QVariant(), 5.0, 777.0}},
        {"marked with its currency amount only",
         QStringLiteral("UPDATE %1 SET %2 = 0.01 WHERE Bonnummer = %3")
             .arg(bonnen, QLatin1String(l.bonValutaW)),
         true,
         {0.01, QVariant(), QVariant()}},
        {"a document number left on a free receipt",
         QStringLiteral("UPDATE %1 SET %2 = 0, %3 = 777 WHERE Bonnummer = %4")
             .arg(bonnen, thuis, stuk),
         false, gemerkt(121, 121, 503)},
        {"gone from the store",
         QStringLiteral("DELETE FROM %1 WHERE Bonnummer = %2").arg(bonnen),
         false,
         {}},
    };
    int nr = 0;
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        bon(l, ++nr);
        // Accepted cases leave their booking and link behind, so the counts are compared as
        // differences from this point.
        const int boekingen = rijen("vrkpboek", "inkpboek");
        const int links = b->aantal(QLatin1String(l.koppelTabel));
        nieuweBoeking("8000", 500 + nr); // a journal's invoice number is used once
        koppel(l, nr);
        // Comes after the link and before the save, so the link itself was made on a free receipt.
        store.Execute(g.sql.arg(nr));
        QString code;
        try {
            opslaan();
        } catch (const EMyErrorBase& e) {
            code = e.code();
        }
        // Cases 1 and 2 give "V" through the exception. In case 3 the home amount is 0, which
        // counts as free, and the old 777 is replaced by 500 + 3 = 503.
        EXPECT_EQ(code, g.geweigerd ? QStringLiteral("V") : QString());
        EXPECT_EQ(rijen("vrkpboek", "inkpboek") - boekingen, g.geweigerd ? 0 : 1);
        EXPECT_EQ(b->aantal(QLatin1String(l.koppelTabel)) - links, g.geweigerd ? 0 : 1);
        if (g.merkNa.isEmpty())
            EXPECT_TRUE(store
                            .SelectValue(QStringLiteral("SELECT Bonnummer FROM %1 WHERE "
                                                        "Bonnummer = ?")
                                             .arg(bonnen),
                                         {nr})
                            .isNull())
                << "nothing written in its place";
        else
            EXPECT_EQ(merk(l, nr), g.merkNa);
        // A refused save leaves the booking open with its link, so it has to be cancelled before
        // the next round.
        dm->Opslag().Annuleren(lid->lid);
        koppeling->Annuleren();
    }
}

// The document number on link and mark must follow the invoice number as it is at the save, not as
// it was when the receipt was linked.
TEST_P(VekRegelsTest, GewijzigdFaktuurnummerEnOpnieuwOpslaan)
{
    const BonLid& l = *leden().first();
    bon(l, 1);
    bon(l, 2);
    nieuweBoeking();
    koppel(l, 1);
    // The link was made under number 500 and still carries it at this moment.
    h("Faktuurnummer").SetAsInteger(600);
    EXPECT_EQ(opslaan(), QString());
    EXPECT_EQ(merk(l, 1)[2], QVariant(600.0));
    EXPECT_EQ(b->aantal(QLatin1String(l.koppelTabel)), 1);
    EXPECT_EQ(dm->RixDatabase
                  ->SelectValue(QStringLiteral("SELECT %1 FROM %2")
                                    .arg(QLatin1String(l.boekstuk), QLatin1String(l.koppelTabel)))
                  .toInt(),
              600);

    // changing the booking again: its own receipts may be marked anew, with the new number
    hoofd().Edit();
    h("Faktuurnummer").SetAsInteger(601);
    koppel(l, 2);
    EXPECT_EQ(opslaan(), QString());
    // Receipt 1 already has a mark from the first save. It is not refused as processed, because
    // the mark belongs to this same booking.
    EXPECT_EQ(merk(l, 1)[2], QVariant(601.0));
    EXPECT_EQ(merk(l, 2)[2], QVariant(601.0));
}

// Covers a link deleted before the first save, whose receipt must never be marked, and one deleted
// after it, whose mark must be removed.
TEST_P(VekRegelsTest, VerwijderdeKoppelingLaatDeBonVrij)
{
    for (const BonLid* l : leden()) {
        SCOPED_TRACE(l->koppelTabel);
        bon(*l, 1);
        bon(*l, 2);
    }
    nieuweBoeking();
    for (const BonLid* l : leden()) {
        koppel(*l, 1);
        koppel(*l, 2);
        // The links are deleted after the dialog's save, so a mark already noted in the cache has
        // to be withdrawn as well.
        regelsVan(*l).Opslaan();
        regelsVan(*l).Links.First();
        regelsVan(*l).Links.Delete(); // receipt 1 before the save
    }
    EXPECT_EQ(opslaan(), QString());
    for (const BonLid* l : leden()) {
        EXPECT_EQ(merk(*l, 1), leeg());
        EXPECT_EQ(merk(*l, 2)[2], QVariant(500.0));
    }
    // deleting a saved link takes the mark off at the next save
    hoofd().Edit();
    for (const BonLid* l : leden()) {
        // Receipt 2 is the one link left, so First lands on it.
        regelsVan(*l).Links.First();
        regelsVan(*l).Links.Delete();
    }
    EXPECT_EQ(opslaan(), QString());
    for (const BonLid* l : leden()) {
        EXPECT_EQ(merk(*l, 2), leeg());
        EXPECT_EQ(b->aantal(QLatin1String(l->koppelTabel)), 0);
    }
}

// Links point to their booking line by number. When a line in the middle disappears, the links of
// later lines have to move along, or they would hang on the wrong line.
TEST_P(VekRegelsTest, RegelVerwijderenEnHernummeren)
{
    for (const BonLid* l : leden())
        for (int nr : {1, 2, 3})
            bon(*l, nr);
    nieuweBoeking();
    regel("8000", 0);
    regel("8000", 0);
    int nr = 1;
    for (regels().First(); !regels().Eof(); regels().Next(), ++nr)
        for (const BonLid* l : leden())
            koppel(*l, nr);
    EXPECT_EQ(opslaan(), QString());

    // line 2 of 3 goes: its receipts are free, line 3's links move to line 2
    hoofd().Edit();
    regels().First();
    regels().Next();
    regels().Delete();
    EXPECT_EQ(opslaan(), QString());
    for (const BonLid* l : leden()) {
        SCOPED_TRACE(l->koppelTabel);
        EXPECT_EQ(merk(*l, 2), leeg());
        EXPECT_EQ(merk(*l, 3)[2], QVariant(500.0));
        EXPECT_EQ(
            dm->RixDatabase
                ->SelectValue(QStringLiteral("SELECT Mutatievolgnr FROM %1 WHERE Bonnummer = 3")
                                  .arg(QLatin1String(l->koppelTabel)))
                .toInt(),
            2);
        EXPECT_EQ(b->aantal(QLatin1String(l->koppelTabel)), 2);
    }

    // deleting the booking takes every mark off
    scherm.wissen = true;
    dm->Opslag().Verwijderen(lid->lid);
    scherm.wissen = false;
    for (const BonLid* l : leden()) {
        EXPECT_EQ(merk(*l, 1), leeg());
        EXPECT_EQ(merk(*l, 3), leeg());
        EXPECT_EQ(b->aantal(QLatin1String(l->koppelTabel)), 0);
    }
}

// Booking and marks live in two databases, so a failure in the company must also undo what was
// started in the store.
TEST_P(VekRegelsTest, MislukteBoekingSchrijftGeenMerk)
{
    const BonLid& l = *leden().last();
    bon(l, 1);
    nieuweBoeking();
    koppel(l, 1);
    // Makes the company refuse the booking row itself, while the store keeps working normally.
    db().Execute(QStringLiteral("CREATE TRIGGER weiger BEFORE INSERT ON %1 BEGIN "
                                "SELECT RAISE(ABORT, 'disk full'); END")
                     .arg(tabel("vrkpboek", "inkpboek")));
    EXPECT_THROW(opslaan(), rix::db::DatabaseError);
    EXPECT_EQ(merk(l, 1), leeg());
    EXPECT_EQ(b->aantal(QLatin1String(l.koppelTabel)), 0);
    EXPECT_FALSE(koppeling->Vek.Db().InTransaction()) << "the store's lock is let go";

    // once the company takes it, the same save writes both
    db().Execute(QStringLiteral("DROP TRIGGER weiger"));
    // The failed save has kept the booking and its link in memory, so nothing needs to be entered
    // again.
    EXPECT_EQ(opslaan(), QString());
    EXPECT_EQ(merk(l, 1)[2], QVariant(500.0));
}

// The opposite failure: the company has taken the booking, but the store's commit fails. The
// booking can no longer be refused, so the problem is reported through Melding and the marks stay
// off.
TEST_P(VekRegelsTest, MislukteCommitVanDeWinkelWordtGemeld)
{
    const BonLid& l = *leden().first();
    bon(l, 1);
    // a deferred check that fails only at the store's commit
    rix::db::Database& vek = koppeling->Vek.Db();
    // SQLite keeps this setting per connection, so it is set on the coupling's own connection, the
    // one that will commit the marks.
    vek.Execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    store.Execute(QStringLiteral("CREATE TABLE Ouder (Id INTEGER PRIMARY KEY)"));
    store.Execute(QStringLiteral("CREATE TABLE Kind (Id INTEGER REFERENCES Ouder(Id) DEFERRABLE "
                                 "INITIALLY DEFERRED)"));
    // Writing a mark adds a row that refers to parent 42, which does not exist. Since the check is
    // deferred, the update itself succeeds and the error comes at the commit.
    store.Execute(QStringLiteral("CREATE TRIGGER wees AFTER UPDATE ON %1 BEGIN "
                                 "INSERT INTO Kind VALUES (42); END")
                      .arg(QLatin1String(l.bonTabel)));
    nieuweBoeking();
    koppel(l, 1);
    // The save still counts as successful; a caller that looks at this result alone would miss the
    // failed marks.
    EXPECT_EQ(opslaan(), QString());
    const QString melding = koppeling->Melding();
    // The message with an empty detail is its fixed opening text, after which the database's own
    // error follows.
    EXPECT_TRUE(melding.startsWith(BonnenKoppeling::MeldingTekst(QString())))
        << melding.toStdString();
    EXPECT_TRUE(melding.contains(QStringLiteral("FOREIGN KEY"))) << melding.toStdString();
    EXPECT_EQ(b->aantal(tabel("vrkpboek", "inkpboek")), 1) << "the booking is stored";
    EXPECT_EQ(b->aantal(QLatin1String(l.koppelTabel)), 1);
    EXPECT_EQ(merk(l, 1), leeg());

    // saving it again writes the marks
    store.Execute(QStringLiteral("DROP TRIGGER wees"));
    hoofd().Edit();
    // Opening the booking for editing and saving it unchanged is enough to write the missing
    // marks, and it also clears the message.
    EXPECT_EQ(opslaan(), QString());
    EXPECT_EQ(koppeling->Melding(), QString());
    EXPECT_EQ(merk(l, 1), gemerkt(121, 121, 500));
}

INSTANTIATE_TEST_SUITE_P(VerkoopEnInkoop, VekRegelsTest, ::testing::Bool());

// Adds no set-up of its own: the conversion below needs just the company database, not a batch or
// a coupling.
class VekKostenplaatsTest : public VekTest
{
};

TEST_P(VekKostenplaatsTest, KostenplaatsUitProject)
{
    struct Geval {
        QVariant project;
        std::optional<int> kode;
    };
    // Eight digits give characters 3 to 8, six digits are used whole, and seven give nothing. The
    // outcome must also exist as a cost centre: 99999999 leads to 999999 and 654321 to itself, and
    // neither is known. An empty project gives no cost centre.
    const Geval gevallen[] = {
        {12345678, 345678}, // characters 3 to 8
        {123456, 123456},           {1234567, std::nullopt},
        {99999999, std::nullopt},   {654321, std::nullopt}, // no such cost centre
        {QVariant(), std::nullopt},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(KostenplaatsUitProject(db(), g.project), g.kode)
            << g.project.toString().toStdString();
}

// One value is enough, because the function receives only the database and the project, not the
// kind of entry.
INSTANTIATE_TEST_SUITE_P(Verkoop, VekKostenplaatsTest, ::testing::Values(true));

} // namespace
