#include "entry/inbmem1.h"

#include "data/boekingopslag.h"
#include "data/hoofddm.h"
#include "entry/inbmem1_regels.h"
#include "entry/inbmem2.h"
#include "platform/db/table.h"
#include "platform/sys/clock.h"
#include "platform/sys/formats.h"
#include "platform/ui/application.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

TInboekenMemboek1Form* InboekenMemboek1Form = nullptr;

TInboekenMemboek1Form::TInboekenMemboek1Form(QWidget* parent) : rix::ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Inboeken memoriaal"));
    THoofddatamodule* dm = Hoofddatamodule;
    for (rix::db::Table* t : {dm->InbMemperdagboektabel, dm->InboekenMemhoofdtabel,
                              dm->InboekenMemRegeltabel, dm->BowCredTable, dm->BowDebTable})
        tabellen_.Open(t);

    DagboekTabel = new rix::db::Table(dm->RixDatabase, QStringLiteral("dagbkn"), this);
    DagboekTabel->SetName(QStringLiteral("DagboekTabel"));
    DagboekTabel->SetRecordLocks(false);
    DagboekTabel->SetFilter(rix::entry::MemoriaalDagboekFilter());
    DagboekTabel->SetFiltered(true);
    DagboekTabel->Open();

    auto* vorm = new QFormLayout;
    auto* dagboekRij = new QHBoxLayout;
    DagboekkodeDBEdit = new QLineEdit(this);
    DagboekkodeDBEdit->setObjectName(QStringLiteral("DagboekkodeDBEdit"));
    rix::ui::setKeyFilter(DagboekkodeDBEdit, rix::ui::KeyFilter::Digits);
    DagboekOmschrijvingDBEdit = new QLineEdit(this);
    DagboekOmschrijvingDBEdit->setObjectName(QStringLiteral("DagboekOmschrijvingDBEdit"));
    DagboekOmschrijvingDBEdit->setReadOnly(true);
    DagboekOmschrijvingDBEdit->setFocusPolicy(Qt::NoFocus);
    dagboekRij->addWidget(DagboekkodeDBEdit);
    dagboekRij->addWidget(DagboekOmschrijvingDBEdit, 1);
    vorm->addRow(QStringLiteral("Dagboek"), dagboekRij);
    DagboekDBLookupComboBox = new QComboBox(this);
    DagboekDBLookupComboBox->setObjectName(QStringLiteral("DagboekDBLookupComboBox"));
    DagboekDBLookupComboBox->setMaxVisibleItems(6);
    DagboekDBLookupComboBox->view()->setMinimumWidth(350);
    for (DagboekTabel->First(); !DagboekTabel->Eof(); DagboekTabel->Next())
        DagboekDBLookupComboBox->addItem(
            QStringLiteral("%1  %2  %3")
                .arg(DagboekTabel->FieldByName(QStringLiteral("Kode"))->AsString(),
                     DagboekTabel->FieldByName(QStringLiteral("Omschrijving"))->AsString(),
                     DagboekTabel->FieldByName(QStringLiteral("Dagboektype"))->AsString()),
            DagboekTabel->FieldByName(QStringLiteral("Kode"))->AsInteger());
    DagboekDBLookupComboBox->setCurrentIndex(-1);
    vorm->addRow(QString(), DagboekDBLookupComboBox);
    BoekjaarEdit = new QLineEdit(this);
    BoekjaarEdit->setObjectName(QStringLiteral("BoekjaarEdit"));
    BoekjaarEdit->setMaxLength(4);
    rix::ui::setKeyFilter(BoekjaarEdit, rix::ui::KeyFilter::DigitsAndDot);
    vorm->addRow(QStringLiteral("Boekjaar"), BoekjaarEdit);
    PeriodeEdit = new QLineEdit(this);
    PeriodeEdit->setObjectName(QStringLiteral("PeriodeEdit"));
    PeriodeEdit->setMaxLength(2);
    rix::ui::setKeyFilter(PeriodeEdit, rix::ui::KeyFilter::DigitsAndDot);
    vorm->addRow(QStringLiteral("Periode"), PeriodeEdit);

    auto* knoppen = new QHBoxLayout;
    BoekenBitBtn = new QPushButton(QStringLiteral("&Boeken"), this);
    BoekenBitBtn->setObjectName(QStringLiteral("BoekenBitBtn"));
    BoekenBitBtn->setToolTip(QStringLiteral("Opslaan"));
    AnnulerenBitBtn = new QPushButton(QStringLiteral("&Annuleren"), this);
    AnnulerenBitBtn->setObjectName(QStringLiteral("AnnulerenBitBtn"));
    AnnulerenBitBtn->setToolTip(QStringLiteral("Annuleren"));
    for (QPushButton* k : {BoekenBitBtn, AnnulerenBitBtn}) {
        k->setAutoDefault(false);
        knoppen->addWidget(k);
    }
    auto* hoofd = new QVBoxLayout(this);
    hoofd->addLayout(vorm);
    hoofd->addLayout(knoppen);

    connect(BoekenBitBtn, &QPushButton::clicked, this,
            [this] { rix::ui::guarded(BoekenBitBtn, [this] { BoekenBitBtnClick(); }); });
    connect(AnnulerenBitBtn, &QPushButton::clicked, this,
            [this] { rix::ui::guarded(AnnulerenBitBtn, [this] { AnnulerenBitBtnClick(); }); });
    connect(DagboekDBLookupComboBox, &QComboBox::activated, this, [this](int rij) {
        rix::ui::guarded(DagboekDBLookupComboBox, [this, rij] { kiesDagboek(rij); });
    });
    for (QLineEdit* e : {DagboekkodeDBEdit, BoekjaarEdit, PeriodeEdit})
        connect(e, &QLineEdit::textChanged, this,
                [this, e] { rix::ui::guarded(e, [this] { werkGekozenBij(); }); });

    BoekjaarEdit->setText(QString::number(rix::sys::Clock::today().year()));
    if (!StandaardPeriode.trimmed().isEmpty()) {
        PeriodeEdit->setText(StandaardPeriode.trimmed());
        PeriodeEdit->setReadOnly(true);
    }
    if (!StandaardBoekjaar.trimmed().isEmpty()) {
        BoekjaarEdit->setText(StandaardBoekjaar.trimmed());
        BoekjaarEdit->setReadOnly(true);
    }
    resize(420, 200);
}

TInboekenMemboek1Form::~TInboekenMemboek1Form() = default;

void TInboekenMemboek1Form::werkGekozenBij()
{
    const QString kode = DagboekkodeDBEdit->text().trimmed();
    GekozenDagboekkode = rix::sys::tryStrToInt(kode).value_or(0);
    const bool gevonden =
        GekozenDagboekkode != 0 &&
        DagboekTabel->Locate(QStringLiteral("Kode"), QVariant(GekozenDagboekkode));
    GekozenDagboekOmschrijving =
        gevonden ? DagboekTabel->FieldByName(QStringLiteral("Omschrijving"))->AsString()
                 : QString();
    DagboekOmschrijvingDBEdit->setText(GekozenDagboekOmschrijving);
    const int rij = gevonden ? DagboekDBLookupComboBox->findData(GekozenDagboekkode) : -1;
    if (DagboekDBLookupComboBox->currentIndex() != rij)
        DagboekDBLookupComboBox->setCurrentIndex(rij);
    GekozenBoekjaar = rix::sys::tryStrToInt(BoekjaarEdit->text().trimmed()).value_or(0);
    GekozenPeriode = PeriodeEdit->text();
}

void TInboekenMemboek1Form::kiesDagboek(int rij)
{
    if (rij < 0 || rij >= DagboekDBLookupComboBox->count())
        return;
    DagboekkodeDBEdit->setText(DagboekDBLookupComboBox->itemData(rij).toString());
}

void TInboekenMemboek1Form::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers)
{
    switch (key) {
    case Qt::Key_Escape:
        key = 0;
        AnnulerenBitBtnClick();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (sender == PeriodeEdit) {
            key = 0;
            BoekenBitBtnClick();
        }
        return;
    case Qt::Key_F2:
        if (sender == DagboekkodeDBEdit || sender == DagboekDBLookupComboBox) {
            key = 0;
            DagboekDBLookupComboBox->showPopup();
        }
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (sender == DagboekkodeDBEdit && DagboekDBLookupComboBox->count() > 0) {
            const int nu = DagboekDBLookupComboBox->currentIndex();
            const int volgende = nu < 0 ? 0
                                        : std::clamp(nu + (key == Qt::Key_Down ? 1 : -1), 0,
                                                     DagboekDBLookupComboBox->count() - 1);
            key = 0;
            kiesDagboek(volgende);
        }
        return;
    default:
        return;
    }
}

void TInboekenMemboek1Form::BoekenBitBtnClick()
{
    werkGekozenBij();
    const rix::entry::BoekenUitkomst uit = rix::entry::ControleerBoeken(
        {DagboekkodeDBEdit->text(), BoekjaarEdit->text(), PeriodeEdit->text(),
         rix::sys::Clock::today().year(), BedrijfsNummer},
        *Hoofddatamodule->RixBedrijfDatabase, *Hoofddatamodule->RixDatabase);
    for (const rix::entry::SelectieMelding& m : uit.meldingen)
        rix::ui::MessageDlg(m.tekst, rix::ui::MsgType::Warning,
                            m.alleenJa ? rix::ui::Buttons::Yes : rix::ui::Buttons::OK);
    if (uit.focus == rix::entry::SelectieFocus::Periode)
        PeriodeEdit->setFocus();
    else if (uit.focus == rix::entry::SelectieFocus::Boekjaar)
        BoekjaarEdit->setFocus();
    if (!uit.doorgaan)
        return;
    rix::entry::ZorgVoorBatch(*Hoofddatamodule->InbMemperdagboektabel, GekozenDagboekkode,
                              uit.boekjaar, uit.periode);
    auto* invoer = rix::ui::createForm(InboekenMemboek2Form, this);
    invoer->exec();
    // hidden by the entry form's "&Afsluiten": close() would not reach FormClose then
    reject();
}

void TInboekenMemboek1Form::AnnulerenBitBtnClick()
{
    GekozenPeriode.clear();
    GekozenDagboekkode = 0;
    GekozenBoekjaar = 0;
    close();
}

void TInboekenMemboek1Form::FormClose(rix::ui::CloseAction& action)
{
    // pending changes of an abandoned booking go with the tables
    Hoofddatamodule->Opslag().Annuleren(rix::data::InvoerLid::Memoriaal);
    Hoofddatamodule->InbMemperdagboektabel->CancelUpdates();
    DagboekTabel->Close();
    tabellen_.Release();
    action = rix::ui::CloseAction::Free;
}
