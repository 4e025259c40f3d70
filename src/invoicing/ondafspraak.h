#pragma once
// What the two agreement windows (per article, per article group) share: the debtor block,
// the button column with its navigator, the tables kept open while the window is, and the
// maintenance machine over the agreements. A member adds its own groups and buttons and
// then calls BouwAf.
#include "invoicing/debiteurblok.h"
#include "platform/ui/maintenance.h"

#include <QList>

class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace rix::db
{
class Table;
}
namespace rix::ui
{
class DataSource;
class DBNavigator;
class MaskEdit;
} // namespace rix::ui

class TOnderhoudAfspraakForm : public rix::ui::MaintenanceForm
{
    Q_OBJECT
public:
    // Components.
    QGroupBox* DebiteurGroupBox;
    rix::ui::MaskEdit* DebiteurNummerEdit;
    QToolButton* DebiteurZoekenButton;
    QLabel* NaamLabel;
    QLabel* AdresLabel;
    QLabel* PlaatsLabel;
    QPushButton* ZoekenBitBtn;
    QPushButton* InvoegenBitBtn;
    QPushButton* WijzigenBitBtn;
    QPushButton* VerwijderenBitBtn;
    QPushButton* AfsluitenBitBtn;
    QPushButton* AnnulerenBitBtn;
    QPushButton* OpslaanBitBtn;
    rix::ui::DBNavigator* DBNavigator1;
    rix::db::Table* Tabel; // the data module's agreements

    virtual void DebiteurNummerEditChange() = 0;
    virtual void DebiteurZoekenButtonClick() = 0;
    // F2: the debtor's search in the debtor, the code's search in the code field, otherwise the
    // search of an agreement while browsing.
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    // No code before a debtor: what is typed in the code field becomes a blank.
    void FormKeyPress(QObject* sender, QChar& key) override;

protected:
    // The article's or group's code beside the debtor, and its search.
    QWidget* kodeVeld_ = nullptr;
    virtual void kodeZoeken() = 0;
    TOnderhoudAfspraakForm(rix::db::Table* tabel, const QString& debiteurMasker,
                           bool selecteerBijKlik, QWidget* parent);

    QVBoxLayout* Links; // the groups, top to bottom
    // A button of the column, below the ones there already.
    QPushButton* Knop(const char* naam, const char* tekst);
    // After the member's groups and buttons: the navigator, the tables opened for the window
    // (Tabel first), the machine over bron and the debtor block's handlers.
    void BouwAf(rix::ui::DataSource* bron, const QList<rix::db::Table*>& ookOpen,
                const QList<QWidget*>& alleenBijBladeren);
    QString debiteurTekst() const;
    // Shows the typed debtor's name, address and place.
    void toonDebiteur();
    // Closes the tables this window opened.
    void sluitTabellen();

private:
    rix::invoicing::DebiteurBlok blok_;
    QVBoxLayout* knoppen_;
    QList<rix::db::Table*> geopend_;
};
