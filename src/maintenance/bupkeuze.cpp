/*
 * Offers a modal list of backup archives and hands the picked one on through the global
 * BackupBestandsnaam. The caller fills the rows with voegToe before running the dialog. The button
 * and a double-click both end in SelecterenBitBtnClick, which stores the second column and
 * accepts. Afsluiten rejects and leaves the global as it was, so the dialog result tells whether
 * the value is a fresh choice.
 */
#include "maintenance/bupkeuze.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using rix::ui::named;

QString BackupBestandsnaam;
TBackupophalenControleBestandenForm* BackupophalenControleBestandenForm = nullptr;

TBackupophalenControleBestandenForm::TBackupophalenControleBestandenForm(QWidget* parent)
    : rix::ui::Form(parent)
{
    setObjectName(QStringLiteral("BackupophalenControleBestandenForm"));
    setWindowTitle(QStringLiteral("Selecteer een back-upbestand "));
    setProperty("HelpContext", 94);
    setInstanceVariable(BackupophalenControleBestandenForm);
    setDefaultCloseAction(rix::ui::CloseAction::Free);

    ValueListEditor = named(new QTableWidget(0, 2, this), "ValueListEditor");
    ValueListEditor->setHorizontalHeaderLabels(
        {QStringLiteral("Soort backup / Naam bedrijf"), QStringLiteral("Bestandsnaam")});
    ValueListEditor->setColumnWidth(0, 410);
    ValueListEditor->setColumnWidth(1, 85);
    // Whole rows, one at a time and read-only: a click in either column makes that row current,
    // and the text handed on is what voegToe put in.
    ValueListEditor->setSelectionBehavior(QAbstractItemView::SelectRows);
    ValueListEditor->setSelectionMode(QAbstractItemView::SingleSelection);
    ValueListEditor->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ValueListEditor->verticalHeader()->hide();
    ValueListEditor->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Both columns fit without a horizontal scroll bar: 410 + 85 plus the frame on two sides and
    // 20 to spare, so 517 for a frame of 1.
    ValueListEditor->setMinimumWidth(410 + 85 + 2 * ValueListEditor->frameWidth() + 20);

    SelecterenBitBtn =
        named(new QPushButton(QStringLiteral("  &Selecteren"), this), "SelecterenBitBtn");
    AfsluitenBitBtn = named(new QPushButton(QStringLiteral("&Afsluiten"), this), "AfsluitenBitBtn");
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(SelecterenBitBtn);
    knoppen->addWidget(AfsluitenBitBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ValueListEditor);
    layout->addLayout(knoppen);

    connect(SelecterenBitBtn, &QPushButton::clicked, this,
            &TBackupophalenControleBestandenForm::SelecterenBitBtnClick);
    connect(ValueListEditor, &QTableWidget::cellDoubleClicked, this,
            &TBackupophalenControleBestandenForm::SelecterenBitBtnClick);
    connect(AfsluitenBitBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TBackupophalenControleBestandenForm::voegToe(const QString& omschrijving,
                                                  const QString& bestandsnaam)
{
    const int rij = ValueListEditor->rowCount();
    ValueListEditor->insertRow(rij);
    ValueListEditor->setItem(rij, 0, new QTableWidgetItem(omschrijving));
    ValueListEditor->setItem(rij, 1, new QTableWidgetItem(bestandsnaam));
    // The first row is selected at once, so the button works without a click in the table; later
    // rows leave the selection alone.
    if (rij == 0)
        ValueListEditor->selectRow(0);
}

void TBackupophalenControleBestandenForm::SelecterenBitBtnClick()
{
    const int rij = ValueListEditor->currentRow();
    // An empty table gives row -1; the dialog then stays open and the global is not touched.
    if (rij < 0 || !ValueListEditor->item(rij, 1))
        return;
    BackupBestandsnaam = ValueListEditor->item(rij, 1)->text();
    accept();
}
