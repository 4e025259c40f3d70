/*
 * Lets the user choose articles, dates and the degree of detail for the stock overview and prints
 * it. The constructor builds the fields, the print click gathers them in a VoorraadSelectie, and
 * voorraadOverzicht makes the document for Uitvoeren. ArtikelBereikVelden, which completes a pair
 * of article fields, works on any form that has placed them in a grid layout.
 */
#include "clients/stock/ondVoOv.h"

#include "clients/stock/afdVoOv.h"
#include "data/hoofddm.h"
#include "dialogs/zknalg.h"
#include "platform/ui/application.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using rix::dialogs::ZoekenAlg;
using rix::dialogs::ZoekVelden;

using rix::clients::stock::ArtikelBereik;
using rix::ui::MsgType;

TOnderhoudVoorraadOverZicht* OnderhoudVoorraadOverZicht = nullptr;

namespace rix::clients::stock
{

// Call it after both fields have been placed in a layout of form: each button is put in the grid
// where its field is found. The starting codes come from art alone, so they also count articles
// the search does not list.
void ArtikelBereikVelden(QWidget* form, QLineEdit* van, QLineEdit* tot)
{
    auto& db = *Hoofddatamodule->RixDatabase;
    van->setText(db.SelectValue(QStringLiteral("SELECT MIN(Kode) AS n FROM art")).toString());
    tot->setText(db.SelectValue(QStringLiteral("SELECT MAX(Kode) AS n FROM art")).toString());
    for (QLineEdit* veld : {van, tot}) {
        QGridLayout* grid = nullptr;
        // The grid is not passed in, so each one under form is asked for the field; indexOf gives
        // -1 where it is absent. A field outside every grid keeps its starting code but gets no
        // button.
        for (auto* g : form->findChildren<QGridLayout*>())
            if (g->indexOf(veld) >= 0)
                grid = g;
        if (!grid)
            continue;
        int r = 0, k = 0, rs = 0, ks = 0;
        grid->getItemPosition(grid->indexOf(veld), &r, &k, &rs, &ks);
        auto* knop = new QToolButton(form);
        knop->setObjectName(veld->objectName() + QStringLiteral("ZoekButton"));
        knop->setText(QStringLiteral("..."));
        knop->setToolTip(QStringLiteral("Artikel zoeken"));
        // The row is the field's own, the column is always 2, so that cell has to be free.
        grid->addWidget(knop, r, 2);
        // Both pointers are captured by value, as the loop variable no longer exists when the
        // click comes. With form as the context, the connection ends when the form is destroyed.
        QObject::connect(knop, &QToolButton::clicked, form, [form, veld] {
            rix::ui::guarded(form, [veld] {
                QString kode;
                {
                    rix::ui::HourGlass wacht;
                    // The condition on aanvart.Aktief also drops articles without an aanvart row,
                    // although the join is a left one. The code of such an article can still be
                    // typed as a bound.
                    ZoekenAlg(
                        QStringLiteral("Zoeken artikel"), QStringLiteral("Rix"),
                        QStringLiteral(
                            "Select art.Kode as Kode, art.Omschrijving as Omschrijving, "
                            "aanvart.Eenheid as Eenheid, art.Zoekkode From art.db art left "
                            "join aanvart.db aanvart on (art.Kode=aanvart.Kode) Where "
                            "aanvart.Aktief='J' Order by Omschrijving"),
                        {}, ZoekVelden{QStringLiteral("Omschrijving"), QStringLiteral("Zoekkode")},
                        QStringLiteral("Kode"), {}, ZoekVelden{QString(), QString()},
                        {80, 150, 100, 80}, false, kode);
                }
                veld->setText(kode);
            });
        });
    }
}

} // namespace rix::clients::stock

TOnderhoudVoorraadOverZicht::TOnderhoudVoorraadOverZicht(QWidget* parent)
    : TAfdrukSelectieForm(parent)
{
    setObjectName(QStringLiteral("OnderhoudVoorraadOverZicht"));
    setWindowTitle(QStringLiteral("Voorraad overzicht."));
    setDefaultCloseAction(rix::ui::CloseAction::Free);
    KopRegel(QStringLiteral("Artikelkode:"));
    VanEdit = NummerVeld("VanEdit", QStringLiteral("Van:"), 9, Toetsen::Cijfers);
    TotEdit = NummerVeld("TotEdit", QStringLiteral("tot en met:"), 9, Toetsen::Cijfers);
    VanDatumEdit = DatumVeld("VanDatumEdit", QStringLiteral("Vanaf datum"), "VanDateTimePicker",
                             OngeldigeDatum::LeegMaken);
    TotDatumEdit = DatumVeld("TotDatumEdit", QStringLiteral("Tot en met datum"),
                             "TotDateTimePicker", OngeldigeDatum::LeegMaken);
    GespecificeerdCheckBox = new QCheckBox(QStringLiteral("Gespecificeerd"), this);
    GespecificeerdCheckBox->setObjectName(QStringLiteral("GespecificeerdCheckBox"));
    OptieLayout->addWidget(GespecificeerdCheckBox);
    // Comes after NummerVeld has made both fields, since it writes to them and looks up their
    // places.
    rix::clients::stock::ArtikelBereikVelden(this, VanEdit, TotEdit);
}

void TOnderhoudVoorraadOverZicht::AfdrukBitBtnClick()
{
    Uitvoering run(this);
    rix::clients::stock::VoorraadSelectie s;
    s.bereik = ArtikelBereik::uit(VanEdit->text(), TotEdit->text());
    VanEdit->setText(QString::number(s.bereik.van));
    TotEdit->setText(QString::number(s.bereik.tot));
    // Only a complete pair of dates restricts the movements.
    const auto van = VanDatumEdit->date();
    const auto tot = TotDatumEdit->date();
    // With just one date filled in, s keeps the dates it was created with, exactly as when both
    // fields are empty.
    if (van && tot) {
        s.vanDatum = van;
        s.totDatum = tot;
    }
    s.gespecificeerd = GespecificeerdCheckBox->isChecked();
    const auto doc = rix::clients::stock::voorraadOverzicht(*Hoofddatamodule->RixDatabase, s);
    // Uitvoeren takes the document itself, so the empty result has to leave the method here.
    if (!doc) {
        rix::ui::MessageDlg(rix::clients::stock::geenArtikelTekst(), MsgType::Information);
        return;
    }
    Uitvoeren(*doc, QString(), QStringLiteral("Voorraad overzicht."));
}
