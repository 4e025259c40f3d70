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
std::optional<rix::invoicing::LijstSelectie> selectie(QLineEdit* van, QLineEdit* tot)
{
    rix::invoicing::LijstSelectie s{van->text(), tot->text(), TAfdrukLijstForm::BedrijfsNaam(),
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
    : TAfdrukLijstForm(QStringLiteral("Afdrukken artikelen"), parent)
{
    setObjectName(QStringLiteral("AfdrukkenArtikelForm"));
    VanafEdit = Grens(QStringLiteral("VanafEdit"), QStringLiteral("Kode vanaf"), 15);
    TotEdit = Grens(QStringLiteral("TotEdit"), QStringLiteral("Kode tot en met"), 15);
}

std::shared_ptr<const rix::report::PageDocument> TAfdrukkenArtikelForm::Maak()
{
    const auto s = selectie(VanafEdit, TotEdit);
    if (!s)
        return nullptr;
    return std::make_shared<const rix::report::PageDocument>(
        rix::invoicing::artikelOverzicht(*Hoofddatamodule->RixDatabase, *s));
}

TAfdrukkenArtikelgroepForm::TAfdrukkenArtikelgroepForm(QWidget* parent)
    : TAfdrukLijstForm(QStringLiteral("Afdrukken artikelgroepen"), parent)
{
    setObjectName(QStringLiteral("AfdrukkenArtikelgroepForm"));
    VanafEdit = Grens(QStringLiteral("VanafEdit"), QStringLiteral("Kode vanaf"), 10);
    TotEdit = Grens(QStringLiteral("TotEdit"), QStringLiteral("Kode tot en met"), 10);
}

std::shared_ptr<const rix::report::PageDocument> TAfdrukkenArtikelgroepForm::Maak()
{
    const auto s = selectie(VanafEdit, TotEdit);
    if (!s)
        return nullptr;
    return std::make_shared<const rix::report::PageDocument>(
        rix::invoicing::artikelgroepOverzicht(*Hoofddatamodule->RixDatabase, *s));
}

void TAfdrukkenArtikelgroepForm::Toon(std::shared_ptr<const rix::report::PageDocument> doc)
{
    ShowKestrovaPreview(doc);
}
