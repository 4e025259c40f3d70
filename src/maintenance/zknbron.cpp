/*
 * Runs a modal folder chooser and turns the way it was left into a result for the caller.
 * SelectSourceFolder sets the start folder, runs the form and then reads keuze_, asking for the
 * folder only after a selection. The current folder lives in the MapBoom, and the form merely
 * passes it in and out.
 */
#include "maintenance/zknbron.h"

#include "maintenance/mapboom.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

using rix::ui::named;

TZoekenBronForm* ZoekenBronForm = nullptr;

TZoekenBronForm::TZoekenBronForm(QWidget* parent) : rix::ui::Form(parent)
{
    setObjectName(QStringLiteral("ZoekenBronForm"));
    setWindowTitle(QStringLiteral("Bron pad"));
    setInstanceVariable(ZoekenBronForm);
    setDefaultCloseAction(rix::ui::CloseAction::Free);

    // MapBoom makes the label and the tree; the form keeps pointers to them and places them in its
    // own layout.
    boom_ = new rix::maintenance::MapBoom(this, true);
    DirectoryLabel = boom_->Label;
    DirectoryListBox1 = boom_->Boom;
    SelecterenBitBtn =
        named(new QPushButton(QStringLiteral("Selecteren"), this), "SelecterenBitBtn");
    SelecterenBitBtn->setDefault(true);
    AnnulerenBitBtn = named(new QPushButton(QStringLiteral("Annuleren"), this), "AnnulerenBitBtn");

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(SelecterenBitBtn);
    knoppen->addWidget(AnnulerenBitBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DirectoryLabel);
    layout->addWidget(DirectoryListBox1);
    layout->addLayout(knoppen);

    connect(SelecterenBitBtn, &QPushButton::clicked, this, &TZoekenBronForm::SelecterenBitBtnClick);
    connect(AnnulerenBitBtn, &QPushButton::clicked, this, &TZoekenBronForm::AnnulerenBitBtnClick);
    DirectoryListBox1->setFocus();
}

QString TZoekenBronForm::Directory() const
{
    return boom_->Map();
}

void TZoekenBronForm::SetDirectory(const QString& map)
{
    boom_->ZetMap(map);
}

void TZoekenBronForm::SelecterenBitBtnClick()
{
    // Recorded before accept() closes the form, so the choice is in place when exec() returns.
    keuze_ = Keuze::Geselecteerd;
    accept();
}

void TZoekenBronForm::AnnulerenBitBtnClick()
{
    keuze_ = Keuze::Geannuleerd;
    reject();
}

void TZoekenBronForm::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    if (key == Qt::Key_Escape) {
        // The zero marks the key as handled. Going through the button's handler records
        // Geannuleerd; a plain close would count as Gesloten and keep the folder.
        key = 0;
        AnnulerenBitBtnClick();
        return;
    }
    rix::ui::Form::FormKeyDown(sender, key, shift);
}

namespace rix::maintenance
{

void SelectSourceFolder(QString& folder)
{
    // a new chooser each time: one that closed earlier may still wait to be freed
    auto* kiezer = new TZoekenBronForm;
    kiezer->SetDirectory(folder);
    kiezer->exec();
    // the form frees itself later: read it now
    switch (kiezer->keuze()) {
    case TZoekenBronForm::Keuze::Geselecteerd:
        folder = kiezer->Directory();
        break;
    case TZoekenBronForm::Keuze::Geannuleerd:
        folder.clear();
        break;
    // keuze_ starts as Gesloten and neither handler sets it back, so leaving without a button or
    // Esc ends here.
    case TZoekenBronForm::Keuze::Gesloten:
        break;
    }
}

} // namespace rix::maintenance
