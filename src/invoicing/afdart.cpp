/*
 * Two print dialogs, for articles and for article groups, that turn a range of codes into a report
 * document. Each adds a from and a to field to the shared list dialog and overrides Maak, which
 * checks the range through selectie and passes it with the database to the matching report
 * function. Without a complete range no document is made. The group dialog also overrides the
 * output step.
 */
#include "invoicing/afdart.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "invoicing/afdart_regels.h"
#include "platform/report/kestrovapreview.h"
#include "platform/ui/messages.h"

#include <QLineEdit>

TAfdrukkenArtikelForm* AfdrukkenArtikelForm = nullptr;
TAfdrukkenArtikelgroepForm* AfdrukkenArtikelgroepForm = nullptr;

namespace
{
const QString rapportGroep = QStringLiteral("DiversenOverzichtenFakturering");

// Collects what a report needs at the moment of printing: the codes as typed, the company name and
// the variant code, which decides the layout of the article list. An incomplete range gives a
// message, puts the cursor in the from field, whichever of the two is empty, and returns nothing.
std::optional<rix::invoicing::LijstSelectie> selectie(QLineEdit* van, QLineEdit* tot)
{
    rix::invoicing::LijstSelectie s{van->text(), tot->text(), TAfdrukkenLijstForm::BedrijfsNaam(),
                                    VariantKode};
    if (!rix::invoicing::selectieVolledig(s)) {
        rix::ui::MessageDlg(QStringLiteral("Onjuiste selectie!"), rix::ui::MsgType::Information);
        van->setFocus();
        return std::nullopt;
    }
    return s;
}
} // namespace

TAfdrukkenArtikelForm::TAfdrukkenArtikelForm(QWidget* parent)
    : TAfdrukkenLijstForm(QStringLiteral("Afdrukken artikelen"), rapportGroep, parent)
{
    setObjectName(QStringLiteral("AfdrukkenArtikelForm"));
    VanafEdit = Grens(QStringLiteral("VanafEdit"), QStringLiteral("Kode vanaf"), 15);
    TotEdit = Grens(QStringLiteral("TotEdit"), QStringLiteral("Kode tot en met"), 15);
}

std::optional<rix::report::PageDocument> TAfdrukkenArtikelForm::Maak()
{
    // selectie has already told the user what is wrong, so an empty result is passed on without a
    // second message.
    const auto s = selectie(VanafEdit, TotEdit);
    if (!s)
        return std::nullopt;
    return rix::invoicing::artikelOverzicht(*Hoofddatamodule->RixDatabase, *s);
}

TAfdrukkenArtikelgroepForm::TAfdrukkenArtikelgroepForm(QWidget* parent)
    : TAfdrukkenLijstForm(QStringLiteral("Afdrukken artikelgroepen"), rapportGroep, parent)
{
    setObjectName(QStringLiteral("AfdrukkenArtikelgroepForm"));
    VanafEdit = Grens(QStringLiteral("VanafEdit"), QStringLiteral("Kode vanaf"), 10);
    TotEdit = Grens(QStringLiteral("TotEdit"), QStringLiteral("Kode tot en met"), 10);
}

std::optional<rix::report::PageDocument> TAfdrukkenArtikelgroepForm::Maak()
{
    const auto s = selectie(VanafEdit, TotEdit);
    if (!s)
        return std::nullopt;
    return rix::invoicing::artikelgroepOverzicht(*Hoofddatamodule->RixDatabase, *s);
}

void TAfdrukkenArtikelgroepForm::Uitvoeren(const rix::report::PageDocument& doc, bool scherm)
{
    // The preview gets its own copy of the document, shared by pointer, so it does not depend on
    // the caller's reference. Printing, or a set Uitvoer, goes the base dialog's way.
    if (scherm && !Uitvoer())
        ShowKestrovaPreview(std::make_shared<const rix::report::PageDocument>(doc));
    else
        TAfdrukkenLijstForm::Uitvoeren(doc, scherm);
}
