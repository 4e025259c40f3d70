#pragma once
// The folder tree of the folder choosers ("Bron pad", the update folder): the disk's folders,
// the chosen one named in a label above them.
#include <QObject>
#include <QString>

class QFileSystemModel;
class QLabel;
class QTreeView;
class QWidget;

namespace rix::maintenance
{

class MapBoom : public QObject
{
public:
    // Makes the label (DirectoryLabel) and the tree (DirectoryListBox1) on venster, in that
    // order; systeemScheiding: the label shows the folder with the system's separators.
    MapBoom(QWidget* venster, bool systeemScheiding);

    QLabel* Label;
    QTreeView* Boom;

    // The tree's current folder; a folder that does not exist (or none) is ignored.
    QString Map() const;
    void ZetMap(const QString& map);

private:
    void toonMap();
    QFileSystemModel* model_;
    bool systeemScheiding_;
};

} // namespace rix::maintenance
