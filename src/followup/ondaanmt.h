#pragma once
// Maintenance of the reminder letter's opening texts, and the frame the closing-text window
// shares with it: a code (at most 3 digits) and a text of several lines per row.
#include "platform/ui/maintenance.h"

class QPushButton;
class QWidget;

namespace rix::db
{
class Table;
}
namespace rix::ui
{
class DBEdit;
class DBMemo;
class DBNavigator;
} // namespace rix::ui

class TOnderhoudAanmTekstBasis : public rix::ui::MaintenanceForm
{
    Q_OBJECT
public:
    TOnderhoudAanmTekstBasis(const QString& tabel, const QString& caption, const QString& memoLabel,
                             const QString& vraag, int helpContext, QWidget* parent);

    rix::db::Table* Tabel;
    rix::ui::DataSource* TekstDS;
    QWidget* GegevensPanel;
    rix::ui::DBEdit* TekstKodeDBEdit;
    rix::ui::DBMemo* TekstDBMemo;
    rix::ui::DBNavigator* DBNavigator1;
    QPushButton* NieuwBitBtn;
    QPushButton* WijzigenBitBtn;
    QPushButton* OpslaanBitBtn;
    QPushButton* VerwijderenBitBtn;
    QPushButton* AnnulerenBitBtn;
    QPushButton* AfsluitenBitBtn;

    void ChangeClick() override;
    void DeleteClick() override;
    void SaveFailed(const std::exception& error) override;
    void ModeChanged() override;
    void FormClose(rix::ui::CloseAction& action) override;

private:
    QString vraag_;
};

class TOnderhoudAanmaningTekstenForm : public TOnderhoudAanmTekstBasis
{
    Q_OBJECT
public:
    explicit TOnderhoudAanmaningTekstenForm(QWidget* parent = nullptr);
};

extern TOnderhoudAanmaningTekstenForm* OnderhoudAanmaningTekstenForm;
