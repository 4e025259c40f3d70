// Two workstations on one code table: the maintenance window of the cost centres saves or
// deletes a code while the other workstation changes or deletes it after the window showed
// it. On SQLite and on the run's server; the other workstation is this program run again.
#include "data/tables.h"
#include "fixture.h"
#include "masterdata/ondkpl.h"
#include "platform/db/errors.h"
#include "platform/ui/dbcontrols.h"
#include "support/testresponder.h"
#include "support/werkplekkind.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using rix::test::TweedeWerkplek;
using rix::ui::Button;

namespace
{

const char* const Kind = "RIX_ONDERHOUD_KIND";

// What the other workstation does to cost centre n after the window showed it, and what the
// window then does.
enum class Beurt {
    NietsOpslaan,     // nothing; the window saves a new description
    AnderOpslaan,     // the description changed; the window saves
    WegOpslaan,       // the code deleted; the window saves
    AnderVerwijderen, // the description changed; the window deletes
    NietsVerwijderen, // nothing; the window deletes
};
Beurt beurt(int n)
{
    return Beurt(n % 5);
}
bool geweigerd(Beurt b)
{
    return b != Beurt::NietsOpslaan && b != Beurt::NietsVerwijderen;
}
bool verwijdert(Beurt b)
{
    return b == Beurt::AnderVerwijderen || b == Beurt::NietsVerwijderen;
}

QString signaal(const QString& map, const char* wat, int n)
{
    return map + QStringLiteral("/%1.%2").arg(QLatin1String(wat)).arg(n);
}

void tik(QLineEdit* edit, const QString& tekst)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, tekst);
}

class OnderhoudKind : public rix::test::WerkplekKind
{
protected:
    OnderhoudKind() : WerkplekKind(Kind, [] { rix::data::registerTables(); }) {}
};

} // namespace

// The other side: waits for the window to show cost centre n, changes it (see Beurt) and says
// so.
TEST_F(OnderhoudKind, WijzigtElkeKodeOpZijnBeurt)
{
    const QString map = TweedeWerkplek::Map(Kind);
    const int rondes = TweedeWerkplek::Extra().toInt();
    for (int n = 1; n <= rondes; ++n) {
        ASSERT_TRUE(rix::test::wachtTot([&] { return QFile::exists(signaal(map, "getoond", n)); },
                                        "the window to show its code"));
        switch (beurt(n)) {
        case Beurt::AnderOpslaan:
        case Beurt::AnderVerwijderen:
            db.Execute(QStringLiteral("UPDATE Kostplts SET Omschrijving = ? WHERE Kode = ?"),
                       {QStringLiteral("Ander %1").arg(n), n});
            break;
        case Beurt::WegOpslaan:
            db.Execute(QStringLiteral("DELETE FROM Kostplts WHERE Kode = ?"), {n});
            break;
        case Beurt::NietsOpslaan:
        case Beurt::NietsVerwijderen:
            break;
        }
        QFile(signaal(map, "gewijzigd", n)).open(QIODevice::WriteOnly);
    }
}

class OnderhoudWerkplekken : public CompanyTest
{
protected:
    void TearDown() override
    {
        rix::ui::flushDeletes();
        CompanyTest::TearDown();
    }
};

// Every save or delete over a code the other changed or deleted meanwhile is refused with the
// Dutch text, writes nothing and shows the code as stored; the others are written.
TEST_F(OnderhoudWerkplekken, TheWindowNeverWritesOverACodeChangedMeanwhile)
{
    const int rondes = rix::test::werkplekRondes(20);
    for (int n = 1; n <= rondes; ++n)
        rij(QStringLiteral("Kostplts"),
            {{QStringLiteral("Kode"), n},
             {QStringLiteral("Omschrijving"), QStringLiteral("K%1").arg(n)}});
    const QString map = db().Path();
    TweedeWerkplek ander(Kind, map, QStringLiteral("OnderhoudKind.WijzigtElkeKodeOpZijnBeurt"),
                         QString::number(rondes));
    auto* f = new TOnderhoudKostenplaatsenForm;
    f->show();
    int fout = 0;
    for (int n = 1; n <= rondes; ++n) {
        SCOPED_TRACE(n);
        const Beurt b = beurt(n);
        f->ZoekEdit->setText(QString::number(n));
        if (!verwijdert(b)) {
            QTest::keyClick(f->ZoekEdit, Qt::Key_Return); // "&Wijzigen" of the code found
            ASSERT_TRUE(f->WijzigModus);
        }
        ASSERT_EQ(f->OmschrijvingDBEdit->text(), QStringLiteral("K%1").arg(n));
        QFile(signaal(map, "getoond", n)).open(QIODevice::WriteOnly);
        ASSERT_TRUE(rix::test::wachtTot([&] { return QFile::exists(signaal(map, "gewijzigd", n)); },
                                        "the other workstation to change the code"));
        rix::ui::TestResponder responder;
        responder.answerAlways(Button::Yes);
        if (verwijdert(b)) {
            f->VerwijderenBitBtnClick();
        } else {
            tik(f->OmschrijvingDBEdit, QStringLiteral("Eigen %1").arg(n));
            f->OpslaanBitBtnClick();
        }
        QStringList fouten;
        for (const rix::ui::MessageRecord& m : responder.messages())
            if (m.type == rix::ui::MsgType::Error)
                fouten << m.text;
        if (geweigerd(b)) {
            EXPECT_EQ(fouten, QStringList{rix::db::RijGewijzigdTekst});
            fout += fouten.size() != 1;
        } else {
            EXPECT_TRUE(fouten.isEmpty()) << fouten.join(u'|').toStdString();
        }
        EXPECT_FALSE(f->WijzigModus || f->NieuwModus);
        if (b == Beurt::AnderOpslaan) { // shown as stored now
            EXPECT_EQ(f->OmschrijvingDBEdit->text(), QStringLiteral("Ander %1").arg(n));
        }
    }
    f->close();
    ander.uitkomst();
    EXPECT_EQ(fout, 0);

    // the other's change where it made one, the window's write elsewhere
    for (int n = 1; n <= rondes; ++n) {
        SCOPED_TRACE(n);
        const QVariant opgeslagen = db().SelectValue(
            QStringLiteral("SELECT Omschrijving FROM Kostplts WHERE Kode = ?"), {n});
        switch (beurt(n)) {
        case Beurt::NietsOpslaan:
            EXPECT_EQ(opgeslagen.toString(), QStringLiteral("Eigen %1").arg(n));
            break;
        case Beurt::AnderOpslaan:
        case Beurt::AnderVerwijderen:
            EXPECT_EQ(opgeslagen.toString(), QStringLiteral("Ander %1").arg(n));
            break;
        case Beurt::WegOpslaan:
        case Beurt::NietsVerwijderen:
            EXPECT_FALSE(opgeslagen.isValid() && !opgeslagen.isNull())
                << opgeslagen.toString().toStdString();
            break;
        }
    }
}
