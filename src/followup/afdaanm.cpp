/*
 * Lets the user choose a range of debtors, a language and texts, and prints or previews a reminder
 * letter for each debtor that qualifies. Changes in the number and language fields look up names
 * and default texts at once, and F2 opens the matching search window. BitBtn1Click takes what
 * stands in the fields, has AanmaningSelectie sort the debtors into categories, gathers the shared
 * layout in an AanmOpmaak and renders letter by letter. The language code found last is kept in
 * taalGevonden_, which links the language field to the captions of the letters.
 */
#include "followup/afdaanm.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "data/opzoeken.h"
#include "dialogs/zknalg.h"
#include "followup/aanmsel.h"
#include "followup/afdaanm_regels.h"
#include "followup/bdrvmem.h"
#include "followup/followup.h"
#include "followup/optaanm.h"
#include "followup/zknaanmt.h"
#include "masterdata/masterdata.h"
#include "platform/db/database.h"
#include "platform/report/output.h"
#include "platform/report/preview.h"
#include "platform/report/render.h"
#include "platform/sys/clock.h"
#include "platform/ui/application.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using rix::dialogs::ZoekenAlg;

TAfdrukkenAanmaningenForm* AfdrukkenAanmaningenForm = nullptr;

using namespace rix::followup;
using rix::ui::named;

namespace
{

// Dereferences the data module at each call, so Hoofddatamodule and its RixDatabase must exist
// before a lookup or a run starts.
rix::db::Database& db()
{
    return *Hoofddatamodule->RixDatabase;
}

} // namespace

// Creates the widgets first, then the layout, and connects the signals last: the handlers write to
// other widgets, which must all exist by then.
TAfdrukkenAanmaningenForm::TAfdrukkenAanmaningenForm(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("AfdrukkenAanmaningenForm"));
    setWindowTitle(QStringLiteral("Afdrukken aanmaning"));
    setProperty("helpContext", 4);
    setDefaultCloseAction(rix::ui::CloseAction::Free);

    auto edit = [this](const char* naam, bool alleenLezen = false) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(naam));
        e->setReadOnly(alleenLezen);
        return e;
    };
    auto speed = [this](const char* naam, const char* hint) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(naam));
        b->setText(QStringLiteral("..."));
        b->setToolTip(QString::fromUtf8(hint));
        return b;
    };
    DebNrEdit = edit("DebNrEdit");
    DebNaamEdit = edit("DebNaamEdit", true);
    TotEnMetDebNrEdit = edit("TotEnMetDebNrEdit");
    TotEnMetDebNaamEdit = edit("TotEnMetDebNaamEdit", true);
    TaalkodeEdit = edit("TaalkodeEdit");
    ZoekTaalSpeedButton = speed("ZoekTaalSpeedButton", "Zoeken van een taalkode");
    TaalEdit = edit("TaalEdit", true);
    // The language code gets the same limit of nine characters and the same key filter as the
    // debtor numbers.
    for (QLineEdit* e : {DebNrEdit, TotEnMetDebNrEdit, TaalkodeEdit}) {
        e->setMaxLength(9);
        rix::ui::setKeyFilter(e, rix::ui::KeyFilter::DigitsAndDot);
    }
    MedewerkersComboBox = new QComboBox(this);
    MedewerkersComboBox->setObjectName(QStringLiteral("MedewerkersComboBox"));
    MedewerkersComboBox->setEditable(true);
    rix::ui::onEnter(MedewerkersComboBox, [this] { VulMedewerkers(); });
    TitelEdit = edit("TitelEdit");
    // A starting title for a run without a language; TaalkodeEditChange replaces or clears it as
    // soon as the code changes.
    TitelEdit->setText(QStringLiteral("REKENINGOVERZICHT"));
    PrinterCheckBox = new QCheckBox(QStringLiteral("Direkt naar printer"), this);
    PrinterCheckBox->setObjectName(QStringLiteral("PrinterCheckBox"));
    BedrijfsgegevensCheckBox = new QCheckBox(QStringLiteral("Bedrijfsgegevens"), this);
    BedrijfsgegevensCheckBox->setObjectName(QStringLiteral("BedrijfsgegevensCheckBox"));
    BedrijfsgegevensBitBtn =
        named(new QPushButton(QStringLiteral("Wijzigen bedrijfsgegevens"), this),
              "BedrijfsgegevensBitBtn");
    AanmaningTekstMemo = new QPlainTextEdit(this);
    AanmaningTekstMemo->setObjectName(QStringLiteral("AanmaningTekstMemo"));
    ZoekenAanhefTekstenSpeedButton = speed("ZoekenAanhefTekstenSpeedButton", "");
    AanmaningSluitTekstMemo = new QPlainTextEdit(this);
    AanmaningSluitTekstMemo->setObjectName(QStringLiteral("AanmaningSluitTekstMemo"));
    SpeedButton1 = speed("SpeedButton1", "");
    BitBtn1 = named(new QPushButton(QStringLiteral("Uitvoer"), this), "BitBtn1");
    GeselecteerdBitBtn =
        named(new QPushButton(QStringLiteral("Info selectie"), this), "GeselecteerdBitBtn");
    LayoutBitBtn = named(new QPushButton(QStringLiteral("Opties"), this), "LayoutBitBtn");
    BitBtn2 = named(new QPushButton(QStringLiteral("&Afsluiten"), this), "BitBtn2");

    auto* g = new QGridLayout;
    int rij = 0;
    // Adds one grid row: the label in column 0 and the widgets from column 1 on. It captures rij
    // by reference, so the order of the calls below is the order on screen.
    auto regel = [&](const char* label, std::initializer_list<QWidget*> ws) {
        g->addWidget(new QLabel(QString::fromUtf8(label), this), rij, 0);
        int k = 1;
        for (QWidget* w : ws)
            g->addWidget(w, rij, k++);
        ++rij;
    };
    regel("Debiteurnummer", {DebNrEdit, DebNaamEdit});
    regel("T / M", {TotEnMetDebNrEdit, TotEnMetDebNaamEdit});
    regel("Taal", {TaalkodeEdit, ZoekTaalSpeedButton, TaalEdit});
    regel("Medewerker", {MedewerkersComboBox});
    regel("Titel", {TitelEdit});
    regel("", {PrinterCheckBox, BedrijfsgegevensCheckBox, BedrijfsgegevensBitBtn});
    regel("Aanmaning tekst", {AanmaningTekstMemo, ZoekenAanhefTekstenSpeedButton});
    regel("Sluittekst", {AanmaningSluitTekstMemo, SpeedButton1});
    auto* knoppen = new QHBoxLayout;
    for (QPushButton* b : {BitBtn1, GeselecteerdBitBtn, LayoutBitBtn, BitBtn2})
        knoppen->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(g);
    layout->addLayout(knoppen);

    connect(DebNrEdit, &QLineEdit::textChanged, this, [this] { toonNaam(DebNrEdit, DebNaamEdit); });
    connect(TotEnMetDebNrEdit, &QLineEdit::textChanged, this,
            [this] { toonNaam(TotEnMetDebNrEdit, TotEnMetDebNaamEdit); });
    // The upper bound is filled on leaving the field and not on textChanged: while 1205 is being
    // typed, the first change would already put "1" there, and DebNrEditExit leaves a filled bound
    // alone.
    connect(DebNrEdit, &QLineEdit::editingFinished, this, [this] { DebNrEditExit(); });
    connect(TaalkodeEdit, &QLineEdit::textChanged, this, [this] { TaalkodeEditChange(); });
    connect(ZoekTaalSpeedButton, &QToolButton::clicked, this, [this] { ZoekTaal(); });
    // The flag of KiesAanmTekst chooses the kind of text: false for the opening text here, true
    // for the closing text under SpeedButton1. The result replaces the whole memo.
    connect(ZoekenAanhefTekstenSpeedButton, &QToolButton::clicked, this, [this] {
        AanmaningTekstMemo->setPlainText(
            KiesAanmTekst(this, false, QStringLiteral("Tekst")).toString());
    });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] {
        AanmaningSluitTekstMemo->setPlainText(
            KiesAanmTekst(this, true, QStringLiteral("Tekst")).toString());
    });
    connect(BedrijfsgegevensCheckBox, &QCheckBox::toggled, this,
            [this] { UpdateCompanyDetailsButton(); });
    connect(BedrijfsgegevensBitBtn, &QPushButton::clicked, this,
            [this] { BedrijfsgegevensBitBtnClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(GeselecteerdBitBtn, &QPushButton::clicked, this, [this] { GeselecteerdBitBtnClick(); });
    connect(LayoutBitBtn, &QPushButton::clicked, this, [this] { LayoutBitBtnClick(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { close(); });
    // toggled fires on a change alone, so the button needs its first state set here.
    UpdateCompanyDetailsButton();
}

// Runs at each change of a number field. Text that is not a whole number, such as an empty field
// or "12.5" (the key filter lets a dot through), clears the name instead of leaving that of an
// earlier number.
void TAfdrukkenAanmaningenForm::toonNaam(QLineEdit* nummer, QLineEdit* naam)
{
    bool ok = false;
    const qint64 nr = nummer->text().trimmed().toLongLong(&ok);
    naam->setText(ok ? rix::data::RelatieNaam(db(), rix::data::Relatiekant::Debiteur, nr)
                     : QString());
}

// Makes a run for a single debtor the default: entering 1205 alone gives the range 1205 to 1205.
// An upper bound that is already filled stays as it is.
void TAfdrukkenAanmaningenForm::DebNrEditExit()
{
    if (TotEnMetDebNrEdit->text().isEmpty())
        TotEnMetDebNrEdit->setText(DebNrEdit->text());
}

// Runs at each change of the code, also when ZoekTaal sets it. With languages 1 and 12, typing
// "12" loads language 1 first and then language 12. Title and both memos are overwritten or
// cleared each time, so changes the user made in them last until the code changes again.
void TAfdrukkenAanmaningenForm::TaalkodeEditChange()
{
    const QString kode = TaalkodeEdit->text().trimmed();
    const bool gevonden =
        !kode.isEmpty() &&
        db().SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM AanmTL WHERE TaalKode = ?"),
                         {kode})
                .toInt() > 0;
    if (!gevonden) {
        TaalEdit->clear();
        TitelEdit->clear();
        AanmaningTekstMemo->clear();
        AanmaningSluitTekstMemo->clear();
        return;
    }
    // Reached for an existing AanmTL code alone. BitBtn1Click hands it to LeesAanmTeksten for the
    // captions; as long as no code has been found it is empty, and the captions then come from the
    // first language row.
    taalGevonden_ = kode;
    auto waarde = [&](const char* sql) {
        return db().SelectValue(QString::fromLatin1(sql), {kode}).toString();
    };
    auto taal = [&](const QString& veld) {
        return rix::data::Opzoeken(db(), QStringLiteral("AanmTL"), QStringLiteral("TaalKode"), kode,
                                   veld)
            .toString();
    };
    TaalEdit->setText(taal(QStringLiteral("TaalOmschrijving")));
    TitelEdit->setText(taal(QStringLiteral("RekeningoverzichtText")));
    // Opening texts live in AanMText and closing texts in AanMSTxt, each reached through its own
    // default code in the language row. The inner join gives no row when that code is missing or
    // unknown, which leaves the memo empty.
    AanmaningTekstMemo->setPlainText(
        waarde("SELECT t.Tekst FROM AanmTL l JOIN AanMText t ON t.TekstKode = "
               "l.AanmaningsDefaultkode WHERE l.TaalKode = ?"));
    AanmaningSluitTekstMemo->setPlainText(
        waarde("SELECT t.Tekst FROM AanmTL l JOIN AanMSTxt t ON t.TekstKode = "
               "l.SluitTextDefaultkode WHERE l.TaalKode = ?"));
}

void TAfdrukkenAanmaningenForm::ZoekDebiteur(QLineEdit* edit)
{
    auto* z = new TZoekenDebiteurenForm(this);
    z->exec();
    // Without a choice the number stays as it was. With one, setText fires textChanged, so the
    // name next to the field follows by itself.
    if (z->Geselecteerd)
        edit->setText(QString::number(z->Debiteurnummer));
    z->deleteLater();
}

void TAfdrukkenAanmaningenForm::ZoekTaal()
{
    QString result;
    ZoekenAlg(QStringLiteral("Zoeken talen voor het aanmanings overzicht"), QStringLiteral("Rix"),
              QStringLiteral("Select * From AanmTL.db  Order by TaalKode"), {},
              QStringLiteral("TaalKode"), QStringLiteral("TaalKode"), {}, {}, {80}, false, result);
    // An empty result means nothing was chosen and keeps the present code. Otherwise setText runs
    // TaalkodeEditChange, which loads the title and texts.
    if (!result.isEmpty()) {
        TaalkodeEdit->setText(result);
        TaalkodeEdit->setFocus();
    }
}

namespace
{
rix::followup::WerknemerNamen& werknemerNamen()
{
    // A static inside the function exists from the first call on, so a registration made during
    // program start finds it constructed whatever the order of initialisation.
    static rix::followup::WerknemerNamen namen;
    return namen;
}
} // namespace

void rix::followup::RegistreerWerknemerNamen(WerknemerNamen namen)
{
    // A later registration replaces an earlier one. Until there is one the function is empty, and
    // VulMedewerkers leaves the list without items.
    werknemerNamen() = std::move(namen);
}

void TAfdrukkenAanmaningenForm::VulMedewerkers()
{
    // The employees come with the made-to-measure module; a typed name stays.
    const QString tekst = MedewerkersComboBox->currentText();
    MedewerkersComboBox->clear();
    if (werknemerNamen())
        MedewerkersComboBox->addItems(werknemerNamen()(*Hoofddatamodule->RixDatabase));
    // Must come last: adding items to an empty combo box makes the first one current and puts it
    // in the edit field, over the name the user typed.
    MedewerkersComboBox->setEditText(tekst);
}

void TAfdrukkenAanmaningenForm::UpdateCompanyDetailsButton()
{
    BedrijfsgegevensBitBtn->setEnabled(BedrijfsgegevensCheckBox->isChecked());
}

void TAfdrukkenAanmaningenForm::BedrijfsgegevensBitBtnClick()
{
    rix::ui::createForm(BedrijfsgegevensmemoForm, this)->exec();
}

void TAfdrukkenAanmaningenForm::LayoutBitBtnClick()
{
    rix::ui::createForm(OptiesAanmaningenForm, this)->exec();
}

void TAfdrukkenAanmaningenForm::GeselecteerdBitBtnClick()
{
    if (DebNrEdit->text().trimmed().isEmpty() || TotEnMetDebNrEdit->text().trimmed().isEmpty()) {
        rix::ui::ShowMessage(QStringLiteral("Geef een juiste selectie van de debiteuren op!"));
        return;
    }
    // Declared outside the block so that the hourglass covers building the selection but is gone
    // before exec opens the window and waits for the user.
    TFormSelectie* f = nullptr;
    {
        rix::ui::HourGlass wacht;
        f = rix::ui::createForm(FormSelectie, this);
        f->BuildReminderSelection(DebNrEdit->text(), TotEnMetDebNrEdit->text());
    }
    f->exec();
}

// Runs in three stages: check the fields, select the debtors and collect what the letters share,
// then make one letter at a time. The earlier returns leave the database untouched, since the work
// table is filled after the checks.
void TAfdrukkenAanmaningenForm::BitBtn1Click()
{
    BitBtn1->setEnabled(false);
    // The destructor switches the button on again at whichever return is taken, so a new exit
    // needs no code for it.
    struct Weer {
        QPushButton* b;
        ~Weer() { b->setEnabled(true); }
    } weer{BitBtn1};
    for (QLineEdit* e : {DebNrEdit, TotEnMetDebNrEdit})
        if (e->text().isEmpty()) {
            rix::ui::ShowMessage(QStringLiteral("Vul eerst een debiteurkode in"));
            e->setFocus();
            return;
        }
    if (TitelEdit->text().trimmed().isEmpty()) {
        rix::ui::ShowMessage(QStringLiteral("U moet eerst een titel invullen."));
        TitelEdit->setFocus();
        return;
    }

    QList<AanmSelectieRij> rijen;
    {
        rix::ui::HourGlass wacht;
        rijen = AanmaningSelectie(db(), DebNrEdit->text(), TotEnMetDebNrEdit->text());
        // False asks for the plain table without category columns. The loop below works from rijen
        // and does not read the table back.
        VulAanmWerktabel(db(), rijen, false);
    }
    AanmOpmaak opmaak;
    opmaak.teksten = LeesAanmTeksten(db(), taalGevonden_, TitelEdit->text());
    // The letter takes the memo as it stands, so a text adapted by hand goes out without changing
    // the stored one.
    opmaak.aanmaningTekst = AanmaningTekstMemo->toPlainText();
    opmaak.sluitTekst = AanmaningSluitTekstMemo->toPlainText();
    opmaak.medewerker = MedewerkersComboBox->currentText();
    if (BedrijfsgegevensCheckBox->isChecked())
        opmaak.bedrijfsgegevens = TBedrijfsgegevensmemoForm::Lees(BedrijfsNummer);
    opmaak.plaatsEnDatum =
        PlaatsEnDatum(rix::data::BedrijfsGegeven(*Hoofddatamodule->RixBedrijfDatabase,
                                                 BedrijfsNummer, QStringLiteral("Woonplaats"))
                          .toString(),
                      rix::sys::Clock::today());
    for (const AanmSelectieRij& r : rijen) {
        // The selection also holds the inactive, excluded and paid-up debtors; they are in the
        // work table but get no letter.
        if (r.categorie != AanmCategorie::Aanmanen)
            continue;
        // Read at every letter, as the file may change between them.
        opmaak.opties = LeesAanmaningOpties(TOptiesAanmaningenForm::IniPad());
        // The items are read afresh for each letter. They can have changed since the selection was
        // made, for instance while a preview was open, so a debtor without items left is passed
        // over.
        const AanmBrief brief = AanmaningsBrief(db(), r.debiteurNummer);
        if (brief.posten.isEmpty())
            continue;
        auto doc = std::make_shared<rix::report::PageDocument>(AanmaningRapport(brief, opmaak));
        // The letter goes to the default printer; a letter that did not go out ends the run,
        // so the user knows which reminders were sent.
        if (PrinterCheckBox->isChecked()) {
            // Each letter is its own print job, named after the debtor. Returning here skips the
            // debtors that follow; those before it have been printed.
            if (rix::report::output(*doc, rix::report::PrintOptions{},
                                    QStringLiteral("Aanmaning %1").arg(r.debiteurNummer),
                                    this) != rix::report::PrintResult::Printed)
                return;
        } else
            rix::report::previewDocument(doc, rix::report::PrintOptions{}, windowTitle(), this);
    }
}

void TAfdrukkenAanmaningenForm::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers)
{
    if (key != Qt::Key_F2)
        return;
    // Comparing sender with the two fields is what makes the cast to QLineEdit below valid. The
    // key is set to 0 in the branches that handle F2; elsewhere it keeps its value.
    if (sender == DebNrEdit || sender == TotEnMetDebNrEdit) {
        key = 0;
        ZoekDebiteur(static_cast<QLineEdit*>(sender));
    } else if (sender == TaalkodeEdit) {
        key = 0;
        ZoekTaal();
    }
}
