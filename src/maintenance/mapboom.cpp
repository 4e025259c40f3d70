/*
 * Shows the disk's folders in a tree and keeps a label in step with the current one. A new
 * selection, by the user or through ZetMap, ends in toonMap, which reads the path back from the
 * model.
 */
#include "maintenance/mapboom.h"

#include "platform/ui/form.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QTreeView>

namespace rix::maintenance
{

MapBoom::MapBoom(QWidget* venster, bool systeemScheiding)
    : QObject(venster), systeemScheiding_(systeemScheiding)
{
    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    model_->setRootPath(QDir::rootPath());
    Label = rix::ui::named(new QLabel(venster), "DirectoryLabel");
    Boom = rix::ui::named(new QTreeView(venster), "DirectoryListBox1");
    Boom->setModel(model_);
    // Column 0 holds the name; size, type and date are hidden.
    for (int c = 1; c < model_->columnCount(); ++c)
        Boom->hideColumn(c);
    Boom->header()->hide();
    Boom->setMinimumSize(360, 300);
    connect(Boom->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { toonMap(); });
    // the folders load in the background: show the chosen one once its parent is read
    connect(model_, &QFileSystemModel::directoryLoaded, this,
            [this] { Boom->scrollTo(Boom->currentIndex()); });
}

QString MapBoom::Map() const
{
    return model_->filePath(Boom->currentIndex());
}

void MapBoom::ZetMap(const QString& map)
{
    // The empty text needs its own test: QDir reads it as the working folder, which exists.
    if (map.isEmpty() || !QDir(map).exists())
        return;
    const QModelIndex index = model_->index(QDir(map).absolutePath());
    Boom->setCurrentIndex(index);
    Boom->scrollTo(index);
    Boom->expand(index);
    // The tree signals only a changed index; this fills the label when map was current already.
    toonMap();
}

void MapBoom::toonMap()
{
    Label->setText(systeemScheiding_ ? QDir::toNativeSeparators(Map()) : Map());
}

} // namespace rix::maintenance
