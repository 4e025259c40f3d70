/*
 * Runs a selection form and turns what is chosen there into a printed or previewed list. With a
 * table in the instelling a click goes through Selecteer, VoorAfdrukken, MaakLijst and Uitvoeren;
 * without one the document comes from Maak and goes straight to Uitvoeren. Both constructors fill
 * instelling_ before they call bouw, which reads the caption from it and makes the grid that Grens
 * adds its rows to. The table belongs to the data module and may be in use elsewhere, so the click
 * handler puts its range and open state back on every way out.
 */
#include "dialogs/afdruklijst.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "dialogs/afdruklijst_regels.h"
#include "platform/db/table.h"
#include "platform/report/dbsource.h"
#include "platform/report/output.h"
#include "platform/report/render.h"
#include "platform/report/report.h"
#include "platform/ui/application.h"
#include "platform/ui/messages.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace rix::report;
using namespace rix::dialogs;

// Both columns name a field of the table itself, so neither needs a Waarde function. Kode takes 0
// to 20 and Omschrijving starts at 25, which leaves 5 between them.
LijstInstelling rix::dialogs::CategorieLijst(const QString& relatie,
                                             std::function<rix::db::Table*()> tabel)
{
    LijstInstelling l;
    l.Caption = QStringLiteral("Afdrukken %1 categorieën").arg(relatie);
    l.LabelVan = QStringLiteral("Categoriekode vanaf");
    l.LabelTot = QStringLiteral("Categoriekode tot en met");
    l.Titel = QStringLiteral("Overzicht %1 categorieën").arg(relatie);
    l.Tabel = std::move(tabel);
    l.Sleutel = QStringLiteral("Kode");
    l.Kolommen = {{QStringLiteral("Kode"), 0, 20, QStringLiteral("Kode"), {}, {}},
                  {QStringLiteral("Omschrijving"), 25, 80, QStringLiteral("Omschrijving"), {}, {}}};
    l.LeegVan = QStringLiteral("00");
    l.LeegTot = QStringLiteral("99");
    return l;
}

// One function shared by all these forms, given by reference so that an assignment to the result
// replaces it. It stays empty until someone assigns it, and Uitvoeren tests for that.
TAfdrukkenLijstForm::UitvoerFunctie& TAfdrukkenLijstForm::Uitvoer()
{
    static UitvoerFunctie f;
    return f;
}

// Uses a table object of its own, without record locks, and lets it go on return. A number that
// gives no value ends as an empty string, so the page header then has a blank name.
QString TAfdrukkenLijstForm::BedrijfsNaam()
{
    rix::db::Table t(Hoofddatamodule->RixBedrijfDatabase, QStringLiteral("bdrksn"));
    t.SetRecordLocks(false);
    t.Open();
    return t.Lookup(QStringLiteral("Nummer"), BedrijfsNummer, QStringLiteral("Naam")).toString();
}

// Needs an instelling whose Tabel can be called, and a Hoofddatamodule with its database: both are
// used here to fill in the default bounds.
TAfdrukkenLijstForm::TAfdrukkenLijstForm(rix::dialogs::LijstInstelling instelling, QWidget* parent)
    : rix::ui::Form(parent), instelling_(std::move(instelling))
{
    bouw();
    // Grens returns only the edit, so the label is fetched back from the grid. That relies on
    // these being the first two Grens calls, which take rows 0 and 1; a bound added before them
    // would shift both look-ups.
    VanEdit = Grens(QStringLiteral("VanEdit"), instelling_.LabelVan, 9);
    VanLabel = qobject_cast<QLabel*>(grenzen_->itemAtPosition(0, 0)->widget());
    VanLabel->setObjectName(QStringLiteral("VanLabel"));
    TotEdit = Grens(QStringLiteral("TotEdit"), instelling_.LabelTot, 9);
    TotLabel = qobject_cast<QLabel*>(grenzen_->itemAtPosition(1, 0)->widget());
    TotLabel->setObjectName(QStringLiteral("TotLabel"));

    // The table is only asked for its name here, not opened. With StandaardTabel and StandaardVeld
    // empty the defaults come from the listed table's own key: a category table with codes 03 to
    // 41 starts with 03 and 41, an empty one with 00 and 99.
    rix::db::Table* tabel = instelling_.Tabel();
    const LijstStandaard standaard = LijstStandaardBereik(
        *Hoofddatamodule->RixDatabase,
        instelling_.StandaardTabel.isEmpty() ? tabel->TableName() : instelling_.StandaardTabel,
        instelling_.StandaardVeld.isEmpty() ? instelling_.Sleutel : instelling_.StandaardVeld,
        instelling_.LeegVan, instelling_.LeegTot);
    VanEdit->setText(standaard.Van);
    TotEdit->setText(standaard.Tot);
}

// Leaves instelling_.Tabel empty, which is what sends the click handler to Maak. VanEdit and
// TotEdit stay null, so a derived form must keep the edits it gets from its own Grens calls.
TAfdrukkenLijstForm::TAfdrukkenLijstForm(const QString& caption, const QString& groep,
                                         QWidget* parent)
    : rix::ui::Form(parent)
{
    instelling_.Caption = caption;
    instelling_.Titel = caption;
    instelling_.Groep = groep;
    bouw();
}

void TAfdrukkenLijstForm::bouw()
{
    setWindowTitle(instelling_.Caption);
    setDefaultCloseAction(rix::ui::CloseAction::Free);

    auto* hoofd = new QVBoxLayout(this);
    // Added to the layout while still empty, so that bounds made after bouw still appear above the
    // options.
    grenzen_ = new QGridLayout;
    hoofd->addLayout(grenzen_);

    // Kept as a member so that a derived form can put its own option boxes beside the destination.
    OptieLayout = new QHBoxLayout;
    auto* uitvoer = new QGroupBox(this);
    auto* uitvoerLayout = new QVBoxLayout(uitvoer);
    PrinterRadioButton = new QRadioButton(QStringLiteral("Printer"), uitvoer);
    PrinterRadioButton->setObjectName(QStringLiteral("PrinterRadioButton"));
    SchermRadioButton = new QRadioButton(QStringLiteral("Scherm"), uitvoer);
    SchermRadioButton->setObjectName(QStringLiteral("SchermRadioButton"));
    // The two buttons share a parent and so exclude each other; a click without a choice goes to
    // the screen.
    SchermRadioButton->setChecked(true);
    uitvoerLayout->addWidget(PrinterRadioButton);
    uitvoerLayout->addWidget(SchermRadioButton);
    OptieLayout->addWidget(uitvoer);
    hoofd->addLayout(OptieLayout);

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    AfdrukkenBitBtn = new QPushButton(QStringLiteral("A&fdrukken"), this);
    AfdrukkenBitBtn->setObjectName(QStringLiteral("AfdrukkenBitBtn"));
    AfsluitenBitBtn = new QPushButton(QStringLiteral("&Afsluiten"), this);
    AfsluitenBitBtn->setObjectName(QStringLiteral("AfsluitenBitBtn"));
    knoppen->addWidget(AfdrukkenBitBtn);
    knoppen->addWidget(AfsluitenBitBtn);
    hoofd->addLayout(knoppen);
    connect(AfdrukkenBitBtn, &QPushButton::clicked, this,
            [this] { rix::ui::guarded(AfdrukkenBitBtn, [this] { AfdrukkenBitBtnClick(); }); });
    connect(AfsluitenBitBtn, &QPushButton::clicked, this, [this] { close(); });
}

// Each call takes the next free row, counted by grensRijen_. A text longer than `lengte` is cut to
// that length, whether it comes in as `standaard` or is set later.
QLineEdit* TAfdrukkenLijstForm::Grens(const QString& naam, const QString& label, int lengte,
                                      const QString& standaard)
{
    auto* edit = new QLineEdit(standaard, this);
    edit->setObjectName(naam);
    edit->setMaxLength(lengte);
    const int rij = grensRijen_++;
    auto* l = new QLabel(label, this);
    l->setBuddy(edit);
    grenzen_->addWidget(l, rij, 0);
    grenzen_->addWidget(edit, rij, 1);
    return edit;
}

TAfdrukkenLijstForm::~TAfdrukkenLijstForm() = default;

// A function set in Uitvoer replaces the normal output entirely and is not told the printer group.
void TAfdrukkenLijstForm::Uitvoeren(const PageDocument& doc, bool scherm)
{
    if (Uitvoer())
        Uitvoer()(doc, scherm, instelling_.Titel);
    else
        output(doc, instelling_.Groep, instelling_.Titel, scherm);
}

void TAfdrukkenLijstForm::AfdrukkenBitBtnClick()
{
    // Blocks a second click while a message box or preview keeps the event loop running. Weer
    // enables the button again on every return and also when an exception passes.
    AfdrukkenBitBtn->setEnabled(false);
    struct Weer {
        QPushButton* knop;
        ~Weer() { knop->setEnabled(true); }
    } weer{AfdrukkenBitBtn};

    if (!instelling_.Tabel) {
        const std::optional<PageDocument> doc = Maak();
        if (doc)
            Uitvoeren(*doc, SchermRadioButton->isChecked());
        return;
    }

    auto onjuist = [this] {
        rix::ui::MessageDlg(QStringLiteral("Onjuiste selectie!"), rix::ui::MsgType::Information);
        VanEdit->setFocus();
    };
    const QString van = VanEdit->text();
    const QString tot = TotEdit->text();
    // Only a really empty text is refused here; spaces go on to Selecteer, which decides about
    // them.
    if (van.isEmpty() || tot.isEmpty()) {
        onjuist();
        return;
    }

    // The table may be open beneath for another window: close only what this print opened.
    rix::db::Table* tabel = instelling_.Tabel();
    const bool wasOpen = tabel->Active();
    // Declared before the table is opened, so it also covers a failed Open and a refused
    // selection. It runs when the handler ends, thus after Uitvoeren: first the range goes, then
    // what Selecteer set besides it, and last the table is closed if it was closed before.
    struct Herstel {
        TAfdrukkenLijstForm* form;
        rix::db::Table* t;
        bool open;
        // Clean-up never throws: a database error here (a dropped connection) is reported
        // and the remaining steps still run.
        ~Herstel()
        {
            rix::ui::guarded(form, [this] { t->CancelRange(); });
            rix::ui::guarded(form, [this] { form->SelectieOpheffen(*t); });
            if (!open)
                rix::ui::guarded(form, [this] { t->Close(); });
        }
    } herstel{this, tabel, wasOpen};
    std::optional<QString> selectie;
    // An exception while opening or selecting ends in the same message as a refused selection.
    // Errors from VoorAfdrukken onwards fall outside this block and reach the guard around the
    // click.
    try {
        if (!wasOpen)
            tabel->Open();
        selectie = Selecteer(*tabel, van, tot);
    } catch (const std::exception&) {
        selectie.reset();
    }
    if (!selectie) {
        onjuist();
        return;
    }
    // Stops without a message of its own; herstel still undoes the range.
    if (!VoorAfdrukken())
        return;
    Uitvoeren(MaakLijst(*tabel, *selectie), SchermRadioButton->isChecked());
}

std::optional<QString> TAfdrukkenLijstForm::Selecteer(rix::db::Table& tabel, const QString& van,
                                                      const QString& tot)
{
    // The bounds are converted before the table is touched, so a refusal here leaves its index and
    // range as they were.
    const std::optional<LijstBereik> bereik =
        LijstBereikVan(tabel.TableName(), instelling_.Sleutel, van, tot);
    if (!bereik)
        return std::nullopt;
    // The range applies to the fields of the current index, so the index has to be set first.
    tabel.SetIndexFieldNames(instelling_.Sleutel);
    tabel.SetRange({bereik->Van}, {bereik->Tot});
    return LijstSelectieTekst(van, tot);
}

// Reads the rows through the range already set on the table. The report points to the local
// `bron`, so generate must finish before this method returns; only the finished document leaves
// it.
PageDocument TAfdrukkenLijstForm::MaakLijst(rix::db::Table& tabel, const QString& selectie) const
{
    DataSetSource bron(tabel);
    Report r(instelling_.Titel);
    r.page = PageSetup::a4(instelling_.Liggend ? PageSetup::Landscape : PageSetup::Portrait);
    r.data = &bron;
    // A range without rows still gives a page with the headings and the selection text.
    r.printIfEmpty = true;
    const double breedte = r.page.printableWidth();

    auto& kop = r.addPageHeader(QStringLiteral("PageHeader"), 28);
    kop.addLabel(QStringLiteral("Bedrijfsnaam"), 0, 0, BedrijfsNaam());
    kop.addLabel(QStringLiteral("Titel"), 0, 6, instelling_.Titel).setBold().setFontSize(12);
    kop.addSystemData(QStringLiteral("Tijd"), breedte, 0, SystemData::Time)
        .setAlignment(Qt::AlignRight);
    kop.addSystemData(QStringLiteral("Datum"), breedte, 5, SystemData::Date)
        .setAlignment(Qt::AlignRight);
    kop.addLabel(QStringLiteral("Selectie"), 0, 13, selectie);
    kop.addLine(QStringLiteral("Lijn"), 0, 19, breedte);
    auto& regel = r.addDetail(QStringLiteral("Detail"), 5);
    int n = 0;
    for (const LijstKolom& k : instelling_.Kolommen) {
        // The number rises for every column, so heading Kolom2Titel always belongs to cell Kolom2.
        // Waarde goes before Veld when both are set; a column with neither prints just its
        // heading.
        const QString naam = QStringLiteral("Kolom%1").arg(++n);
        kop.addLabel(naam + QStringLiteral("Titel"), k.Links, 21, k.Titel).setBold();
        if (k.Waarde)
            regel.addExpression(naam, k.Links, 0, k.Breedte, k.Waarde, k.Masker);
        else if (!k.Veld.isEmpty())
            regel.addField(naam, k.Links, 0, k.Breedte, k.Veld, k.Masker);
    }
    auto& voet = r.addPageFooter(QStringLiteral("PageFooter"), 8);
    voet.addSystemData(QStringLiteral("Pagina"), breedte / 2, 2, SystemData::PageNumber,
                       QStringLiteral("Pagina  "))
        .setAlignment(Qt::AlignHCenter);
    return r.generate();
}
