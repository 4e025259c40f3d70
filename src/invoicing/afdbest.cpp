/*
 * Runs the selection screen behind both order lists, with one base form whose soort_ picks the
 * texts, the search query and the kind of list. Its constructor builds two number fields, each
 * with a search button beside it. Leaving a field compares both bounds, a search button fills its
 * field from a dialog limited by the other bound, and the print handler passes the range to
 * bestellijst. All of these read the fields anew through bereik(), so no copy of the bounds can go
 * stale.
 */
#include "invoicing/afdbest.h"

#include "data/hoofddm.h"
#include "dialogs/zknalg.h"
#include "invoicing/debiteurfaktuurgegevens.h"
#include "platform/db/filter.h"
#include "platform/ui/application.h"
#include "platform/ui/messages.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QToolButton>

using rix::dialogs::ZoekenAlg;
using rix::dialogs::ZoekVelden;

using rix::db::F;
using rix::invoicing::BestellijstSoort;

TFormBestellijstDebiteur* FormBestellijstDebiteur = nullptr;
TFormBestellijstCrediteuren* FormBestellijstCrediteuren = nullptr;

TFormBestellijst::TFormBestellijst(BestellijstSoort soort, QWidget* parent)
    : TAfdrukSelectieForm(parent), soort_(soort)
{
    const bool deb = soort == BestellijstSoort::Debiteur;
    setWindowTitle(deb ? QStringLiteral("Bestellijst debiteuren")
                       : QStringLiteral("Bestellijst crediteuren"));
    VanafEdit = NummerVeld(
        "VanafEdit", deb ? QStringLiteral("Vanaf debiteur") : QStringLiteral("Vanaf crediteur"), 15,
        Toetsen::Cijfers);
    TotEdit = NummerVeld("TotEdit",
                         deb ? QStringLiteral("tot en met debiteur")
                             : QStringLiteral("tot en met crediteur"),
                         15, Toetsen::Cijfers);
    const QString hint =
        deb ? QStringLiteral("Een debiteur zoeken") : QStringLiteral("Een crediteur zoeken");
    // Used only while the constructor runs, so it may capture by reference. The click handler
    // inside outlives the constructor and therefore copies veld and van.
    auto knop = [&](QLineEdit* veld, const char* naam, bool van) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(naam));
        b->setText(QStringLiteral("..."));
        b->setToolTip(hint);
        connect(b, &QToolButton::clicked, this,
                [this, veld, van] { rix::ui::guarded(this, [&] { zoek(veld, van); }); });
        // beside its field, in the frame's grid of fields
        for (QGridLayout* grid : findChildren<QGridLayout*>()) {
            // indexOf gives -1 for a grid that does not hold the field, so the button lands only
            // in the grid that does.
            const int i = grid->indexOf(veld);
            if (i < 0)
                continue;
            int rij = 0, kol = 0, rs = 0, cs = 0;
            grid->getItemPosition(i, &rij, &kol, &rs, &cs);
            // The first column past the field's span: a field in column 1 spanning one column puts
            // its button in column 2.
            grid->addWidget(b, rij, kol + cs);
        }
        return b;
    };
    VanafZoekBtn = knop(VanafEdit, "VanafZoekBtn", true);
    TotZoekBtn = knop(TotEdit, "TotZoekBtn", false);
    rix::ui::onExit(VanafEdit, [this] { VanafEditExit(); });
    rix::ui::onExit(TotEdit, [this] { TotEditExit(); });
}

TFormBestellijstDebiteur::TFormBestellijstDebiteur(QWidget* parent)
    : TFormBestellijst(BestellijstSoort::Debiteur, parent)
{
    setObjectName(QStringLiteral("FormBestellijstDebiteur"));
}

TFormBestellijstCrediteuren::TFormBestellijstCrediteuren(QWidget* parent)
    : TFormBestellijst(BestellijstSoort::Crediteur, parent)
{
    setObjectName(QStringLiteral("FormBestellijstCrediteuren"));
}

// Text that does not parse, the empty field included, leaves its bound unset instead of 0. "100"
// and "" give van = 100 and no upper limit. The fields' 15 digits fit in a qint64.
rix::invoicing::BestellijstBereik TFormBestellijst::bereik() const
{
    rix::invoicing::BestellijstBereik b;
    bool ok = false;
    const qint64 van = VanafEdit->text().trimmed().toLongLong(&ok);
    if (ok)
        b.van = van;
    const qint64 tot = TotEdit->text().trimmed().toLongLong(&ok);
    if (ok)
        b.tot = tot;
    return b;
}

// The message box and setFocus can both make a field lose focus and so call this again. weigert_
// is therefore set before the box opens and cleared only after the focus is back, which keeps one
// wrong range from raising a second message.
void TFormBestellijst::weiger(QLineEdit* veld, bool van)
{
    if (weigert_)
        return;
    const QString fout = rix::invoicing::bestellijstBereikFout(soort_, bereik(), van);
    if (fout.isEmpty())
        return;
    weigert_ = true;
    rix::ui::MessageDlg(fout, rix::ui::MsgType::Error);
    veld->setFocus();
    weigert_ = false;
}

void TFormBestellijst::VanafEditExit()
{
    weiger(VanafEdit, true);
}

void TFormBestellijst::TotEditExit()
{
    weiger(TotEdit, false);
}

void TFormBestellijst::zoek(QLineEdit* veld, bool van)
{
    const bool deb = soort_ == BestellijstSoort::Debiteur;
    // the other bound limits the choice, as a bound value
    const rix::invoicing::BestellijstBereik b = bereik();
    // With 500 as the upper bound, searching for the lower one offers numbers up to 500. With
    // neither bound filled the filter stays empty.
    rix::db::Filter basis;
    if (van && b.tot)
        basis = F(QStringLiteral("Nummer")) <= *b.tot;
    else if (!van && b.van)
        basis = F(QStringLiteral("Nummer")) >= *b.van;
    // Debtors are also narrowed by ActiefFilter, which stands alone when there is no bound to
    // combine it with. Creditors get the bound only.
    if (deb)
        basis = basis.IsEmpty()
                    ? rix::invoicing::DebiteurFaktuurGegevens::ActiefFilter()
                    : (basis && rix::invoicing::DebiteurFaktuurGegevens::ActiefFilter());
    QString gekozen;
    // Both queries name their number column Nummer, so the bound filter and the result column work
    // for either kind. Renaming it in one query would break both uses there.
    ZoekenAlg(deb ? QStringLiteral("Zoeken debiteur") : QStringLiteral("Zoeken crediteur"),
              QStringLiteral("Rix"),
              deb ? QStringLiteral("Select DebPrs.DebiteurNummer as Nummer, DebPrs.Naam1 as "
                                   "Debiteurnaam, DebPrs.ZoekVeld1, DebPrs.ZoekVeld2, "
                                   "AanvDebp.Aktief as Aktief From Debprs.DB Debprs left join "
                                   "AanvDebp.db AanvDebp on "
                                   "(Debprs.DebiteurNummer=AanvDebp.DebiteurNummer) Order by "
                                   "Debiteurnaam")
                  : QStringLiteral("Select CredPrs.CrediteurNummer as Nummer, CredPrs.Naam1 as "
                                   "Crediteurnaam, CredPrs.ZoekVeld1, CredPrs.ZoekVeld2 From "
                                   "CredPrs.DB CredPrs Order by Crediteurnaam"),
              basis, ZoekVelden{QStringLiteral("Zoekveld1"), QStringLiteral("Zoekveld2")},
              QStringLiteral("Nummer"), veld->text(), ZoekVelden{{}, {}}, {80, 150, 80, 80}, false,
              gekozen);
    // An empty result leaves what was typed in place.
    if (!gekozen.isEmpty())
        veld->setText(gekozen);
}

void TFormBestellijst::AfdrukBitBtnClick()
{
    // The document is built in full before zandloperUit, and only then handed to Uitvoeren.
    Uitvoering run(this, true);
    const auto doc = rix::invoicing::bestellijst(*Hoofddatamodule->RixDatabase, soort_, bereik());
    run.zandloperUit();
    Uitvoeren(doc, QStringLiteral("DiversenOverzichtenFakturering"),
              soort_ == BestellijstSoort::Debiteur ? QStringLiteral("Bestellijst debiteuren")
                                                   : QStringLiteral("Bestellijst crediteuren"));
}
