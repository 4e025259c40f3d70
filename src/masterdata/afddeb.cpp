/*
 * Prints debtors or creditors from one shared form, with soort_ deciding the table, titles,
 * columns and extra fields. The constructor passes the column settings to the base class and adds
 * the mode buttons, plus category bounds for debtors. For a print, Selecteer turns the typed
 * bounds into an index order and a filter on the data module's table, and SelectieOpheffen takes
 * them off again. The rules for the bounds themselves are in lijstSelectie.
 */
#include "masterdata/afddeb.h"

#include "data/hoofddm.h"
#include "platform/db/table.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace rix::masterdata;

TAfDrukkenDebiteurenForm* AfDrukkenDebiteurenForm = nullptr;

namespace
{

// Looks the table up at the moment of the call, so Hoofddatamodule must exist by then.
rix::db::Table* tabelVan(Relatiesoort soort)
{
    return soort == Relatiesoort::Debiteur ? Hoofddatamodule->DebiteurenTabel
                                           : Hoofddatamodule->CrediteurenTabel;
}

rix::dialogs::LijstInstelling instelling(Relatiesoort soort)
{
    const bool deb = soort == Relatiesoort::Debiteur;
    const auto& k = RelatieKenmerken::van(soort);
    const auto modus = lijstModusTeksten(soort, LijstModus::OpNummer);
    rix::dialogs::LijstInstelling l;
    l.Caption =
        deb ? QStringLiteral("Afdrukken Debiteuren") : QStringLiteral("Afdrukken crediteuren.");
    l.LabelVan = modus.labelVan;
    l.LabelTot = modus.labelTot;
    l.Titel =
        deb ? QStringLiteral("Overzicht Debiteuren") : QStringLiteral("Overzicht Crediteuren");
    // soort is captured by value because the function is kept in the settings and runs after this
    // one has returned.
    l.Tabel = [soort] { return tabelVan(soort); };
    l.Sleutel = k.nummerVeld;
    l.Liggend = true;
    // Half of a field name: the telephone column reads DebiteurTelefoonnummer or
    // CrediteurTelefoonnummer.
    const QString rol = deb ? QStringLiteral("Debiteur") : QStringLiteral("Crediteur");
    auto veld = [](const QString& titel, double links, double breedte, const QString& veld) {
        return rix::dialogs::LijstKolom{titel, links, breedte, veld, {}, {}};
    };
    l.Kolommen = {
        veld(deb ? QStringLiteral("Debnr.") : QStringLiteral("Crednr"), 0, 14, k.nummerVeld),
        veld(QStringLiteral("Naam"), 15, 52, QStringLiteral("Naam1")),
        veld(QStringLiteral("Zoek1"), 68, 13, QStringLiteral("Zoekveld1")),
        veld(QStringLiteral("Zoek2"), 82, 13, QStringLiteral("Zoekveld2")),
        veld(QStringLiteral("Adres"), 96, 45, QStringLiteral("Adres1")),
        veld(QStringLiteral("Postcode"), 142, 15, QStringLiteral("PostKode")),
        veld(QStringLiteral("Woonplaats"), 158, 32, QStringLiteral("Woonplaats")),
        veld(QStringLiteral("Telefoonnr"), 191, 24, rol + QStringLiteral("Telefoonnummer"))};
    // Land comes last and starts where the columns before it stop. Creditors have it at 216; for
    // debtors the fax number takes 216 to 240, so Land moves to 241 and ends at 277.
    double land = 216;
    if (deb) {
        l.Kolommen << veld(QStringLiteral("Faxnr"), 216, 24, QStringLiteral("DebiteurFaxnummer"));
        land = 241;
    }
    l.Kolommen << rix::dialogs::LijstKolom{
        QStringLiteral("Land"),
        land,
        36,
        {},
        [soort] {
            // The table holds just the country code, so the name is looked up in Landen. The code
            // comes from the record the table stands on when this function is called.
            return rix::data::Opzoeken(
                QStringLiteral("Landen"), QStringLiteral("Kode"),
                tabelVan(soort)->FieldByName(QStringLiteral("LandKodeA"))->Value(),
                QStringLiteral("Omschrijving"));
        },
        {}};
    return l;
}

} // namespace

TAfdrukkenRelatieLijstForm::TAfdrukkenRelatieLijstForm(Relatiesoort soort, QWidget* parent)
    : TAfdrukkenLijstForm(instelling(soort), parent), soort_(soort)
{
    auto* modi = new QGroupBox(this);
    auto* layout = new QVBoxLayout(modi);
    auto knop = [&](const char* naam, const QString& tekst, LijstModus modus) {
        // The shared parent makes the radio buttons exclude one another.
        auto* b = new QRadioButton(tekst, modi);
        b->setObjectName(QString::fromLatin1(naam));
        layout->addWidget(b);
        // clicked comes from the user and not from setChecked, so checking the first button below
        // does not run KiesModus. The labels for number mode are already in the settings.
        connect(b, &QRadioButton::clicked, this, [this, modus] { KiesModus(modus); });
        return b;
    };
    OpNummerRadioButton =
        knop("OpNummerRadioButton", QStringLiteral("op nummer"), LijstModus::OpNummer);
    Zoekveld1RadioButton =
        knop("Zoekveld1RadioButton", QStringLiteral("Zoekveld1"), LijstModus::Zoekveld1);
    Zoekveld2RadioButton =
        knop("Zoekveld2RadioButton", QStringLiteral("Zoekveld2"), LijstModus::Zoekveld2);
    OpNummerRadioButton->setChecked(true);
    OptieLayout->insertWidget(0, modi);

    // For creditors both category edits stay null, so code that uses them has to test the pointer
    // first, as Selecteer does.
    if (soort == Relatiesoort::Debiteur) {
        auto* categorie = new QGroupBox(this);
        auto* g = new QGridLayout(categorie);
        CategorieVanEdit = new QLineEdit(categorie);
        CategorieVanEdit->setObjectName(QStringLiteral("CategorieVanEdit"));
        CategorieTotEdit = new QLineEdit(categorie);
        CategorieTotEdit->setObjectName(QStringLiteral("CategorieTotEdit"));
        g->addWidget(new QLabel(QStringLiteral("Categorie vanaf"), categorie), 0, 0);
        g->addWidget(CategorieVanEdit, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Categorie tot en met"), categorie), 1, 0);
        g->addWidget(CategorieTotEdit, 1, 1);
        for (QLineEdit* e : {CategorieVanEdit, CategorieTotEdit})
            e->setMaxLength(2);
        OptieLayout->insertWidget(1, categorie);
    }
}

LijstModus TAfdrukkenRelatieLijstForm::Modus() const
{
    if (Zoekveld1RadioButton->isChecked())
        return LijstModus::Zoekveld1;
    if (Zoekveld2RadioButton->isChecked())
        return LijstModus::Zoekveld2;
    // Also the answer when no button is checked.
    return LijstModus::OpNummer;
}

// Changes the texts but not the radio buttons, while Modus() reads the buttons. Code that calls
// this for another mode must check the matching button too, or Selecteer will judge the new bounds
// by the old mode. Bounds typed earlier are overwritten.
void TAfdrukkenRelatieLijstForm::KiesModus(LijstModus modus)
{
    const LijstModusTeksten t = lijstModusTeksten(soort_, modus);
    VanLabel->setText(t.labelVan);
    TotLabel->setText(t.labelTot);
    VanEdit->setText(t.van);
    TotEdit->setText(t.tot);
}

std::optional<QString> TAfdrukkenRelatieLijstForm::Selecteer(rix::db::Table& tabel,
                                                             const QString& van, const QString& tot)
{
    const auto selectie = lijstSelectie(soort_, Modus(), van, tot,
                                        CategorieVanEdit ? CategorieVanEdit->text() : QString(),
                                        CategorieTotEdit ? CategorieTotEdit->text() : QString());
    // Leaves before the table is touched, so a refused selection changes neither its order nor its
    // filter.
    if (!selectie)
        return std::nullopt;
    // From here the data module's own table is changed, and it stays that way until
    // SelectieOpheffen.
    tabel.SetIndexFieldNames(selectie->indexVelden);
    tabel.SetFilter(selectie->filter);
    tabel.SetFiltered(true);
    return selectie->selectieTekst;
}

// Undoes what Selecteer did. The table is not the form's own, so a filter left on would hide
// records from whoever uses it next.
void TAfdrukkenRelatieLijstForm::SelectieOpheffen(rix::db::Table& tabel)
{
    // Both lists leave the table in number order again.
    tabel.SetFiltered(false);
    tabel.SetFilter({});
    tabel.SetIndexFieldNames(RelatieKenmerken::van(soort_).nummerVeld);
}

TAfDrukkenDebiteurenForm::TAfDrukkenDebiteurenForm(QWidget* parent)
    : TAfdrukkenRelatieLijstForm(Relatiesoort::Debiteur, parent)
{
    setObjectName(QStringLiteral("AfDrukkenDebiteurenForm"));
}
