#pragma once
// "Onderhoud Artikelen": the invoicing article form, keeping art, AanvArt and ArtEan together.
#include "platform/ui/maintenance.h"

#include <QHash>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace rix::db
{
class Table;
}
namespace rix::ui
{
class DBNavigator;
}

class TOnderhoudArtikelenForm2 : public rix::ui::MaintenanceForm
{
    Q_OBJECT
public:
    explicit TOnderhoudArtikelenForm2(QWidget* parent = nullptr);
    ~TOnderhoudArtikelenForm2() override;

    QLineEdit* KodeEdit;
    QWidget* GegevensPanel;
    QComboBox* ArtikelgroepComboBox;
    QComboBox* NZIKodeComboBox;
    QComboBox* MagazijnComboBox;
    QLineEdit* LeverancierEdit;
    QLabel* LeverancierNaamLabel;
    QPushButton* ZoekenBitBtn;
    QPushButton* InvoegenBitBtn;
    QPushButton* WijzigenBitbtn;
    QPushButton* VerwijderenBitBtn;
    QPushButton* OpslaanBitBtn;
    QPushButton* AnnulerenBitBtn;
    QPushButton* AfsluitenBitBtn;
    rix::ui::DBNavigator* DBNavigator1;
    rix::db::Table* ArtikelTabel;

    // The edit or list of a field by its name in art, AanvArt or ArtEan ("OmzetRek").
    QLineEdit* Edit(const QString& veld) const { return edits_.value(veld); }
    QComboBox* Keuze(const QString& veld) const { return keuzes_.value(veld); }

    void KodeEditChange();
    void LeverancierEditExit();
    void ArtikelgroepExit();
    void ZoekRekening(const QString& veld);
    void ZoekEmballage();
    void ZoekLeverancier();

    void SearchClick() override;
    void InsertClick() override;
    void ChangeClick() override;
    void SaveClick() override;
    void CancelClick() override;
    void DeleteClick() override;
    void RecordMoved() override;
    void FormClose(rix::ui::CloseAction& action) override;

private:
    QLineEdit* voegToe(const QString& veld, const QString& label, int lengte);
    QComboBox* keuze(const QString& veld, const QString& label, const QStringList& waarden);
    void toon();
    void vulLijsten();
    bool spiegelen_ = false;
    QHash<QString, QLineEdit*> edits_;
    QHash<QString, QComboBox*> keuzes_;
    QStringList prijzen_;
    QStringList datums_;
};

extern TOnderhoudArtikelenForm2* OnderhoudArtikelenForm2;
