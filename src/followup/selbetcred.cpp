/*
 * Shows the payment runs to creditors and lets the user start a new run or delete one. The
 * constructor opens the tables of the shared Hoofddatamodule, and from then on each scroll of
 * BatchHfdTable makes toonRun rewrite the labels from the current records. A new run is made in a
 * separate modal form, after which this one closes; a deletion goes through VerwijderBetaalRun and
 * is followed by a refresh. FormClose closes the tables again, so code that runs after it cannot
 * count on them being open.
 */
#include "followup/selbetcred.h"

#include "data/hoofddm.h"
#include "followup/aanmbestcred.h"
#include "followup/selbetcred_regels.h"
#include "platform/db/table.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/messages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TSelecterenBetalingenCrediteurenForm* SelecterenBetalingenCrediteurenForm = nullptr;

using rix::ui::Button;
using rix::ui::Buttons;
using rix::ui::MessageDlg;
using rix::ui::MsgType;

TSelecterenBetalingenCrediteurenForm::TSelecterenBetalingenCrediteurenForm(QWidget* parent)
    : Form(parent)
{
    setObjectName(QStringLiteral("SelecterenBetalingenCrediteurenForm"));
    setWindowTitle(QStringLiteral("Betalingen, betaling runs selecteren"));
    setDefaultCloseAction(rix::ui::CloseAction::Free);
    THoofddatamodule* dm = Hoofddatamodule;
    for (rix::db::Table* t : {dm->BatchHfdTable, dm->BatchRglTable, dm->DgbBnkBatchTable,
                              dm->DgbInkBatchTable, dm->ValutaBatchTable})
        t->Open();
    // BowCredTable may already be in use elsewhere. It is opened only when inactive, and
    // bowGeopend_ remembers that, so FormClose does not close it under another user of the data
    // module.
    if (!dm->BowCredTable->Active()) {
        dm->BowCredTable->Open();
        bowGeopend_ = true;
    }

    DBGrid1 = new rix::ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(dm->BatchHfdTableDS);
    auto kolom = [](const char* veld, const char* titel) {
        rix::ui::Column c{QString::fromLatin1(veld), QString::fromLatin1(titel)};
        c.ReadOnly = true;
        return c;
    };
    DBGrid1->setColumns({kolom("BatchNr", "Runnummer"), kolom("DatumAanmaak", "Datum"),
                         kolom("StatusOms", "Status")});
    auto label = [this](const char* naam) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(naam));
        return l;
    };
    RunnummerLabel = label("RunnummerLabel");
    DagboekBankLabel = label("DagboekBankLabel");
    BankrekeningLabel = label("BankrekeningLabel");
    DagboekInkoopLabel = label("DagboekInkoopLabel");
    MaximumLabel = label("MaximumLabel");
    TotaalLabel = label("TotaalLabel");
    AantalLabel = label("AantalLabel");
    auto* info = new QGridLayout;
    // The array copies the label pointers, so it has to come after the label() calls above.
    const struct {
        const char* tekst;
        QLabel* label;
    } regels[] = {{"Runnummer", RunnummerLabel},       {"Dagboek bankboek", DagboekBankLabel},
                  {"Bankrekening", BankrekeningLabel}, {"Dagboek inkoopboek", DagboekInkoopLabel},
                  {"Maximum bedrag ", MaximumLabel},   {"Totaalbedrag", TotaalLabel},
                  {"Aantal posten", AantalLabel}};
    int r = 0;
    // Caption and value share a grid row: r steps on only after the value label is placed, in the
    // second call.
    for (const auto& regel : regels) {
        info->addWidget(new QLabel(QString::fromUtf8(regel.tekst), this), r, 0);
        info->addWidget(regel.label, r++, 1);
    }
    NieuwBitBtn = new QPushButton(QStringLiteral("&Nieuw"), this);
    NieuwBitBtn->setObjectName(QStringLiteral("NieuwBitBtn"));
    VerwijderenBitBtn = new QPushButton(QStringLiteral("&Verwijderen"), this);
    VerwijderenBitBtn->setObjectName(QStringLiteral("VerwijderenBitBtn"));
    AnnulerenBitBtn = new QPushButton(QStringLiteral("&Annuleren"), this);
    AnnulerenBitBtn->setObjectName(QStringLiteral("AnnulerenBitBtn"));
    auto* knoppen = new QHBoxLayout;
    for (QPushButton* b : {NieuwBitBtn, VerwijderenBitBtn, AnnulerenBitBtn})
        knoppen->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(info);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(knoppen);

    // Connected only now that all the labels exist, because toonRun writes to every one of them.
    // Passing this as context ends the connection with the form, while the table belongs to the
    // data module.
    connect(dm->BatchHfdTable, &rix::db::DataSet::scrolled, this, [this] { toonRun(); });
    connect(NieuwBitBtn, &QPushButton::clicked, this, [this] { NieuwBitBtnClick(); });
    connect(VerwijderenBitBtn, &QPushButton::clicked, this, [this] { VerwijderenBitBtnClick(); });
    connect(AnnulerenBitBtn, &QPushButton::clicked, this, [this] { close(); });
    // The tables were opened before the connection was made, so the first run has to be shown by
    // hand.
    toonRun();
}

// Clears all labels before anything else, so that an empty run table, for instance after the last
// run is deleted, leaves no values of an earlier run on screen.
void TSelecterenBetalingenCrediteurenForm::toonRun()
{
    THoofddatamodule* dm = Hoofddatamodule;
    rix::db::Table* run = dm->BatchHfdTable;
    for (QLabel* l : {RunnummerLabel, DagboekBankLabel, BankrekeningLabel, DagboekInkoopLabel,
                      MaximumLabel, TotaalLabel, AantalLabel})
        l->clear();
    if (run->IsEmpty())
        return;
    // Also guards the daybook tables: when one has no record its part stays empty, and the daybook
    // label then shows just the code from the run.
    auto s = [](rix::db::Table* t, const char* n) {
        return t->IsEmpty() ? QString() : t->FieldByName(QString::fromLatin1(n))->AsString();
    };
    RunnummerLabel->setText(s(run, "BatchNr"));
    DagboekBankLabel->setText(s(run, "DgbKodeBankboek") + QLatin1Char(' ') +
                              s(dm->DgbBnkBatchTable, "Omschrijving"));
    BankrekeningLabel->setText(s(dm->DgbBnkBatchTable, "TelRek"));
    DagboekInkoopLabel->setText(s(run, "DgbKodeInkoopboek") + QLatin1Char(' ') +
                                s(dm->DgbInkBatchTable, "Omschrijving"));
    MaximumLabel->setText(s(run, "MaxBedrag"));
    TotaalLabel->setText(s(run, "Totaalbedrag"));
    AantalLabel->setText(s(run, "Aantalbet"));
}

// Hides this form while the new one runs modally and closes it afterwards, so the user does not
// come back to this list. The inner block destroys the hourglass object before exec starts, which
// limits it to the creation of the form.
void TSelecterenBetalingenCrediteurenForm::NieuwBitBtnClick()
{
    hide();
    TAanmBestCredForm* f = nullptr;
    {
        rix::ui::HourGlass wacht;
        f = rix::ui::createForm(AanmBestCredForm, this);
    }
    f->exec();
    close();
}

void TSelecterenBetalingenCrediteurenForm::VerwijderenBitBtnClick()
{
    rix::db::Table* run = Hoofddatamodule->BatchHfdTable;
    if (run->IsEmpty()) {
        MessageDlg(QStringLiteral("Er valt niks te verwijderen!"), MsgType::Warning);
        return;
    }
    // The number is read before the question, so the run named in the message is the one deleted.
    const qint64 nr = run->FieldByName(QStringLiteral("BatchNr"))->AsInteger();
    if (MessageDlg(QStringLiteral("Weet u zeker dat runnummer %1 wilt verwijderen ?").arg(nr),
                   MsgType::Warning, Buttons::YesNo) != Button::Yes)
        return;
    rix::followup::VerwijderBetaalRun(*Hoofddatamodule->RixDatabase, nr);
    // The deletion is done with SQL outside this table object, so it must read its rows again;
    // toonRun then follows whatever run has become current.
    run->Refresh();
    toonRun();
}

// Undoes what the constructor opened, with the run table closed last. BowCredTable is closed only
// if this form opened it.
void TSelecterenBetalingenCrediteurenForm::FormClose(rix::ui::CloseAction& action)
{
    THoofddatamodule* dm = Hoofddatamodule;
    for (rix::db::Table* t : {dm->BatchRglTable, dm->DgbBnkBatchTable, dm->DgbInkBatchTable,
                              dm->ValutaBatchTable, dm->BatchHfdTable})
        t->Close();
    if (bowGeopend_)
        dm->BowCredTable->Close();
    action = rix::ui::CloseAction::Free;
}
