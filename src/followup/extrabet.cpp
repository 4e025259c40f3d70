/*
 * Asks for two free lines of text and ends with accept() on Ok. Nothing is stored or checked here:
 * the typed lines stay in the two public edits for the caller to read.
 */
#include "followup/extrabet.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TExtraBetalingsgegevensForm::TExtraBetalingsgegevensForm(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("ExtraBetalingsgegevensForm"));
    setWindowTitle(QStringLiteral("Invoer extra betalingsregels"));
    Regel1Edit = new QLineEdit(this);
    Regel1Edit->setObjectName(QStringLiteral("Regel1Edit"));
    // The edit takes no more than this, typed or pasted, so neither line gets longer than 255
    // characters.
    Regel1Edit->setMaxLength(255);
    Regel2Edit = new QLineEdit(this);
    Regel2Edit->setObjectName(QStringLiteral("Regel2Edit"));
    Regel2Edit->setMaxLength(255);
    OkBitBtn = new QPushButton(QStringLiteral("&Ok"), this);
    OkBitBtn->setObjectName(QStringLiteral("OkBitBtn"));
    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Regel 1"), Regel1Edit);
    layout->addRow(QStringLiteral("Regel 2"), Regel2Edit);
    layout->addRow(OkBitBtn);
    connect(OkBitBtn, &QPushButton::clicked, this, [this] { accept(); });
}
