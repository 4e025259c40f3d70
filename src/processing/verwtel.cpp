/*
 * Lays out a dialog in code: a group box holding a three-column list, with a row of buttons
 * beneath it. The widgets get the form or the group box as parent, so Qt deletes them together
 * with the form.
 */
#include "processing/verwtel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TVerwerkenTelForm* VerwerkenTelForm = nullptr;

TVerwerkenTelForm::TVerwerkenTelForm(QWidget* parent) : rix::ui::Form(parent)
{
    setObjectName(QStringLiteral("VerwerkenTelForm"));
    setWindowTitle(QStringLiteral("Verwerken betalingsopdrachten crediteuren"));
    setInstanceVariable(VerwerkenTelForm);
    setCloseBox(false);
    // With Free as the default close action, pointers to this form or its widgets should not be
    // used after it has closed.
    setDefaultCloseAction(rix::ui::CloseAction::Free);

    GroupBox1 = new QGroupBox(QStringLiteral("Overzicht van de te verwerken batchnummers"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Lijst = new QTreeWidget(GroupBox1);
    Lijst->setObjectName(QStringLiteral("Lijst"));
    Lijst->setRootIsDecorated(false);
    Lijst->setHeaderLabels({QStringLiteral("batchnummer"), QStringLiteral("Verwerkingsdatum"),
                            QStringLiteral("Sel.")});
    (new QVBoxLayout(GroupBox1))->addWidget(Lijst);

    VerwerkenSpeedButton = new QPushButton(QStringLiteral("&Verwerken"), this);
    VerwerkenSpeedButton->setObjectName(QStringLiteral("VerwerkenSpeedButton"));
    AfsluitenSpeedButton = new QPushButton(QStringLiteral("&Afsluiten"), this);
    AfsluitenSpeedButton->setObjectName(QStringLiteral("AfsluitenSpeedButton"));
    auto* knoppen = new QHBoxLayout;
    // The stretch takes the spare width, which keeps both buttons at the right edge when the
    // window is resized.
    knoppen->addStretch();
    knoppen->addWidget(VerwerkenSpeedButton);
    knoppen->addWidget(AfsluitenSpeedButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(knoppen);
    resize(560, 360);

    // Goes through close(), so the default close action set above applies here too.
    connect(AfsluitenSpeedButton, &QPushButton::clicked, this, [this] { close(); });
}
