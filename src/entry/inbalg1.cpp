#include "entry/inbalg1.h"

#include "data/boekingopslag.h"
#include "data/hoofddm.h"
#include "data/invoerstatus.h"
#include "entry/inbalg2.h"
#include "entry/inbmem1_regels.h"
#include "platform/db/table.h"
#include "platform/sys/clock.h"
#include "platform/sys/formats.h"
#include "platform/ui/application.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

TInboekenAlgemeen1Form* InboekenAlgemeen1Form = nullptr;

TInboekenAlgemeen1Form::TInboekenAlgemeen1Form(QWidget* parent) : rix::ui::Form(parent)
{
    THoofddatamodule* dm = Hoofddatamodule;
    rix::data::invoerStatus().AlgemeenInvoerOpen = false;
    setWindowTitle(QStringLiteral("Inboeken ") + AlgemeenBoekNaam);

    DagboekTabel = new rix::db::Table(dm->RixDatabase, QStringLiteral("dagbkn"), this);
    DagboekTabel->SetName(QStringLiteral("DagboekTabel"));
    DagboekTabel->SetRecordLocks(false);

    auto* vorm = new QFormLayout;
    auto* dagboekRij = new QHBoxLayout;
    DagboekkodeDBEdit = new QLineEdit(this);
    DagboekkodeDBEdit->setObjectName(QStringLiteral("DagboekkodeDBEdit"));
    rix::ui::setKeyFilter(DagboekkodeDBEdit, rix::ui::KeyFilter::Digits);
    DagboekkodeDBLookupComboBox = new QComboBox(this);
    DagboekkodeDBLookupComboBox->setObjectName(QStringLiteral("DagboekkodeDBLookupComboBox"));
    DagboekkodeDBLookupComboBox->setFocusPolicy(Qt::ClickFocus);
    DagboekkodeDBLookupComboBox->setMaxVisibleItems(6);
    DagboekkodeDBLookupComboBox->view()->setMinimumWidth(350);
    DagboekomschrijvingDBEdit = new QLineEdit(this);
    DagboekomschrijvingDBEdit->setObjectName(QStringLiteral("DagboekomschrijvingDBEdit"));
    DagboekomschrijvingDBEdit->setReadOnly(true);
    DagboekomschrijvingDBEdit->setFocusPolicy(Qt::NoFocus);
    // the drop-down is the list button beside the code; the description says which journal
    DagboekkodeDBEdit->setMaximumWidth(70);
    DagboekkodeDBLookupComboBox->setMaximumWidth(28);
    dagboekRij->addWidget(DagboekkodeDBEdit);
    dagboekRij->addWidget(DagboekkodeDBLookupComboBox);
    dagboekRij->addWidget(DagboekomschrijvingDBEdit, 1);
    vorm->addRow(QStringLiteral("Dagboekkode"), dagboekRij);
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
    for (QPushButton* k : {BoekenBitBtn, AnnulerenBitBtn}) {
        k->setAutoDefault(false);
        knoppen->addWidget(k);
    }
    auto* hoofd = new QVBoxLayout(this);
    hoofd->addLayout(vorm);
    hoofd->addLayout(knoppen);
    resize(460, 200);

    connect(BoekenBitBtn, &QPushButton::clicked, this,
            [this] { rix::ui::guarded(BoekenBitBtn, [this] { BoekenBitBtnClick(); }); });
    connect(AnnulerenBitBtn, &QPushButton::clicked, this,
            [this] { rix::ui::guarded(AnnulerenBitBtn, [this] { AnnulerenBitBtnClick(); }); });
    connect(DagboekkodeDBLookupComboBox, &QComboBox::activated, this, [this](int rij) {
        rix::ui::guarded(DagboekkodeDBLookupComboBox, [this, rij] { kiesDagboek(rij); });
    });
    for (QLineEdit* e : {DagboekkodeDBEdit, BoekjaarEdit, PeriodeEdit})
        connect(e, &QLineEdit::textChanged, this,
                [this, e] { rix::ui::guarded(e, [this] { werkGekozenBij(); }); });

    if (AlgemeenHoofdPerDagboekTabel.isEmpty() || AlgemeenHoofdTabel.isEmpty() ||
        AlgemeenRegelTabel.isEmpty()) {
        rix::ui::MessageDlg(
            QStringLiteral("Onbekende fout opgetreden !\rApplicatie wordt afgebroken"),
            rix::ui::MsgType::Error);
        BoekenBitBtn->setEnabled(false);
        QCoreApplication::exit(1);
        return;
    }
    dm->InbAlgemeenperdagboektabel->SetTableName(AlgemeenHoofdPerDagboekTabel);
    dm->InboekenAlgemeenhoofdtabel->SetTableName(AlgemeenHoofdTabel);
    dm->InboekenAlgemeenRegeltabel->SetTableName(AlgemeenRegelTabel);
    DagboekTabel->SetFilter(rix::entry::DagboekFilter(AlgemeenDagboekType));
    DagboekTabel->SetFiltered(true);
    DagboekTabel->Open();
    for (rix::db::Table* t : {dm->InbAlgemeenperdagboektabel, dm->InboekenAlgemeenhoofdtabel,
                              dm->InboekenAlgemeenRegeltabel, dm->BowCredTable, dm->BowDebTable})
        tabellen_.Open(t);
    dm->BowCredTable->SetIndexName(QStringLiteral("FakCred_index"));
    dm->BowDebTable->SetIndexName(QStringLiteral("FakDeb_index"));
    geopend_ = true;
    for (DagboekTabel->First(); !DagboekTabel->Eof(); DagboekTabel->Next())
        DagboekkodeDBLookupComboBox->addItem(
            QStringLiteral("%1  %2  %3")
                .arg(DagboekTabel->FieldByName(QStringLiteral("Kode"))->AsString(),
                     DagboekTabel->FieldByName(QStringLiteral("Omschrijving"))->AsString(),
                     DagboekTabel->FieldByName(QStringLiteral("Dagboektype"))->AsString()),
            DagboekTabel->FieldByName(QStringLiteral("Kode"))->AsInteger());
    DagboekkodeDBLookupComboBox->setCurrentIndex(-1);
    if (DagboekkodeDBLookupComboBox->count() > 0)
        kiesDagboek(0);

    BoekjaarEdit->setText(QString::number(rix::sys::Clock::today().year()));
    if (!StandaardPeriode.trimmed().isEmpty()) {
        PeriodeEdit->setText(StandaardPeriode.trimmed());
        PeriodeEdit->setReadOnly(true);
    }
    if (!StandaardBoekjaar.trimmed().isEmpty()) {
        BoekjaarEdit->setText(StandaardBoekjaar.trimmed());
        BoekjaarEdit->setReadOnly(true);
    }
    PeriodeEdit->setFocus();
}

TInboekenAlgemeen1Form::~TInboekenAlgemeen1Form() = default;

void TInboekenAlgemeen1Form::werkGekozenBij()
{
    const QString kode = DagboekkodeDBEdit->text().trimmed();
    GekozenDagboekkode = rix::sys::tryStrToInt(kode).value_or(0);
    const bool gevonden =
        GekozenDagboekkode != 0 && DagboekTabel->Active() &&
        DagboekTabel->Locate(QStringLiteral("Kode"), QVariant(GekozenDagboekkode));
    GekozenDagboekOmschrijving =
        gevonden ? DagboekTabel->FieldByName(QStringLiteral("Omschrijving"))->AsString()
                 : QString();
    DagboekomschrijvingDBEdit->setText(GekozenDagboekOmschrijving);
    const int rij = gevonden ? DagboekkodeDBLookupComboBox->findData(GekozenDagboekkode) : -1;
    if (DagboekkodeDBLookupComboBox->currentIndex() != rij)
        DagboekkodeDBLookupComboBox->setCurrentIndex(rij);
    GekozenBoekjaar = rix::sys::tryStrToInt(BoekjaarEdit->text().trimmed()).value_or(0);
    GekozenPeriode = PeriodeEdit->text();
}

void TInboekenAlgemeen1Form::kiesDagboek(int rij)
{
    if (rij < 0 || rij >= DagboekkodeDBLookupComboBox->count())
        return;
    DagboekkodeDBEdit->setText(DagboekkodeDBLookupComboBox->itemData(rij).toString());
}

void TInboekenAlgemeen1Form::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers)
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
        if (sender == DagboekkodeDBEdit || sender == DagboekkodeDBLookupComboBox) {
            key = 0;
            DagboekkodeDBLookupComboBox->showPopup();
        }
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (sender == DagboekkodeDBEdit && DagboekkodeDBLookupComboBox->count() > 0) {
            const int nu = DagboekkodeDBLookupComboBox->currentIndex();
            const int volgende = nu < 0 ? 0
                                        : std::clamp(nu + (key == Qt::Key_Down ? 1 : -1), 0,
                                                     DagboekkodeDBLookupComboBox->count() - 1);
            key = 0;
            kiesDagboek(volgende);
        }
        return;
    default:
        return;
    }
}

void TInboekenAlgemeen1Form::BoekenBitBtnClick()
{
    if (!geopend_)
        return;
    werkGekozenBij();
    rix::entry::BoekenInvoer invoer{DagboekkodeDBEdit->text(), BoekjaarEdit->text(),
                                    PeriodeEdit->text(), rix::sys::Clock::today().year(),
                                    BedrijfsNummer};
    invoer.koersVerschil = true;
    const rix::entry::BoekenUitkomst uit = rix::entry::ControleerBoeken(
        invoer, *Hoofddatamodule->RixBedrijfDatabase, *Hoofddatamodule->RixDatabase);
    for (const rix::entry::SelectieMelding& m : uit.meldingen)
        rix::ui::MessageDlg(m.tekst, rix::ui::MsgType::Warning,
                            m.alleenJa ? rix::ui::Buttons::Yes : rix::ui::Buttons::OK);
    if (uit.focus == rix::entry::SelectieFocus::Periode)
        PeriodeEdit->setFocus();
    else if (uit.focus == rix::entry::SelectieFocus::Boekjaar)
        BoekjaarEdit->setFocus();
    if (!uit.doorgaan)
        return;
    rix::entry::ZorgVoorBatch(*Hoofddatamodule->InbAlgemeenperdagboektabel, GekozenDagboekkode,
                              uit.boekjaar, uit.periode);
    rix::data::invoerStatus().AlgemeenInvoerOpen = false;
    auto* invoer2 = rix::ui::createForm(InboekenAlgemeen2Form, this);
    invoer2->exec();
    // hidden by the statement form's "&Afsluiten": close() would not reach FormClose then
    reject();
}

void TInboekenAlgemeen1Form::AnnulerenBitBtnClick()
{
    GekozenPeriode.clear();
    GekozenDagboekkode = 0;
    GekozenBoekjaar = 0;
    close();
}

void TInboekenAlgemeen1Form::FormClose(rix::ui::CloseAction& action)
{
    THoofddatamodule* dm = Hoofddatamodule;
    if (geopend_) {
        // pending changes of an abandoned statement go with the tables
        dm->Opslag().Annuleren(rix::data::InvoerLid::Algemeen);
        dm->InbAlgemeenperdagboektabel->CancelUpdates();
    }
    DagboekTabel->SetFiltered(false);
    DagboekTabel->Close();
    tabellen_.Release();
    for (rix::db::Table* t : {dm->BowCredTable, dm->BowDebTable})
        if (!t->Active())
            t->SetIndexName(QString());
    AlgemeenHoofdPerDagboekTabel.clear();
    AlgemeenHoofdTabel.clear();
    AlgemeenRegelTabel.clear();
    action = rix::ui::CloseAction::Free;
}
