#pragma once
// "Onderhoud Artikelen" of the wholesaler: the article with its invoicing data and its extension
// (extra description, warehouse location, whether stock is kept).
#include "platform/ui/maintenance.h"

#include <QHash>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace rix::db
{
class Table;
}
namespace rix::ui
{
class DBNavigator;
class MaskEdit;
} // namespace rix::ui

class TOnderhoudArtikelOrmForm : public rix::ui::MaintenanceForm
{
    Q_OBJECT
public:
    explicit TOnderhoudArtikelOrmForm(QWidget* parent = nullptr);
    ~TOnderhoudArtikelOrmForm() override;

    QLineEdit* KodeEdit;
    QWidget* GegevensPanel;
    QComboBox* ArtikelgroepComboBox;
    QComboBox* NZIKodeComboBox;
    QComboBox* MagazijnComboBox;
    QLineEdit* LeverancierEdit;
    QLabel* LeverancierNaamLabel;
    rix::ui::MaskEdit* MagzLocatieEdit;
    QPushButton* ZoekenBitBtn;
    QPushButton* InvoegenBitBtn;
    QPushButton* WijzigenBitbtn;
    QPushButton* VerwijderenBitBtn;
    QPushButton* OpslaanBitBtn;
    QPushButton* AnnulerenBitBtn;
    QPushButton* AfsluitenBitBtn;
    rix::ui::DBNavigator* DBNavigator1;
    rix::db::Table* ArtikelTable;

    // The edit or list of a field by its name in art, AanvArt or OrmArt ("OmzetRek").
    QLineEdit* Edit(const QString& veld) const { return edits_.value(veld); }
    QComboBox* Keuze(const QString& veld) const { return keuzes_.value(veld); }

    // Puts the window on an article (the stock windows open it on theirs).
    void NaarArtikel(int kode);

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
    void ModeChanged() override;
    void FormClose(rix::ui::CloseAction& action) override;

private:
    QLineEdit* voegToe(const QString& veld, const QString& label, int lengte);
    QComboBox* keuze(const QString& veld, const QString& label, const QStringList& waarden);
    void zoekKnop(const QString& naam, std::function<void()> f);
    void toon();
    void vulLijsten();
    void vulZoekkode();
    bool spiegelen_ = false;
    QHash<QString, QLineEdit*> edits_;
    QHash<QString, QComboBox*> keuzes_;
    QStringList prijzen_;
    QStringList datums_;
};

extern TOnderhoudArtikelOrmForm* OnderhoudArtikelOrmForm;
