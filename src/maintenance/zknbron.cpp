#include "maintenance/zknbron.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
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

    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    model_->setRootPath(QDir::rootPath());
    DirectoryLabel = named(new QLabel(this), "DirectoryLabel");
    DirectoryListBox1 = named(new QTreeView(this), "DirectoryListBox1");
    DirectoryListBox1->setModel(model_);
    for (int c = 1; c < model_->columnCount(); ++c)
        DirectoryListBox1->hideColumn(c);
    DirectoryListBox1->header()->hide();
    DirectoryListBox1->setMinimumSize(360, 300);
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
    connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { DirectoryLabel->setText(QDir::toNativeSeparators(Directory())); });
    // the folders load in the background: show the chosen one once its parent is read
    connect(model_, &QFileSystemModel::directoryLoaded, this,
            [this] { DirectoryListBox1->scrollTo(DirectoryListBox1->currentIndex()); });
    DirectoryListBox1->setFocus();
}

QString TZoekenBronForm::Directory() const
{
    return model_->filePath(DirectoryListBox1->currentIndex());
}

void TZoekenBronForm::SetDirectory(const QString& map)
{
    if (map.isEmpty() || !QDir(map).exists())
        return;
    const QModelIndex index = model_->index(QDir(map).absolutePath());
    DirectoryListBox1->setCurrentIndex(index);
    DirectoryListBox1->scrollTo(index);
    DirectoryListBox1->expand(index);
    DirectoryLabel->setText(QDir::toNativeSeparators(Directory()));
}

void TZoekenBronForm::SelecterenBitBtnClick()
{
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
    case TZoekenBronForm::Keuze::Gesloten:
        break;
    }
}

} // namespace rix::maintenance
