/*
 * Marks the payment proposal for one selection and shows its rows for review, with the current
 * creditor above the grid and the total against the maximum. The marking comes before the proposal
 * table is opened, and the filter is set by then too. After that the grid, the labels and the
 * payment dialog all work on the one cursor of VoorstelTabel. Moving to another row refreshes the
 * labels, and closing the dialog makes the total anew.
 */
#include "followup/aanmbestcred2.h"

#include "data/hoofddm.h"
#include "followup/telebet.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/ui/datasource.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/messages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace rix::followup;

TAanmBestCredForm2::TAanmBestCredForm2(const BetaalSelectie& selectie, QWidget* parent)
    : Form(parent), selectie_(selectie)
{
    setObjectName(QStringLiteral("AanmBestCredForm2"));
    setWindowTitle(QStringLiteral("Selecteren betalingen crediteuren"));
    setDefaultCloseAction(rix::ui::CloseAction::Free);
    rix::db::Database& db = *Hoofddatamodule->RixDatabase;
    // Comes before the table is opened below, so that the rows read from TempBtrg already carry
    // the marks.
    MarkeerBetaalVoorstel(db, selectie_);

    VoorstelTabel = new rix::db::Table(&db, QStringLiteral("TempBtrg"), this);
    // The status is worked out per row and not stored. The field and its handler are set before
    // Open, so the first rows read already have their text.
    VoorstelTabel->AddCalculatedField(rix::db::textField("BetOfVerzStr", 10));
    VoorstelTabel->OnCalcFields = [](rix::db::DataSet& t) {
        auto s = [&t](const char* n) { return t.FieldByName(QString::fromLatin1(n))->AsString(); };
        t.FieldByName(QStringLiteral("BetOfVerzStr"))
            ->SetAsString(BetOfVerzStr(
                t.FieldByName(QStringLiteral("Betalen"))->AsBoolean(),
                t.FieldByName(QStringLiteral("Verzamelen"))->AsBoolean(),
                HeeftRekening(s("Postbanknummer"), s("BuitenlandseBanknummer"), s("Bankrekcred"))));
    };
    // The total is taken from this same table, so the filter decides both what the user sees and
    // what is summed.
    VoorstelTabel->SetFilter(BetaalVoorstelFilter(selectie_));
    VoorstelTabel->SetFiltered(true);
    VoorstelTabel->Open();
    VoorstelDS = new rix::ui::DataSource(VoorstelTabel, this);
    // With AutoEdit off and each column read-only, typing in the grid starts no edit. A row is
    // changed through the dialog that a double click opens.
    VoorstelDS->AutoEdit = false;

    DBGrid1 = new rix::ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(VoorstelDS);
    auto kolom = [](const char* veld, const char* titel) {
        rix::ui::Column c{QString::fromLatin1(veld), QString::fromLatin1(titel)};
        c.ReadOnly = true;
        return c;
    };
    DBGrid1->setColumns(
        {kolom("CrediteurNr", "Crednr"), kolom("FactuurNr", "FactuurNr"),
         kolom("FactuurDatum", "Fact.dat."), kolom("Betalingreferentie", "Betalingreferentie"),
         kolom("Vervaldatumfactuur", "Verv.dat.fact."), kolom("FactuurBedragVal", "Fact.bedr"),
         kolom("Valuta betaling", "Bet. bedr."), kolom("DatumVerwerking", "Verw.dat"),
         kolom("CredAutobetalen", "Auto.bet."), kolom("BetOfVerzStr", "Status")});
    // Ctrl+Del deletes nothing here.
    DBGrid1->OnKeyDown = [](int& key, Qt::KeyboardModifiers shift) {
        // Setting the key to 0 swallows it before the grid acts on it; Delete without Ctrl passes
        // unchanged.
        if (key == Qt::Key_Delete && (shift & Qt::ControlModifier))
            key = 0;
    };
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DBGrid1DblClick(); });

    auto label = [this](const char* naam) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(naam));
        return l;
    };
    CrediteurLabel = label("CrediteurLabel");
    AdresLabel = label("AdresLabel");
    PostPlaatsLabel = label("PostPlaatsLabel");
    LandLabel = label("LandLabel");
    BetTermLabel = label("BetTermLabel");
    KredLimietLabel = label("KredLimietLabel");
    CredValutaLabel = label("CredValutaLabel");
    DagboekLabel = label("DagboekLabel");
    ValutaLabel = label("ValutaLabel");
    MaxBedragLabel = label("MaxBedragLabel");
    // The maximum is fixed for the life of the form, so it is set once here and toonRij leaves it
    // alone.
    MaxBedragLabel->setText(selectie_.maximum.toString(2));
    TotBedragLabel = label("TotBedragLabel");
    auto* info = new QGridLayout;
    const struct {
        const char* tekst;
        QLabel* label;
    } regels[] = {{"Crediteur", CrediteurLabel},
                  {"Adres", AdresLabel},
                  {"Post/plts", PostPlaatsLabel},
                  {"Land", LandLabel},
                  {"Bet. term.", BetTermLabel},
                  {"Kred. limiet", KredLimietLabel},
                  {"Valuta crediteur", CredValutaLabel},
                  {"Dagboek", DagboekLabel},
                  {"Valuta", ValutaLabel},
                  {"Max. bedr.", MaxBedragLabel},
                  {"Tot. bedr.", TotBedragLabel}};
    int r = 0;
    for (const auto& regel : regels) {
        // Two pairs of caption and value share a grid row. The fourth entry, Land, has r = 3: row
        // 1, caption in column 2, value in column 3.
        info->addWidget(new QLabel(QString::fromUtf8(regel.tekst), this), r / 2, (r % 2) * 2);
        info->addWidget(regel.label, r / 2, (r % 2) * 2 + 1);
        ++r;
    }
    VerwerkenBitBtn = new QPushButton(QStringLiteral("&Verwerken"), this);
    VerwerkenBitBtn->setObjectName(QStringLiteral("VerwerkenBitBtn"));
    AfsluitenBitBtn = new QPushButton(QStringLiteral("&Afsluiten"), this);
    AfsluitenBitBtn->setObjectName(QStringLiteral("AfsluitenBitBtn"));
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(VerwerkenBitBtn);
    knoppen->addWidget(AfsluitenBitBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(info);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(knoppen);
    resize(900, 560);

    connect(VerwerkenBitBtn, &QPushButton::clicked, this, [this] { VerwerkenBitBtnClick(); });
    connect(AfsluitenBitBtn, &QPushButton::clicked, this, [this] { close(); });
    // Connected after Open, so the scrolling done while opening reaches no label. That is why the
    // constructor calls toonRij itself at the end.
    connect(VoorstelTabel, &rix::db::DataSet::scrolled, this, [this] { toonRij(); });

    // Needs TotBedragLabel and the open table. A proposal over the maximum gives its warning here,
    // before the form is on screen.
    BerekenTotaal();
    VoorstelTabel->First();
    // First need not move the cursor when it is already on the first row, so the labels are filled
    // by hand.
    toonRij();
}

void TAanmBestCredForm2::toonRij()
{
    auto s = [this](const char* n) {
        return VoorstelTabel->FieldByName(QString::fromLatin1(n))->AsString();
    };
    // Without a current row there is nothing to read. The labels keep what they showed, which is
    // blank when the proposal was empty from the start.
    if (VoorstelTabel->IsEmpty())
        return;
    CrediteurLabel->setText(s("CrediteurNr") + QLatin1Char(' ') + s("Crednaam"));
    AdresLabel->setText(s("CredAdres"));
    PostPlaatsLabel->setText(s("CredPostKode") + QLatin1Char(' ') + s("CredWoonplaats"));
    LandLabel->setText(s("CredLandA"));
    BetTermLabel->setText(s("CredAantalDagen") + QStringLiteral(" Dagen"));
    KredLimietLabel->setText(
        VoorstelTabel->FieldByName(QStringLiteral("CredKredietLimit"))->AsCurrency().toString(2));
    CredValutaLabel->setText(s("CredValuta"));
    DagboekLabel->setText(s("DGBKI") + QLatin1Char(' ') + s("DGBKIOms"));
    ValutaLabel->setText(s("ValutaFactuur"));
}

// A total equal to the maximum passes: with a maximum of 1000.00 a total of 1000.00 is silent and
// 1000.01 warns.
void TAanmBestCredForm2::BerekenTotaal()
{
    // Summing works on the table the grid shows and can move its cursor. The bookmark brings the
    // user back to the row that was current.
    const auto plek = VoorstelTabel->GetBookmark();
    const rix::sys::Money totaal = TotaalBetaling(*VoorstelTabel);
    VoorstelTabel->GotoBookmark(plek);
    TotBedragLabel->setText(totaal.toString(2));
    // The warning stops nothing.
    if (selectie_.maximum < totaal)
        rix::ui::MessageDlg(QStringLiteral("Totaal bedrag overschrijdt het maximale bedrag"),
                            rix::ui::MsgType::Warning);
}

// Does nothing on an empty proposal or for a creditor without an account, the same test that feeds
// the status column.
void TAanmBestCredForm2::DBGrid1DblClick()
{
    auto s = [this](const char* n) {
        return VoorstelTabel->FieldByName(QString::fromLatin1(n))->AsString();
    };
    if (VoorstelTabel->IsEmpty() ||
        !HeeftRekening(s("Postbanknummer"), s("BuitenlandseBanknummer"), s("Bankrekcred")))
        return;
    // The dialog gets the live table and not a copy, so it works on the row that is current here.
    auto* f = new TTeleBetalenForm(VoorstelTabel, this);
    f->exec();
    f->deleteLater();
    // Runs however the dialog was left, so the warning comes back each time as long as the total
    // is over the maximum.
    BerekenTotaal();
}

void TAanmBestCredForm2::VerwerkenBitBtnClick()
{
    // Payment runs are not made from the proposal: only the last run number is read.
    Hoofddatamodule->RixDatabase->SelectValue(
        QStringLiteral("SELECT MAX(BatchNr) AS laatste FROM BatchHfd"));
}

void TAanmBestCredForm2::FormClose(rix::ui::CloseAction& action)
{
    VoorstelTabel->Close();
    // Free lets the form be destroyed on closing; the table and data source are its children and
    // go with it.
    action = rix::ui::CloseAction::Free;
}
