/*
 * Gives a print selection form its range of debtor or creditor numbers: two edits with search
 * buttons, a way to fill them with the lowest and highest number, and the reading and checking of
 * what was typed. The flag set in the constructor picks the captions, the search form and the
 * table throughout. RelatieVelden has to run first, because it makes the edits that the other
 * methods use without a test.
 */
#include "followup/afdrelatie.h"

#include "data/hoofddm.h"
#include "masterdata/masterdata.h"
#include "platform/sys/shared.h"
#include "platform/ui/application.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QToolButton>

using namespace rix::followup;

TAfdRelatieSelectieForm::TAfdRelatieSelectieForm(bool crediteuren, QWidget* parent)
    : TAfdrukSelectieForm(parent), crediteuren_(crediteuren)
{
}

void TAfdRelatieSelectieForm::RelatieVelden()
{
    using rix::dialogs::Toetsen;
    const bool c = crediteuren_;
    VanafNummerEdit = NummerVeld(c ? "CrednrVanafEdit" : "DebnrVanafEdit",
                                 c ? QStringLiteral("Vanaf crediteurnummer")
                                   : QStringLiteral("Vanaf debiteurnummer"),
                                 9, Toetsen::Cijfers);
    TotNummerEdit = NummerVeld(c ? "CrednrTotEnMetEdit" : "DebnrTotEnMetEdit",
                               c ? QStringLiteral("Tot en met crediteurnummer")
                                 : QStringLiteral("Tot en met debiteurnummer"),
                               9, Toetsen::Cijfers);
    // Opens the search form that fits the kind and gives the chosen number as text, or nothing if
    // the user leaves without a choice; the edit then keeps its contents.
    auto zoek = [this]() -> std::optional<QString> {
        if (crediteuren_) {
            auto* z = rix::ui::createForm(Zoekencrediteurenform, this);
            z->exec();
            if (z->Geselecteerd)
                return QString::number(z->Crediteurnummer);
        } else {
            auto* z = rix::ui::createForm(ZoekenDebiteurenForm, this);
            z->exec();
            if (z->Geselecteerd)
                return QString::number(z->Debiteurnummer);
        }
        return std::nullopt;
    };
    VanafSpeedButton = ZoekKnop(VanafNummerEdit, "VanafSpeedButton", zoek);
    TotEnMetSpeedButton = ZoekKnop(TotNummerEdit, "TotEnMetSpeedButton", zoek);
}

// Places the button on the row of its edit, so the edit has to be in a grid of this form already.
// If no grid holds it, the button is still made and connected but gets no place in a layout.
QToolButton* TAfdRelatieSelectieForm::ZoekKnop(QLineEdit* veld, const char* naam,
                                               std::function<std::optional<QString>()> zoek)
{
    auto* knop = new QToolButton(this);
    knop->setObjectName(QLatin1String(naam));
    knop->setText(QStringLiteral("..."));
    for (QGridLayout* grid : findChildren<QGridLayout*>()) {
        const int plaats = grid->indexOf(veld);
        // indexOf gives -1 for a grid that does not hold the edit.
        if (plaats < 0)
            continue;
        int r = 0, k = 0, rs = 0, ks = 0;
        grid->getItemPosition(plaats, &r, &k, &rs, &ks);
        grid->addWidget(knop, r, 2);
        break;
    }
    // The search function is moved into the handler, so each button owns its copy and can use it
    // long after this method has returned.
    connect(knop, &QToolButton::clicked, this, [this, veld, zoek = std::move(zoek)] {
        rix::ui::guarded(this, [veld, &zoek] {
            if (const std::optional<QString> gekozen = zoek()) {
                veld->setText(*gekozen);
                veld->setFocus();
            }
        });
    });
    return knop;
}

void TAfdRelatieSelectieForm::EersteEnLaatste()
{
    const QString tabel = crediteuren_ ? QStringLiteral("Credprs") : QStringLiteral("Debprs");
    const QString nummer =
        crediteuren_ ? QStringLiteral("CrediteurNummer") : QStringLiteral("DebiteurNummer");
    auto grens = [&](const char* functie) {
        const QVariant v = Hoofddatamodule->RixDatabase->SelectValue(
            QStringLiteral("SELECT %1(\"%2\") AS Grens FROM \"%3\"")
                .arg(QLatin1String(functie), nummer, tabel));
        // MIN and MAX over an empty table give null; the edit is then left empty, which
        // LeesNummerGrens reads as no limit.
        return v.isNull() ? QString() : QString::number(v.toLongLong());
    };
    VanafNummerEdit->setText(grens("MIN"));
    TotNummerEdit->setText(grens("MAX"));
}

// Writes both bounds even when it returns false. A text such as "abc" leaves its bound empty,
// which looks the same as no limit, so the result has to be tested before bereik is used.
bool TAfdRelatieSelectieForm::LeesBereik(LijstBereik& bereik) const
{
    const NummerGrens van = LeesNummerGrens(VanafNummerEdit->text());
    const NummerGrens tot = LeesNummerGrens(TotNummerEdit->text());
    bereik.vanafNummer = van.waarde;
    bereik.totenmetNummer = tot.waarde;
    return van.ok && tot.ok;
}

bool TAfdRelatieSelectieForm::NummersInOrde()
{
    const QString van = VanafNummerEdit->text();
    const QString tot = TotNummerEdit->text();
    // An empty side is an open bound and cannot conflict, so the comparison needs both edits
    // filled. Equal numbers pass and select a single relation.
    if (van.isEmpty() || tot.isEmpty() || rix::sys::IntNotGreater(van.toInt(), tot.toInt()))
        return true;
    rix::ui::MessageDlg(
        crediteuren_
            ? QStringLiteral("\"Vanaf crediteurnummer\" mag nooit groter zijn dan \"Tot en met "
                             "crediteurnummer\"")
            : QStringLiteral("\"Vanaf debiteurnummer\" mag nooit groter zijn dan \"Tot en met "
                             "debiteurnummer\""),
        rix::ui::MsgType::Warning);
    // Puts the user back in the first edit after the warning; false tells the caller that the
    // range does not hold.
    VanafNummerEdit->setFocus();
    return false;
}
