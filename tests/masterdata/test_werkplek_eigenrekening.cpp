// Two workstations give a new relation of the same number its own ledger account at the same
// moment: one makes a debtor in the window, the other a creditor. Exactly one of them gets the
// account; the other is refused with the account named and stores nothing. On SQLite and on
// the run's server; the other workstation is this program run again.
#include "data/tables.h"
#include "masterdata/onddeb.h"
#include "masterdata/onddeb_regels.h"
#include "platform/ui/dbcontrols.h"
#include "relatiefixture.h"
#include "support/testresponder.h"
#include "support/typen.h"
#include "support/werkplekkind.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>

#include <gtest/gtest.h>

using rix::test::TweedeWerkplek;

namespace
{

const char* const Kind = "RIX_EIGENREKENING_KIND";

int nummer(int ronde)
{
    return 1000 + ronde;
}

QString signaal(const QString& map, const char* wat, int n)
{
    return map + QStringLiteral("/%1.%2").arg(QLatin1String(wat)).arg(n);
}

class EigenRekeningKind : public rix::test::WerkplekKind
{
protected:
    EigenRekeningKind()
        : WerkplekKind(Kind, [] {
              rix::data::registerTables();
              rix::masterdata::registerTables();
          })
    {
    }
};

} // namespace

// The other side: at each round's start saves creditor 1000 + n with an own account, and says
// whether it was stored.
TEST_F(EigenRekeningKind, SlaatCrediteurenOp)
{
    using namespace rix::masterdata;
    const QString map = TweedeWerkplek::Map(Kind);
    const int rondes = TweedeWerkplek::Extra().toInt();
    rix::db::Table crediteuren(&db, QStringLiteral("Credprs"));
    crediteuren.Open();
    for (int n = 1; n <= rondes; ++n) {
        ASSERT_TRUE(rix::test::wachtTot([&] { return QFile::exists(signaal(map, "start", n)); },
                                        "the round to start"));
        rix::test::even(3);
        crediteuren.Append();
        crediteuren.FieldByName(QStringLiteral("Naam1"))->SetAsString(QStringLiteral("Cred"));
        const auto w = RelatieOpslag(RelatieKenmerken::crediteur(), crediteuren)
                           .opslaan(QString::number(nummer(n)), true);
        if (w)
            crediteuren.Cancel();
        TweedeWerkplek::Resultaat(QStringLiteral("%1 %2").arg(n).arg(
            w ? w->tekst.section(QLatin1Char('\r'), 0, 0) : QStringLiteral("opgeslagen")));
        QFile(signaal(map, "klaar", n)).open(QIODevice::WriteOnly);
    }
}

class EigenRekeningWerkplekken : public RelatieTest
{
protected:
    void SetUp() override
    {
        RelatieTest::SetUp();
        VariantKode = QStringLiteral("1");
        VariantNummer = 1;
    }
    void TearDown() override
    {
        rix::ui::flushDeletes();
        RelatieTest::TearDown();
    }
};

// Never two relations on one account: per number one relation is stored and named on its own
// account, the other is refused with the account and its owner named, nothing of it stored.
TEST_F(EigenRekeningWerkplekken, EenNummerKrijgtEenEigenRekeningEenKeer)
{
    const int rondes = rix::test::werkplekRondes(20);
    const QString map = db().Path();
    TweedeWerkplek ander(Kind, map, QStringLiteral("EigenRekeningKind.SlaatCrediteurenOp"),
                         QString::number(rondes));
    auto* f = new TOnderhoudDebiteurenForm;
    f->show();
    QApplication::setActiveWindow(f);
    QStringList meldingen;
    for (int n = 1; n <= rondes; ++n) {
        SCOPED_TRACE(n);
        f->InvoegenBitBtnClick();
        rix::test::typ(f->Veld(QStringLiteral("Naam1")), QStringLiteral("Deb"));
        f->ZoekEdit->setText(QString::number(nummer(n)));
        QFile(signaal(map, "start", n)).open(QIODevice::WriteOnly);
        rix::test::even(3);
        {
            rix::ui::TestResponder r;
            r.answerAlways(rix::ui::Button::OK);
            f->OpslaanBitBtnClick();
            for (const rix::ui::MessageRecord& m : r.messages())
                meldingen << m.text.section(QLatin1Char('\r'), 0, 0);
        }
        if (f->mode() != rix::ui::EditMode::Browse)
            f->AnnulerenBitBtnClick();
        ASSERT_TRUE(rix::test::wachtTot([&] { return QFile::exists(signaal(map, "klaar", n)); },
                                        "the other workstation's save"));
    }
    f->close();
    const QStringList anderUit = ander.uitkomst().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(anderUit.size(), rondes);

    int debiteurMelding = 0;
    for (int n = 1; n <= rondes; ++n) {
        SCOPED_TRACE(n);
        const QString nr = QString::number(nummer(n));
        const int deb = aantal("SELECT COUNT(*) FROM Debprs WHERE DebiteurNummer = ?", {nummer(n)});
        const int cred =
            aantal("SELECT COUNT(*) FROM Credprs WHERE CrediteurNummer = ?", {nummer(n)});
        EXPECT_EQ(deb + cred, 1);
        EXPECT_EQ(aantal("SELECT COUNT(*) FROM Grtbkrk WHERE RekeningNummer = ?", {nr}), 1);
        EXPECT_EQ(aantal("SELECT COUNT(*) FROM Debprs WHERE Tegenrekening = ?", {nr}) +
                      aantal("SELECT COUNT(*) FROM Credprs WHERE Tegenrekening = ?", {nr}),
                  1);
        const QString grootboek = QStringLiteral("Grootboekrekening %1 ").arg(nr);
        if (deb == 1) {
            EXPECT_TRUE(anderUit[n - 1].startsWith(QStringLiteral("%1 ").arg(n) + grootboek))
                << anderUit[n - 1].toStdString();
            EXPECT_TRUE(anderUit[n - 1].endsWith(QStringLiteral("de rekening van debiteur ") + nr +
                                                 QLatin1Char('.')))
                << anderUit[n - 1].toStdString();
        } else {
            EXPECT_EQ(anderUit[n - 1], QStringLiteral("%1 opgeslagen").arg(n));
            debiteurMelding += meldingen.contains(
                grootboek + QStringLiteral("\"Cred\" bestaat al en is de rekening van crediteur ") +
                nr + QLatin1Char('.'));
        }
    }
    // every refusal of the window was one of these
    EXPECT_EQ(debiteurMelding, meldingen.size()) << meldingen.join(u'|').toStdString();
}
