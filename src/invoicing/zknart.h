#pragma once
// "Artikelgroep zoeken" and "Artikel zoeken": a grid narrowed by the typed start of a text,
// returning the code of the chosen row.
#include "platform/ui/form.h"

class QLineEdit;
class QPushButton;

namespace rix::db
{
class Table;
}
namespace rix::ui
{
class DBGrid;
class DataSource;
} // namespace rix::ui

class TZoekenArtikelBasis : public rix::ui::Form
{
    Q_OBJECT
public:
    bool Geselecteerd = false;
    QString Kode; // the chosen code

    QLineEdit* ZoekEdit;
    rix::ui::DBGrid* DBGrid1;
    QPushButton* SelecterenBitBtn;
    QPushButton* AfsluitenBitBtn;
    rix::db::Table* Tabel;

    void ZoekEditChange();
    void SelecterenBitBtnClick();
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;

protected:
    struct Instelling {
        QString caption, tabel, zoekveld, zoekLabel, kodeVeld, volgorde, nietsGekozen;
        QList<QPair<QString, QString>> kolommen; // field, title
    };
    TZoekenArtikelBasis(const Instelling& i, QWidget* parent);

private:
    Instelling i_;
};

class TZoekenArtikelGroepForm : public TZoekenArtikelBasis
{
    Q_OBJECT
public:
    explicit TZoekenArtikelGroepForm(QWidget* parent = nullptr);
};

class TZoekenArtikelForm : public TZoekenArtikelBasis
{
    Q_OBJECT
public:
    // The code column is KodeAlpha under variant codes "1" and "7".
    explicit TZoekenArtikelForm(QWidget* parent = nullptr);
};
